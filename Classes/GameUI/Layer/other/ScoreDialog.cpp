/*
 * Builds the rating prompt from its layout, stands two hero poses in it and handles its two
 * answers. onEnter() fills the pose holders through pose(), which looks the hero up and hands the
 * drawing to RewardArmatures. Both answers take the dialog off its parent, but only onSure()
 * stores the answer, asks the host to rate and sends analytics; declining leaves no record.
 */
#include "GameUI/Layer/other/ScoreDialog.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/other/RewardArmatures.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/JniService.h"

#include "engine/base/Log.h"

ScoreDialog* ScoreDialog::createInstance()
{
    return dynamic_cast<ScoreDialog*>(
        SceneFactory::getLayer("ScoreDialog.ccbi", "ScoreDialog", CCBBaseLoader<ScoreDialog>::loader()));
}

const CCBMemberTable<ScoreDialog>& ScoreDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<ScoreDialog>()
                                  .member("shareNode", &ScoreDialog::shareNode)
                                  .member("role_1Node", &ScoreDialog::role_1Node)
                                  .member("role_2Node", &ScoreDialog::role_2Node)
                                  .member("friendsLayer", &ScoreDialog::friendsLayer)
                                  .member("thanksS9Sprite", &ScoreDialog::thanksS9Sprite)
                                  .member("sureS9Sprite", &ScoreDialog::sureS9Sprite)
                                  .handler("onThanks", &ScoreDialog::onThanks)
                                  .handler("onSure", &ScoreDialog::onSure);
    return table;
}

void ScoreDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    if (thanksS9Sprite) thanksS9Sprite->setCapInsets(engine::Rect::ZERO);
    if (sureS9Sprite) sureS9Sprite->setCapInsets(engine::Rect::ZERO);
}

void ScoreDialog::onEnter()
{
    CCBDialog::onEnter();
    // A pose is made only while its pointer is null, so entering again keeps a standing hero and
    // retries one that failed.
    if (!_firstHero) _firstHero = pose(kFirstHero, role_1Node, kHeroScale);
    // The negative width scale mirrors this hero: it stands at -2 across and 2 up, the first at 2
    // and 2.
    if (!_secondHero) _secondHero = pose(kSecondHero, role_2Node, -kHeroScale);
}

skeleton::Armature* ScoreDialog::pose(int heroId, engine::Node* holder, float scaleX)
{
    RoleInfo* hero = RoleDao::getInstance()->getRoleInfoById(heroId);
    if (!hero) {
        ENGINE_TRACE("ScoreDialog: no hero %d in RoleInfo, its pose is left out", heroId);
        return nullptr;
    }
    return RewardArmatures::addHeroPose(hero, holder, DragonBoneManager::CLOCK_UI, scaleX, kHeroScale);
}

void ScoreDialog::onThanks(engine::Ref*, engine::Control::EventType)
{
    removeFromParent();
}

void ScoreDialog::onSure(engine::Ref*, engine::Control::EventType)
{
    // The removal may drop the last reference to the dialog, so the lines after it use singletons
    // and constants, not members.
    removeFromParent();
    DictionaryDao::getInstance()->setValue(1, "clickRate", true);
    JniService* host = JniService::getInstance();
    host->rate();
    host->onEventOneByOne(10200, "place", "HomeDialog", "", "");
}
