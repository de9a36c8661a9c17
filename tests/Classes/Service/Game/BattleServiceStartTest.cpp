/*
 * Starts the game from its loading screen and checks what that screen hands on. The first test
 * puts a LoadingLayer into the running scene and steps it frame by frame until frame 300 swaps in
 * the battle scene, which must report the stored mode and level. The other two only create the
 * layer and read the database version it publishes through JniService.
 */
#include "BattleServiceFixture.h"

#include "GameUI/Layer/Battle/GameLayer.h"
#include "GameUI/Layer/other/LoadingLayer.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/JniService.h"
#include "Service/Game/MapService.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using testsupport::BattleServiceFixture;

class BattleServiceStartTest : public BattleServiceFixture {
protected:
    void SetUp() override
    {
        BattleServiceFixture::SetUp();
        copySampleFolder("res/ui_CH");
    }
};

TEST_F(BattleServiceStartTest, TheFirstScreenBringsTheBattleUpOnFrame300InAPhysicsScene)
{
    registerDoubles();
    // The host answers with text, and the battle is expected to hold the number 31.
    host.supplyResult("getSDKVersion", "()Ljava/lang/String;", platform::HostValue::ofString("31"));
    setSetting("gameMode", 2);
    setSetting("gameLevel", 4);
    engine::Scene* first = engine::Scene::create();
    LoadingLayer* loading = LoadingLayer::createInstance();
    first->addChild(loading);
    engine::Director::getInstance()->runWithScene(first);

    // Stops one frame short, so that the next single frame alone accounts for the battle.
    runFrames(299);
    EXPECT_EQ(loading->getFrameCount(), 299);
    EXPECT_TRUE(eventsNamed("battle_init").empty());
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), first);

    runFrames(1);
    const auto built = eventsNamed("battle_init");
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(field(built[0], "mode").asInt(), 2);
    EXPECT_EQ(field(built[0], "level").asInt(), 4);
    EXPECT_TRUE(field(built[0], "built").asBool());
    EXPECT_TRUE(field(built[0], "hero").asBool());
    EXPECT_EQ(BattleService::getInstance()->getSdkVersion(), 31);

    engine::Scene* battleScene = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(battleScene, first);
    ASSERT_NE(battleScene->getPhysicsWorld(), nullptr);
    auto* layer = dynamic_cast<GameLayer*>(battleScene->getChildByName("GameLayer"));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(BattleService::getInstance()->getBattleLayer(), layer);
    EXPECT_EQ(MapService::getInstance()->getRootLayer()->getParent(), layer);
    EXPECT_NE(layer->getChildByName("HomeDialog"), nullptr);

    // The frame count stops there: the battle comes up once.
    runFrames(30);
    EXPECT_EQ(eventsNamed("battle_init").size(), 1u);
}

TEST_F(BattleServiceStartTest, TheFirstScreenPublishesTheVersionOfTheDataBaseRowZeroForTheHost)
{
    // The shipped database has only the row the upgrade keeps (id 1).
    JniService::setDataBaseVersion(99);
    LoadingLayer* shipped = LoadingLayer::createInstance();
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(JniService::getUMengVersion(), -1);
}

TEST_F(BattleServiceStartTest, ARowZeroGivesTheHostItsVersion)
{
    // The row has to exist before the layer is created, since creating it publishes the version.
    changePackaged(DataBaseService::kPlayerDataBase, "INSERT INTO \"DataBase\" (\"id\", \"version\") VALUES (0, 7);");
    LoadingLayer* withRow = LoadingLayer::createInstance();
    ASSERT_NE(withRow, nullptr);
    EXPECT_EQ(JniService::getUMengVersion(), 7);
    // Puts back the value that stands for no row, because the static outlives this test.
    JniService::setDataBaseVersion(-1);
}
