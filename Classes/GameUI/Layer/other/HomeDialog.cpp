/*
 * Builds the home screen from its layout and keeps its numbers, badges, guide hands and
 * notifications up to date while it is on stage. onNodeLoaded does the one-time setup: it reads
 * the stored settings and the hero in use, fills the labels, and creates the bars and the portal.
 * onEnter then pauses the battle, registers observers and starts per-frame updates, and onExit
 * undoes the registrations. While the screen is up, notifications arrive through onNotice, which
 * routes them by name to the refresh and hero stage methods. The tap lock and _guideState are
 * shared state: isFree reports true when neither holds the screen.
 */
#include "GameUI/Layer/other/HomeDialog.h"

#include "Dao/AchievementDao.h"
#include "Dao/ClubDao.h"
#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/other/ChallengeDialog.h"
#include "GameUI/Layer/other/FlashLayer.h"
#include "GameUI/Layer/other/PromptLayer.h"
#include "Model/ModelList.h"
#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SoundService.h"
#include "Service/Game/UiService.h"
#include "Util/NotificationPayload.h"

#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/layout/TimelineManager.h"
#include "engine/widgets/ParticleSystemQuad.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <cstdio>

namespace {

// Indexed directly by quality, so slot 0 is filler and quality 3 costs 1000. The array size
// follows kQualities, and a new quality needs its price added here, otherwise its slot is
// zero-filled.
constexpr std::array<int, HomeDialog::kQualities + 1> kTierPrices = {0, 400, 700, 1000, 1500, 2000, 3000, 4000, 9999};

// Every notification the hub observes between entering and leaving.
const char* const kObserved[] = {
    "update_ui",          "playAnimation",  "update_role_layer_animation", "click_lock_role", "change_bullet_label",
    "home_dialog_change_role_choose", "role_levelup_end", "change_home_bg", "change_challenge",
    "home_goto_special_mode", "close_home", "change_click", "home_hide_video_button", "home_dialog_hide_and_show",
};

// Identifies the repeating badge check in the scheduler, since a scheduled lambda has no selector
// to be found by.
const char* const kAchieveKey = "HomeDialog::checkAcheve";

// Puts one space between the text and the number, so "Stage" and 12 give "Stage 12". The buffer
// has to hold just the space, the digits with a possible sign and the terminator, because the text
// itself is joined outside it and may be of any length.
std::string textWithNumber(const std::string& text, int number)
{
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), " %d", number);
    return text + buffer;
}

std::string number(int value)
{
    return std::to_string(value);
}

} // namespace

// The portal armature is handed back to the skeleton manager first and the reference taken in
// addPortal is dropped after that, so the pointer is still valid during the manager's call. When
// no portal was built the pointer is null and both steps are skipped.
HomeDialog::~HomeDialog()
{
    _stage.release();
    if (_portalArmature) {
        DragonBoneManager::getInstance()->releaseDragonBone("", _portalArmature);
        engine::safeRelease(_portalArmature);
    }
}

// Both conditions must hold for "HomeDialog_A": a mobile type of 0 and an SDK version below 1.
// Type 0 with SDK version 1 already gets "HomeDialog_X". The result points to a string literal, so
// callers need not copy or free it.
const char* HomeDialog::layoutFile()
{
    const bool plainEdition =
        JniService::getInstance()->getMobilType() == 0 && BattleService::getInstance()->getSdkVersion() < 1;
    return plainEdition ? "HomeDialog_A" : "HomeDialog_X";
}

// The map pairs the custom class names with the loaders that create them, the nested dialogs and
// layers included. The dynamic_cast turns a root node of another class into null, so callers have
// to check the result.
HomeDialog* HomeDialog::createInstance()
{
    return dynamic_cast<HomeDialog*>(SceneFactory::getLayer(layoutFile(), {{"HomeDialog", CCBBaseLoader<HomeDialog>::loader()},
                                                                           {"ChallengeDialog", CCBBaseLoader<ChallengeDialog>::loader()},
                                                                           {"PromptLayer", CCBBaseLoader<PromptLayer>::loader()},
                                                                           {"FlashLayer", CCBBaseLoader<FlashLayer>::loader()}}));
}

