// The battle layer's input: the tap gate and its branches, the three buttons, the continue
// timelines and the two guide hands over the hero button.
#include "GameUI/Layer/Battle/GameLayer.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Layer/Battle/BattleScreens.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/JniService.h"
#include "Sprite/EnemyBaseSprite.h"
#include "Sprite/RoleBaseSprite.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/EventTap.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

namespace {

// Decides what a tap or button press means at this moment and moves the battle on accordingly. A
// tap passes tapAllowed(), then either ends the wait before a level or goes to the branch for the
// game mode, which sends the hero walking or fires. Two locks tie this together: canTouch stops
// taps while a step is running, and the click flag stops the hero and shield buttons while a
// closing timeline plays. completedAnimationSequenceNamed() clears the click flag again, so a
// timeline that sets it must have its name handled there. The guide hands add a third lock, which
// lasts until the hero button is pressed.
constexpr int kRoleChooseGuideLevel = 5;
constexpr int kHeroGuideGold = 399;
// The value of "unLockShield" that selects the plain continue timelines; with another value the
// "_shiele" pair plays.
constexpr int kShieldUnlocked = 2;

bool isTouchUpInside(engine::Control::EventType event)
{
    return event == engine::Control::EventType::TOUCH_UP_INSIDE;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Taps

bool GameLayer::tapAllowed() const
{
    const BattleService* battle = BattleService::getInstance();
    if (!canTouch || battle->getRoleChooseGuide() > 0 || heroGuideShown || !battle->getUserRole()) return false;
    return !(battle->getGameMode() == GAME_MODE_HEADSHOT && battle->getBulletNum() < 1);
}

void GameLayer::emitTap(const char* kind, int state) const
{
    engine::EventTap::getInstance()->emit("battle_tap", {{"kind", engine::Value(kind)},
                                                         {"state", engine::Value(state)},
                                                         {"turn", engine::Value(BattleService::getInstance()->getGameTurn())}});
}

bool GameLayer::onTouchBegan(engine::Touch*, engine::Event*)
{
    const RoleBaseSprite* hero = BattleService::getInstance()->getUserRole();
    // Without a hero the event reports state 0; tapAllowed() then refuses the tap.
    const int state = hero ? static_cast<int>(hero->getRoleState()) : 0;
    if (!tapAllowed()) {
        emitTap("ignored", state);
        return true;
    }
    // Comes before the mode branches so that the tap that leaves the wait does not also fire. The
    // level itself starts later, when the "_out" timeline ends and
    // completedAnimationSequenceNamed() calls startGame().
    if (waitStart) {
        waitStart = false;
        canTouch = false;
        setIsClick(true);
        emitTap("continue", state);
        runContinueAnimation(2);
        return true;
    }
    if (BattleService::getInstance()->getGameMode() == GAME_MODE_BALLOON) {
        tapInBalloonMode();
    } else {
        tapInOtherModes();
    }
    return true;
}

// Takes two taps: the first walks the hero in, the second fires. The hero reaches the aiming state
// only in the callback after the walk, and canTouch stays false until then, so a tap during the
// half second of walking is refused at the gate.
void GameLayer::tapInBalloonMode()
{
    BattleService* battle = BattleService::getInstance();
    RoleBaseSprite* hero = battle->getUserRole();
    const int state = static_cast<int>(hero->getRoleState());
    if (state == SpriteBase::ROLE_STATE_WALK_IN) {
        emitTap("balloon_walk", state);
        canTouch = false;
        setIsClick(true);
        runTimeline("tlContinue_balloon_out");
        hero->playAnimation("move_1_1", "normal", -1.0f, false, -1.0f);
        battle->setBalloonModeStart(true);
        hero->runAction(engine::Sequence::create(
            engine::MoveBy::create(kBalloonWalkSeconds, engine::Vec2(kBalloonWalk, 0.0f)),
            engine::CallFunc::create([this](engine::Node* node) {
                // The action runs on the hero, so the node handed to the callback is the hero and
                // the cast holds.
                auto* walker = static_cast<RoleBaseSprite*>(node);
                walker->playAnimation("waitAtt_1_1", "normal", -1.0f, false, -1.0f);
                walker->setRoleState(SpriteBase::ROLE_STATE_AIM);
                canTouch = true;
            })));
    } else if (state == SpriteBase::ROLE_STATE_AIM) {
        emitTap("fire", state);
        battle->roleAttack();
        canTouch = false;
    } else {
        emitTap("ignored", state);
    }
}

void GameLayer::tapInOtherModes()
{
    BattleService* battle = BattleService::getInstance();
    RoleBaseSprite* hero = battle->getUserRole();
    // Damage figures are stacked by this count, so each tap that gets here starts a new stack at
    // the bottom.
    damageLabelCount = 0;
    const int state = static_cast<int>(hero->getRoleState());
    if (state == SpriteBase::ROLE_STATE_WALK_IN) {
        // Sent before the turn advances, so the event carries the turn that is ending.
        emitTap("send_on", state);
        canTouch = false;
        hero->setRoleState(SpriteBase::ROLE_STATE_MOVE);
        if (EnemyBaseSprite* enemy = battle->getEnemy()) {
            enemy->startMove();
            hero->setAttackTarget(enemy);
        } else {
            ENGINE_TRACE("the tap sends the hero on without an enemy placed");
        }
        battle->setGameTurn(battle->getGameTurn() + 1);
        // The turn has already been advanced, so these two calls get the one after it: leaving
        // turn 3 sets turn 4 and passes 5 to both.
        battle->changeObs(battle->getGameTurn() + 1);
        battle->changeObsBitMap(battle->getGameTurn() + 1);
    }
    // The hero's state is read again because the branch above may have changed it, while `state`
    // keeps the value from before. That is why the last test can tell that a walk-in tap was
    // already reported and does not report it as ignored too.
    if (hero->getRoleState() == SpriteBase::ROLE_STATE_AIM && battle->getCanAttack()) {
        emitTap("fire", state);
        fire();
    } else if (state != SpriteBase::ROLE_STATE_WALK_IN) {
        emitTap("ignored", state);
    }
}

void GameLayer::fire()
{
    BattleService* battle = BattleService::getInstance();
    battle->setTurnOn(true);
    canTouch = false;
    battle->roleAttack();
    // A new shot starts the wait afresh.
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // The key and target are the same for each shot, so removing the pending call first leaves one
    // nextTurn() waiting, 0.7 seconds after the latest shot. It is scheduled on the battle and
    // captures only the battle, not this layer.
    scheduler->unschedule(kNextTurnKey, battle);
    scheduler->scheduleOnce([battle](float dt) { battle->nextTurn(dt); }, battle, kNextTurnDelay, kNextTurnKey);
    // Counts the shots fired through here and stores the running number under "guild1".
    ++guild;
    DictionaryDao::getInstance()->setValue(guild, "guild1", true);
    const std::string level = std::to_string(battle->getGameLevel());
    JniService::getInstance()->onEventOneByOne(90003, "GameLevel", level.c_str(), "", "");
}

// ---------------------------------------------------------------------------------------------
// Buttons

void GameLayer::onHero(engine::Ref*, engine::Control::EventType event)
{
    if (!isTouchUpInside(event) || isClick()) return;
    // While this flag is set, tapAllowed() and onShield() refuse everything, so pressing the hero
    // button is what frees the screen again.
    if (heroGuideShown) {
        removeGuideHand(kHeroGuideTag);
        heroGuideShown = false;
    }
    BattleService* battle = BattleService::getInstance();
    // Only step 2, set when runContinueAnimation() puts up the hand, moves on to 3; at other steps
    // the button just opens the hero choice.
    if (battle->getRoleChooseGuide() == 2) {
        battle->setRoleChooseGuide(3);
        removeGuideHand(kChooseGuideTag);
    }
    BattleScreens::openHeroChoice();
    JniService::getInstance()->onEventOneByOne(10400, "place", "HomeDialog", "", "");
}

// Unlike the other two buttons this one ignores the click flag and the guides. Modes without a
// case open nothing.
void GameLayer::onExplain(engine::Ref*, engine::Control::EventType event)
{
    if (!isTouchUpInside(event)) return;
    switch (BattleService::getInstance()->getGameMode()) {
    case GAME_MODE_HEADSHOT:
        BattleScreens::openExplain("tlHeadshot");
        break;
    case GAME_MODE_SAW:
        BattleScreens::openExplain("tlEscape");
        break;
    case GAME_MODE_BALLOON:
        BattleScreens::openExplain("tlBalloon");
        break;
    default:
        break;
    }
}

void GameLayer::onShield(engine::Ref*, engine::Control::EventType event)
{
    if (!isTouchUpInside(event)) return;
    if (!shieldReady || BattleService::getInstance()->getRoleChooseGuide() > 0 || isClick() || heroGuideShown) return;
    showShieldVideo();
}

void GameLayer::showShieldVideo()
{
    // The callbacks run on a later frame: they reach the layer of that moment, not this one.
    auto success = [] {
        GameLayer* layer = BattleService::getInstance()->getBattleLayer();
        // The battle layer may be gone when the video ends. Only the button redraw depends on it;
        // the shield is granted and the event reported either way.
        if (layer) layer->grayShieldButton();
        BattleService::getInstance()->addRoleShield();
        JniService::getInstance()->onEventOneByOne(20002, "PlayVideo", "HuDun", "", "");
    };
    auto failure = [] {
        BattleScreens::showToast("videoFail");
        JniService::getInstance()->onEventOneByOne(20001, "PlayVideo", "HuDun", "", "");
    };
    JniService::getInstance()->showAD(4, "HuDun", success, failure);
}

// ---------------------------------------------------------------------------------------------
// Continue timelines and guide hands

void GameLayer::runContinueAnimation(int type)
{
    const bool shieldUnlocked = DictionaryDao::getInstance()->findIntValue("unLockShield") == kShieldUnlocked;
    BattleService* battle = BattleService::getInstance();
    if (type == 1) {
        runTimeline(shieldUnlocked ? "tlContinue" : "tlContinue_shiele");
        // Moving from step 1 to 2 along with the hand keeps a repeated call at this level from
        // adding a second one.
        if (battle->getGameLevel() == kRoleChooseGuideLevel && battle->getRoleChooseGuide() == 1) {
            addGuideHand(kChooseGuideTag);
            battle->setRoleChooseGuide(2);
        }
    } else if (type == 2) {
        runTimeline(shieldUnlocked ? "tlContinue_out" : "tlContinue_shiele_out");
    }
    // Runs for any type, so the shield button is matched to the hero each time; having no hero
    // counts as having no shield.
    const RoleBaseSprite* hero = battle->getUserRole();
    if (hero && hero->getShield()) {
        grayShieldButton();
    } else {
        resumeShieldButton();
    }
}

// The hand becomes a sibling of the hero button, so the button's position can be used unconverted.
// removeGuideHand() looks under the same parent by tag, which is why the two guides need different
// tags.
void GameLayer::addGuideHand(int tag)
{
    engine::Node* parent = heroControl ? heroControl->getParent() : nullptr;
    if (!parent) return;
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    skeleton::Armature* hand = skeletons->buildArmature("yindao");
    if (!hand) return;
    skeletons->addClock(hand, DragonBoneManager::CLOCK_ROLE);
    hand->getAnimation()->play("wait_2_1", -1);
    skeleton::ArmatureDisplay* display = skeletons->getDisplay(hand);
    display->setPosition(heroControl->getPosition());
    display->setScale(1.0f);
    display->setTag(tag);
    parent->addChild(display, kGuideZOrder);
}

void GameLayer::removeGuideHand(int tag)
{
    if (engine::Node* parent = heroControl ? heroControl->getParent() : nullptr) parent->removeChildByTag(tag);
}

// Needs at least 400 gold, exactly one owned hero and "roleGuide" still at 0. Storing 1 there
// makes the guide appear once, not once per battle.
void GameLayer::showHeroGuide()
{
    DictionaryDao* settings = DictionaryDao::getInstance();
    if (settings->findIntValue("moneyNum") <= kHeroGuideGold || settings->findIntValue("roleGuide") != 0) return;
    if (RoleDao::getInstance()->getOwnRoleNum() != 1) return;
    addGuideHand(kHeroGuideTag);
    heroGuideShown = true;
    settings->setValue(1, "roleGuide", true);
}

void GameLayer::completedAnimationSequenceNamed(const std::string& name)
{
    engine::EventTap::getInstance()->emit("timeline", {{"name", engine::Value(name)}, {"phase", engine::Value("end")}});
    // The boss intro has ended: the bar starts filling, and updateUI() supplies the percentage it
    // fills towards.
    if (name == "tlBoss" || name == "tlChallenge_boss") {
        bossBarState = BOSS_BAR_FILLING;
        updateUI(nullptr);
    } else if (name == "tlContinue_out" || name == "tlContinue_shiele_out") {
        setIsClick(false);
        BattleService::getInstance()->startGame();
    } else if (name == "tlContinue_challenge_out" || name == "tlContinue_balloon_out" ||
               name == "tlContinue_escape_out") {
        setIsClick(false);
    } else if (name == "tlBonus") {
        // Redraws the magazine once the bonus timeline is over.
        reloadBullet(nullptr);
    } else if (name == "tlContinue" || name == "tlContinue_shiele") {
        showHeroGuide();
    }
}
