/*
 * Prepares tests of the hero screens with a fixed seed, a fixed network time and a loaded
 * skeleton, on top of the base kit's set-up, and adds helpers for data changes, battles and
 * reported hero swaps.
 */
#include "support/game/HeroScreenKit.h"

#include "support/game/TestRoleDouble.h"

#include "Dao/RoleDao.h"
#include "GameUI/Layer/Battle/GameLayer.h"
#include "Model/UserRole.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/DragonBoneManager.h"

namespace testsupport {

void HeroScreenKit::SetUp()
{
    ScreenKit::SetUp();
    seed(11);
    setNetworkTime(1546300800);
    DragonBoneManager::getInstance()->loadRes("effect/yindao/yindao", "yindao");
}

void HeroScreenKit::changeInfo(const std::string& sql)
{
    changePackaged(DataBaseService::kInfoDataBase, sql);
}

void HeroScreenKit::changePlayer(const std::string& sql)
{
    changePackaged(DataBaseService::kPlayerDataBase, sql);
}

GameLayer* HeroScreenKit::startBattle(int mode)
{
    GameLayer* layer = initBattle(mode, 2);
    if (engine::Node* home = layer->getChildByName("HomeDialog")) home->removeFromParent();
    UserRole* used = RoleDao::getInstance()->getUserRoleByRoleId(10001);
    // Without a battle hero or a user role 10001, the battle keeps the hero it started with.
    if (hero() && used) hero()->setRoleInfo(used->getRoleInfo());
    runFrames(1);
    return layer;
}

std::vector<std::string> HeroScreenKit::heroSwaps() const
{
    std::vector<std::string> swaps;
    for (const auto& fields : eventsNamed("run_flow")) {
        // Other calls reported under "run_flow" are skipped, and repeated swaps to the same hero
        // stay in the list.
        if (field(fields, "call").asString() == "changeRoleById") swaps.push_back(field(fields, "arg").asString());
    }
    return swaps;
}

} // namespace testsupport