// Built once, on the first call, and shared by all instances, which works because it holds member
// pointers and not objects. The strings are the names used on the layout side, so renaming a C++
// member must leave its string as it is.
const CCBMemberTable<HomeDialog>& HomeDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<HomeDialog>()
                                  .member("goldLabel", &HomeDialog::goldLabel)
                                  .member("zongziLabel", &HomeDialog::zongziLabel)
                                  .member("zongziNode", &HomeDialog::zongziNode)
                                  .member("levelLabel", &HomeDialog::levelLabel)
                                  .member("bestLabel", &HomeDialog::bestLabel)
                                  .member("startLabel", &HomeDialog::startLabel)
                                  .member("damageLabel", &HomeDialog::damageLabel)
                                  .member("bulletsLabel", &HomeDialog::bulletsLabel)
                                  .member("damageSprite", &HomeDialog::damageSprite)
                                  .member("shotsSprite", &HomeDialog::shotsSprite)
                                  .member("roleNode", &HomeDialog::roleNode)
                                  .member("lockNode", &HomeDialog::lockNode)
                                  .member("explainLabel", &HomeDialog::explainLabel)
                                  .member("bg_1Sprite", &HomeDialog::bg_1Sprite)
                                  .member("bg_2Sprite", &HomeDialog::bg_2Sprite)
                                  .member("bg_3Sprite", &HomeDialog::bg_3Sprite)
                                  .member("bg_4Sprite", &HomeDialog::bg_4Sprite)
                                  .member("bg_5Sprite", &HomeDialog::bg_5Sprite)
                                  .member("bg_6Sprite", &HomeDialog::bg_6Sprite)
                                  .member("bg_11Sprite", &HomeDialog::bg_11Sprite)
                                  .member("bg_12Sprite", &HomeDialog::bg_12Sprite)
                                  .member("bg_13Sprite", &HomeDialog::bg_13Sprite)
                                  .member("bg_14Sprite", &HomeDialog::bg_14Sprite)
                                  .member("bg_15Sprite", &HomeDialog::bg_15Sprite)
                                  .member("bg_16Sprite", &HomeDialog::bg_16Sprite)
                                  .member("bgS9Sprite", &HomeDialog::bgS9Sprite)
                                  .member("flashCCB", &HomeDialog::flashCCB)
                                  .member("heroCCB", &HomeDialog::heroCCB)
                                  .member("rewardCCB", &HomeDialog::rewardCCB)
                                  .member("produceCCB", &HomeDialog::produceCCB)
                                  .member("challengeCCB", &HomeDialog::challengeCCB)
                                  .member("challengeLabel", &HomeDialog::challengeLabel)
                                  .member("challengeControl", &HomeDialog::challengeControl)
                                  .member("challengeNode", &HomeDialog::challengeNode)
                                  .member("heroNode", &HomeDialog::heroNode)
                                  .member("level_1Sprite", &HomeDialog::level_1Sprite)
                                  .member("flashNode", &HomeDialog::flashNode)
                                  .member("checkpointControl", &HomeDialog::checkpointControl)
                                  .member("escapeControl", &HomeDialog::escapeControl)
                                  .member("headshotControl", &HomeDialog::headshotControl)
                                  .member("heroControl", &HomeDialog::heroControl)
                                  .member("produceControl", &HomeDialog::produceControl)
                                  .member("videoControl", &HomeDialog::videoControl)
                                  .member("christmasControl", &HomeDialog::christmasControl)
                                  .member("levelControl", &HomeDialog::levelControl)
                                  .handler("onStart", &HomeDialog::onStart)
                                  .handler("onCheckpoint", &HomeDialog::onCheckpoint)
                                  .handler("onEscape", &HomeDialog::onEscape)
                                  .handler("onHeadshot", &HomeDialog::onHeadshot)
                                  .handler("onHero", &HomeDialog::onHero)
                                  .handler("onSuperhero", &HomeDialog::onSuperhero)
                                  .handler("onProduce", &HomeDialog::onProduce)
                                  .handler("onSet", &HomeDialog::onSet)
                                  .handler("onShare", &HomeDialog::onShare)
                                  .handler("onReward", &HomeDialog::onReward)
                                  .handler("onLevel", &HomeDialog::onLevel)
                                  .handler("onRankings", &HomeDialog::onRankings)
                                  .handler("onVideo", &HomeDialog::onVideo)
                                  .handler("onMarvel", &HomeDialog::onMarvel)
                                  .handler("onChristmas", &HomeDialog::onChristmas)
                                  .handler("onChallenge", &HomeDialog::onChallenge)
                                  .handler("onGoogle", &HomeDialog::onGoogle)
                                  .callback("roleCB", &HomeDialog::roleCB);
    return table;
}

