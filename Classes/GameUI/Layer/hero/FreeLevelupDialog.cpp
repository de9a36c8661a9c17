/*
 * Builds a dialog that offers a reward for a video and reports the outcome through notifications
 * instead of granting anything itself. Loading the layout adds a looping video armature to it, and
 * initData then picks the title text. A tap on the level-up button asks JniService for the ad,
 * whose callbacks may run after the dialog has gone, so they check a ScreenLife watch before
 * touching it.
 */
#include "GameUI/Layer/hero/FreeLevelupDialog.h"

#include "Dao/DictionaryDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/other/ScreenVideo.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/JniService.h"
#include "Util/NotificationPayload.h"

#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

namespace {

const char* const kPlace = "FreeLevelupDialog";

} // namespace

FreeLevelupDialog* FreeLevelupDialog::createInstance()
{
    return dynamic_cast<FreeLevelupDialog*>(
        SceneFactory::getLayer("FreeLevelupDialog.ccbi", "FreeDialog", CCBBaseLoader<FreeLevelupDialog>::loader()));
}

const CCBMemberTable<FreeLevelupDialog>& FreeLevelupDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<FreeLevelupDialog>()
                                  .member("frameS9Sprite", &FreeLevelupDialog::frameS9Sprite)
                                  .member("okS9Sprite", &FreeLevelupDialog::okS9Sprite)
                                  .member("flashS9Sprite", &FreeLevelupDialog::flashS9Sprite)
                                  .member("roleNode", &FreeLevelupDialog::roleNode)
                                  .member("titleLabel", &FreeLevelupDialog::titleLabel)
                                  .handler("onLevelup", &FreeLevelupDialog::onLevelup)
                                  .handler("onClose", &FreeLevelupDialog::onClose);
    return table;
}

void FreeLevelupDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    for (engine::Scale9Sprite* frame : {frameS9Sprite.get(), okS9Sprite.get(), flashS9Sprite.get()}) {
        if (frame) frame->setCapInsets(engine::Rect());
    }
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    skeleton::Armature* video = skeletons->buildArmature("UI_Video_002");
    skeleton::ArmatureDisplay* display = skeletons->getDisplay(video);
    // Without the armature or its node the offer still works, only without the animated figure.
    if (!display || !roleNode) return;
    // The armature advances only while it is on a clock, so it is added before play.
    skeletons->addClock(video, DragonBoneManager::CLOCK_UI);
    video->getAnimation()->play("wait_1_1", -1);
    roleNode->addChild(display, 99);
    roleNode->setLocalZOrder(100);
}

void FreeLevelupDialog::initData(int kind, int userRoleId)
{
    _userRoleId = userRoleId;
    if (titleLabel)
        titleLabel->setString(DictionaryDao::getInstance()->findInfoStringValue(kind == kGoldShort ? "needMoney" : "needExp"));
}

void FreeLevelupDialog::onLevelup(engine::Ref*, engine::Control::EventType)
{
    // Taken before the ad starts and copied into the callback, so that the callback can tell
    // whether this dialog still exists.
    const ScreenLife::Watch watch = _life.watch();
    JniService::getInstance()->showAD(
        4, kPlace,
        [this, watch] {
            ScreenVideo::reportWatched(kPlace);
            // Posted whether or not the dialog survived the ad, so a watched video still counts.
            // Removal comes last because it may destroy the dialog.
            NotificationPayload::post("heroup_dialog_levelup");
            if (ScreenLife::alive(watch)) removeFromParent();
        },
        [] { ScreenVideo::reportFailed(kPlace); });
}

void FreeLevelupDialog::onClose(engine::Ref*, engine::Control::EventType)
{
    removeFromParent();
}
