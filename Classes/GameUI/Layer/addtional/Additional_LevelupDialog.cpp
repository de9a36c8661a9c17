/*
 * Sells club levels for gold or for watched videos. initData loads the level, both prices and the
 * stored video count, and decides which button shows; onLevelup and the ad callback of onVideo
 * then change the stored settings and finish in raiseClubLevel. The level lives twice, as _level
 * here and as "clubLevel" in the settings, and each is advanced by its own call: initData(_level +
 * 1) and raiseClubLevel. An ad may end after the dialog is gone, in which case only the stored
 * values and the scene change.
 */
#include "GameUI/Layer/addtional/Additional_LevelupDialog.h"

#include "Dao/ClubDao.h"
#include "Dao/DictionaryDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/addtional/Additional_Levelup_2Dialog.h"
#include "GameUI/Layer/other/PromptDialog.h"
#include "GameUI/Layer/other/ScreenVideo.h"
#include "Model/ClubLevelInfo.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"
#include "Util/NotificationPayload.h"

#include "engine/base/Log.h"
#include "engine/layout/TimelineManager.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <cstdio>

namespace {

const char* const kPlace = "AdditionalLevelup";
const char* const kVideoCount = "clubLevelVideo";

// The pattern must take exactly one int. Text beyond 31 characters is cut by snprintf; "+%d%%"
// with 15 gives "+15%".
std::string format(const char* pattern, int value)
{
    char text[32];
    std::snprintf(text, sizeof(text), pattern, value);
    return text;
}

// The cast drops the decimals instead of rounding: 0.25 gives 25 and 0.125 gives 12.
int percent(float fraction)
{
    return static_cast<int>(100.0f * fraction);
}

// The club's new level, stored and announced; the screens refresh on "update_ui".
void raiseClubLevel()
{
    DictionaryDao* settings = DictionaryDao::getInstance();
    // The level is read from the settings and not from a dialog, so this also works when a video
    // ends after the dialog has closed.
    const int level = settings->findIntValue("clubLevel") + 1;
    // Stored before the banner and the notice, so that a screen refreshing on "update_ui" reads
    // the new level.
    settings->setValue(level, "clubLevel", true);
    // The banner is optional: if its layout can't be loaded, the level still counts and is still
    // announced.
    if (Additional_Levelup_2Dialog* banner = Additional_Levelup_2Dialog::createInstance()) {
        SceneManager::getInstance()->addNodeToScene("Additional_Levelup_2Dialog", banner);
        banner->initData(level);
    }
    JniService::getInstance()->onEventOneByOne(40033, "id", "40030", "", "");
    NotificationPayload::post("update_ui");
}

} // namespace

Additional_LevelupDialog* Additional_LevelupDialog::createInstance()
{
    return dynamic_cast<Additional_LevelupDialog*>(SceneFactory::getLayer(
        "Additional_LevelupDialog.ccbi", "Additional_LevelupDialog", CCBBaseLoader<Additional_LevelupDialog>::loader()));
}

const CCBMemberTable<Additional_LevelupDialog>& Additional_LevelupDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<Additional_LevelupDialog>()
                                  .member("frame_1S9Sprite", &Additional_LevelupDialog::frame_1S9Sprite)
                                  .member("frame_2S9Sprite", &Additional_LevelupDialog::frame_2S9Sprite)
                                  .member("level_1Label", &Additional_LevelupDialog::level_1Label)
                                  .member("promote_1Label", &Additional_LevelupDialog::promote_1Label)
                                  .member("promote_2Label", &Additional_LevelupDialog::promote_2Label)
                                  .member("promote_3Label", &Additional_LevelupDialog::promote_3Label)
                                  .member("promote_1Sprite", &Additional_LevelupDialog::promote_1Sprite)
                                  .member("promote_2Sprite", &Additional_LevelupDialog::promote_2Sprite)
                                  .member("promote_3Sprite", &Additional_LevelupDialog::promote_3Sprite)
                                  .member("level_2Label", &Additional_LevelupDialog::level_2Label)
                                  .member("promote_4Label", &Additional_LevelupDialog::promote_4Label)
                                  .member("promote_5Label", &Additional_LevelupDialog::promote_5Label)
                                  .member("promote_6Label", &Additional_LevelupDialog::promote_6Label)
                                  .member("levelupControl", &Additional_LevelupDialog::levelupControl)
                                  .member("goldLabel", &Additional_LevelupDialog::goldLabel)
                                  .member("videoControl", &Additional_LevelupDialog::videoControl)
                                  .member("videoLabel", &Additional_LevelupDialog::videoLabel)
                                  .handler("onClose", &Additional_LevelupDialog::onClose)
                                  .handler("onLevelup", &Additional_LevelupDialog::onLevelup)
                                  .handler("onVideo", &Additional_LevelupDialog::onVideo);
    return table;
}