// A quality outside 1 to 8 gives 0 and never reaches the array. 0 therefore means "no such tier"
// and must not be taken for a free one.
int HomeDialog::tierPriceOf(int quality)
{
    return quality >= 1 && quality <= kQualities ? kTierPrices[static_cast<std::size_t>(quality)] : 0;
}

// The range check comes first, so an out-of-range quality reads as locked and does not index past
// the array.
bool HomeDialog::isTierUnlocked(int quality) const
{
    return quality >= 1 && quality <= kQualities && _tierUnlocked[static_cast<std::size_t>(quality)];
}

// ---- loading ----

void HomeDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    // The test flag is read before anything else because the mode rows below and the mode button
    // in onEnter depend on it.
    BattleService* battle = BattleService::getInstance();
    _teaModeTest = battle->getTeaModeTest();
    if (_teaModeTest && checkpointControl) checkpointControl->setVisible(false);
    checkUnLockRole();
    _lockRoleShown = false;
    engine::ControlButton::setClickSoundCallback(&UiService::playUIControlSound);
    loadHero();
    updateUI();
    const int mode = DictionaryDao::getInstance()->findIntValue("gameMode");
    // Called once directly because the schedule below first fires after its one-second interval;
    // without this call the badge would keep its layout state until then.
    checkAcheve(0.0f);
    schedule([this](float dt) { checkAcheve(dt); }, 1.0f, kAchieveKey);
    loadLabels();
    if (!_teaModeTest) {
        changeS9BG(mode);
        setModeRow(false, mode);
        setModeRow(true, mode);
    }
    // showBuyableTier can turn these two on but never off, so they have to be hidden before it
    // runs.
    if (flashCCB) flashCCB->setVisible(false);
    if (heroCCB) heroCCB->setVisible(false);
    // Passes true so that the tier price left by updateUI above stays as it is.
    showBuyableTier(DictionaryDao::getInstance()->findIntValue("moneyNum"), true);
    lockForModeNotices();
    showProduceGuide();
    makeBars();
    _videoGold = kVideoGold;
    addPortal();
    // Remembers the label's x position from the layout before anything here moves it.
    if (explainLabel) _tipX = explainLabel->getPositionX();
    // The same day counter guards the label in updateUI, so the amount is written just when its
    // node may be seen.
    if (battle->getDuanwuDay() < 1 && zongziNode) zongziNode->setVisible(false);
}

// Copes with both a missing used row and a row without hero data: the channel, the resources, the
// numbers and the hero rows are then left out, while the rest of the screen still loads.
void HomeDialog::loadHero()
{
    UserRole* used = RoleDao::getInstance()->getUsedRole();
    RoleInfo* hero = used ? used->getRoleInfo() : nullptr;
    if (!hero) {
        ENGINE_TRACE("HomeDialog: the hero in use has no row, its stage stays empty");
    } else {
        UiService::getInstance()->setNowRoleChannel(hero->getGetChannel());
        BattleService::getInstance()->loadUIRoleRes(hero);
    }
    if (bgS9Sprite) bgS9Sprite->setCapInsets(engine::Rect::ZERO);
    if (hero) {
        showNumbers(hero, used);
        setHeroRows(true, true, hero->getGetChannel());
    }
}

// Runs after updateUI during loading, so the best score set here, read from the stored key of the
// current mode (mode 2 reads "bestScoreMode2"), is the one on display until the next "update_ui".
void HomeDialog::loadLabels()
{
    DictionaryDao* settings = DictionaryDao::getInstance();
    if (levelLabel) {
        levelLabel->setString(textWithNumber(settings->findInfoStringValue("game_stage"), settings->findIntValue("gameLevel")));
    }
    if (bestLabel) {
        const int mode = BattleService::getInstance()->getGameMode();
        bestLabel->setString(textWithNumber(settings->findInfoStringValue("game_best_score"),
                                            settings->findIntValue("bestScoreMode" + number(mode))));
    }
    if (startLabel) {
        startLabel->setOpacity(150);
        // Half a second out and half a second in make a one-second blink that repeats until the
        // label goes away or its actions are stopped.
        startLabel->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f))));
    }
}

