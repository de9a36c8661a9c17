/*
 * Multiplies, inverts and builds 4 × 4 matrices for column vectors, so in a * b the matrix b acts
 * first. perspective and lookAt build a projection and a view, and projection * view takes a world
 * point to clip space. transformPoint then does the division by w that perspective prepares.
 */
#include "engine/base/Mat4.h"

#include <cmath>

namespace engine {

const Mat4 Mat4::IDENTITY{};

Mat4 Mat4::operator*(const Mat4& o) const
{
    Mat4 product;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, column);
            product.at(row, column) = sum;
        }
    }
    return product;
}

Vec3 Mat4::transformPoint(const Vec3& point, float w) const
{
    const float in[4] = {point.x, point.y, point.z, w};
    float out[4] = {0, 0, 0, 0};
    for (int row = 0; row < 4; ++row) {
        for (int k = 0; k < 4; ++k) out[row] += at(row, k) * in[k];
    }
    // A w of 0 has no finite quotient, so the undivided coordinates are returned.
    if (out[3] == 0.0f) return {out[0], out[1], out[2]};
    return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

bool Mat4::inverse(Mat4& out) const
{
    // Gauss-Jordan elimination with partial pivoting, in double for the far-plane depths.
    double a[4][8];
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            a[row][column] = at(row, column);
            a[row][column + 4] = row == column ? 1.0 : 0.0;
        }
    }
    for (int column = 0; column < 4; ++column) {
        int pivot = column;
        for (int row = column + 1; row < 4; ++row) {
            if (std::fabs(a[row][column]) > std::fabs(a[pivot][column])) pivot = row;
        }
        // out is written after the elimination has finished, so this return leaves it unchanged.
        // The limit is absolute: a uniform scale of 1e-13 counts as singular too.
        if (std::fabs(a[pivot][column]) < 1e-12) return false;
        for (int k = 0; k < 8; ++k) std::swap(a[column][k], a[pivot][k]);
        const double scale = 1.0 / a[column][column];
        for (int k = 0; k < 8; ++k) a[column][k] *= scale;
        // Clears the column above and below the pivot, so the left half ends as the identity and
        // the right half as the inverse, with no back substitution.
        for (int row = 0; row < 4; ++row) {
            if (row == column) continue;
            const double factor = a[row][column];
            for (int k = 0; k < 8; ++k) a[row][k] -= factor * a[column][k];
        }
    }
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) out.at(row, column) = static_cast<float>(a[row][column + 4]);
    }
    return true;
}

Mat4 Mat4::perspective(float fieldOfViewDegrees, float aspectRatio, float nearPlane, float farPlane)
{
    // Degrees times pi / 360 is half the angle in radians: 90 degrees gives tan(45°) = 1, so f is
    // 1.
    const float f = 1.0f / std::tan(fieldOfViewDegrees * 3.14159265358979f / 360.0f);
    Mat4 p;
    p.m.fill(0.0f);
    p.at(0, 0) = f / aspectRatio;
    p.at(1, 1) = f;
    // With near 1 and far 3 the two depth terms are -2 and -3. Since w becomes -z, z = -1 gives -1
    // / 1 = -1 and z = -3 gives 3 / 3 = 1.
    p.at(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
    p.at(2, 3) = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
    p.at(3, 2) = -1.0f;
    return p;
}

Mat4 Mat4::lookAt(const Vec3& eye, const Vec3& target, const Vec3& up)
{
    const Vec3 forward = (target - eye).getNormalized();
    // up must not be parallel to forward, or the cross product is zero and gives no side axis.
    const Vec3 side = forward.cross(up).getNormalized();
    const Vec3 trueUp = side.cross(forward);
    Mat4 view;
    const Vec3 rows[3] = {side, trueUp, forward * -1.0f};
    for (int row = 0; row < 3; ++row) {
        view.at(row, 0) = rows[row].x;
        view.at(row, 1) = rows[row].y;
        view.at(row, 2) = rows[row].z;
        // Minus the eye's distance along each axis, which moves the eye to the origin.
        view.at(row, 3) = -rows[row].dot(eye);
    }
    return view;
}

} // namespace engine