void Additional_LevelupDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    for (engine::Scale9Sprite* frame : {frame_1S9Sprite.get(), frame_2S9Sprite.get()}) {
        if (frame) frame->setCapInsets(engine::Rect());
    }
}

bool Additional_LevelupDialog::atTop() const
{
    // Either condition is enough. With level 19 and no row for 20, the first test fails but the
    // missing row already makes 19 the top.
    return _level >= kMaxLevel || !ClubDao::getInstance()->getClubLevelInfoByLevel(_level + 1);
}

void Additional_LevelupDialog::initData(int level)
{
    _level = level;
    ClubDao* club = ClubDao::getInstance();
    // The row of the current level holds the price of leaving it. For level 3, row 3 gives the
    // cost of reaching 4 and the present bonuses, while row 4 gives only the bonuses on offer.
    const ClubLevelInfo* row = club->getClubLevelInfoByLevel(level);
    if (!row) ENGINE_TRACE("Additional_LevelupDialog: no ClubLevelInfo row %d, no bonus is shown", level);
    _goldCost = row ? row->getClubLevelupConsume() : 0;
    _videoCost = row ? row->getClubLevelupVideoConsume() : 0;
    // Read from storage on each call, so it includes videos credited after an earlier dialog was
    // closed and the reset made by a level gained.
    _videosWatched = DictionaryDao::getInstance()->findIntValue(kVideoCount);
    if (goldLabel) goldLabel->setString(std::to_string(_goldCost));
    showVideosLeft();
    // Just one of the two buttons shows, and the video one only when gold is short. Holding
    // exactly the price is enough: 500 gold against a cost of 500 shows the gold button.
    const bool goldShort = DictionaryDao::getInstance()->findIntValue("moneyNum") < _goldCost;
    if (videoControl) videoControl->setVisible(goldShort);
    if (levelupControl) levelupControl->setVisible(!goldShort);
    // Labels 4 to 6 belong to the current level, labels 1 to 3 to the next one.
    showBonuses(row, promote_4Label, promote_5Label, promote_6Label);
    if (level_2Label) level_2Label->setString(format("Lv.%d", level));
    if (atTop()) {
        // There is no next level to compare with, so both columns repeat the current bonuses.
        showBonuses(row, promote_1Label, promote_2Label, promote_3Label);
        if (level_1Label) level_1Label->setString("MAX");
        if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->runAnimationsForSequenceNamed("tlMax");
        return;
    }
    showBonuses(club->getClubLevelInfoByLevel(level + 1), promote_1Label, promote_2Label, promote_3Label);
    if (level_1Label) level_1Label->setString(format("Lv.%d", level + 1));
}

void Additional_LevelupDialog::showBonuses(const ClubLevelInfo* row, engine::Label* product, engine::Label* limit,
                                           engine::Label* world)
{
    // A missing row shows as "+0%" in its three labels. The order of the values must match the
    // order of the labels below.
    const float values[] = {row ? row->getExpAddProduct() : 0.0f, row ? row->getExpAddLimit() : 0.0f,
                            row ? row->getWorldExpAddLimit() : 0.0f};
    engine::Label* labels[] = {product, limit, world};
    for (int k = 0; k < 3; ++k) {
        if (labels[k]) labels[k]->setString(format("+%d%%", percent(values[k])));
    }
}

