#include "engine/base/Mat4.h"
#include "engine/scene/Camera.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Camera;
using engine::Mat4;
using engine::Size;
using engine::Vec3;

namespace {

const float kPi = 3.14159265358979f;

// Where the line through the view point, unprojected at the two depths, meets z = 0.
Vec3 onContent(const Camera& camera, const Size& viewport, float x, float y)
{
    const Vec3 nearPoint = camera.unproject(viewport, Vec3(x, y, -1.0f));
    const Vec3 farPoint = camera.unproject(viewport, Vec3(x, y, 1.0f));
    const float t = nearPoint.z / (nearPoint.z - farPoint.z);
    return nearPoint + (farPoint - nearPoint) * t;
}

void expectNear(const Vec3& actual, const Vec3& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public testsupport::EngineTest {};

} // namespace

TEST_F(CameraTest, UnprojectsTheClipDepthsOntoTheNearAndFarPlanes)
{
    Camera* camera = Camera::createPerspective(40.0f, 720.0f / 1280.0f, 800.0f, 5000.0f);
    camera->setPosition3D(Vec3(100.0f, 200.0f, 1000.0f));
    camera->lookAt(Vec3(100.0f, 200.0f, 0.0f));
    const Size viewport(720.0f, 1280.0f);

    // The middle of the view lies on the camera's axis, the depths on its clipping planes.
    expectNear(camera->unproject(viewport, Vec3(360.0f, 640.0f, -1.0f)), Vec3(100.0f, 200.0f, 200.0f), 0.05f);
    expectNear(camera->unproject(viewport, Vec3(360.0f, 640.0f, 1.0f)), Vec3(100.0f, 200.0f, -4000.0f), 1.0f);

    // The view's corners at z = 0: half the height is 1000 · tan 20°, half the width that by the aspect.
    const float halfHeight = 1000.0f * std::tan(20.0f * kPi / 180.0f);
    const float halfWidth = halfHeight * 720.0f / 1280.0f;
    expectNear(onContent(*camera, viewport, 720.0f, 1280.0f), Vec3(100.0f + halfWidth, 200.0f + halfHeight, 0.0f), 0.05f);
    expectNear(onContent(*camera, viewport, 0.0f, 0.0f), Vec3(100.0f - halfWidth, 200.0f - halfHeight, 0.0f), 0.05f);
    // Closer to the content, the same view point covers less of it.
    camera->setPositionZ(500.0f);
    expectNear(onContent(*camera, viewport, 720.0f, 640.0f), Vec3(100.0f + halfWidth / 2.0f, 200.0f, 0.0f), 0.05f);
}

TEST_F(CameraTest, KeepsItsDirectionWhenItMovesAndItsFlag)
{
    Camera* camera = Camera::createPerspective(60.0f, 1.0f, 1.0f, 100.0f);
    camera->setCameraFlag(2);
    EXPECT_EQ(camera->getCameraFlag(), 2);
    camera->setPosition3D(Vec3(0.0f, 0.0f, 10.0f));
    camera->lookAt(Vec3(10.0f, 0.0f, 10.0f)); // along +x
    camera->setPosition(5.0f, 5.0f);
    EXPECT_EQ(camera->getPosition3D(), Vec3(5.0f, 5.0f, 10.0f));
    // The view's middle at the near plane lies one unit further along +x.
    expectNear(camera->unproject(Size(100.0f, 100.0f), Vec3(50.0f, 50.0f, -1.0f)), Vec3(6.0f, 5.0f, 10.0f), 1e-4f);
    // Looking at itself changes nothing.
    camera->lookAt(camera->getPosition3D());
    expectNear(camera->unproject(Size(100.0f, 100.0f), Vec3(50.0f, 50.0f, -1.0f)), Vec3(6.0f, 5.0f, 10.0f), 1e-4f);
    // No viewport: no point.
    EXPECT_EQ(camera->unproject(Size(0.0f, 100.0f), Vec3(0.0f, 0.0f, 0.0f)), Vec3::ZERO);
}

TEST_F(CameraTest, MatrixInverseUndoesTheProductAndRefusesSingularOnes)
{
    const Mat4 m = Mat4::perspective(40.0f, 0.5625f, 800.0f, 5000.0f) *
                   Mat4::lookAt(Vec3(3.0f, 4.0f, 1000.0f), Vec3(3.0f, 4.0f, 0.0f), Vec3::UNIT_Y);
    Mat4 inverse;
    ASSERT_TRUE(m.inverse(inverse));
    const Mat4 product = m * inverse;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_NEAR(product.at(row, column), row == column ? 1.0f : 0.0f, 1e-4f) << row << "," << column;
        }
    }
    Mat4 singular;
    singular.at(2, 2) = 0.0f;
    Mat4 untouched;
    EXPECT_FALSE(singular.inverse(untouched));
    EXPECT_EQ(untouched.m, Mat4::IDENTITY.m);
}
