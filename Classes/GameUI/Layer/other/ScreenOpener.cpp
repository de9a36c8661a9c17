/*
 * Decides, for each screen the game can open, which of several sources provides it. An entry set
 * in ScreenLinks wins; otherwise a built screen or a placeholder is added to the scene under the
 * screen's name. Screens without arguments go through plain(), mostly with builtOr() supplying the
 * built screen, while those with arguments or special ways out spell the choice out themselves.
 * Nothing is kept between calls.
 */
#include "GameUI/Layer/other/ScreenOpener.h"

#include "Dao/AchievementDao.h"
#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Layer/Battle/RunEndScreens.h"
#include "GameUI/Layer/addtional/AdditionalDialog.h"
#include "GameUI/Layer/hero/RoleDialog.h"
#include "GameUI/Layer/hero/RoleStart.h"
#include "GameUI/Layer/marvel/MarvelDialog.h"
#include "GameUI/Layer/other/ChristmasDialog.h"
#include "GameUI/Layer/other/DailyDialog.h"
#include "GameUI/Layer/other/FreeDialog.h"
#include "GameUI/Layer/other/PlaceholderDialog.h"
#include "GameUI/Layer/other/SettingsDialog.h"
#include "GameUI/Layer/other/ShareDialog.h"
#include "GameUI/Layer/other/Time_RewardDialog.h"
#include "GameUI/Layer/other/ZongziDialog.h"
#include "GameUI/Layer/other/Zongzi_RewardDialog.h"
#include "Model/RoleInfo.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/UiService.h"
#include "Sprite/RoleBaseSprite.h"
#include "Util/NotificationPayload.h"

#include <functional>

namespace {

ScreenLinks& links()
{
    // The links are fetched anew at each opening, so an entry set later counts from the next
    // opening on.
    return UiService::getInstance()->screens();
}

// The placeholder shown under `name`, with the call recorded (none for an empty call) and the
// plain close as its only way unless the caller adds its own first.
PlaceholderDialog* placeholder(const std::string& name, const std::string& call = "")
{
    PlaceholderDialog* dialog = PlaceholderDialog::create(name);
    if (!dialog) return nullptr;
    if (!call.empty()) dialog->recordCall(call);
    return dialog;
}

void show(const std::string& name, PlaceholderDialog* dialog)
{
    if (!dialog) return;
    // Checked last, after the caller had its chance to add ways; a placeholder without any would
    // offer no way out.
    if (!dialog->hasOwnWays()) dialog->addWay("close", [] { return true; });
    SceneManager::getInstance()->addNodeToScene(name, dialog);
}

void plain(const std::function<void()>& entry, const std::string& name)
{
    if (entry) {
        entry();
        return;
    }
    show(name, placeholder(name));
}

// The entry as set, else the built screen T shown under `name` (nothing when it cannot be made).
template <typename T> std::function<void()> builtOr(const std::function<void()>& entry, const char* name)
{
    // The result is never empty, so plain() does not reach its placeholder for screens passed
    // through here: when createInstance() gives null, nothing opens.
    if (entry) return entry;
    // Only the pointer is captured, so name must outlive the returned function; the callers pass
    // string literals.
    return [name] {
        if (T* screen = T::createInstance()) SceneManager::getInstance()->addNodeToScene(name, screen);
    };
}

// The hero screen's start with no hero touched: the hero in use plays a stage-mode run.
bool startFromRoleDialog()
{
    // The hero is read when the way is taken, not when the placeholder is built, so a change in
    // between counts.
    return RoleStart::startStageRun(RoleDao::getInstance()->getUsedRoleId());
}

bool closeNotice(int mode)
{
    NotificationPayload::post("change_click", 0);
    // Mode 0 or below sends the first notice alone; mode 3 sends "change_click" 0 and then
    // "home_goto_special_mode" 3.
    if (mode > 0) NotificationPayload::post("home_goto_special_mode", mode);
    return true;
}

} // namespace

