/*
 * Shows a page of rules and, on the OK button, carries out the step its opener asked for before it
 * closes. Loading writes the rule texts into the labels the layout has, whichever page is shown
 * later, so choosing a page is only a matter of running a timeline. The step is kept in
 * _closeNextCross, which loading sets back to nothing; an opener therefore sets it on the finished
 * dialog, and goOn reads it when the button is used.
 */
#include "GameUI/Layer/other/ExplainDialog.h"

#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/Battle/RunEndScreens.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/SceneManager.h"

#include "engine/layout/TimelineManager.h"

namespace {

const char* const kNetworkTick = "ExplainDialog::networkTick";

} // namespace

const char* const ExplainDialog::kEscapeRules =
    "1.Kill the enemy to get a higher score.\n\n2.Stay away from the saw.\n\n3.Get 1 lucky draw chance by every 3 "
    "bosses killed.";
const char* const ExplainDialog::kBalloonRules =
    "1.Kill enemy to get coins.\n\n2.Hit the clock to get extra time.\n\n3.When time runs out, the game is over.";
const char* const ExplainDialog::kEscapeBossRules =
    "1.Kill the boss and all enemies.\n\n2.Stay away from the saw.\n\n3.Kill the boss to get his hero pieces.";
const char* const ExplainDialog::kHeadshotBossRules =
    "1.Kill the boss and all enemies.\n\n2.Get extra bullets by headshots, but you can only have 5 in your ammo box "
    "at most.\n\n3.Kill the boss to get his hero pieces.";
const char* const ExplainDialog::kProduceRules =
    "1.英雄越多，创造的金币收益越多；\n\n2.有一定几率产出英雄碎片；\n\n3.新获得的英雄会自动放入工厂中；";

ExplainDialog* ExplainDialog::createInstance()
{
    return dynamic_cast<ExplainDialog*>(
        SceneFactory::getLayer("ExplainDialog.ccbi", "ExplainDialog", CCBBaseLoader<ExplainDialog>::loader()));
}

// The dialog joins the scene before its timeline runs. Without a timeline manager it is still
// returned, showing the layout's starting state, so a non-null result does not prove that the page
// was turned.
ExplainDialog* ExplainDialog::show(const char* timeline)
{
    ExplainDialog* dialog = createInstance();
    if (!dialog) return nullptr;
    dialog->setName("ExplainDialog");
    SceneManager::getInstance()->addNodeToScene("ExplainDialog", dialog);
    if (engine::TimelineManager* manager = dialog->getCCBAnimationManager())
        manager->runAnimationsForSequenceNamed(timeline);
    return dialog;
}

const CCBMemberTable<ExplainDialog>& ExplainDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<ExplainDialog>()
                                  .member("frame_1S9Sprite", &ExplainDialog::frame_1S9Sprite)
                                  .member("frame_2S9Sprite", &ExplainDialog::frame_2S9Sprite)
                                  .member("continueS9Sprite", &ExplainDialog::continueS9Sprite)
                                  .member("escapeLabel", &ExplainDialog::escapeLabel)
                                  .member("headshotLabel", &ExplainDialog::headshotLabel)
                                  .member("balloonLabel", &ExplainDialog::balloonLabel)
                                  .member("escape_2Label", &ExplainDialog::escape_2Label)
                                  .member("headshot_2Label", &ExplainDialog::headshot_2Label)
                                  .member("additionalLabel", &ExplainDialog::additionalLabel)
                                  .handler("onOk", &ExplainDialog::onOk);
    return table;
}

void ExplainDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    for (engine::Scale9Sprite* frame : {frame_1S9Sprite.get(), frame_2S9Sprite.get(), continueS9Sprite.get()}) {
        if (frame) frame->setCapInsets(engine::Rect());
    }
    // Runs during loading, so a step can be set only after createInstance or show has returned;
    // until then the button just closes the dialog.
    _closeNextCross = kGoOnNothing;
    writeRules();
}

void ExplainDialog::writeRules()
{
    // The layout may leave a label out, so each is checked on its own. This one also gets a fixed
    // box of 415 by 301 before its text; the others keep the size the layout gave them.
    if (escapeLabel) {
        escapeLabel->setDimensions(kEscapeWidth, kEscapeHeight);
        escapeLabel->setString(kEscapeRules);
    }
    if (balloonLabel) balloonLabel->setString(kBalloonRules);
    if (escape_2Label) escape_2Label->setString(kEscapeBossRules);
    if (headshot_2Label) headshot_2Label->setString(kHeadshotBossRules);
    if (additionalLabel) additionalLabel->setString(kProduceRules);
}

void ExplainDialog::onEnter()
{
    CCBDialog::onEnter();
    setIsPrompt(true);
}

// Turns a dialog that is already made to the network page. The tick does nothing when it fires and
// is scheduled under its own key, which is the handle for unscheduling it.
void ExplainDialog::initNetWorkTip()
{
    if (engine::TimelineManager* manager = getCCBAnimationManager())
        manager->runAnimationsForSequenceNamed("tlInternet_2");
    schedule([](float) {}, 1.0f, kNetworkTick);
}

void ExplainDialog::onOk(engine::Ref*, engine::Control::EventType)
{
    retain(); // building the next level must not take the dialog before it closes itself
    goOn();
    removeFromParent();
    release();
}

// Runs while the dialog is still in its parent, as onOk removes it afterwards. A value other than
// 1 or 2 falls through both branches and acts like 0, so the dialog then simply closes.
void ExplainDialog::goOn()
{
    if (_closeNextCross == kGoOnNextLevel) {
        BattleService::getInstance()->initWithNextCrossMap(false);
    } else if (_closeNextCross == kGoOnRunEnd) {
        RunEndScreens::openSettlement(true);
    }
}
