/*
 * Runs the hero level-up panel from opening to closing. Opening retains one hero row, computes its
 * price, fills texts and bars, then builds an armature for each of the two skin lines; hiding
 * undoes this. A level comes from payment, a watched video or a posted notice, and while the panel
 * holds the hero all three end in the same routine, which stores the level, refreshes the panel,
 * posts to the other screens and plays the effects. The held row is shared by nearly every method,
 * and posting can clear it, so it is tested again after posts.
 */
#include "GameUI/Layer/hero/HeroUpDialog.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/hero/FreeLevelupDialog.h"
#include "GameUI/Layer/other/ScreenVideo.h"
#include "Model/HeroLevelupInfo.h"
#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/SoundService.h"
#include "Service/Game/UiService.h"
#include "Sprite/RoleBaseSprite.h"
#include "Util/NotificationPayload.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/Touch.h"
#include "engine/layout/TimelineManager.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <cstdio>

namespace {

// Names this panel to the video service in the request and in both reports, so the three calls
// agree.
const char* const kPlace = "HeroUpDialog";
const char* const kLevelUpNotice = "heroup_dialog_levelup";
const engine::Color3B kLit(255, 255, 255);
const engine::Color3B kDim(100, 100, 100);
constexpr float kDisplayScale = 2.0f;
constexpr float kEffectSeconds = 1.5f;
constexpr int kEffectZOrder = 100;

// Formats up to two integers. printf ignores surplus arguments, so "Lv.%d" can be given a dummy
// second value; text beyond 63 characters is cut.
std::string formatted(const char* format, int a, int b)
{
    char text[64];
    std::snprintf(text, sizeof(text), format, a, b);
    return text;
}

// The format must take the tip string first; the integer may be left unused, as in "%s +1%%",
// where the doubled sign prints one percent sign. The result is cut at 255 characters.
std::string withTip(const char* format, int value)
{
    const std::string tip = DictionaryDao::getInstance()->findInfoStringValue("nextLevelTip");
    char text[256];
    std::snprintf(text, sizeof(text), format, tip.c_str(), value);
    return text;
}

void setShown(engine::Node* node, bool shown)
{
    if (node) node->setVisible(shown);
}

// Turns a holding and a price into a bar percentage: 150 of 200 gives 75. A price of zero or less
// counts as fully met, which also avoids a division by zero. The result is not capped here, so 300
// of 200 gives 150.
float percentOf(int value, int whole)
{
    return whole > 0 ? static_cast<float>(value) / static_cast<float>(whole) * 100.0f : 100.0f;
}

// The level a watched video pays for when the panel no longer shows that hero: the grant stands.
void grantLevelOfRow(int rowId)
{
    UserRole* row = RoleDao::getInstance()->getUserRoleByIndex(rowId);
    if (!row || !RoleDao::getInstance()->heroLevelUp(row)) return;
    NotificationPayload::post("update_ui");
    NotificationPayload::post("change_bullet_label", rowId);
}

} // namespace

// Covers a panel destroyed while still open. After hideDialog both releases find nothing left to
// do.
HeroUpDialog::~HeroUpDialog()
{
    releaseLines();
    engine::safeRelease(_userRole);
}

// The cast gives null both when no layer was loaded and when the layer is of another type, so
// callers must check the result.
HeroUpDialog* HeroUpDialog::createInstance()
{
    return dynamic_cast<HeroUpDialog*>(
        SceneFactory::getLayer("HeroUpDialog.ccbi", "HeroUpDialog", CCBBaseLoader<HeroUpDialog>::loader()));
}

