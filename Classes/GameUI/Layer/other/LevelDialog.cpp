/*
 * Shows one game mode per page with its best score, honor rank, reward and progress to the next
 * rank. Swipes and the arrow buttons meet in turnPage, which moves _page, takes the click lock and
 * starts a timeline. The end of that timeline refills the page and frees the lock, so turning
 * depends on the delegate set on entering. The rank rows come through the dialog's own HonorRanks
 * reader, and a missing row leaves the current rank's panel as it was.
 */
#include "GameUI/Layer/other/LevelDialog.h"

#include "Dao/DictionaryDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/other/Level_ExplainDialog.h"
#include "Model/HonorInfo.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/UiService.h"

#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/layout/TimelineManager.h"

#include <algorithm>
#include <cstdio>

namespace {

const char* const kPageTimeline = "tlLevel";
const char* const kLeftTimeline = "tlLevel_left";
const char* const kRightTimeline = "tlLevel_right";
// The name's place when a next rank is shown too; at the top of the ladder the name moves to 0.
constexpr float kNameX = -31.0f;

// The buffer holds 47 characters and the terminator; a longer key would be cut and name another
// setting.
std::string modeKey(const char* format, int mode)
{
    char key[48];
    std::snprintf(key, sizeof(key), format, mode);
    return key;
}

void showNode(engine::Node* node, bool visible)
{
    if (node) node->setVisible(visible);
}

} // namespace

// Gives null when the layout yields no layer or one of another type, so callers test the result.
LevelDialog* LevelDialog::createInstance()
{
    return dynamic_cast<LevelDialog*>(
        SceneFactory::getLayer("LevelDialog.ccbi", "LevelDialog", CCBBaseLoader<LevelDialog>::loader()));
}

// The table is built once, on the first call, and shared by all dialogs. Its strings are the names
// that tie the layout to these members and handlers.
const CCBMemberTable<LevelDialog>& LevelDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<LevelDialog>()
                                  .member("goldLabel", &LevelDialog::goldLabel)
                                  .member("levelSprite", &LevelDialog::levelSprite)
                                  .member("name_1Label", &LevelDialog::name_1Label)
                                  .member("level_1Label", &LevelDialog::level_1Label)
                                  .member("score_1Label", &LevelDialog::score_1Label)
                                  .member("scoreSprite", &LevelDialog::scoreSprite)
                                  .member("name_2Label", &LevelDialog::name_2Label)
                                  .member("level_2Label", &LevelDialog::level_2Label)
                                  .member("score_2Label", &LevelDialog::score_2Label)
                                  .member("score_2Sprite", &LevelDialog::score_2Sprite)
                                  .member("patternLabel", &LevelDialog::patternLabel)
                                  .member("rewardLabel", &LevelDialog::rewardLabel)
                                  .member("level_leftSprite", &LevelDialog::level_leftSprite)
                                  .member("level_rightSprite", &LevelDialog::level_rightSprite)
                                  .member("save_1S9Sprite", &LevelDialog::save_1S9Sprite)
                                  .member("save_2S9Sprite", &LevelDialog::save_2S9Sprite)
                                  .member("codeSprite", &LevelDialog::codeSprite)
                                  .handler("onReturn", &LevelDialog::onReturn)
                                  .handler("onLeft", &LevelDialog::onLeft)
                                  .handler("onRight", &LevelDialog::onRight)
                                  .handler("onExplain", &LevelDialog::onExplain)
                                  .handler("onShare", &LevelDialog::onShare)
                                  .handler("onShare_2", &LevelDialog::onShare_2)
                                  .handler("onContinue", &LevelDialog::onContinue);
    return table;
}

void LevelDialog::installScreenLink()
{
    // Callers open the dialog through this hook. It captures nothing, so it holds no dialog, and
    // each call creates a new one.
    UiService::getInstance()->screens().showLevelDialog = [] {
        if (LevelDialog* dialog = LevelDialog::createInstance())
            SceneManager::getInstance()->addNodeToScene("LevelDialog", dialog);
    };
}

// ---- loading, entering and leaving ----

void LevelDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    if (save_1S9Sprite) save_1S9Sprite->setCapInsets(engine::Rect::ZERO);
    if (save_2S9Sprite) save_2S9Sprite->setCapInsets(engine::Rect::ZERO);
    if (codeSprite) codeSprite->setTexture("ui_CH/public/google.png");
    // The bar must exist before refreshPage below, which sets its first percentage.
    _progressBar.set(UiService::createProgressTimerWithCCBSprite(scoreSprite, engine::ProgressTimer::Type::BAR,
                                                                 engine::Vec2(0.0f, 0.0f), engine::Vec2(1.0f, 0.0f),
                                                                 0.0f));
    makeFlashLayer();
    _page = kFirstPage;
    refreshPage();
}

// Prepares a white layer of the window's size, fully transparent at first, above the page at
// kFlashZOrder.
void LevelDialog::makeFlashLayer()
{
    const engine::Size design = engine::Director::getInstance()->getWinSize();
    engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(255, 255, 255, 0), design.width, design.height);
    if (!layer) return;
    // The position below is the window's centre, so the layer's own centre must be the anchor for
    // it to cover the window.
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    layer->setPosition(engine::Vec2(design.width / 2.0f, design.height / 2.0f));
    addChild(layer, kFlashZOrder);
    _flashLayer.set(layer);
}

void LevelDialog::onEnter()
{
    CCBDialog::onEnter();
    _share.open();
    // Without the delegate no timeline end would arrive, and the first page turn would leave the
    // click lock on.
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(this);
}

void LevelDialog::onExit()
{
    _share.close();
    // Cleared on leaving, so the manager cannot call a dialog that is no longer on the scene.
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(nullptr);
    CCBDialog::onExit();
}

void LevelDialog::completedAnimationSequenceNamed(const std::string& name)
{
    // Only the two turning timelines finish a page change; the end of "tlLevel" changes neither
    // the lock nor the page.
    if (name != kLeftTimeline && name != kRightTimeline) return;
    setIsClick(false);
    // The new texts wait until the movement is over; during it, turnPage shows only the new page's
    // rank icon.
    refreshPage();
}

void LevelDialog::runTimeline(const char* name)
{
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->runAnimationsForSequenceNamed(name);
}

// ---- the page ----

float LevelDialog::barPercent(int best, int base, int next)
{
    // Guards the division: with next equal to base it would divide by zero, and with next below
    // base the share would have no meaning.
    if (next <= base) return 0.0f;
    // With base 100, next 300 and best 150 the share is 50 / 200, so 25 percent. A best of 50
    // gives -25 and is clamped to 0. Doubles keep the differences from overflowing.
    const double share = (static_cast<double>(best) - base) / (static_cast<double>(next) - base) * 100.0;
    return static_cast<float>(std::clamp(share, 0.0, 100.0));
}

void LevelDialog::refreshPage()
{
    DictionaryDao* settings = DictionaryDao::getInstance();
    const int mode = _page;
    // Kept in the member because showNextRank needs it for the bar.
    _best = HonorRanks::bestScoreOf(mode);
    const int rank = HonorRanks::rankOf(mode);
    if (patternLabel) patternLabel->setString(settings->findInfoStringValue(modeKey("game_mode_desc_%d", mode)));
    if (goldLabel) goldLabel->setString(std::to_string(settings->findIntValue("moneyNum")));
    if (score_1Label) score_1Label->setString(std::to_string(_best));
    showCurrentRank(rank);
    showNextRank(rank, HonorRanks::nextScoreOf(mode));
}

void LevelDialog::showCurrentRank(int rank)
{
    HonorInfo* current = _ranks.row(rank, "LevelDialog");
    // The icon, name, level and reward of the earlier page stay when the row is missing.
    if (!current) return;
    HonorRanks::showRank(*current, levelSprite, name_1Label, level_1Label);
    if (rewardLabel) {
        DictionaryDao* settings = DictionaryDao::getInstance();
        rewardLabel->setString(settings->findInfoStringValue("honorRewardTip_1") +
                               std::to_string(current->getRewardNum()) +
                               settings->findInfoStringValue("honorRewardTip_2"));
    }
}