void Additional_LevelupDialog::showVideosLeft()
{
    // With a cost of 5 and 2 videos watched the label reads "x3".
    if (videoLabel) videoLabel->setString(format("x%d", _videoCost - _videosWatched));
}

void Additional_LevelupDialog::onClose(engine::Ref*, engine::Control::EventType)
{
    removeFromParent();
}

void Additional_LevelupDialog::onLevelup(engine::Ref*, engine::Control::EventType)
{
    if (atTop()) return;
    DictionaryDao* settings = DictionaryDao::getInstance();
    const int gold = settings->findIntValue("moneyNum");
    // Copied because initData below overwrites _goldCost with the next level's price, while the
    // payment must use the price checked here.
    const int price = _goldCost;
    // Checked again on each press, since the button's visibility dates from the last initData and
    // the gold may have changed. A refusal leaves gold, level and video count untouched.
    if (gold < price) {
        PromptDialog::showInfoText("needMoney");
        return;
    }
    // Any level gained drops the video progress. This has to precede initData, which reads the
    // count back for the label.
    settings->setValue(0, kVideoCount, true);
    // The refresh comes first, so the next level's buttons follow the gold held before paying.
    initData(_level + 1);
    settings->setValue(gold - price, "moneyNum", true);
    raiseClubLevel();
}

void Additional_LevelupDialog::onVideo(engine::Ref*, engine::Control::EventType)
{
    if (atTop()) return;
    // Taken before the ad starts, so the callback can tell whether the dialog still exists before
    // it touches `this`.
    const ScreenLife::Watch watch = _life.watch();
    // Copied by value because the callback needs the cost even when the dialog is gone, and it
    // keeps the cost that applied when the ad began.
    const int cost = _videoCost;
    JniService::getInstance()->showAD(
        4, kPlace,
        [this, watch, cost] {
            DictionaryDao* settings = DictionaryDao::getInstance();
            // Counted from the settings and not from _videosWatched, which can't be read once the
            // dialog is destroyed.
            const int watched = settings->findIntValue(kVideoCount) + 1;
            const bool levelled = watched >= cost;
            // With a cost of 3 and 2 stored, this video makes 3, so 0 is stored and the level is
            // gained; with 1 stored, 2 is stored and nothing else is due.
            settings->setValue(levelled ? 0 : watched, kVideoCount, true);
            // Must follow the store above, because on a level gained videoWatched calls initData,
            // which reads the count again and expects the 0.
            if (ScreenLife::alive(watch)) videoWatched(watched, levelled);
            // Outside the check for a living dialog, so the player gets the level even after
            // closing it.
            if (levelled) raiseClubLevel();
            ScreenVideo::reportWatched(kPlace);
        },
        [] { ScreenVideo::reportFailed(kPlace); });
}

void Additional_LevelupDialog::videoWatched(int watched, bool levelled)
{
    _videosWatched = watched;
    showVideosLeft();
    addVideoEffect();
    // initData replaces the count just shown with the stored one and loads the next level's
    // prices.
    if (levelled) initData(_level + 1);
}

void Additional_LevelupDialog::addVideoEffect()
{
    if (!videoControl) return;
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    skeleton::Armature* effect = skeletons->buildArmature("suipianshu");
    skeleton::ArmatureDisplay* display = skeletons->getDisplay(effect);
    if (!display) return;
    // The armature is put on the UI clock, which drives its animation, before playback begins.
    skeletons->addClock(effect, DragonBoneManager::CLOCK_UI);
    effect->getAnimation()->play("wait_3", -1);
    // As a child of the button, the effect is hidden and removed together with it.
    videoControl->addChild(display, 99);
}