// Ties names in the layout to members and button handlers. The strings must match the layout's own
// spelling. The table is a function-local static, built on the first call and shared by later
// panels.
const CCBMemberTable<HeroUpDialog>& HeroUpDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<HeroUpDialog>()
                                  .member("experienceSprite", &HeroUpDialog::experienceSprite)
                                  .member("levelLabel", &HeroUpDialog::levelLabel)
                                  .member("experienceLabel", &HeroUpDialog::experienceLabel)
                                  .member("powerLabel", &HeroUpDialog::powerLabel)
                                  .member("power_1Sprite", &HeroUpDialog::power_1Sprite)
                                  .member("power_2Sprite", &HeroUpDialog::power_2Sprite)
                                  .member("lineLabel", &HeroUpDialog::lineLabel)
                                  .member("line_1Sprite", &HeroUpDialog::line_1Sprite)
                                  .member("line_2Sprite", &HeroUpDialog::line_2Sprite)
                                  .member("demandLabel", &HeroUpDialog::demandLabel)
                                  .member("role_1Node", &HeroUpDialog::role_1Node)
                                  .member("role_2Node", &HeroUpDialog::role_2Node)
                                  .member("levelupControl", &HeroUpDialog::levelupControl)
                                  .member("levelup_2Control", &HeroUpDialog::levelup_2Control)
                                  .member("goldLabel", &HeroUpDialog::goldLabel)
                                  .member("selection_1Control", &HeroUpDialog::selection_1Control)
                                  .member("selection_2Control", &HeroUpDialog::selection_2Control)
                                  .member("bg_1S9Sprite", &HeroUpDialog::bg_1S9Sprite)
                                  .member("bg_2S9Sprite", &HeroUpDialog::bg_2S9Sprite)
                                  .handler("onLevelup", &HeroUpDialog::onLevelup)
                                  .handler("onLevelup_2", &HeroUpDialog::onLevelup_2)
                                  .handler("onSelection_1", &HeroUpDialog::onSelection_1)
                                  .handler("onSelection_2", &HeroUpDialog::onSelection_2);
    return table;
}

// Puts the freshly loaded panel into its hidden state, both invisible and below its owner;
// showDialog reverses the two together. The raised experience label draws above siblings of lower
// z-order.
void HeroUpDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    for (engine::Scale9Sprite* frame : {bg_1S9Sprite.get(), bg_2S9Sprite.get()}) {
        if (frame) frame->setCapInsets(engine::Rect());
    }
    if (experienceLabel) experienceLabel->setLocalZOrder(10);
    setVisible(false);
    setLocalZOrder(kHiddenZOrder);
}

// Lets other code give the held hero a level by posting the notice. The callback captures this
// panel, so onExit must remove the observer before the panel can go away.
void HeroUpDialog::onEnter()
{
    CCBDialog::onEnter();
    engine::NotificationCenter::getInstance()->addObserver(this, [this](engine::Ref*) { heroLevelUp(); }, kLevelUpNotice);
}

void HeroUpDialog::onExit()
{
    engine::NotificationCenter::getInstance()->removeObserver(this, kLevelUpNotice);
    CCBDialog::onExit();
}

// A hidden panel lets the touch pass. A visible one claims it even when the tap lies outside the
// frame and hides the panel, so the closing tap does not also reach what is underneath.
bool HeroUpDialog::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    if (!isVisible()) return false;
    if (bg_1S9Sprite && touch) {
        // The touch is moved into the frame's own space, where its corner is the origin; that is
        // why the box starts at 0,0.
        const engine::Vec2 local = bg_1S9Sprite->convertToNodeSpace(touch->getLocation());
        const engine::Rect box(engine::Vec2(0.0f, 0.0f), bg_1S9Sprite->getBoundingBox().size);
        if (!box.containsPoint(local)) hideDialog();
    }
    return true;
}

// ---- showing and hiding

void HeroUpDialog::showDialog(int userRoleId)
{
    // The row is checked before anything is released, so a bad id leaves the panel exactly as it
    // was.
    UserRole* row = RoleDao::getInstance()->getUserRoleByIndex(userRoleId);
    if (!row || !row->getRoleInfo()) {
        ENGINE_TRACE("HeroUpDialog: no hero row %d, the panel stays hidden", userRoleId);
        return;
    }
    // The old hero must be dropped here, because updateData keeps a hero that is already held and
    // would ignore the new id. buildLines comes last since it reads the row that updateData takes.
    releaseLines();
    engine::safeRelease(_userRole);
    setVisible(true);
    setLocalZOrder(kShownZOrder);
    updateData(userRoleId, true);
    buildLines();
}

void HeroUpDialog::hideDialog()
{
    // Posted before the release, because rowId returns 0 once no hero is held.
    NotificationPayload::post("role_cell_levelup_end", rowId());
    setVisible(false);
    setLocalZOrder(kHiddenZOrder);
    releaseLines();
    engine::safeRelease(_userRole);
}

