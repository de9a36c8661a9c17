/*
 * Runs the display over the battle: it chooses and loads a layout, lays progress bars, a flash
 * layer and a headshot banner over it, and keeps them current through notifications and a
 * per-frame update. The update moves the bars in small steps towards stored targets and states
 * instead of setting them at once. The constructor's four observers last as long as the object,
 * while the "achieve_tips" observer and the timeline delegate last only from onEnter to onExit.
 * onNodeLoaded has to run before the bars exist, and the step methods test for them.
 */
#include "GameUI/Layer/Battle/GameLayer.h"

#include "Dao/DictionaryDao.h"
#include "GameUI/Base/CCBAssertLog.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/Battle/StartDialog.h"
#include "GameUI/Layer/other/HomeDialog.h"
#include "GameUI/Layer/other/PromptLayer.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SoundService.h"
#include "Service/Game/UiService.h"
#include "Util/TimeUtil.h"

#include "engine/base/EventTap.h"
#include "engine/base/Log.h"
#include "engine/base/Rect.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/NotificationCenter.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

namespace {

// The destructor removes the observers by this list, so it must match the names registered in the
// constructor. A name missing here would leave a callback holding a pointer to a destroyed layer.
const char* const kObservedNotifications[] = {"update_ui", "reload_bullet", "update_gamelayer_gold",
                                              "update_gamelayer_attack_end"};

constexpr float kHeadShotSpriteY = 35.0f;
constexpr float kHeadShotLabelY = -35.0f;
constexpr float kHeadShotLabelSize = 50.0f;
constexpr float kHeadShotLabelScale = 0.55f;
constexpr int kScoreParentZOrder = 100;
constexpr int kLevelLabelZOrder = 9999;

engine::ProgressTimer* barOver(engine::Sprite* sprite)
{
    return UiService::createProgressTimerWithCCBSprite(sprite, engine::ProgressTimer::Type::BAR, engine::Vec2(0, 0),
                                                       engine::Vec2(1, 0), 0.0f);
}

} // namespace

GameLayer* GameLayer::createInstance()
{
    const std::vector<VeltoBuilderVo> loaders = {{"GameLayer", CCBBaseLoader<GameLayer>::loader()},
                                                 {"StartDialog", CCBBaseLoader<StartDialog>::loader()},
                                                 {"PromptLayer", CCBBaseLoader<PromptLayer>::loader()}};
    return dynamic_cast<GameLayer*>(SceneFactory::getLayer(layoutName(), loaders));
}

const char* GameLayer::layoutName()
{
    // "GameLayer" is used only when the mobile type is 0 and the SDK version is below 1; type 0
    // with version 1 already gives "GameLayer_X".
    const bool other = JniService::getInstance()->getMobilType() != 0 || BattleService::getInstance()->getSdkVersion() >= 1;
    return other ? "GameLayer_X" : "GameLayer";
}

const CCBMemberTable<GameLayer>& GameLayer::ccbMembers()
{
    static const auto table = CCBMemberTable<GameLayer>()
                                  .member("shadowS9Sprite", &GameLayer::shadowS9Sprite)
                                  .member("goldLabel", &GameLayer::goldLabel)
                                  .member("scoreSprite", &GameLayer::scoreSprite)
                                  .member("scoreLabel", &GameLayer::scoreLabel)
                                  .member("progressSprite", &GameLayer::progressSprite)
                                  .member("levelLabel", &GameLayer::levelLabel)
                                  .member("headNode", &GameLayer::headNode)
                                  .member("bossSprite", &GameLayer::bossSprite)
                                  .member("stageNode", &GameLayer::stageNode)
                                  .member("bulletNode", &GameLayer::bulletNode)
                                  .member("rewardLabel", &GameLayer::rewardLabel)
                                  .member("rewardSprite", &GameLayer::rewardSprite)
                                  .member("turntableSprite", &GameLayer::turntableSprite)
                                  .member("rewardNode", &GameLayer::rewardNode)
                                  .member("startCCB", &GameLayer::startCCB)
                                  .member("heroCCB", &GameLayer::heroCCB)
                                  .member("nameLabel", &GameLayer::nameLabel)
                                  .member("shieldControl", &GameLayer::shieldControl)
                                  .member("heroControl", &GameLayer::heroControl)
                                  .member("timeLabel", &GameLayer::timeLabel)
                                  .member("zongziNode", &GameLayer::zongziNode)
                                  .member("zongziLabel", &GameLayer::zongziLabel)
                                  .handler("onHero", &GameLayer::onHero)
                                  .handler("onExplain", &GameLayer::onExplain)
                                  .handler("onShield", &GameLayer::onShield)
                                  .callback("cbContinue", &GameLayer::cbContinue);
    return table;
}