// Sets the tap lock while a mode's unlock flag is still 0: from level 21 for "unLockMode2" and
// from level 36 for "unLockMode3". At level 36 with both flags at 0 the lock is set twice, which
// equals setting it once. Nothing here clears it; a "change_click" notification carrying 0 does.
void HomeDialog::lockForModeNotices()
{
    DictionaryDao* settings = DictionaryDao::getInstance();
    const int level = settings->findIntValue("gameLevel");
    if (level > 20 && settings->findIntValue("unLockMode2") == 0) setIsClick(true);
    if (level > 35 && settings->findIntValue("unLockMode3") == 0) setIsClick(true);
}

// Runs from level 46 on while "unLockClub" is 0. Without a network time it returns before storing
// anything, so the next load tries again. The flag and the room unlock come before the hand, so
// they stand even if the hand cannot be built. The guide state changes only once the hand exists;
// otherwise isFree would report the screen as busy with no hand to show why.
void HomeDialog::showProduceGuide()
{
    DictionaryDao* settings = DictionaryDao::getInstance();
    if (settings->findIntValue("gameLevel") <= 45 || settings->findIntValue("unLockClub") != 0) return;
    if (UiService::getInstance()->getNetMillis() <= 0) return;
    settings->setValue(1, "unLockClub", true);
    ClubDao::getInstance()->unlockRoomByGold(1);
    if (addGuideHand(produceControl, kProduceGuideTag)) _guideState = kGuideProduce;
}

// The hand goes into the button's own parent, which is why the button's position can be copied
// without converting coordinates. The tag is the handle removeGuideHand uses to find it again.
// Null means that the button, its parent or the armature is missing, and callers then leave the
// guide state alone.
skeleton::Armature* HomeDialog::addGuideHand(engine::Node* button, int tag)
{
    if (!button || !button->getParent()) return nullptr;
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    skeleton::Armature* hand = skeletons->buildArmature("yindao");
    if (!hand) return nullptr;
    skeleton::ArmatureDisplay* display = skeletons->getDisplay(hand);
    display->setScale(1.0f);
    display->setPosition(button->getPosition());
    button->getParent()->addChild(display, kGuideZOrder, tag);
    skeletons->addClock(hand, DragonBoneManager::CLOCK_ROLE);
    hand->getAnimation()->play("wait_2_1", -1);
    return hand;
}

// Needs the same button and tag that were given to addGuideHand, as the hand is looked up by tag
// in the button's parent. It leaves _guideState untouched.
void HomeDialog::removeGuideHand(engine::Node* button, int tag)
{
    if (button && button->getParent()) button->getParent()->removeChildByTag(tag);
}

// A midpoint at x 0 with a change rate of 1 in x and 0 in y makes the bars grow from left to right
// at full height.
void HomeDialog::makeBars()
{
    const engine::Vec2 midpoint(0.0f, 0.0f);
    const engine::Vec2 rate(1.0f, 0.0f);
    _damageBar.set(
        UiService::createProgressTimerWithCCBSprite(damageSprite, engine::ProgressTimer::Type::BAR, midpoint, rate, 0.0f));
    _shotsBar.set(
        UiService::createProgressTimerWithCCBSprite(shotsSprite, engine::ProgressTimer::Type::BAR, midpoint, rate, 0.0f));
    UserRole* used = RoleDao::getInstance()->getUsedRole();
    // loadHero called showNumbers before the bars existed, so it is called again to fill them.
    if (used && used->getRoleInfo()) showNumbers(used->getRoleInfo(), used);
}