// Loads the hero's UI resources before building from them. Both lines start from the same
// armature, and the second is then dressed in the level-up skin. With a chosen line other than 1
// or 2, neither side is greyed or put on the UI clock here.
void HeroUpDialog::buildLines()
{
    RoleInfo* hero = _userRole ? _userRole->getRoleInfo() : nullptr;
    if (!hero) return;
    BattleService::getInstance()->loadUIRoleRes(hero);
    _display1 = buildLine(role_1Node, _armature1);
    _display2 = buildLine(role_2Node, _armature2);
    if (_armature2) DragonBoneManager::getInstance()->replaceBone(hero->getLevelUpArmatureRes(), _armature2);
    const int line = _userRole->getChooseHero();
    if (line == 1 || line == 2) lightLine(line);
}

// Returns the display with one extra retain, which releaseLines gives back. The armature comes out
// through the reference and is cleared first, so a failed build leaves both it and the display
// null. With no parent node the display is still kept, just not shown.
skeleton::ArmatureDisplay* HeroUpDialog::buildLine(engine::Node* parent, skeleton::Armature*& armature)
{
    armature = nullptr;
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    skeleton::Armature* built = skeletons->buildArmature(_userRole->getRoleInfo()->getArmatureUIRes());
    skeleton::ArmatureDisplay* display = skeletons->getDisplay(built);
    if (!display) return nullptr; // the manager logged the unknown armature
    armature = built;
    display->retain();
    display->setScale(kDisplayScale);
    display->setTag(kDisplayTag);
    if (parent) parent->addChild(display);
    built->getAnimation()->play("wait_ui_3", -1);
    return display;
}

// Takes each armature off its clock while its display still keeps it alive, then detaches and
// releases the display. The loop goes through the members' addresses so the release acts on the
// members themselves. Empty slots are skipped, so repeated calls are harmless.
void HeroUpDialog::releaseLines()
{
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    for (skeleton::ArmatureDisplay** display : {&_display1, &_display2}) {
        if (!*display) continue;
        skeletons->removeClock((*display)->getArmature());
        (*display)->removeFromParent();
        engine::safeRelease(*display);
    }
    _armature1 = nullptr;
    _armature2 = nullptr;
}

void HeroUpDialog::lightLine(int line)
{
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    if (_display1) _display1->setColor(line == 1 ? kLit : kDim);
    if (_display2) _display2->setColor(line == 2 ? kLit : kDim);
    skeletons->removeClock(line == 1 ? _armature2 : _armature1);
    skeletons->addClock(line == 1 ? _armature1 : _armature2, DragonBoneManager::CLOCK_UI);
}

// ---- the panel's contents

void HeroUpDialog::makeBars()
{
    if (_barsMade) return;
    _barsMade = true;
    const engine::Vec2 midpoint(0.0f, 0.0f);
    const engine::Vec2 rate(1.0f, 0.0f);
    const auto bar = engine::ProgressTimer::Type::BAR;
    _expTimer.set(UiService::createProgressTimerWithCCBSprite(experienceSprite, bar, midpoint, rate, 0.0f));
    _powerTimer.set(UiService::createProgressTimerWithCCBSprite(power_2Sprite, bar, midpoint, rate, 0.0f));
    _lineTimer.set(UiService::createProgressTimerWithCCBSprite(line_2Sprite, bar, midpoint, rate, 0.0f));
}

void HeroUpDialog::updateData(int userRoleId, bool animate)
{
    makeBars();
    // An id counts only when no hero is held. heroLevelUp relies on this to refresh the same row
    // object it has just raised.
    if (!_userRole) engine::assignRetained(_userRole, RoleDao::getInstance()->getUserRoleByIndex(userRoleId));
    if (!_userRole) {
        ENGINE_TRACE("HeroUpDialog: no hero row %d to show", userRoleId);
        return;
    }
    RoleInfo* hero = _userRole->getRoleInfo();
    const float ratio = hero ? hero->getLevelUpRatio() : 0.0f;
    const int level = _userRole->getHeroLevel();
    HeroLevelupInfo* price = RoleDao::getInstance()->getUserLevelupConsume(level);
    // A missing price row also gives costs of 0, which would look like a free level. This flag
    // tells the two apart, and both level-up handlers refuse without it.
    _hasPrice = price != nullptr;
    if (!price) ENGINE_TRACE("HeroUpDialog: no HeroLevelupInfo row %d, the level-up buttons do nothing", level);
    // The cast drops the fraction: a base price of 101 at ratio 1.5 is 151.5 and costs 151.
    // Experience is rounded the same way.
    _goldCost = price ? static_cast<int>(static_cast<float>(price->getNeedMoney()) * ratio) : 0;
    _expCost = price ? static_cast<int>(static_cast<float>(price->getNeedExp()) * ratio) : 0;
    const int worldExp = DictionaryDao::getInstance()->findIntValue("worldExp");
    fillLabels(worldExp);
    if (_expTimer) _expTimer->setPercentage(percentOf(worldExp, _expCost));
    // Both bars show progress towards the top level, so level 25 of 50 stands at 50 percent.
    const float levelPercent = static_cast<float>(level) / static_cast<float>(kMaxLevel) * 100.0f;
    if (_powerTimer) _powerTimer->setPercentage(levelPercent);
    if (_lineTimer) _lineTimer->setPercentage(levelPercent);
    showButtons();
    engine::TimelineManager* manager = getCCBAnimationManager();
    // Must follow fillLabels and the bar settings above, since at the top it replaces the
    // experience figures with "MAX" and fills the bar. The other branch shows the tips again,
    // because the same panel can next open for a lower hero. The timelines run only on opening,
    // not after each level.
    if (atTop()) {
        if (experienceLabel) experienceLabel->setString("MAX");
        if (_expTimer) _expTimer->setPercentage(100.0f);
        setShown(powerLabel, false);
        setShown(lineLabel, false);
        if (animate && manager) manager->runAnimationsForSequenceNamed("tlSelection");
    } else {
        setShown(powerLabel, true);
        setShown(lineLabel, true);
        if (animate && manager) manager->runAnimationsForSequenceNamed("tlLevelUp");
    }
}

