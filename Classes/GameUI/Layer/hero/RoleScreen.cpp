/*
 * Runs the tabs, pages, dots, draw button and hints that the hero screens share. openTabs picks
 * the tab and page of the hero in use, and finishOpening then draws everything that depends on
 * them. Later changes arrive through changeRolePage for a tab and onPagePositionChanged for a
 * swipe; both update the current channel or page first and derive the buttons from it. Only tab 1
 * offers the gold draw, where page p stands for quality p + 1. buyPriceChange leaves its result in
 * _soldOut, so callers must read that flag after the call, not before.
 */
#include "GameUI/Layer/hero/RoleScreen.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Base/CCPageControl.h"
#include "GameUI/Layer/hero/HeroUpDialog.h"
#include "GameUI/Layer/hero/Role_2Layer.h"
#include "Model/ModelList.h"
#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Service/Game/SoundService.h"
#include "Service/Game/UiService.h"
#include "Util/NotificationPayload.h"

#include "Service/Game/DragonBoneManager.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Indexed by quality from 1, so entry 0 is only a filler; quality 3 costs 1000.
constexpr int kDrawPrices[RoleScreen::kQualityCount + 1] = {0, 400, 700, 1000, 1500, 2000, 3000, 4000};
// Number of dots before a tab's first one, indexed by channel from 1. The order is not that of the
// tabs: channel 4 uses dot 15, while channels 5 and 6 use 13 and 14. Together with kPageCount this
// must cover tags 1 to kDotCount without overlap: 7 + 4 + 1 + 1 + 1 + 1 = 15.
constexpr int kFirstDot[RoleScreen::kChannelCount + 1] = {0, 0, 7, 11, 14, 12, 13};
constexpr int kPageCount[RoleScreen::kChannelCount + 1] = {0, 7, 4, 1, 1, 1, 1};
const engine::Color3B kShownTab(255, 255, 255);
const engine::Color3B kOtherTab(200, 200, 200);
const char* const kShownTabFrame = "public_daohanganniu_1.png";
const char* const kOtherTabFrame = "public_daohanganniu_2.png";
constexpr int kHeroLabelZOrder = 100;
constexpr int kGuideZOrder = 7000;

// Text beyond 63 characters is cut off; the pattern must take exactly one int.
std::string format(const char* pattern, int value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

int gold()
{
    return DictionaryDao::getInstance()->findIntValue("moneyNum");
}

// A null list counts as empty, so callers can test the size without a check of their own.
int listSize(ModelList* list)
{
    return list ? static_cast<int>(list->size()) : 0;
}

} // namespace

int RoleScreen::drawPrice(int quality)
{
    return quality >= 1 && quality <= kQualityCount ? kDrawPrices[quality] : 0;
}

// Channel 2, page 3 gives 7 + 3 + 1 = 11. A channel out of range gives 0, which matches no dot
// because tags start at 1, so showDots then hides them all.
int RoleScreen::dotTag(int channel, int page)
{
    return channel >= 1 && channel <= kChannelCount ? kFirstDot[channel] + page + 1 : 0;
}

int RoleScreen::pageCount(int channel)
{
    // The fallback of 1 keeps pageCount - 1, the upper bound in the page clamps, at 0 or above.
    return channel >= 1 && channel <= kChannelCount ? kPageCount[channel] : 1;
}

bool RoleScreen::isQualityUnlocked(int quality) const
{
    return quality >= 1 && quality <= kQualityCount && _qualityUnlocked[quality];
}

void RoleScreen::setShown(engine::Node* node, bool shown)
{
    // Members are bound by name from the layout and may be null, which makes the call a no-op.
    if (node) node->setVisible(shown);
}

engine::ControlButton* RoleScreen::tabButton(int channel) const
{
    const CCBMember<engine::ControlButton>* buttons[] = {&navigation_1Control, &navigation_2Control, &navigation_3Control,
                                                          &navigation_4Control, &navigation_5Control, &navigation_6Control};
    return channel >= 1 && channel <= kChannelCount ? buttons[channel - 1]->get() : nullptr;
}

engine::Label* RoleScreen::tabLabel(int channel) const
{
    const CCBMember<engine::Label>* labels[] = {&navigation_1Label, &navigation_2Label, &navigation_3Label,
                                                 &navigation_4Label, &navigation_5Label, &navigation_6Label};
    return channel >= 1 && channel <= kChannelCount ? labels[channel - 1]->get() : nullptr;
}

engine::Sprite* RoleScreen::tabSprite(int channel) const
{
    const CCBMember<engine::Sprite>* sprites[] = {&navigation_1Sprite, &navigation_2Sprite, &navigation_3Sprite,
                                                   &navigation_4Sprite, &navigation_5Sprite, &navigation_6Sprite};
    return channel >= 1 && channel <= kChannelCount ? sprites[channel - 1]->get() : nullptr;
}

