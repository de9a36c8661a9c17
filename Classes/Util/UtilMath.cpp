/*
 * Supplies random numbers, number parsing and plane geometry for segments and rectangles. The
 * geometry builds on signed cross products, whose sign tells on which side of a line a point lies.
 * intersect combines a bounding-box test with two side tests, and the rectangle checks apply it to
 * one edge at a time. getCrossPoint computes a point after both intersect and IsLineSegmentCross
 * agree. Coordinates are floats, mostly widened to double before multiplying to limit rounding
 * errors near zero.
 */
#include "Util/UtilMath.h"

#include "engine/base/Random.h"

#include <cmath>
#include <cstdlib>

namespace {

using engine::Vec2;

// u x v in double precision.
double cross(const Vec2& u, const Vec2& v)
{
    return static_cast<double>(u.x) * v.y - static_cast<double>(u.y) * v.x;
}

// Zero counts as neither sign, so a point exactly on the line does not make a crossing.
bool oppositeSigns(double first, double second)
{
    return (first > 0.0 && second < 0.0) || (first < 0.0 && second > 0.0);
}

double hypotenuse(const Vec2& a, const Vec2& b)
{
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

// Positive when the turn from a to b around c is counterclockwise with y upwards, 0 when the three
// points are in line: (1, 0), (0, 1) around (0, 0) gives 1.
double mult(const Vec2& a, const Vec2& b, const Vec2& c)
{
    return (static_cast<double>(a.x) - c.x) * (static_cast<double>(b.y) - c.y) -
           (static_cast<double>(b.x) - c.x) * (static_cast<double>(a.y) - c.y);
}

// One strict separation is enough, so true does not prove that the segments meet: (0, 0)-(4, 0)
// and (1, 1)-(1, 3) give -2 and 6 in the first test, yet do not touch. getCrossPoint therefore
// asks intersect as well.
bool IsLineSegmentCross(const Vec2& p1, const Vec2& p2, const Vec2& q1, const Vec2& q2)
{
    const Vec2 q = q1 - q2;
    if (oppositeSigns(cross(q1 - p1, q), cross(q1 - p2, q))) return true;
    const Vec2 p = p1 - p2;
    return oppositeSigns(cross(p1 - q1, p), cross(p1 - q2, p));
}

int UtilMath::getRandNumber(int max, int min)
{
    // Equal bounds would make the remainder below divide by zero. No number is drawn in this case.
    if (max == min) return max;
    const int32_t draw = engine::Random::getInstance()->nextInt31();
    // With max 10, min 7 and a draw of 11 this is 7 + 11 % 3 = 9.
    return min + draw % (max - min);
}

double UtilMath::round(double x)
{
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
    return x > 0.0 ? std::floor(x + 0.5) : std::ceil(x - 0.5);
}

float UtilMath::randZeroToOne()
{
    // The product stays below 1 as a double, but the cast to float can round the largest draws up
    // to 1.0.
    return static_cast<float>(engine::Random::getInstance()->nextInt31() * (1.0 / 2147483648.0));
}

float UtilMath::randMinusOneToOne()
{
    return randZeroToOne() * 2.0f - 1.0f;
}

int UtilMath::randMax(int n)
{
    return n * (engine::Random::getInstance()->nextInt31() / 2147483647);
}

int UtilMath::hex_char_value(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

int UtilMath::hex_to_decimal(const char* text, int length)
{
    if (!text) return 0;
    double sum = 0.0;
    for (int i = 0; i < length && text[i] != '\0'; ++i) {
        // The weight comes from `length`, not from where the text ends, so `length` has to be the
        // digit count: "1F" gives 31 with 2 but 7936 with 4. The sum has to fit an int.
        sum += hex_char_value(text[i]) * std::pow(16.0, length - 1 - i);
    }
    return static_cast<int>(sum);
}

int UtilMath::getDigit(int n)
{
    if (n == 0) return 1;
    int digits = 0;
    while (n > 0) {
        n /= 10;
        ++digits;
    }
    return digits;
}

int64_t UtilMath::atoi64(const char* text)
{
    // strtoll stops at the first character that is not part of the number and clamps values beyond
    // 64 bits to the limits.
    return text ? static_cast<int64_t>(std::strtoll(text, nullptr, 10)) : 0;
}

bool UtilMath::intersect(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d)
{
    // Collinear segments make all the products below zero, so the box tests are what tells
    // separate ones from overlapping ones.
    if (std::fmax(a.x, b.x) < std::fmin(c.x, d.x) || std::fmax(c.x, d.x) < std::fmin(a.x, b.x)) return false;
    if (std::fmax(a.y, b.y) < std::fmin(c.y, d.y) || std::fmax(c.y, d.y) < std::fmin(a.y, b.y)) return false;
    // Swapping the arguments in the second factor flips its sign, so a negative product means c
    // and d are on the same side of ab. Zero, a touching end, passes.
    if (mult(c, b, a) * mult(b, d, a) < 0.0) return false;
    if (mult(a, d, c) * mult(d, b, c) < 0.0) return false;
    return true;
}

bool UtilMath::getCrossPoint(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, float& x, float& y)
{
    if (!intersect(a, b, c, d) || !IsLineSegmentCross(a, b, c, d)) return false;
    // The two-line formula; each part is cut to an integer before the division.
    const double abCross = static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x;
    const double cdCross = static_cast<double>(c.x) * d.y - static_cast<double>(c.y) * d.x;
    const long long denominator = static_cast<long long>((static_cast<double>(a.x) - b.x) * (c.y - d.y) -
                                                         (static_cast<double>(a.y) - b.y) * (c.x - d.x));
    // Also reached when the cut turned a value between -1 and 1 into 0. As with the earlier false,
    // x and y are left unwritten.
    if (denominator == 0) return false;
    const long long numeratorX = static_cast<long long>(abCross * (c.x - d.x) - (a.x - b.x) * cdCross);
    const long long numeratorY = static_cast<long long>(abCross * (c.y - d.y) - (a.y - b.y) * cdCross);
    // For (0, 0)-(4, 4) and (0, 4)-(4, 0) both numerators are -64 and the denominator is -32,
    // giving (2, 2).
    x = static_cast<float>(static_cast<double>(numeratorX) / static_cast<double>(denominator));
    y = static_cast<float>(static_cast<double>(numeratorY) / static_cast<double>(denominator));
    return true;
}

namespace {

bool meetsLeft(const Vec2& a, const Vec2& b, const engine::Rect& r)
{
    return UtilMath::intersect(a, b, {r.getMinX(), r.getMinY()}, {r.getMinX(), r.getMaxY()});
}

bool meetsBottom(const Vec2& a, const Vec2& b, const engine::Rect& r)
{
    return UtilMath::intersect(a, b, {r.getMinX(), r.getMinY()}, {r.getMaxX(), r.getMinY()});
}

bool meetsRight(const Vec2& a, const Vec2& b, const engine::Rect& r)
{
    return UtilMath::intersect(a, b, {r.getMaxX(), r.getMinY()}, {r.getMaxX(), r.getMaxY()});
}

bool meetsTop(const Vec2& a, const Vec2& b, const engine::Rect& r)
{
    return UtilMath::intersect(a, b, {r.getMinX(), r.getMaxY()}, {r.getMaxX(), r.getMaxY()});
}

} // namespace

bool UtilMath::intersectWithRect(const Vec2& a, const Vec2& b, const engine::Rect& rect)
{
    // Edges alone are tested, so a segment lying wholly inside the rectangle gives false.
    return meetsLeft(a, b, rect) || meetsBottom(a, b, rect) || meetsRight(a, b, rect) || meetsTop(a, b, rect);
}

bool UtilMath::intersectWithRectOrRT(const Vec2& a, const Vec2& b, const engine::Rect& rect, int mode)
{
    if (mode == 0) return intersectWithRect(a, b, rect);
    if (mode == 2) return meetsRight(a, b, rect) || meetsBottom(a, b, rect) || meetsTop(a, b, rect);
    return meetsLeft(a, b, rect) || meetsBottom(a, b, rect) || meetsTop(a, b, rect);
}

float UtilMath::getReflectionAngle(const engine::Rect&, EM_SIDE_TYPE side, int a, int b)
{
    switch (side) {
    case SIDE_1:
    case SIDE_3:
    case SIDE_5:
        return static_cast<float>(b - a + 360);
    // 540 is a half turn plus a full one that keeps the remainder from going negative: a = 90 and
    // b = 30 give 480 % 360 = 120.
    case SIDE_2:
    case SIDE_4:
        return static_cast<float>((b - a + 540) % 360);
    default:
        return static_cast<float>(a - 180);
    }
}

float UtilMath::distanceLine(const Vec2& p1, const Vec2& p2, const Vec2& p)
{
    const double length = hypotenuse(p1, p2);
    const double toFirst = hypotenuse(p1, p);
    const double toSecond = hypotenuse(p2, p);
    if (toFirst + toSecond == length) return 0.0f;
    // The angle at an end is not acute: that end is the nearest point of the segment.
    if (toSecond * toSecond >= length * length + toFirst * toFirst) return static_cast<float>(toFirst);
    // When p1 equals p2, both distances are equal and the test above has already returned, so the
    // division by length below is not reached with zero.
    if (toFirst * toFirst >= length * length + toSecond * toSecond) return static_cast<float>(toSecond);
    // Heron's formula gives the triangle's area, and twice the area over the base is the height:
    // (0, 0), (4, 0) and p (2, 3) give area 6 and distance 3.
    const double half = (length + toFirst + toSecond) / 2.0;
    const double area = std::sqrt(half * (half - length) * (half - toFirst) * (half - toSecond));
    return static_cast<float>(2.0 * area / length);
}