void HeroUpDialog::fillLabels(int worldExp)
{
    RoleInfo* hero = _userRole->getRoleInfo();
    if (levelLabel) levelLabel->setString(formatted("Lv.%d", _userRole->getHeroLevel(), 0));
    if (powerLabel) powerLabel->setString(withTip("%s +%d ", hero ? hero->getRoleAttRatio() : 0));
    if (lineLabel) lineLabel->setString(withTip("%s +1%%", 0));
    if (experienceLabel) experienceLabel->setString(formatted("%d/%d", worldExp, _expCost));
    if (demandLabel) demandLabel->setString("Lv.50");
    if (goldLabel) goldLabel->setString(std::to_string(_goldCost));
}

void HeroUpDialog::showButtons()
{
    // Looks at the level about to be gained: at level 9 the next is 10, so the video button shows,
    // and at level 10 the paid one returns. Level 49 also needs a video.
    const bool videoLevel = (_userRole->getHeroLevel() + 1) % 10 == 0;
    setShown(levelupControl, !videoLevel);
    setShown(levelup_2Control, videoLevel);
    const int line = _userRole->getChooseHero();
    // Only the line not in use is offered. With any other value the two buttons keep the
    // visibility they had.
    if (line == 1 || line == 2) {
        setShown(selection_1Control, line == 2);
        setShown(selection_2Control, line == 1);
    }
}

bool HeroUpDialog::atTop() const
{
    return _userRole && _userRole->getHeroLevel() >= kMaxLevel;
}

// Falls back to 0 without a hero, which lets the video callback notice that the panel was closed
// in the meantime.
int HeroUpDialog::rowId() const
{
    return _userRole ? _userRole->getID() : 0;
}

// ---- levels

void HeroUpDialog::onLevelup(engine::Ref*, engine::Control::EventType)
{
    if (!_userRole || atTop() || !_hasPrice) return;
    DictionaryDao* settings = DictionaryDao::getInstance();
    const int gold = settings->findIntValue("moneyNum");
    const int worldExp = settings->findIntValue("worldExp");
    int shortOf = 0;
    // Gold is tested first, so when both are short the offer names gold. Holding exactly the price
    // is enough.
    if (gold < _goldCost) {
        shortOf = FreeLevelupDialog::kGoldShort;
    } else if (worldExp < _expCost) {
        shortOf = FreeLevelupDialog::kExpShort;
    }
    if (shortOf != 0) {
        if (FreeLevelupDialog* offer = FreeLevelupDialog::createInstance()) {
            SceneManager::getInstance()->addNodeToScene("FreeLevelupDialog", offer);
            offer->initData(shortOf, rowId());
        }
        return;
    }
    // The level-up's commit stores both.
    settings->setValue(gold - _goldCost, "moneyNum", false);
    // Both amounts must be reduced before heroLevelUp, whose refresh reads worldExp again and
    // replaces the two costs with those of the next level.
    settings->setValue(worldExp - _expCost, "worldExp", false);
    heroLevelUp();
}