bool RoleScreen::openTabs()
{
    if (engine::Label* label = tabLabel(1)) label->setColor(kShownTab);
    if (engine::Sprite* sprite = tabSprite(1)) sprite->setSpriteFrame(kShownTabFrame);
    if (flashS9Sprite) flashS9Sprite->setCapInsets(engine::Rect());
    setIsClick(false);
    _drawRunning = _soldOut = false;
    _highlightedRowId = 0;
    _drawFrame = 0;
    checkUnLockRole();
    _ownedBar.set(UiService::createProgressTimerWithCCBSprite(heroSprite, engine::ProgressTimer::Type::BAR,
                                                              engine::Vec2(0.0f, 0.0f), engine::Vec2(1.0f, 0.0f), 0.0f));
    UserRole* used = RoleDao::getInstance()->getUsedRole();
    RoleInfo* info = used ? used->getRoleInfo() : nullptr;
    if (!info) {
        ENGINE_TRACE("RoleScreen: no hero in use, the tabs stay empty");
        return false;
    }
    // Clamped because the channel indexes the tables and tabs; the page is clamped below in the
    // same way, so quality 5 in channel 2, which has four pages, opens page 3.
    _currentChannel = std::max(1, std::min(kChannelCount, info->getGetChannel()));
    initPageControlByChannel(_currentChannel);
    UiService::getInstance()->setNowRoleChannel(_currentChannel);
    _currentPage = std::max(0, std::min(pageCount(_currentChannel) - 1, info->getQuality() - 1));
    if (CCPageControl* control = getPageControlByChannel(_currentChannel)) control->setInitialPage(_currentPage);
    // Posted after the page control is built, so that the cells of this tab already exist when the
    // row is announced.
    NotificationPayload::post("update_role_layer", used->getID());
    return true;
}

void RoleScreen::finishOpening()
{
    showDots();
    showDrawOrShare();
    // Must precede showCoinsHint, which only ever shows the coins hint and would otherwise be
    // undone here.
    hideHints();
    showCoinsHint();
    recolourTabs();
    _videoGold = kVideoGold;
    if (videoLabel) videoLabel->setString(format("+%d", _videoGold));
    if (shareLabel) shareLabel->setString(format("+%d", _videoGold));
    if (heroupCCB) {
        heroupCCB->setVisible(false);
        heroupCCB->setLocalZOrder(HeroUpDialog::kHiddenZOrder);
    }
    refreshOwnedBar();
    if (zongziLabel) zongziLabel->setString(format("%d", kFestivalPrice));
}

void RoleScreen::showDrawOrShare()
{
    if (_currentChannel != 1) {
        setShown(buyControl, false);
        setShown(shareControl, true);
        return;
    }
    setShown(buyControl, true);
    setShown(shareControl, false);
    // On page 2 this asks for quality 3. It also sets the visibility of both buttons and refreshes
    // _soldOut, so the sold-out test has to come after it.
    buyPriceChange(_currentPage + 1);
    if (_soldOut) {
        setShown(buyControl, false);
        setShown(shareControl, true);
    }
}

void RoleScreen::refreshOwnedBar()
{
    RoleDao* roles = RoleDao::getInstance();
    const int owned = roles->getOwnRoleNum();
    const int all = listSize(roles->getAllUserRole());
    // Without any heroes the bar keeps its value, which avoids a division by zero. With 12 owned
    // of 48 it stands at 25 percent.
    if (_ownedBar && all > 0) _ownedBar->setPercentage(static_cast<float>(owned) / static_cast<float>(all) * 100.0f);
    if (heroLabel) {
        char text[32];
        std::snprintf(text, sizeof text, "%d/%d", owned, all);
        heroLabel->setString(text);
        heroLabel->setLocalZOrder(kHeroLabelZOrder);
    }
}

void RoleScreen::showDots()
{
    if (!pageNode) return;
    const int shown = dotTag(_currentChannel, _currentPage);
    for (int tag = 1; tag <= kDotCount; ++tag) setShown(pageNode->getChildByTag(tag), tag == shown);
}

void RoleScreen::recolourTabs()
{
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        const bool shown = channel == _currentChannel;
        if (engine::Label* label = tabLabel(channel)) label->setColor(shown ? kShownTab : kOtherTab);
        if (engine::Sprite* sprite = tabSprite(channel)) sprite->setSpriteFrame(shown ? kShownTabFrame : kOtherTabFrame);
    }
}

void RoleScreen::hideHints()
{
    setShown(prompt_2CCB, false);
    setShown(prompt_1CCB, false);
    setShown(coinsCCB, false);
}

