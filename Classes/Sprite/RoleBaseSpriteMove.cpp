// The hero between shots: the per-frame state machine, the run to the platform edge, the jumps and
// landings, the swinging gun and its return, the tutorial guide, the level end, the balloon-mode
// ending and the death fall.

#include "Sprite/RoleBaseSprite.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Layer/Battle/GameLayer.h"
#include "GameUI/Layer/other/Get_HeroDialog.h"
#include "GameUI/Layer/Battle/RunEndScreens.h"
#include "Model/RoleInfo.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/JniService.h"
#include "Service/Game/MapService.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/SoundService.h"
#include "Sprite/EnemyBaseSprite.h"
#include "Sprite/ObstaclesBase.h"
#include "Trigger/CollisionShape.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/EventTap.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/widgets/ParticleSystemQuad.h"
#include "engine/widgets/ProgressTimer.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <cmath>
#include <string>

namespace {

constexpr float kScreenWidth = 720.0f;
constexpr float kPi = 3.14159265358979f;
// placeholder
constexpr float kEdgeRunSeconds = 0.2f;
constexpr float kBigJumpMargin = 36.0f;
constexpr float kBigJumpLeast = 80.0f;
constexpr float kBigJumpHeight = 60.0f;
constexpr float kStep = 36.0f;
constexpr float kSmallJumpHeight = 54.0f;
constexpr float kWalkOffSeconds = 1.5f;
constexpr float kWalkOffMargin = 144.0f;
constexpr float kSawApproachSeconds = 1.5f;
constexpr float kGunAtRestDegrees = 3.0f;
constexpr float kBalloonWalkSeconds = 1.0f;
constexpr float kBalloonWalk = -222.0f;
constexpr float kDustSeconds = 2.0f;
constexpr float kRebuildDelay = 0.1f;
constexpr float kGuideX = 360.0f;
const char* const kDustFile = "armature/effect/hui_1.plist";
const char* const kGuideArmature = "yindao";
const char* const kRebuildKey = "RoleBaseSprite::rebuildAfterWin";

BattleService* battle()
{
    return BattleService::getInstance();
}

GameLayer* battleLayer()
{
    return battle()->getBattleLayer();
}

int guideStep()
{
    GameLayer* layer = battleLayer();
    // -1 matches none of the guide steps tested in checkGuide, so without a layer no guide is
    // shown.
    return layer ? layer->getGuild() : -1;
}

void playSound(const std::string& name)
{
    if (!name.empty()) SoundService::getInstance()->playEffect(name, false);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Reset between exchanges

void RoleBaseSprite::resetRoleState(bool full)
{
    // Brings the hero back to a neutral pose with no shot, jump or gun return in progress. It
    // leaves the attack state set, so callers that want aiming set it afterwards. The turned
    // facing, the shield and the aim line survive unless full is true.
    setVisible(true);
    jumping = false;
    gunReturning = false;
    attackHead = false;
    fireLock = false;
    deadFallSpeed = 0.0f;
    moveSpeed = roleInfo ? roleInfo->getMoveSpeed() : 0.0f;
    setRoleState(ROLE_STATE_ATTACK);
    setRotation(0.0f);
    aimTime = 0.0f;
    shotCount = 0;
    // Lets the next move state start one new run to the edge.
    approachPending = true;
    if (armature) {
        armature->getAnimation()->reset();
        playAnimation("waitAtt_1_1", "normal", -1.0f, false, -1.0f);
        if (skeleton::Bone* gun = armature->getBone("gun")) {
            // Both the rotation and its offset are cleared, or the angle of the last shot would
            // stay on the gun.
            gun->setGlobalRotation(0.0f);
            gun->setOffsetRotation(0.0f);
        }
    }
    nowTurn = 0;
    // The rest is only for a hero leaving the battle, as in onDead.
    if (!full) return;
    isBoss = false;
    showAimLine(false);
    removeShield();
}

// ---------------------------------------------------------------------------------------------
// The per-frame step

void RoleBaseSprite::move(float dt)
{
    // Comes before the lock check, so a hero that dies while locked still falls.
    if (deadth) {
        deadMove(dt);
        return;
    }
    if (fireLock) return;
    // Elapsed time in frames, so the steps below keep their speed at any frame rate: a dt of twice
    // kFrameTime gives 2 and doubles the step.
    const float frames = dt / kFrameTime;
    if (gunReturning) {
        returnGun(frames);
        // Leaves before the switch, whose attack case would only stop the aiming swing.
        if (roleState == ROLE_STATE_ATTACK) {
            playAnimation("wait_1_1", "attack", -1.0f, true, -1.0f);
            return;
        }
    }
    switch (roleState) {
    case ROLE_STATE_WALK_IN:
        playAnimation("move_1_1", "normal", -1.0f, false, -1.0f);
        break;
    case ROLE_STATE_HOLD:
        // The two animations go to different groups, one for the body and one for the attack, so
        // the second is not meant to replace the first.
        playAnimation("waitReset_1_1", "normal", -1.0f, false, -1.0f);
        playAnimation("wait_1_1", "attack", -1.0f, true, -1.0f);
        break;
    case ROLE_STATE_MOVE:
        // A hero sent on while it stands on the first step jumps before it runs: a run started in
        // the air would carry it off the steps, so the run waits for the landing.
        if (approachPending && !jumping) approachEdge();
        break;
    case ROLE_STATE_AIM:
        aim(dt);
        break;
    case ROLE_STATE_ATTACK:
        stopAnimation("waitAtt_1_1");
        break;
    default:
        break;
    }
}

void RoleBaseSprite::returnGun(float frames)
{
    // A held angle of either sign comes back toward 0 at two degrees a frame.
    if (gunAngle < 0.0f) gunAngle = std::fmin(gunAngle + 2.0f * frames, 0.0f);
    if (gunAngle > 0.0f) gunAngle = std::fmax(gunAngle - 2.0f * frames, 0.0f);
    if (std::fabs(gunAngle) < kGunAtRestDegrees) {
        gunAngle = 0.0f;
        gunReturning = false;
    }
    // Worked out after the snap, so the bone ends at exactly 0 and not at a leftover angle.
    gunRadian = gunAngle * kDegreesToRadians;
    if (skeleton::Bone* gun = armature ? armature->getBone("gun") : nullptr) gun->setOffsetRotation(gunRadian * frames);
    playAnimation("waitReset_1_1", "normal", -1.0f, false, -1.0f);
}

void RoleBaseSprite::approachEdge()
{
    // Returns with approachPending still true, so the run is tried again on each step until the
    // target stands still.
    if (attackTarget && attackTarget->getIdleMoving()) return;
    const CollisionShape* edge = MapService::getInstance()->getMoveEndCS(battle()->getGameTurn());
    if (!edge) {
        logOnce("hero:walkEnd", "no walk-end shape in the hero's section: the hero does not run");
        return;
    }
    showAimLine(false);
    playAnimation("move_1_1", "normal", -1.0f, false, -1.0f);
    stopAnimation("waitAtt_1_1");
    gunAngle = 0.0f;
    // The run ends at the far side of the shape in the facing direction: for a shape from 500 to
    // 600, x is 600 facing right and 500 facing left. Only x changes.
    const float x = getScaleX() == 1.0f ? edge->getX() + edge->getWidth() : edge->getX();
    runAction(engine::MoveTo::create(kEdgeRunSeconds, engine::Vec2(x, getPositionY())));
    // Cleared once the run has started, or each later step would add another one.
    approachPending = false;
}

void RoleBaseSprite::aim(float dt)
{
    const skeleton::Bone* gun = armature ? armature->getBone("gun") : nullptr;
    // The absolute value in radians serves both facings; without a gun bone it is 0.
    const float r = gun ? std::fabs(gun->getGlobalRotation()) : 0.0f;
    if (engine::ProgressTimer* indicator = getAimLine()) {
        indicator->setVisible(true);
        // The indicator shows a share of a full circle: a gun at 45 degrees fills 12.5 percent.
        indicator->setPercentage(r * kRadiansToDegrees / 360.0f * 100.0f);
    }
    checkGuide(r);
    aimTime += dt;
    // The time starts again from 0 after each approach, so in saw mode the saw moves closer each
    // time the hero has aimed for more than 1.5 seconds.
    if (aimTime > kSawApproachSeconds && battle()->getGameMode() == GAME_MODE_SAW) {
        aimTime = 0.0f;
        if (ObstaclesBase* saw = battle()->getSawObs()) saw->sawMoveToRole();
    }
}

void RoleBaseSprite::checkGuide(float r)
{
    const int step = guideStep();
    // The guide points at the target: without one there is nothing to show.
    if ((step != 0 && step != 2) || !attackTarget) return;
    const engine::Vec2 muzzle = getAttPoint("attPointBone", true);
    const engine::Rect box = attackTarget->getBoundingBox();
    if (step == 0) {
        if (r > std::atan2(box.getMidY() - muzzle.y, box.getMidX() - muzzle.x)) showGuide(1);
        return;
    }
    // This step aims 30 above the middle of the target.
    float angle = std::atan2(box.getMidY() + 30.0f - muzzle.y, box.getMidX() - muzzle.x);
    // Mirrors the angle for a hero facing left, because r is never negative: a target at 150
    // degrees is compared as 30.
    if (getScaleX() < 0.0f) angle = kPi - angle;
    if (r > angle) showGuide(3);
}

void RoleBaseSprite::showGuide(int step)
{
    DragonBoneManager* manager = DragonBoneManager::getInstance();
    skeleton::Armature* hand = manager->buildArmature(kGuideArmature);
    skeleton::ArmatureDisplay* display = manager->getDisplay(hand);
    if (display) {
        // Cancels the map's scroll, as the hand is a child of the map: with the map at y -400 the
        // hand is put at 400.
        display->setPosition(kGuideX, -MapService::getInstance()->getMapPosition().y);
        display->setLocalZOrder(kGuideZOrder);
        display->setTag(kGuideTag);
        // The swing stops only once the hand is on the map, so a hand that cannot be added does
        // not freeze the hero.
        if (MapService::getInstance()->addChildToMap(display)) {
            if (armature) armature->getAnimation()->stop();
            manager->addClock(hand, DragonBoneManager::CLOCK_ROLE);
            hand->getAnimation()->play("wait_1_1", 0);
        }
    } else {
        logOnce("hero:guide", "the tutorial hand cannot be made: the guide step goes on without it");
    }
    // The step moves on even without a hand; otherwise checkGuide would try to build it again on
    // each frame. It is also saved, so the value outlives this battle layer.
    if (GameLayer* layer = battleLayer()) layer->setGuild(step);
    DictionaryDao::getInstance()->setValue(step, "guild1", true);
}

// ---------------------------------------------------------------------------------------------
// Jumps and landings

void RoleBaseSprite::jump(CollisionShape* shape)
{
    // A jump already under way is not restarted, so touching the same shape for several frames
    // gives one jump.
    if (!shape || jumping) return;
    if (shape->getUseType() == 1) bigJump(shape);
    if (shape->getUseType() == 2) smallJump();
}

void RoleBaseSprite::bigJump(CollisionShape* shape)
{
    jumping = true;
    const float x = getPositionX();
    // Half the way to a point 36 short of the screen edge ahead. Facing right from x 300 it is
    // (720 - 336) / 2 = 192.
    float d = getScaleX() == 1.0f ? (kScreenWidth - (x + kBigJumpMargin)) / 2.0f : (x - kBigJumpMargin) / 2.0f;
    // Close to the edge the jump would be too short, so 36 is added: from x 650 facing right, 17
    // becomes 53.
    if (d < kBigJumpLeast) d += kBigJumpMargin;
    // Kept as a whole number, the fraction dropped, for the landing callback that runs when the
    // jump is over.
    landingHeight = static_cast<int>(shape->getBoundingBox().getMaxY());
    const float seconds = DictionaryDao::getInstance()->findInfoFloatValue("role_big_jump_time");
    const engine::Vec2 by(d * getScaleX(), 0.0f);
    emitJump(1, by, kBigJumpHeight, seconds);
    // The jump has no rise of its own and comes down at its starting height; bigLanding then sets
    // the hero on top of the shape.
    runAction(engine::Sequence::create(engine::JumpBy::create(seconds, by, kBigJumpHeight, 1),
                                       engine::CallFunc::create([this] { bigLanding(landingHeight); })));
}

void RoleBaseSprite::smallJump()
{
    // Ends the run to the edge, which would otherwise go on pulling the hero toward its own target
    // during the jump.
    stopAllActions();
    jumping = true;
    moveSpeed = 0.0f;
    const float seconds = DictionaryDao::getInstance()->findInfoFloatValue("role_jump_time");
    // One stair: 36 forward in the facing direction and 36 up, with an arc of 54 on the way.
    const engine::Vec2 by(kStep * getScaleX(), kStep);
    emitJump(2, by, kSmallJumpHeight, seconds);
    runAction(engine::Sequence::create(engine::JumpBy::create(seconds, by, kSmallJumpHeight, 1),
                                       engine::CallFunc::create([this] { smallLanding(); })));
}

void RoleBaseSprite::emitJump(int useType, const engine::Vec2& by, float height, float seconds) const
{
    engine::EventTap* tap = engine::EventTap::getInstance();
    if (!tap->hasSink()) return;
    tap->emit("hero_jump", {{"useType", engine::Value(useType)},
                            {"x", engine::Value(getPositionX())},
                            {"y", engine::Value(getPositionY())},
                            {"by", engine::EventTap::pointValue(by)},
                            {"height", engine::Value(height)},
                            {"seconds", engine::Value(seconds)}});
}

void RoleBaseSprite::bigLanding(int height)
{
    // Puts the hero exactly on the platform, wherever the arc ended.
    if (getPositionY() != static_cast<float>(height)) setPositionY(static_cast<float>(height));
    engine::EventTap::getInstance()->emit("hero_land", {{"useType", engine::Value(1)},
                                                        {"x", engine::Value(getPositionX())},
                                                        {"y", engine::Value(getPositionY())}});
    if (roleInfo) playSound(roleInfo->getFloorSound());
    setBattleCanTouch(true);
    // Set for the usual case; wonLanding changes it back to the attack state when the level is
    // won.
    setRoleState(ROLE_STATE_AIM);
    jumping = false;
    if (armature) armature->getAnimation()->reset();
    playAnimation("move_1_1", "normal", -1.0f, false, -1.0f);
    gunAngle = 0.0f;
    sameTarget = true;
    if (!battle()->getIsWin()) {
        showAimLine(true);
        // The hero turns round to face the next section. Its position stays, as only the sign of
        // the scale changes.
        setScaleX(-getScaleX());
        // Replaces the walk started above with the aiming swing. A won landing skips this, so the
        // walk goes on while the hero leaves the screen.
        if (armature) armature->getAnimation()->reset();
        playAnimation("waitAtt_1_1", "normal", -1.0f, false, -1.0f);
    } else {
        wonLanding();
    }
    showDust();
    aimTime = 0.0f;
}

void RoleBaseSprite::wonLanding()
{
    // Aiming must stop here, or move() would swing the gun and show the aim line during the walk
    // off.
    setRoleState(ROLE_STATE_ATTACK);
    RunEndScreens::openVictory();
    if (battle()->getFirstLogin() == 5) {
        JniService::getInstance()->onEventOneByOne(10605, "id", "10605", "", "");
        // Raised to 6 so the event above is not sent again on the next win.
        battle()->setFirstLogin(6);
    }
    battle()->setClickCrossVideo(0);
    const float x = getPositionX();
    // Ends 144 outside the screen on either side: from x 100 facing left the step is -244, and
    // from x 620 facing right it is 244, ending at 864.
    const engine::Vec2 by = getScaleX() < 0.0f ? engine::Vec2(-x - kWalkOffMargin, 0.0f)
                                               : engine::Vec2(kScreenWidth - x + kWalkOffMargin, 0.0f);
    runAction(engine::Sequence::create(engine::MoveBy::create(kWalkOffSeconds, by),
                                       engine::CallFunc::create([this] { endLevel(); })));
}

void RoleBaseSprite::smallLanding()
{
    engine::EventTap::getInstance()->emit("hero_land", {{"useType", engine::Value(2)},
                                                        {"x", engine::Value(getPositionX())},
                                                        {"y", engine::Value(getPositionY())}});
    if (roleInfo) playSound(roleInfo->getFloorSound());
    // The state is left alone, so a hero still in the move state with its run pending starts that
    // run on the next step.
    jumping = false;
    showDust();
}

void RoleBaseSprite::showDust()
{
    engine::ParticleSystemQuad* dust = engine::ParticleSystemQuad::create(kDustFile);
    if (!dust->isLoadedFromFile()) {
        logOnce("hero:dust", std::string("the landing dust cannot be made (") + kDustFile + ")");
        return;
    }
    dust->setPosition(getPosition());
    // The dust belongs to the map and not to the hero, so it stays at the landing place when the
    // hero moves on. The timed removal is set only once it has a parent to leave.
    if (!MapService::getInstance()->addChildToMap(dust)) return;
    dust->runAction(engine::Sequence::create(engine::DelayTime::create(kDustSeconds), engine::RemoveSelf::create()));
}

// ---------------------------------------------------------------------------------------------
// The end of a won level

void RoleBaseSprite::endLevel()
{
    // Runs when the walk off is over. Stage mode counts the level and opens its reward screen;
    // another mode goes back to stage mode and has the next map built shortly after.
    battle()->noticeLevelEnd("win");
    if (DataBaseService* database = DataBaseService::getInstance()) database->commit();
    if (battle()->getGameMode() == GAME_MODE_STAGE) {
        endStageLevel();
    } else {
        battle()->setGameMode(GAME_MODE_STAGE);
        battle()->setIsWin(true);
        // The rebuild re-parents the hero: it runs on the controller's scheduler, not on the hero.
        engine::Director::getInstance()->getScheduler()->scheduleOnce(
            [](float) { BattleService::getInstance()->initWithNextCrossMap(false); }, battle(), kRebuildDelay,
            kRebuildKey);
    }
    battle()->checkTryoutHero();
}

void RoleBaseSprite::endStageLevel()
{
    JniService* host = JniService::getInstance();
    host->onEventNum(60000, 1, "level", "1", "", "");
    // Sent with the number of the level just won, so it must come before the count goes up. The
    // events after the increase carry the next level's number.
    host->onEventCross(1005.0f, battle()->getGameLevel());
    battle()->setGameLevel(battle()->getGameLevel() + 1);
    DictionaryDao::getInstance()->setValue(battle()->getGameLevel(), "gameLevel", true);
    battle()->setCrossCount(battle()->getCrossCount() + 1);
    const int level = battle()->getGameLevel();
    host->onEventDiamond(1.0f, level, 5);
    host->onEventOneByOne(10503, "stage", std::to_string(level).c_str(), "", "");
    // No boss reward leads to the slot machine, and one or more to the wheel.
    if (battle()->getBossReward() < 1) {
        RunEndScreens::openGambling();
    } else {
        RunEndScreens::openWheel();
    }
    const int holidayHero = RoleDao::getInstance()->getNanguaDebrisRoleIdInThisStage();
    // A result of 0 or less means there is no hero to give. The dialog is filled before it is
    // added to the scene.
    if (holidayHero > 0) {
        if (Get_HeroDialog* dialog = Get_HeroDialog::createInstance()) {
            dialog->getHolidayRole(holidayHero);
            SceneManager::getInstance()->addNodeToScene("Get_HeroDialog", dialog);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Balloon mode's end and the death fall

void RoleBaseSprite::playEndBalloon()
{
    // The lock makes move() return early, so the state machine cannot replace the walk animations.
    // The death fall would still run.
    fireLock = true;
    showAimLine(false);
    // Faces left, matching the walk of 222 to the left below.
    setScaleX(-1.0f);
    if (armature) armature->getAnimation()->reset();
    playAnimation("move_1_1", "normal", -1.0f, false, -1.0f);
    playAnimation("move_1_1", "attack", -1.0f, true, -1.0f);
    // Set before the level end is announced, so whoever handles that already sees the level as
    // won.
    battle()->setIsWin(true);
    battle()->noticeLevelEnd("win");
    runAction(engine::Sequence::create(engine::MoveBy::create(kBalloonWalkSeconds, engine::Vec2(kBalloonWalk, 0.0f)),
                                       engine::CallFunc::create([] { RunEndScreens::openBalloonGold(); })));
}

void RoleBaseSprite::deadMove(float dt)
{
    const float frames = dt / kFrameTime;
    // The fall speed drops by one per frame from the 0 that resetRoleState sets.
    deadFallSpeed -= frames;
    // At one frame a step the height changes by 20 plus the speed: 19 up on the first step, 0 on
    // the twentieth, and down from there. The body drifts two units a frame away from its facing.
    setPosition(getPositionX() - 2.0f * frames * getScaleX(), getPositionY() + 20.0f * frames + frames * deadFallSpeed);
    playAnimation("dead_1_1", "normal", -1.0f, false, -1.0f);
}
