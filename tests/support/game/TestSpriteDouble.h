#pragma once

#include "Sprite/SpriteBase.h"

#include <string>

// A plain battle sprite for tests: pooled under the key it was made for, leaving the battle by
// the shared step. Counts how many were made and destroyed.
class TestSpriteDouble : public SpriteBase {
public:
    // The class-registry creator: a new double for `key` (one reference, the caller's).
    static engine::Ref* createForKey(const std::string& key);
    // Enters `key` into the class registry with createForKey.
    static void registerKey(const std::string& key);
    // A new double outside the pool (autoreleased).
    static TestSpriteDouble* create(const std::string& key);

    static int made() { return s_made; }
    static int freed() { return s_freed; }
    static void resetCounters();

    explicit TestSpriteDouble(const std::string& key);
    ~TestSpriteDouble() override;

    std::string getClassName() const override { return _key; }
    void destroy(float reason) override;
    int destroyCalls() const { return _destroyCalls; }

private:
    static int s_made;
    static int s_freed;
    std::string _key;
    int _destroyCalls = 0;
};