void LevelDialog::showNextRank(int rank, int next)
{
    // Rank 19 asks for no row, and a missing row above a lower rank is treated in the same way.
    HonorInfo* following = rank < HonorRanks::kTopRank ? _ranks.row(rank + 1, "LevelDialog") : nullptr;
    // Without a rank above, the page shows the top of the ladder.
    const bool top = !following;
    showNode(score_2Sprite, !top);
    showNode(rewardLabel, !top);
    // Set on both paths, because a turn can lead from a top page to one with a next rank and back.
    if (name_1Label) name_1Label->setPositionX(top ? 0.0f : kNameX);
    if (top) {
        // At the top there is nothing left to reach, so the bar is full whatever the score.
        if (_progressBar) _progressBar->setPercentage(100.0f);
        return;
    }
    if (name_2Label) name_2Label->setString(following->getDesc());
    if (level_2Label) level_2Label->setString(UiService::getHonorSmallLevel(following->getSmallLevel()));
    if (score_2Label) score_2Label->setString(std::to_string(next));
    // The bar starts at the score in the row below: for rank 5 that is row 4's score in this mode.
    // Rank 1, or a missing row, starts at 0.
    HonorInfo* previous = rank > HonorRanks::kFirstRank ? _ranks.row(rank - 1, "LevelDialog") : nullptr;
    const int base = previous ? previous->getScoreOfMode(_page) : 0;
    if (_progressBar) _progressBar->setPercentage(barPercent(_best, base, next));
}

// ---- turning the page ----

bool LevelDialog::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    if (touch) _touchStart = touch->getLocation();
    // Claiming the touch is what brings its end to onTouchEnded.
    return true;
}

void LevelDialog::onTouchEnded(engine::Touch* touch, engine::Event*)
{
    if (!touch) return;
    const engine::Vec2 end = touch->getLocation();
    // The length counts both axes, but the direction comes from x alone, so an exactly vertical
    // move turns nothing.
    if (end.distance(_touchStart) <= kSwipeDistance) return;
    const float dx = end.x - _touchStart.x;
    // A move to the right shows the page before, as "onLeft" would.
    if (dx > 0.0f) {
        turnPage(-1);
    } else if (dx < 0.0f) {
        turnPage(1);
    }
}

void LevelDialog::onLeft(engine::Ref*, engine::Control::EventType)
{
    turnPage(-1);
}

void LevelDialog::onRight(engine::Ref*, engine::Control::EventType)
{
    turnPage(1);
}

// Takes -1 or 1. The pages do not wrap, and a step past either end or during a running turn
// changes nothing.
void LevelDialog::turnPage(int step)
{
    const int page = _page + step;
    if (page < kFirstPage || page > kLastPage || isClick()) return;
    JniService::getInstance()->onEventOneByOne(40006, "id", "40006", "", "");
    // Set before the timeline starts, because refreshPage reads _page when it ends.
    _page = page;
    setIsClick(true);
    runTimeline(step < 0 ? kLeftTimeline : kRightTimeline);
    // The sprite on the side of the turn gets the new page's rank icon before the rest is
    // refilled; without a row it keeps its old picture.
    engine::Sprite* icon = step < 0 ? level_leftSprite : level_rightSprite;
    HonorInfo* row = _ranks.row(HonorRanks::rankOf(page), "LevelDialog");
    if (icon && row) icon->setSpriteFrame(row->getIconRes());
}

// ---- the other buttons ----

void LevelDialog::onReturn(engine::Ref*, engine::Control::EventType)
{
    removeFromParent();
}

void LevelDialog::onExplain(engine::Ref*, engine::Control::EventType)
{
    // The bands dialog opens for the mode of the current page, and it joins the scene before
    // initData fills it.
    Level_ExplainDialog* bands = Level_ExplainDialog::createInstance();
    if (!bands) return;
    SceneManager::getInstance()->addNodeToScene("Level_ExplainDialog", bands);
    bands->initData(_page);
}

void LevelDialog::onContinue(engine::Ref*, engine::Control::EventType)
{
    // Plays the page's own timeline again without turning, so _page and the texts stay as they
    // are.
    runTimeline(kPageTimeline);
    if (_progressBar) _progressBar->setVisible(true);
}
