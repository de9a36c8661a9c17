/*
 * Makes counted test sprites, either through the class registry or directly, and tallies
 * constructions and destructions in two static counters.
 */
#include "support/game/TestSpriteDouble.h"

#include "Reflect/ClassFactory.h"

int TestSpriteDouble::s_made = 0;
int TestSpriteDouble::s_freed = 0;

engine::Ref* TestSpriteDouble::createForKey(const std::string& key)
{
    return new TestSpriteDouble(key);
}

void TestSpriteDouble::registerKey(const std::string& key)
{
    ClassFactory::getInstance()->registClass(key, &TestSpriteDouble::createForKey);
}

TestSpriteDouble* TestSpriteDouble::create(const std::string& key)
{
    auto* sprite = new TestSpriteDouble(key);
    // The release pool takes the only reference, so a caller must retain the sprite to keep it
    // past a drain.
    sprite->autorelease();
    return sprite;
}

void TestSpriteDouble::resetCounters()
{
    s_made = 0;
    s_freed = 0;
}

TestSpriteDouble::TestSpriteDouble(const std::string& key) : _key(key)
{
    ++s_made;
}

TestSpriteDouble::~TestSpriteDouble()
{
    ++s_freed;
}

void TestSpriteDouble::destroy(float reason)
{
    ++_destroyCalls;
    leaveBattle(reason);
}
