/*
 * Shows the result of a won level in one of four forms and carries the player on from there.
 * initData must be called with the form's number, as it fills the labels, picks the timeline and
 * sets which way onTrial behaves. Forms 3 and 4 offer a trial hero: 3 hands it over after a video,
 * 4 at once. The ways on are a rebuilt battle, the slot machine or the wheel, and video callbacks
 * check a shared open flag before they touch the dialog.
 */
#include "GameUI/Layer/Battle/Settlement_2Dialog.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/Battle/GamblingDialog.h"
#include "GameUI/Layer/Battle/RunEndScreens.h"
#include "GameUI/Layer/other/RewardArmatures.h"
#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/SceneManager.h"
#include "Sprite/RoleBaseSprite.h"

#include "engine/layout/TimelineManager.h"
#include "skeleton/armature/Armature.h"

#include <cstdio>

namespace {

BattleService* battle()
{
    return BattleService::getInstance();
}

// The lookup depends on the battle's tryout id, which handOver resets to 0. Fetch the row before
// handing over and keep it; a later call would look up role 0.
UserRole* trialHero()
{
    return RoleDao::getInstance()->getUserRoleByRoleId(battle()->getTryoutRoleId());
}

} // namespace

Settlement_2Dialog* Settlement_2Dialog::createInstance()
{
    return dynamic_cast<Settlement_2Dialog*>(SceneFactory::getLayer("Settlement_2Dialog.ccbi", "Settlement_2Dialog",
                                                                     CCBBaseLoader<Settlement_2Dialog>::loader()));
}

const CCBMemberTable<Settlement_2Dialog>& Settlement_2Dialog::ccbMembers()
{
    static const auto table = CCBMemberTable<Settlement_2Dialog>()
                                  .member("currentLabel", &Settlement_2Dialog::currentLabel)
                                  .member("levelLabel", &Settlement_2Dialog::levelLabel)
                                  .member("goldLabel", &Settlement_2Dialog::goldLabel)
                                  .member("pumpkinLabel", &Settlement_2Dialog::pumpkinLabel)
                                  .member("roleNode", &Settlement_2Dialog::roleNode)
                                  .member("nextControl", &Settlement_2Dialog::nextControl)
                                  .handler("onTrial", &Settlement_2Dialog::onTrial)
                                  .handler("onTurn", &Settlement_2Dialog::onTurn)
                                  .handler("onAgain", &Settlement_2Dialog::onAgain)
                                  .handler("onNext", &Settlement_2Dialog::onNext);
    return table;
}

void Settlement_2Dialog::onExit()
{
    *_open = false;
    CCBDialog::onExit();
}

void Settlement_2Dialog::runTimeline(const char* name)
{
    _lastTimeline = name;
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->runAnimationsForSequenceNamed(name);
}

void Settlement_2Dialog::initData(int type)
{
    _settleType = type;
    if (levelLabel) {
        char text[96];
        // The battle's level is one ahead of the number shown: when it holds 8, the label says 7.
        std::snprintf(text, sizeof(text), "%s %d",
                      DictionaryDao::getInstance()->findInfoStringValue("game_stage").c_str(),
                      battle()->getGameLevel() - 1);
        levelLabel->setString(text);
    }
    if (goldLabel) goldLabel->setString("+" + std::to_string(battle()->getGoldGet()));
    if (pumpkinLabel) pumpkinLabel->setString("+" + std::to_string(battle()->getNanguaNum()));
    if (currentLabel) currentLabel->setString(std::to_string(battle()->getGameScore()));
    switch (type) {
    case 1: runTimeline("tlTurn"); break;
    case 2: runTimeline("tlAgain"); break;
    case 3:
        runTimeline("tlTrial");
        showTrialHero(trialHero());
        break;
    // Needs no video: the hero is counted, marked as on trial, saved and put into the battle while
    // the screen is being filled, leaving onTrial just to close. Without a row only the timeline
    // plays.
    case 4: {
        runTimeline("tlTrial_thor");
        UserRole* row = trialHero();
        if (!row) break;
        showTrialHero(row);
        row->setVideoNum(row->getVideoNum() + 1);
        row->setTryout(1);
        DataBaseService::getInstance()->saveOrUpdate(row, true, true);
        handOver(row);
        break;
    }
    default: break;
    }
}