void HeroUpDialog::onLevelup_2(engine::Ref*, engine::Control::EventType)
{
    if (!_userRole || atTop() || !_hasPrice) return;
    // The id is copied now because the video ends later, when the panel may be hidden, showing
    // another hero or destroyed. No gold or experience is taken on this path.
    const int row = rowId();
    const ScreenLife::Watch watch = _life.watch();
    JniService::getInstance()->showAD(
        4, kPlace,
        [this, watch, row] {
            ScreenVideo::reportWatched(kPlace);
            // The life check must come first: rowId reads this panel and may run only while it
            // exists. If hero 3 was being levelled and the panel now shows hero 5, or none, the
            // level still goes to row 3.
            if (ScreenLife::alive(watch) && rowId() == row) {
                heroLevelUp();
            } else {
                grantLevelOfRow(row);
            }
        },
        [] { ScreenVideo::reportFailed(kPlace); });
}

// Takes no payment itself; callers settle that beforehand. Nothing on the panel changes unless the
// level was stored.
void HeroUpDialog::heroLevelUp()
{
    if (!_userRole || atTop()) return;
    if (!RoleDao::getInstance()->heroLevelUp(_userRole)) {
        ENGINE_TRACE("HeroUpDialog: the level of hero row %d was not stored", rowId());
        return;
    }
    const int row = rowId();
    // Refreshes before posting, so the panel already shows the new level and price when listeners
    // run. Passing false keeps the opening timeline from replaying.
    updateData(row, false);
    NotificationPayload::post("update_ui");
    NotificationPayload::post("change_bullet_label", row);
    // The posts may have closed the panel's owner; the hero is still held by this panel.
    if (!_userRole) return;
    addLevelEffect(role_1Node);
    RoleInfo* hero = _userRole->getRoleInfo();
    JniService::getInstance()->onEventOneByOne(40032, "name", hero ? hero->getDesc().c_str() : "", "", "");
    // True here only for the step from 49 to 50, as a hero already at the top was turned away
    // above. That step opens the line choice and has the battle hero, if there is one, refresh its
    // values.
    if (atTop()) {
        if (engine::TimelineManager* manager = getCCBAnimationManager())
            manager->runAnimationsForSequenceNamed("tlSelection_2");
        if (RoleBaseSprite* battleHero = BattleService::getInstance()->getUserRole()) battleHero->setRoleAttAndLine();
    }
    SoundService::getInstance()->playEffect("levelupHero", false);
}

// The animation loops without end, so the timed action is what removes it, after 1.5 seconds. The
// display is not retained here; its parent keeps it alive until then.
void HeroUpDialog::addLevelEffect(engine::Node* parent)
{
    if (!parent) return;
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    skeleton::Armature* effect = skeletons->buildArmature("shengji");
    skeleton::ArmatureDisplay* display = skeletons->getDisplay(effect);
    if (!display) return;
    parent->addChild(display, kEffectZOrder);
    skeletons->addClock(effect, DragonBoneManager::CLOCK_UI);
    effect->getAnimation()->play("wait_1", -1);
    display->runAction(engine::Sequence::create(engine::DelayTime::create(kEffectSeconds), engine::RemoveSelf::create()));
}

// ---- skin lines

void HeroUpDialog::onSelection_1(engine::Ref*, engine::Control::EventType)
{
    if (_userRole && _userRole->getChooseHero() == 2 && atTop()) chooseLine(1);
}

void HeroUpDialog::onSelection_2(engine::Ref*, engine::Control::EventType)
{
    if (_userRole && _userRole->getChooseHero() == 1 && atTop()) chooseLine(2);
}

// Needs a held hero and uses it unchecked; both selection handlers make sure of it.
void HeroUpDialog::chooseLine(int line)
{
    _userRole->setChooseHero(line);
    if (DataBaseService* service = DataBaseService::getInstance()) service->saveOrUpdate(_userRole, true, true);
    setShown(selection_1Control, line == 2);
    setShown(selection_2Control, line == 1);
    // Sent after the choice is saved, so listeners find the new line in the row. A listener may
    // close the panel, and the check that follows then skips the effects, the sound and the battle
    // hero's skin change.
    NotificationPayload::post("home_dialog_change_role_choose", line);
    if (!_userRole) return;
    addLevelEffect(line == 1 ? role_1Node.get() : role_2Node.get());
    lightLine(line);
    SoundService::getInstance()->playEffect("levelupHero", false);
    BattleService::getInstance()->changeUserdRoleSkin(line);
}
