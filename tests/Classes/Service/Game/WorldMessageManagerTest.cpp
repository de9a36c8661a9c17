/*
 * Checks when waiting messages are taken from the world message manager, and the fixed answers of
 * OCJniService. Time reaches the manager either through simulated frames, which drive its periodic
 * check, or by calling checkMessage() with a chosen step. A world message leaves the queue by a
 * random draw or after a long enough wait, so the tests seed the shared generator just before the
 * check that uses it. Manager and generator are process-wide, hence the resets around each manager
 * test.
 */
#include "Service/Game/OCJniService.h"
#include "Service/Game/WorldMessageManager.h"

#include "engine/base/Random.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

class WorldMessageManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        testsupport::EngineTest::SetUp();
        WorldMessageManager::resetForTest();
        engine::Random::getInstance()->resetForTest();
        manager = WorldMessageManager::getInstance();
    }
    void TearDown() override
    {
        WorldMessageManager::resetForTest();
        engine::Random::getInstance()->resetForTest();
        testsupport::EngineTest::TearDown();
    }

    // Seeds the generator with the first seed whose next draw of the message check (a number in
    // [0, 10000)) keeps world messages waiting (above 4999) or takes one.
    static void seedForDraw(bool keeps)
    {
        engine::Random* random = engine::Random::getInstance();
        for (uint32_t seed = 1;; ++seed) {
            random->seed(seed);
            const bool drawKeeps = random->nextInt31() % 10000 > 4999;
            if (drawKeeps == keeps) {
                // Testing the seed has used up its first draw, so it is seeded again to make the
                // manager get that same number.
                random->seed(seed);
                return;
            }
        }
    }

    WorldMessageManager* manager = nullptr;
};

TEST_F(WorldMessageManagerTest, ChecksEvery15SecondsOutsideAnySceneUntilClosed)
{
    EXPECT_TRUE(manager->isRunning());
    EXPECT_EQ(WorldMessageManager::getInstance(), manager);
    manager->openWorldMessage();
    manager->openWorldMessage();
    // 59 x 0.25 s = 14.75 s, just short of the first check. The next 61 frames bring it to 30 s,
    // which is two checks; had the second openWorldMessage() added another timer, the elapsed time
    // would be larger.
    testsupport::runFrames(59, 0.25f);
    EXPECT_FLOAT_EQ(manager->getElapsedTime(), 0.0f);
    testsupport::runFrames(61, 0.25f);
    EXPECT_FLOAT_EQ(manager->getElapsedTime(), 30.0f);
    manager->closeWorldMessage();
    testsupport::runFrames(120, 0.25f);
    EXPECT_FLOAT_EQ(manager->getElapsedTime(), 30.0f);
}

TEST_F(WorldMessageManagerTest, WorldMessageWaitsForTheDrawOrFor120Seconds)
{
    manager->addWorldMessage("a");
    seedForDraw(true);
    // 119.5 s is below the limit and the draw says keep, so the message stays. Half a second more
    // makes 120 s, which takes it despite the same draw and sets the elapsed time back to 0.
    manager->checkMessage(119.5f);
    EXPECT_EQ(manager->getWorldMessageCount(), 1u);
    seedForDraw(true);
    manager->checkMessage(0.5f);
    EXPECT_EQ(manager->getWorldMessageCount(), 0u);
    EXPECT_FLOAT_EQ(manager->getElapsedTime(), 0.0f);

    manager->addWorldMessage("b");
    seedForDraw(false);
    manager->checkMessage(1.0f);
    EXPECT_EQ(manager->getWorldMessageCount(), 0u);
    // A message taken by the draw leaves the elapsed time running, unlike one taken by the limit.
    EXPECT_FLOAT_EQ(manager->getElapsedTime(), 1.0f);
}

TEST_F(WorldMessageManagerTest, OnlyPlayerMessagesAreQueuedAndTheyGoFirst)
{
    manager->addWorldMessage("w");
    seedForDraw(false); // a check would take the world message
    manager->addPlayerMessage(static_cast<EM_MESSAGE_TYPE>(1), "ignored", 3, true);
    // Types 1 and 2 neither queue anything nor trigger a check, or the seeded draw would have
    // taken "w".
    manager->checkItemAndShowMSG(static_cast<EM_MESSAGE_TYPE>(2), 4);
    EXPECT_EQ(manager->getWorldMessageCount(), 1u);
    EXPECT_EQ(manager->getPlayerMessageCount(), 0u);
    // The player message is queued and taken within this one call. "w" stays although the draw
    // favours it, because a waiting player message is served first.
    manager->checkItemAndShowMSG(EM_MESSAGE_TYPE_PLAYER, 4);
    EXPECT_EQ(manager->getPlayerMessageCount(), 0u);
    EXPECT_EQ(manager->getWorldMessageCount(), 1u);
    EXPECT_TRUE(manager->isMessageOver());
}

TEST(OCJniServiceTest, AnswersItsFixedValues)
{
    OCJniService::resetForTest();
    OCJniService* service = OCJniService::getInstance();
    EXPECT_EQ(OCJniService::getInstance(), service);
    EXPECT_EQ(std::string(service->getUUID()), "DolvekIOS");
    EXPECT_EQ(service->getConfigParam("flag120"), "-1");
    EXPECT_FALSE(service->isShowKT());
    EXPECT_EQ(service->getNickName(), "");
    EXPECT_EQ(service->getVersionCode(), "");
    OCJniService::resetForTest();
}

} // namespace