bool GameLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& name, engine::Node* node)
{
    const CCBMemberTable<GameLayer>& table = ccbMembers();
    // Reports a name from the table whose member is already filled, that is, a second node for the
    // same member. The test has to come before the binding below, after which the member would be
    // filled in any case. The report does not stop the assignment.
    if (target == static_cast<engine::Ref*>(this)) {
        const std::vector<std::string> declared = table.memberNames();
        const std::vector<std::string> empty = table.emptyMembers(this);
        const bool known = std::find(declared.begin(), declared.end(), name) != declared.end();
        if (known && std::find(empty.begin(), empty.end(), name) == empty.end())
            CCBAssertLog::wrongKind(__FILE__, "onAssignCCBMemberVariable", __LINE__);
    }
    return CCBBindings<GameLayer>::onAssignCCBMemberVariable(target, name, node);
}

// Observing starts at construction, before the layout's nodes are bound, so the handlers can be
// called while members are still empty.
GameLayer::GameLayer()
{
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, [this](engine::Ref* payload) { updateUI(payload); }, "update_ui");
    center->addObserver(this, [this](engine::Ref* payload) { reloadBullet(payload); }, "reload_bullet");
    center->addObserver(this, [this](engine::Ref* payload) { reloadGold(payload); }, "update_gamelayer_gold");
    center->addObserver(this, [this](engine::Ref* payload) { reloadAttackEnd(payload); },
                        "update_gamelayer_attack_end");
}

GameLayer::~GameLayer()
{
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    for (const char* name : kObservedNotifications) center->removeObserver(this, name);
}

bool GameLayer::init()
{
    if (!engine::Layer::init()) return false;
    setName("GameLayer");
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(touches, this);
    // The battle's own key handlers do nothing; the back key is the full-screen layer's.
    auto* keys = engine::EventListenerKeyboard::create();
    // Captures nothing: the service is fetched at each key event, so the listener depends on no
    // state of this layer.
    keys->onKeyPressed = [](engine::EventKeyboard::KeyCode key, engine::Event* event) {
        BattleService::getInstance()->onKeyPressed(key, event);
    };
    keys->onKeyReleased = [](engine::EventKeyboard::KeyCode key, engine::Event* event) {
        BattleService::getInstance()->onKeyReleased(key, event);
    };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(keys, this);
    scheduleUpdate();
    return true;
}

void GameLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    setIsClick(false);
    canTouch = true;
    shieldReady = true;
    curBulletNum = 0;
    makeBars();
    // The order is set on the label's parent, so whatever else hangs under that parent rises with
    // the score.
    if (scoreLabel && scoreLabel->getParent()) scoreLabel->getParent()->setLocalZOrder(kScoreParentZOrder);
    if (levelLabel) levelLabel->setLocalZOrder(kLevelLabelZOrder);
    if (shadowS9Sprite) shadowS9Sprite->setCapInsets(engine::Rect());
    if (stageNode) stageNode->setVisible(DictionaryDao::getInstance()->findIntValue("gameMode") == GAME_MODE_STAGE);
    showBossIndex();
    makeFlashLayer();
    guild = DictionaryDao::getInstance()->findIntValue("guild1");
    makeHeadShotBanner();
}

void GameLayer::makeBars()
{
    killProgressBar.set(barOver(progressSprite));
    bossHpBar.set(barOver(bossSprite));
    // In the idle state stepBossBar leaves the bar alone, so it stays as built until the state
    // changes to filling or following.
    bossBarState = BOSS_BAR_IDLE;
    bossPercentTarget = 0.0f;
    bossIndexBar.set(barOver(rewardSprite));
}

void GameLayer::makeFlashLayer()
{
    const engine::Size design = engine::Director::getInstance()->getWinSize();
    engine::LayerColor* flash = engine::LayerColor::create(engine::Color4B(255, 255, 255, 0), design.width, design.height);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    // A layer ignores its anchor by default and would be placed by its lower left corner. With
    // this off, the middle lands on the position: a visible area of 720 by 1280 at origin (0, 80)
    // gives (360, 720). The colour's alpha is 0, so nothing shows until the opacity is raised.
    flash->setIgnoreAnchorPointForPosition(false);
    flash->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    flash->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(flash, kFlashZOrder);
    flashLayer.set(flash);
}

void GameLayer::makeHeadShotBanner()
{
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("game_baotou_1.png");
    engine::Label* label = engine::Label::createWithSystemFont("HEADSHOT", "", kHeadShotLabelSize);
    if (sprite) sprite->setPositionY(kHeadShotSpriteY);
    label->setPosition(0.0f, kHeadShotLabelY);
    label->setScale(kHeadShotLabelScale);
    label->setColor(engine::Color3B(255, 0, 96));
    // Stored before headNode is tested, so the fields are filled even when the layout has no node
    // to hang the banner on.
    headShotSprite.set(sprite);
    headShotLabel.set(label);
    if (!headNode) return;
    if (sprite) headNode->addChild(sprite);
    headNode->addChild(label);
    // The banner is hidden in two ways, by visibility and by a scale of 0; both have to change
    // before it can be seen.
    headNode->setVisible(false);
    headNode->setScale(0.0f);
}

void GameLayer::onEnter()
{
    CCBLayer::onEnter();
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(this);
    engine::NotificationCenter::getInstance()->addObserver(this, [this](engine::Ref* payload) { achieveTips(payload); },
                                                           "achieve_tips");
    SoundService::getInstance()->playBackgroundMusic("bgm_1", true);
    if (rewardNode) rewardNode->setVisible(true);
    // Only hides the node: with a day count above 0 it keeps the visibility it already had.
    if (zongziNode && BattleService::getInstance()->getDuanwuDay() <= 0) zongziNode->setVisible(false);
}