void ScreenOpener::roleDialog(bool superHeroPage)
{
    if (links().showRoleDialog) {
        links().showRoleDialog(superHeroPage);
        return;
    }
    if (RoleDialog* screen = RoleDialog::createInstance()) {
        SceneManager::getInstance()->addNodeToScene("RoleDialog", screen);
        // The page is turned only once the screen is in the scene. The placeholder below has no
        // pages and just records the request.
        if (superHeroPage) screen->gotoSuperHeroPage();
        return;
    }
    PlaceholderDialog* dialog = placeholder("RoleDialog", superHeroPage ? "gotoSuperHeroPage" : "");
    // Having a way of its own keeps show() from adding "close".
    if (dialog) dialog->addWay("onStart", startFromRoleDialog);
    show("RoleDialog", dialog);
}

void ScreenOpener::explainHeroDialog(const std::string& text, int kind, bool runExplain)
{
    if (links().showExplainHeroDialog) {
        links().showExplainHeroDialog(text, kind, runExplain);
        return;
    }
    // The record spells out the arguments: text "hero" with kind 2 gives "initData(hero, 2)".
    PlaceholderDialog* dialog = placeholder("Explain_HeroDialog", "initData(" + text + ", " + std::to_string(kind) + ")");
    if (!dialog) return;
    if (runExplain) dialog->runTimeline("tlExplain");
    dialog->addWay("onClose", [] { return closeNotice(1); });
    // The kind is captured by value because the way runs after this function has returned. It may
    // be 0, while "onClose" above is fixed at 1.
    dialog->addWay("onOk", [kind] { return closeNotice(kind); });
    show("Explain_HeroDialog", dialog);
}

void ScreenOpener::freeDialog()
{
    plain(builtOr<FreeDialog>(links().showFreeDialog, "FreeDialog"), "FreeDialog");
}

void ScreenOpener::goldGift()
{
    if (links().showGoldGift) {
        links().showGoldGift();
        return;
    }
    RunEndScreens::openGoldGift();
}

void ScreenOpener::zongziRewardDialog(int kind)
{
    if (links().showZongziRewardDialog) {
        links().showZongziRewardDialog(kind);
        return;
    }
    // There is no placeholder behind this screen: if it cannot be made, nothing opens. Its data is
    // filled in after it joins the scene.
    if (Zongzi_RewardDialog* dialog = Zongzi_RewardDialog::createInstance()) {
        SceneManager::getInstance()->addNodeToScene("Zongzi_RewardDialog", dialog);
        dialog->initData(kind);
    }
}

void ScreenOpener::additionalDialog()
{
    plain(builtOr<AdditionalDialog>(links().showAdditionalDialog, "AdditionalDialog"), "AdditionalDialog");
}

void ScreenOpener::settingsDialog() { plain(builtOr<SettingsDialog>(links().showSettingsDialog, "SettingsDialog"), "SettingsDialog"); }
void ScreenOpener::shareDialog() { plain(builtOr<ShareDialog>(links().showShareDialog, "ShareDialog"), "ShareDialog"); }
// Passed without builtOr(), so an empty entry reaches the placeholder in plain(); levelDialog()
// works the same way.
void ScreenOpener::rewardDialog() { plain(links().showRewardDialog, "RewardDialog"); }
void ScreenOpener::levelDialog() { plain(links().showLevelDialog, "LevelDialog"); }
void ScreenOpener::marvelDialog() { plain(builtOr<MarvelDialog>(links().showMarvelDialog, "MarvelDialog"), "MarvelDialog"); }
void ScreenOpener::christmasDialog()
{
    plain(builtOr<ChristmasDialog>(links().showChristmasDialog, "ChristmasDialog"), "ChristmasDialog");
}
void ScreenOpener::timeRewardDialog()
{
    plain(builtOr<Time_RewardDialog>(links().showTimeRewardDialog, "Time_RewardDialog"), "Time_RewardDialog");
}
void ScreenOpener::dailyDialog() { plain(builtOr<DailyDialog>(links().showDailyDialog, "DailyDialog"), "DailyDialog"); }
void ScreenOpener::zongziDialog() { plain(builtOr<ZongziDialog>(links().showZongziDialog, "ZongziDialog"), "ZongziDialog"); }
