/*
 * Runs a ten-second revive offer on top of a stopped battle. Loading the layout turns its time
 * sprite into a radial ring, shows the hero and starts the per-frame count, which ends in timeOut
 * unless a button settles the matter first. The buttons, the count and the video callback meet in
 * two shared flags: the pending mark inside _video, which halts the count, and _offerEnded, which
 * is set once and not cleared again. A watched video goes through the static playVideoSuc, which
 * finds the dialog by name instead of using a pointer to it.
 */
#include "GameUI/Layer/Battle/ResurrectionDialog.h"

#include "Dao/RoleDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/other/RewardArmatures.h"
#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"
#include "Sprite/RoleBaseSprite.h"

#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "skeleton/armature/Armature.h"

namespace {

// Serves as both the place shown to the host and the one in the analytics texts, because
// onContinue passes an empty report place.
const char* const kPlace = "ResurrectionDialog";

BattleService* battle()
{
    return BattleService::getInstance();
}

void sendId(int id)
{
    const std::string text = std::to_string(id);
    JniService::getInstance()->onEventOneByOne(id, "id", text.c_str(), "", "");
}

} // namespace

ResurrectionDialog* ResurrectionDialog::createInstance()
{
    return dynamic_cast<ResurrectionDialog*>(SceneFactory::getLayer("ResurrectionDialog.ccbi", "ResurrectionDialog",
                                                                     CCBBaseLoader<ResurrectionDialog>::loader()));
}

const CCBMemberTable<ResurrectionDialog>& ResurrectionDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<ResurrectionDialog>()
                                  .member("timeSprite", &ResurrectionDialog::timeSprite)
                                  .member("roleNode", &ResurrectionDialog::roleNode)
                                  .member("continueS9Sprite", &ResurrectionDialog::continueS9Sprite)
                                  .member("flashS9Sprite", &ResurrectionDialog::flashS9Sprite)
                                  .handler("onContinue", &ResurrectionDialog::onContinue)
                                  .handler("onNothanks", &ResurrectionDialog::onNothanks);
    return table;
}

void ResurrectionDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    _elapsed = 0.0f;
    buildRing();
    buildHero();
    for (engine::Scale9Sprite* frame : {continueS9Sprite.get(), flashS9Sprite.get()}) {
        if (frame) frame->setCapInsets(engine::Rect::ZERO);
    }
    scheduleUpdate();
}

void ResurrectionDialog::buildRing()
{
    if (!timeSprite) return;
    engine::Sprite* picture = timeSprite;
    // Parent and position are read before the sprite is detached, since the ring has to take over
    // the same spot afterwards. The extra reference keeps the picture alive between leaving its
    // parent and being handed to the timer.
    engine::Node* parent = picture->getParent();
    const engine::Vec2 position = picture->getPosition();
    picture->retain();
    picture->removeFromParent();
    _countdownTimer = engine::ProgressTimer::create(picture);
    picture->release();
    if (!_countdownTimer || !parent) return;
    _countdownTimer->setType(engine::ProgressTimer::Type::RADIAL);
    _countdownTimer->setPercentage(100.0f);
    _countdownTimer->setPosition(position);
    parent->addChild(_countdownTimer, kRingZOrder);
    _countdownTimer->setColor(engine::Color3B(48, 186, 0));
    // Mirrors the ring, so it empties in the opposite direction to the timer's own.
    _countdownTimer->setScaleX(-1.0f);
    // Two tints of 4 s each fill 8 of the 10 seconds, so the ring stays at its final red for the
    // last 2.
    _countdownTimer->runAction(engine::Sequence::create(engine::TintTo::create(kTintSeconds, 255, 205, 0),
                                                        engine::TintTo::create(kTintSeconds, 218, 0, 0)));
}

void ResurrectionDialog::buildHero()
{
    RoleBaseSprite* hero = battle()->getUserRole();
    RoleInfo* info = hero ? hero->getRoleInfo() : nullptr;
    _heroArmature = RewardArmatures::addHeroPlaying(info, roleNode, "dead_ui_1", kHeroScale);
    // This check also covers the info-> calls below: without a hero, info is null and no armature
    // may come back for it.
    if (!_heroArmature) return;
    const UserRole* row = RoleDao::getInstance()->getUserRoleByRoleId(info->getId());
    if (row && row->getChooseHero() == 2)
        DragonBoneManager::getInstance()->replaceBone(info->getLevelUpArmatureRes(), _heroArmature);
}

void ResurrectionDialog::onExit()
{
    unscheduleUpdate();
    CCBDialog::onExit();
}

void ResurrectionDialog::update(float dt)
{
    // Returning before dt is added is what makes the count stand still during a video; after a
    // failure it resumes from the same value.
    if (_video.pending()) return;
    _elapsed += dt;
    // The factor 10 is 100 percent divided by kOfferSeconds, so the two must change together:
    // after 2.5 s the ring stands at 75, after 10 s at 0.
    if (_countdownTimer) _countdownTimer->setPercentage(100.0f - 10.0f * _elapsed);
    if (_elapsed > kOfferSeconds) timeOut();
}

void ResurrectionDialog::timeOut()
{
    unscheduleUpdate();
    // The offer is closed before the battle is told and before the next screen opens, so nothing
    // triggered by those calls can still revive the run. Removal comes last because it may free
    // the dialog.
    endOffer();
    battle()->noticeLevelEnd("timeout");
    if (battle()->getBossReward() < 1) {
        RunEndScreens::openSettlement(true);
    } else {
        RunEndScreens::openWheel();
    }
    removeFromParent();
}

void ResurrectionDialog::endOffer()
{
    *_offerEnded = true;
}

void ResurrectionDialog::onContinue(engine::Ref*, engine::Control::EventType event)
{
    if (event != engine::Control::EventType::TOUCH_UP_INSIDE || *_offerEnded) return;
    std::shared_ptr<bool> ended = _offerEnded;
    // A host without videos answers at once, and the answer closes this dialog.
    retain();
    _video.request(
        kPlace,
        [ended] {
            // The flag is captured by shared pointer, so it can be read even if the dialog is
            // gone. A waiting video blocks both timing out and declining, so it can be true here
            // only after an earlier answer cleared the pending mark.
            if (*ended) {
                ENGINE_TRACE("a revive video came back after the offer was over: the run stays closed");
                return;
            }
            playVideoSuc();
        },
        {}, "", true);
    release();
}

void ResurrectionDialog::onNothanks(engine::Ref*, engine::Control::EventType)
{
    // The second condition makes declining a one-time act: a repeated control event finds the flag
    // set and cannot trigger another enemy attack.
    if (_video.pending() || *_offerEnded) return;
    endOffer();
    // The target's shot may close screens; this one goes after it.
    retain();
    battle()->noticeEnemyAttack();
    removeFromParent();
    release();
}

void ResurrectionDialog::playVideoSuc()
{
    battle()->relive(1);
    JniService::getInstance()->onEventOneByOne(62000, "relive", "1", "", "");
    switch (battle()->getGameMode()) {
    case GAME_MODE_STAGE: sendId(40008); break;
    case GAME_MODE_SAW: sendId(40010); break;
    case GAME_MODE_HEADSHOT: sendId(40009); break;
    default: break;
    }
    SceneManager* scenes = SceneManager::getInstance();
    // The revive and its reports are done by now; only closing is left. If the dialog has already
    // gone, there is nothing to remove and the revive still stands.
    if (!scenes->isNodeAlreadyAdded("ResurrectionDialog")) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (engine::Node* shown = scene ? scene->getChildByName("ResurrectionDialog") : nullptr) shown->removeFromParent();
}