// The portal and its particles are independent: if the armature cannot be built, the particles are
// still added. They take z-order 100 against the portal's 99, which draws them in front.
void HomeDialog::addPortal()
{
    if (!flashNode) return;
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    skeleton::Armature* portal = skeletons->buildArmature("chuansongmen");
    if (portal) {
        // Retained on top of the display's place in flashNode, because the destructor still needs
        // the armature to hand it back to the manager.
        engine::assignRetained(_portalArmature, portal);
        flashNode->addChild(skeletons->getDisplay(portal), 99);
        skeletons->addClock(portal, DragonBoneManager::CLOCK_ROLE);
        portal->getAnimation()->play("wait_1_1", -1);
    }
    if (engine::ParticleSystemQuad* particles = engine::ParticleSystemQuad::create("armature/effect/UI_csm.plist")) {
        flashNode->addChild(particles, 100);
    }
}

// ---- entering and leaving ----

void HomeDialog::onEnter()
{
    setIsPrompt(true);
    CCBDialog::onEnter();
    BattleService* battle = BattleService::getInstance();
    battle->setPause(true);
    // Lets the end of a timeline reach completedAnimationSequenceNamed. onExit clears the delegate
    // again, so the manager does not call a screen that has left.
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(this);
    addObservers();
    DictionaryDao* settings = DictionaryDao::getInstance();
    // _tierPrice holds the last tier visited by showBuyableTier, quality 7 at 4000, once the
    // layout has loaded. The badge therefore shows from 4001 gold and stays hidden at exactly
    // 4000.
    if (flashCCB) flashCCB->setVisible(_tierPrice < settings->findIntValue("moneyNum"));
    // Moving the state from 2 to 3 makes the event a one-off: a later entry no longer finds 2.
    if (battle->getFirstLogin() == 2) {
        JniService::getInstance()->onEventOneByOne(10602, "id", "10602", "", "");
        battle->setFirstLogin(3);
    }
    if (christmasControl) christmasControl->setVisible(false);
    if (produceCCB) produceCCB->setVisible(false);
    if (!_teaModeTest) changeModeButton(battle->getGameMode());
    showHeroGuide();
    if (levelControl) levelControl->setVisible(false);
    scheduleUpdate();
}

// Shown from 400 gold on, the price of the first tier, to a player who owns exactly one hero.
// Unlike the produce guide, its "roleGuide" flag is stored only after the hand has been built, so
// a failed build leaves the guide for a later entry.
void HomeDialog::showHeroGuide()
{
    DictionaryDao* settings = DictionaryDao::getInstance();
    if (settings->findIntValue("moneyNum") <= 399 || settings->findIntValue("roleGuide") != 0) return;
    if (RoleDao::getInstance()->getOwnRoleNum() != 1) return;
    if (!addGuideHand(heroControl, kHeroGuideTag)) return;
    _guideState = kGuideHero;
    settings->setValue(1, "roleGuide", true);
}

// Takes back what onEnter set up. The observers go by the same kObserved list that added them, so
// a name added there is covered on both sides. They capture this, and one left behind could be
// called after the screen is destroyed.
void HomeDialog::onExit()
{
    CCBDialog::onExit();
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(nullptr);
    unscheduleUpdate();
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    for (const char* name : kObserved) center->removeObserver(this, name);
}

void HomeDialog::addObservers()
{
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    for (const char* name : kObserved) {
        // Each lambda carries its own copy of the name, which is how the single handler onNotice
        // can tell the notifications apart.
        const std::string notice = name;
        center->addObserver(this, [this, notice](engine::Ref* payload) { onNotice(notice, payload); }, notice);
    }
}

// Works in two groups. The names tested before the check on carried act without a number; those
// after it are dropped when the payload holds no int. A new notification has to be placed in the
// group that fits its payload.
void HomeDialog::onNotice(const std::string& name, engine::Ref* payload)
{
    int value = 0;
    const bool carried = NotificationPayload::read(payload, value);
    if (name == "update_ui") return updateUI();
    if (name == "playAnimation") {
        if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->runAnimationsForSequenceNamed("tlRole_out");
        // The flag marks that the hero view is on its way out. The tip and the lock are hidden at
        // once and do not wait for the timeline.
        _roleClosing = true;
        if (explainLabel) explainLabel->setVisible(false);
        if (lockNode) lockNode->setVisible(false);
        return;
    }
    if (name == "role_levelup_end") return changeDamageLabel(RoleDao::getInstance()->getUserRoleByRoleId(_roleId));
    if (name == "close_home") {
        _stage.stopVoice();
        // The parent holds the screen, so this may destroy it. The voice is stopped beforehand,
        // and the return keeps any member from being touched afterwards.
        removeFromParent();
        return;
    }
    if (name == "home_hide_video_button") {
        if (lockNode) lockNode->setVisible(false);
        return;
    }
    if (!carried) return; // the others need their int
    if (name == "update_role_layer_animation") return changeRoleAnimation(value);
    if (name == "click_lock_role") return clickLockRole(value);
    if (name == "change_bullet_label") return changeDamageLabel(RoleDao::getInstance()->getUserRoleByIndex(value));
    if (name == "home_dialog_change_role_choose") return changeChooseRole(value);
    if (name == "change_home_bg") return changeBG(value);
    if (name == "change_challenge") return changeChallenge(value);
    if (name == "home_goto_special_mode") return gotoSpecialMode(value);
    if (name == "change_click") return setIsClick(value != 0);
    // Only 1 shows the screen; any other value hides it.
    if (name == "home_dialog_hide_and_show") setVisible(value == 1);
}