void Settlement_2Dialog::showTrialHero(UserRole* row)
{
    RewardArmatures::addHeroPlaying(row ? row->getRoleInfo() : nullptr, roleNode, "wait_ui_3", kHeroScale);
}

void Settlement_2Dialog::handOver(UserRole* row)
{
    RoleInfo* hero = row->getRoleInfo();
    if (!hero) return;
    const int heroId = hero->getId();
    RoleDao* roles = RoleDao::getInstance();
    DictionaryDao* settings = DictionaryDao::getInstance();
    // The role in use is remembered before setUsedRole replaces it. With role 3 in use and 7 on
    // trial, "lastUserRole" becomes 3 and "usedRoleProbation" 7. A row whose status is no longer 0
    // skips the first entry, so callers must set the status before coming here.
    if (row->getStatus() == 0) settings->setValue(roles->getUsedRoleId(), "lastUserRole", true);
    RoleBaseSprite::loadTex(heroId);
    roles->setUsedRole(heroId);
    settings->setValue(heroId, "usedRoleProbation", true);
    battle()->changeRoleById(heroId);
    battle()->setTryoutRoleId(0);
}

// The extra reference keeps the object valid after it leaves its parent, until the rebuild call
// has returned. Callers must not touch members afterwards, since release may free the dialog.
void Settlement_2Dialog::closeAndGoOn()
{
    retain();
    removeFromParent();
    battle()->initWithNextCrossMap(false);
    release();
}

void Settlement_2Dialog::onTrial(engine::Ref*, engine::Control::EventType)
{
    if (_settleType == 4) {
        closeAndGoOn();
        return;
    }
    if (_settleType != 3) return;
    std::shared_ptr<bool> open = _open;
    // The host may answer inside request, and the callback then removes this dialog; the reference
    // keeps it and its _video alive until the call returns.
    retain();
    _video.request(
        "onTrial",
        [this, open] {
            // The captured flag is tested before anything goes through this, which may be dangling
            // if the video ends after the dialog has left.
            if (!*open) return;
            if (UserRole* row = trialHero()) {
                row->setVideoNum(row->getVideoNum() + 1);
                RoleInfo* hero = row->getRoleInfo();
                // The count includes the video just watched. For a hero that needs 3, going from 1
                // to 2 grants another trial, while going from 2 to 3 sets status 1, and handOver
                // then stores no earlier role to return to.
                if (hero && row->getVideoNum() < hero->getUnLockPlayAdNum()) {
                    row->setTryout(1);
                } else {
                    row->setStatus(1);
                }
                DataBaseService::getInstance()->saveOrUpdate(row, true, true);
                handOver(row);
            }
            closeAndGoOn();
        },
        {}, "TrialDialog");
    release();
}

void Settlement_2Dialog::onTurn(engine::Ref*, engine::Control::EventType)
{
    std::shared_ptr<bool> open = _open;
    retain();
    _video.request(
        "onTurn",
        [this, open] {
            if (!*open) return;
            // The slot machine joins the scene before this dialog leaves it. Unlike the trial,
            // this path does not rebuild the battle here.
            if (GamblingDialog* slot = GamblingDialog::createInstance())
                SceneManager::getInstance()->addNodeToScene("GamblingDialog", slot);
            removeFromParent();
        },
        {}, "GamblingDialog");
    release();
}

void Settlement_2Dialog::onAgain(engine::Ref*, engine::Control::EventType)
{
    retain();
    RunEndScreens::openWheel();
    removeFromParent();
    release();
}

void Settlement_2Dialog::onNext(engine::Ref*, engine::Control::EventType)
{
    // Uses the named delay, then the same close-and-rebuild path as the trial, without handing
    // over a hero.
    scheduleOnce([this](float) { closeAndGoOn(); }, kButtonDelay, "Settlement_2Dialog::delayOnNext");
}
