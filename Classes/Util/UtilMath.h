#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

#include <cstdint>

// The cross product (a - c) x (b - c), in double precision.
double mult(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c);
// True when q1 and q2 lie strictly on opposite sides of the line p1p2, or else p1 and p2 strictly on
// opposite sides of the line q1q2.
bool IsLineSegmentCross(const engine::Vec2& p1, const engine::Vec2& p2, const engine::Vec2& q1,
                        const engine::Vec2& q2);

// Number and segment helpers. Every random draw goes through engine::Random.
class UtilMath {
public:
    // The side of a rectangle a reflection is computed for.
    enum EM_SIDE_TYPE {
        SIDE_NONE = 0,
        SIDE_1 = 1,
        SIDE_2 = 2,
        SIDE_3 = 3,
        SIDE_4 = 4,
        SIDE_5 = 5,
    };

    // A random integer in [min, max - 1] (maximum first); max when both are equal.
    static int getRandNumber(int max, int min);
    // A random integer in [low, high], both ends included: getRandNumber(high + 1, low).
    static int getRandInRange(int low, int high) { return getRandNumber(high + 1, low); }
    // floor(x + 0.5) for x > 0, else ceil(x - 0.5) (so 0 gives -0).
    static double round(double x);
    static float randZeroToOne();
    static float randMinusOneToOne();
    static int randMax(int n);

    // '0'-'9', 'a'-'f', 'A'-'F' to 0-15; anything else 0.
    static int hex_char_value(char c);
    // The first `length` characters of `text` read as a hexadecimal number (null reads as 0).
    static int hex_to_decimal(const char* text, int length);
    // Decimal digits of a positive n; 1 for 0, 0 for a negative n.
    static int getDigit(int n);
    // The decimal 64-bit value of `text` (null reads as 0).
    static int64_t atoi64(const char* text);

    // Segments ab and cd meet (touching and collinear overlapping segments count).
    static bool intersect(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c, const engine::Vec2& d);
    // Writes the crossing point of the lines ab and cd when the segments cross; false otherwise.
    static bool getCrossPoint(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c,
                              const engine::Vec2& d, float& x, float& y);
    // The segment meets the rectangle's left, bottom, right or top edge.
    static bool intersectWithRect(const engine::Vec2& a, const engine::Vec2& b, const engine::Rect& rect);
    // Mode 0: every edge; mode 2: right, bottom and top; other modes: left, bottom and top.
    static bool intersectWithRectOrRT(const engine::Vec2& a, const engine::Vec2& b, const engine::Rect& rect,
                                      int mode);
    static float getReflectionAngle(const engine::Rect& rect, EM_SIDE_TYPE side, int a, int b);
    // The distance from p to the segment p1p2.
    static float distanceLine(const engine::Vec2& p1, const engine::Vec2& p2, const engine::Vec2& p);
};