bool RoleScreen::canDraw(int quality, int goldHeld) const
{
    // The unlock test also rejects qualities out of range, for which drawPrice would return 0 and
    // any amount of gold would do. The list of heroes still to be won is queried last, only when
    // the cheaper tests pass.
    return isQualityUnlocked(quality) && goldHeld >= drawPrice(quality) &&
           listSize(RoleDao::getInstance()->getNoOwnUserRoleByQuality(quality)) > 0;
}

// One drawable quality is enough, on whatever page it lies. It never hides the hint, so callers
// run hideHints first.
bool RoleScreen::showCoinsHint()
{
    const int held = gold();
    for (int quality = 1; quality <= kQualityCount; ++quality) {
        if (!canDraw(quality, held)) continue;
        setShown(coinsCCB, true);
        return true;
    }
    return false;
}

CCPageControl* RoleScreen::getPageControlByChannel(int channel) const
{
    // The child tag is the channel number. Null means that the tab has not been built yet.
    return roleLayer ? dynamic_cast<CCPageControl*>(roleLayer->getChildByTag(channel)) : nullptr;
}

void RoleScreen::initPageControlByChannel(int channel)
{
    // A tab is built once: later calls find the control by its tag and leave its pages and scroll
    // position alone. An empty channel gets a control too, so it is not tried again.
    if (!roleLayer || !roleLayer->getParent() || getPageControlByChannel(channel)) return;
    ModelList* heroes = RoleDao::getInstance()->getSortUserRoleByChannel(channel);
    if (listSize(heroes) == 0) ENGINE_TRACE("RoleScreen: channel %d has no heroes", channel);
    CCPageControl* control = CCPageControl::make();
    const engine::Size size = roleLayer->getParent()->getContentSize();
    control->setCallback(this, nullptr);
    control->setVertical(false);
    control->setContentSize(size);
    control->setPageSpacing(0.0f);
    control->setTag(channel);
    roleLayer->addChild(control);
    roleLayer->setContentSize(size);
    // Rounds up, so with six cells per page 13 heroes give 3 pages. A null list gives 0 pages, and
    // so the loop below never dereferences it.
    const int pages = (listSize(heroes) + Role_2Layer::kCellsPerPage - 1) / Role_2Layer::kCellsPerPage;
    for (int page = 0; page < pages; ++page) {
        std::vector<UserRole*> pageHeroes;
        for (ModelBase* record : *heroes) {
            auto* row = dynamic_cast<UserRole*>(record);
            RoleInfo* info = row ? row->getRoleInfo() : nullptr;
            // The page number selects a quality, not the next slice of the list: page 0 takes
            // quality 1, page 1 takes quality 2.
            if (info && info->getQuality() == page + 1) pageHeroes.push_back(row);
        }
        Role_2Layer* layer = Role_2Layer::createInstance();
        if (!layer) continue;
        layer->setContentSize(size);
        layer->initData(pageHeroes, control);
        control->addPage(layer);
    }
}

void RoleScreen::gotoPage(int page)
{
    if (CCPageControl* control = getPageControlByChannel(_currentChannel)) control->gotoPage(page, false, 1.0f);
}

void RoleScreen::onPagePositionChanged(CCPageControl* control, engine::Node*, float, void*)
{
    engine::Node* container = control ? control->getScoller() : nullptr;
    if (!container) return;
    // Page 0 rests at x = 360 and each further page lies 720 lower, so x = -1080 gives 1440 / 720
    // = page 2. The cast truncates: at x = -300 the quotient is about 0.92 and the page is still
    // 0. The upper clamp covers a pull past the last page.
    const int page = std::min(static_cast<int>(std::fabs((container->getPositionX() - kPageWidth * 0.5f) / kPageWidth)),
                              pageCount(_currentChannel) - 1);
    _currentPage = page;
    showDots();
    // The other tabs have no draw, so the prompts are not touched here; changeRolePage hid them
    // when the tab was opened.
    if (_currentChannel != 1) {
        setShown(buyControl, false);
        setShown(shareControl, true);
        return;
    }
    buyPriceChange(page + 1);
    if (_soldOut) {
        setShown(buyControl, false);
        setShown(shareControl, true);
    }
    const bool prompt = gold() >= drawPrice(page + 1) && isQualityUnlocked(page + 1);
    setShown(prompt_2CCB, prompt);
    setShown(prompt_1CCB, prompt);
}

void RoleScreen::buyPriceChange(int quality)
{
    if (quality > kQualityCount) {
        // Past the last quality _drawPrice and its label keep their former values, as there is no
        // price to show.
        setShown(buyControl, false);
        setShown(shareControl, true);
    } else {
        setShown(buyControl, true);
        setShown(shareControl, false);
        _drawPrice = drawPrice(quality);
        if (buyLabel) buyLabel->setString(format("%d", _drawPrice));
    }
    const bool left = listSize(RoleDao::getInstance()->getNoOwnUserRoleByQuality(quality)) > 0;
    if (buyControl) buyControl->setEnabled(left);
    // The buttons are not switched here for a sold-out quality; showDrawOrShare and
    // onPagePositionChanged read this flag afterwards and show the share button instead.
    _soldOut = !left;
}