// ---- refresh ----

void HomeDialog::updateUI(engine::Ref*)
{
    // The order matters: both badges are hidden, the tier flags are recomputed, and then
    // showBuyableTier reads those flags and turns the badges on again where a tier qualifies.
    DictionaryDao* settings = DictionaryDao::getInstance();
    const int gold = settings->findIntValue("moneyNum");
    if (goldLabel) goldLabel->setString(number(gold));
    if (BattleService::getInstance()->getDuanwuDay() > 0 && zongziLabel) {
        zongziLabel->setString(number(settings->findIntValue("yuanbaoNum")));
    }
    if (bestLabel) {
        bestLabel->setString(textWithNumber(settings->findInfoStringValue("game_best_score"),
                                            BattleService::getInstance()->getBestScore()));
    }
    if (flashCCB) flashCCB->setVisible(false);
    if (heroCCB) heroCCB->setVisible(false);
    checkUnLockRole();
    showBuyableTier(gold, false);
}

// A tier counts when gold is strictly above its price, it is unlocked and it still has a hero the
// player lacks. With 1200 gold the tiers at 400, 700 and 1000 can qualify, while 1500 and up are
// skipped; at exactly 400 gold none does. The loop stops at quality 7, so the 9999 tier never
// lights a badge.
void HomeDialog::showBuyableTier(int gold, bool keepTierPrice)
{
    for (int quality = 1; quality <= kQualities - 1; ++quality) {
        const int price = tierPriceOf(quality);
        // Stored before the checks below, so it follows the loop and not the purchase: without
        // keepTierPrice it ends at 4000 whatever the gold.
        if (!keepTierPrice) _tierPrice = price;
        if (price >= gold || !isTierUnlocked(quality)) continue;
        ModelList* notOwned = RoleDao::getInstance()->getNoOwnUserRoleByQuality(quality);
        if (!notOwned || notOwned->size() == 0) continue;
        if (flashCCB) flashCCB->setVisible(true);
        if (heroCCB) heroCCB->setVisible(true);
    }
}

// Tier 1 is always open. A higher tier opens once at least three heroes of channel 1 are owned in
// the quality just below, so three of quality 1 open tier 2. Each flag is worked out afresh from
// its own count and does not depend on the lower tiers being open.
void HomeDialog::checkUnLockRole()
{
    _tierUnlocked[1] = true;
    for (int quality = 2; quality <= kQualities; ++quality) {
        ModelList* owned = RoleDao::getInstance()->getOwnUserRoleByChannelAndQuality(1, quality - 1);
        _tierUnlocked[static_cast<std::size_t>(quality)] = owned && owned->size() > 2;
    }
}

void HomeDialog::checkAcheve(float)
{
    if (rewardCCB) rewardCCB->setVisible(AchievementDao::getInstance()->isAchievementCanReward(0));
}

// Runs once per frame between scheduleUpdate in onEnter and unscheduleUpdate in onExit, so the
// stage's particles keep up with the moving bone.
void HomeDialog::update(float)
{
    _stage.followParticleBone();
}

// Two separate locks have to be clear: the tap lock, which notifications and the mode notices set,
// and the guide state, which is non-zero while a guide is running.
bool HomeDialog::isFree() const
{
    return !isClick() && _guideState == kGuideNone;
}
