/*
 * Shows a rank-up reward and pays its gold, either plain or doubled after a video. UiService makes
 * and fills the pop-up through two links, and initData() stores the amount that the buttons use
 * later, so it must run before a tap. onClaim() and a successful video both end in pay(), which
 * also removes the pop-up. The shared _video request is open only between onEnter() and onExit(),
 * and while it is pending it blocks both buttons.
 */
#include "GameUI/Layer/other/LevelupDialog.h"

#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "GameUI/Layer/other/PromptDialog.h"
#include "Model/HonorInfo.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/UiService.h"

#include "engine/events/NotificationCenter.h"

#include <string>

namespace {

// The advert place of the video and the screen its analytics name.
const char* const kVideoPlace = "HomeDialog";
const char* const kAnalyticsScreen = "HonorLevelupDialog";
// The name label's x for ranks below the top one; the top rank's name goes to 0.
constexpr float kNameX = -18.0f;

} // namespace

LevelupDialog* LevelupDialog::createInstance()
{
    return dynamic_cast<LevelupDialog*>(
        SceneFactory::getLayer("LevelupDialog.ccbi", "LevelupDialog", CCBBaseLoader<LevelupDialog>::loader()));
}

const CCBMemberTable<LevelupDialog>& LevelupDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<LevelupDialog>()
                                  .member("frameS9Sprite", &LevelupDialog::frameS9Sprite)
                                  .member("name_1Label", &LevelupDialog::name_1Label)
                                  .member("level_1Label", &LevelupDialog::level_1Label)
                                  .member("goldLabel", &LevelupDialog::goldLabel)
                                  .member("levelSprite", &LevelupDialog::levelSprite)
                                  .handler("onClaim", &LevelupDialog::onClaim)
                                  .handler("onVideo", &LevelupDialog::onVideo);
    return table;
}

void LevelupDialog::installUiServiceLink()
{
    UiServiceLinks& links = UiService::getInstance()->links();
    links.createLevelupDialog = [] { return static_cast<engine::Node*>(LevelupDialog::createInstance()); };
    links.initLevelupDialog = [](engine::Node* dialog, int gold, int rank) {
        // UiService hands back a plain node, so the cast finds the pop-up again and ignores null
        // or a node of another type.
        if (auto* levelup = dynamic_cast<LevelupDialog*>(dialog)) levelup->initData(gold, rank);
    };
}

void LevelupDialog::onEnter()
{
    CCBDialog::onEnter();
    _video.open();
}

void LevelupDialog::onExit()
{
    // The video callbacks hold a bare pointer to this pop-up, so the request is closed before the
    // pop-up leaves the scene.
    _video.close();
    CCBDialog::onExit();
}

void LevelupDialog::initData(int gold, int rank)
{
    _gold = gold;
    if (goldLabel) goldLabel->setString(std::to_string(gold));
    // Rank 0 is shown as 1 and rank 25 as 19; the gold is stored as given. The analytics event
    // reports the clamped rank too.
    const int shownRank = HonorRanks::clampRank(rank);
    // Without a row the layout's own name, level and picture stay, but the gold can still be
    // claimed and the event is still sent.
    if (HonorInfo* row = _ranks.row(shownRank, "LevelupDialog")) {
        HonorRanks::showRank(*row, levelSprite, name_1Label, level_1Label);
        if (name_1Label) name_1Label->setPositionX(shownRank == HonorRanks::kTopRank ? 0.0f : kNameX);
    }
    const std::string rankText = std::to_string(shownRank);
    JniService::getInstance()->onEventOneByOne(40017, "id", rankText.c_str(), "", "");
}

void LevelupDialog::onClaim(engine::Ref*, engine::Control::EventType)
{
    // A claim now would remove the pop-up and lose the doubled reward that the video may still
    // bring.
    if (_video.isPending()) return;
    pay(_gold);
}

void LevelupDialog::onVideo(engine::Ref*, engine::Control::EventType)
{
    if (_video.isPending()) return;
    JniService* host = JniService::getInstance();
    host->onEventOneByOne(91002, "PlayVideo", kAnalyticsScreen, "", "");
    // The amount is fixed when the video starts and copied into the callback: 50 gold pays 100.
    const int doubled = 2 * _gold;
    auto [success, failure] = _video.start(
        [this, doubled] {
            pay(doubled);
            // The pop-up may be gone now: only the host is reached.
            JniService::getInstance()->onEventOneByOne(20002, "PlayVideo", kAnalyticsScreen, "", "");
        },
        [this] { videoFailed(); });
    host->showAD(4, kVideoPlace, success, failure);
}

void LevelupDialog::pay(int gold)
{
    if (GetDialog* reward = GetDialog::createInstance()) {
        reward->getGold(gold);
        SceneManager::getInstance()->addNodeToScene("GetDialog", reward);
    }
    // The analytics get the amount really paid, so a doubled reward is reported doubled.
    JniService::getInstance()->onEventDiamondByOther(kGoldSource, gold);
    engine::NotificationCenter::getInstance()->postNotification("update_ui");
    // Removal comes last because it can destroy this object; no member may be used after it.
    removeFromParent();
}

// Unlike a success, a failure neither pays nor removes the pop-up, and _gold keeps its value.
void LevelupDialog::videoFailed()
{
    PromptDialog::showInfoText("videoFail");
    JniService::getInstance()->onEventOneByOne(20001, "PlayVideo", kAnalyticsScreen, "", "");
}