void RoleScreen::checkUnLockRole()
{
    RoleDao* roles = RoleDao::getInstance();
    // Quality 1 is open from the start. Each higher one needs at least three owned channel 1
    // heroes of the quality just below, so three of quality 4 open quality 5 whatever is owned of
    // quality 2 or 3.
    _qualityUnlocked[1] = true;
    for (int quality = 2; quality <= kQualityCount; ++quality)
        _qualityUnlocked[quality] = listSize(roles->getOwnUserRoleByChannelAndQuality(1, quality - 1)) > 2;
}

void RoleScreen::setPageControlActive(CCPageControl* control, bool active)
{
    if (!control) return;
    // Controls of other tabs stay in roleLayer as siblings, so hiding is paired with switching off
    // their touches; otherwise a tab out of sight could take the swipes.
    control->setVisible(active);
    control->setEnable(active);
    control->setTouchEnabled(active);
}

void RoleScreen::changeRolePage(int channel)
{
    // A tab switch during a draw would change the page state under it, so it is refused, as are
    // the tab already shown and numbers outside 1 to 6.
    if (_drawRequested || channel == _currentChannel || channel < 1 || channel > kChannelCount) return;
    _currentChannel = channel;
    UiService::getInstance()->setNowRoleChannel(channel);
    initPageControlByChannel(channel);
    NotificationPayload::post("change_home_bg", channel);
    SoundService::getInstance()->playEffect("ui_switch_1", false);
    recolourTabs();
    for (int other = 1; other <= kChannelCount; ++other) setPageControlActive(getPageControlByChannel(other), other == channel);
    CCPageControl* shown = getPageControlByChannel(channel);
    // A tab visited before keeps its control, so the page comes from there and not from 0.
    _currentPage = shown ? shown->getBestIndex() : 0;
    showDots();
    hideHints();
    // Common state for every tab; the branches below then correct it, with the draw button on tab
    // 1 and the festival rule on the last tab.
    setShown(shareControl, true);
    setShown(videoControl, true);
    showFestivalButtons(false);
    if (channel == 1) {
        showDrawOrShare();
        // showCoinsHint stands first because it must run for its effect. The coins hint speaks for
        // any quality, whereas the two prompts need the page in view to be drawable.
        if (showCoinsHint() && canDraw(_currentPage + 1, gold())) {
            setShown(prompt_2CCB, true);
            setShown(prompt_1CCB, true);
        }
    } else if (channel == kChannelCount) {
        setShown(buyControl, false);
        applyFestivalRule(festivalRowId());
    } else {
        setShown(buyControl, false);
        setShown(shareControl, true);
    }
}

// Works in one direction only: true hides the gold video buttons, but false does not bring them
// back, so the caller has to show them itself.
void RoleScreen::showFestivalButtons(bool festival)
{
    setShown(zongziControl, festival);
    setShown(zongzi_videoControl, festival);
    if (festival) {
        setShown(shareControl, false);
        setShown(videoControl, false);
    }
}

void RoleScreen::ignoreKeys()
{
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [](engine::EventKeyboard::KeyCode, engine::Event*) {};
    keys->onKeyPressed = [](engine::EventKeyboard::KeyCode, engine::Event*) {};
    _eventDispatcher->addEventListenerWithSceneGraphPriority(keys, this);
}

void RoleScreen::addGuideHand(engine::Node* parent, const engine::Vec2& at, int tag)
{
    if (!parent) return;
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    skeleton::Armature* hand = skeletons->buildArmature("yindao");
    skeleton::ArmatureDisplay* display = skeletons->getDisplay(hand);
    // Tested before hand is used, since an armature that could not be built has no display either.
    if (!display) return; // the manager logged the unknown armature
    skeletons->addClock(hand, DragonBoneManager::CLOCK_ROLE);
    hand->getAnimation()->play("wait_2_1", -1);
    display->setScale(1.0f);
    display->setPosition(at);
    parent->addChild(display, kGuideZOrder, tag);
}

void RoleScreen::showDrawGuide()
{
    DictionaryDao* settings = DictionaryDao::getInstance();
    if (settings->findIntValue("roleGuide") != 1) return;
    if (buyControl) addGuideHand(buyControl->getParent(), buyControl->getPosition(), kGuideTag);
    // Written even when there was no button to point at, so the hand is offered once and not on
    // the next opening.
    settings->setValue(2, "roleGuide", true);
}
