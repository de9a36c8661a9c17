#include "HomeFixture.h"

#include "GameUI/Layer/other/HomeDialog.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/SoundService.h"

namespace testsupport {

void HomeFixture::SetUp()
{
    ScreenKit::SetUp();
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    skeletons->loadRes("effect/yindao/yindao", "yindao");
    skeletons->loadRes("effect/chuansongmen/chuansongmen", "chuansongmen");
    // The shell casings the hero stage throws.
    skeletons->loadRes("danke_ui/danke_ui", "danke_ui");
    // Sound effects on, the music off.
    SoundService::getInstance();
    SoundService::setSwitches(false, true);
}

void HomeFixture::TearDown()
{
    SoundService::setSwitches(false, false);
    ScreenKit::TearDown();
}

HomeDialog* HomeFixture::openHome()
{
    // The hub comes up over a battle, which read the mode and the level from the settings.
    BattleService* battle = BattleService::getInstance();
    if (battle->getGameMode() == 0) battle->setGameMode(setting("gameMode"));
    if (battle->getGameLevel() == 0) battle->setGameLevel(setting("gameLevel"));
    home = HomeDialog::createInstance();
    EXPECT_NE(home, nullptr) << "the hub's layout reads";
    if (!home) return nullptr;
    home->setName("HomeDialog");
    scene()->addChild(home, 9999);
    // Past the entry timeline's "roleCB".
    runFrames(4);
    return home;
}

void HomeFixture::finishEntry()
{
    runFrames(70);
}

void HomeFixture::changeInfo(const std::string& sql)
{
    changePackaged(DataBaseService::kInfoDataBase, sql);
}

void HomeFixture::changePlayer(const std::string& sql)
{
    changePackaged(DataBaseService::kPlayerDataBase, sql);
}

engine::Node* HomeFixture::shown(const std::string& name) const
{
    return ScreenPath::find(name).node;
}

} // namespace testsupport
