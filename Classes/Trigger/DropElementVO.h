#pragma once

#include <string>

// The launch direction code of a dropped element; each element kind turns it into an angle.
using ElementType = int;

// One element to take from the sprite pool (coin, key, ammunition, body part, blood, shell,
// weapon, balloon): a plain value, copied freely. The element copies what it needs in its reset,
// so the value may live on the caller's stack.
class DropElementVO {
public:
    static constexpr ElementType ELEMENT_TYPE_NONE = 0;
    static constexpr ElementType ELEMENT_TYPE_LEFT = 1;  // towards negative x
    static constexpr ElementType ELEMENT_TYPE_RIGHT = 2; // towards positive x
    static constexpr ElementType ELEMENT_TYPE_HIT = 3;   // pieces knocked off by a hit

    DropElementVO() = default;
    DropElementVO(const std::string& className, float x, float y, ElementType elementType, int animationIndex,
                  int count, int power, float angle, const std::string& animationName, bool isHeadShot,
                  float impulseScale);

    // The element's registered class name, which is also its pool key.
    std::string className;
    // Start position in map coordinates.
    float x = 0.0f;
    float y = 0.0f;
    ElementType elementType = ELEMENT_TYPE_NONE;
    // The animation played when animationName is empty; the debris body is named after index + 1.
    int animationIndex = 0;
    // Filled by the creators; no element reads it.
    int count = 0;
    // Launch strength level of gore and debris.
    int power = 0;
    // Launch angle in degrees for blood pieces; 0 lets the piece choose from the direction code.
    float angle = 0.0f;
    // The animation to play in the group "normal"; empty selects the one at animationIndex.
    std::string animationName;
    // From a head-shot kill: pick-ups fly 1.5 times as fast.
    bool isHeadShot = false;
    // Multiplier of the blood piece's start impulse; 0 means 3.
    float impulseScale = 0.0f;
};