void GameLayer::onExit()
{
    CCBLayer::onExit();
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(nullptr);
    unscheduleUpdate();
    engine::NotificationCenter::getInstance()->removeObserver(this, "achieve_tips");
}

// The elapsed time is not used, so the speeds here are per frame and follow the frame rate.
void GameLayer::update(float)
{
    // The bar only climbs, one point a frame, and a lower target leaves it where it is. It can
    // pass a fractional target by less than a point: with 33.3 it goes from 33 to 34 and stops.
    if (killProgressBar && killProgressBar->getPercentage() < killPercentTarget)
        killProgressBar->setPercentage(killProgressBar->getPercentage() + 1.0f);
    stepBossBar();
    stepBossIndexBar();
    if (turntableSprite && BattleService::getInstance()->getBossReward() > 0)
        turntableSprite->setRotation(turntableSprite->getRotation() + 15.0f);
}

// Filling raises the bar by 2 a frame to 100 without looking at the target, so a change of the
// target during that time shows only afterwards. The frame that finds the bar full just switches
// to following, which then moves it up or down towards bossPercentTarget.
void GameLayer::stepBossBar()
{
    if (!bossHpBar) return;
    const float percent = bossHpBar->getPercentage();
    if (bossBarState == BOSS_BAR_FILLING) {
        if (percent >= 100.0f) {
            bossBarState = BOSS_BAR_FOLLOWING;
            return;
        }
        bossHpBar->setPercentage(percent + 2.0f);
        return;
    }
    if (bossBarState != BOSS_BAR_FOLLOWING) return;
    float next = percent;
    if (next < bossPercentTarget) {
        next += 2.0f;
    } else if (next > bossPercentTarget) {
        next -= 2.0f;
    }
    // Snaps to the target once the step ends within 2 of it. From 78 towards 75 the step gives 76,
    // which becomes 75; without the snap the bar would swing between 76 and 74 for good.
    if (std::abs(next - bossPercentTarget) <= 2.0f) next = bossPercentTarget;
    bossHpBar->setPercentage(next);
}

void GameLayer::stepBossIndexBar()
{
    if (!bossIndexBarDraining || !bossIndexBar) return;
    const float percent = bossIndexBar->getPercentage();
    if (percent > 0.0f) {
        bossIndexBar->setPercentage(percent - 2.0f);
        return;
    }
    const BattleService* battle = BattleService::getInstance();
    // Draining ends only when the bar is empty and the boss index has reached the maximum. Until
    // then the flag stays on, so a bar that is refilled in between drains again.
    if (battle->getBossIndex() == battle->getMaxBossNum()) bossIndexBarDraining = false;
}

// Casting before the division keeps the fraction: 1 of 3 gives about 33.3, not 0. A whole of zero
// or less gives 0 instead of a division by zero. The result is not capped, so 15 of 10 gives 150.
float GameLayer::percentOf(int part, int whole)
{
    if (whole <= 0) return 0.0f;
    return static_cast<float>(part) / static_cast<float>(whole) * 100.0f;
}

engine::Node* GameLayer::addHomeLayer()
{
    HomeDialog* home = HomeDialog::createInstance();
    if (!home) {
        ENGINE_TRACE("the home screen's layout cannot be read: no home screen over the battle");
        // Null tells the caller that nothing was added; the battle layer itself is unchanged.
        return nullptr;
    }
    home->setName("HomeDialog");
    addChild(home, kHomeZOrder);
    return home;
}

void GameLayer::addObjToMapNode(engine::Node* node)
{
    if (node) addChild(node, kMapZOrder);
}

void GameLayer::bossName(const std::string& text)
{
    if (nameLabel) nameLabel->setString(text);
}

void GameLayer::loadBalloonTime(int seconds)
{
    if (timeLabel) timeLabel->setString(TimeUtil::timeFormatToMS(seconds));
}

// Changes the flag and the button's look together, as resumeShieldButton does in reverse; setting
// only one would let shieldReady and the picture disagree.
void GameLayer::grayShieldButton()
{
    shieldReady = false;
    UiService::setNodeToGray(shieldControl, false);
}

void GameLayer::resumeShieldButton()
{
    shieldReady = true;
    UiService::setNodeToGray(shieldControl, true);
}

bool GameLayer::runTimeline(const std::string& name)
{
    engine::TimelineManager* manager = getCCBAnimationManager();
    // Without a manager, or when the layout has no timeline of that name, the result is false and
    // no event goes out, so a "start" event stands for a timeline that did begin.
    if (!manager || !manager->runAnimationsForSequenceNamed(name)) return false;
    engine::EventTap::getInstance()->emit("timeline", {{"name", engine::Value(name)}, {"phase", engine::Value("start")}});
    return true;
}

// Empty, but ccbMembers registers it under "cbContinue", so the name and the signature have to
// stay.
void GameLayer::cbContinue(engine::Node*) {}
