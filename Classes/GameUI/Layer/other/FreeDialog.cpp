/*
 * Offers a fixed sum of gold for a rewarded video and keeps the offer's state in one HostRequest,
 * _video. onEnter opens the request and onExit closes it; onOk starts it and hands the host a
 * success and a failure callback. Success leads to pay(), which credits through GetDialog and
 * removes the offer, while failure just reports and leaves the buttons usable again. Both buttons
 * check isPending() first.
 */
#include "GameUI/Layer/other/FreeDialog.h"

#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "GameUI/Layer/other/ScreenVideo.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"
#include "Util/NotificationPayload.h"

#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <string>

namespace {

const char* const kPlace = "FreeDialog";
const char* const kVideoArmature = "UI_Video_001";

} // namespace

FreeDialog* FreeDialog::createInstance()
{
    return dynamic_cast<FreeDialog*>(
        SceneFactory::getLayer("FreeDialog.ccbi", "FreeDialog", CCBBaseLoader<FreeDialog>::loader()));
}

const CCBMemberTable<FreeDialog>& FreeDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<FreeDialog>()
                                  .member("frameS9Sprite", &FreeDialog::frameS9Sprite)
                                  .member("okS9Sprite", &FreeDialog::okS9Sprite)
                                  .member("flashS9Sprite", &FreeDialog::flashS9Sprite)
                                  .member("goldLabel", &FreeDialog::goldLabel)
                                  .member("videoNode", &FreeDialog::videoNode)
                                  .handler("onOk", &FreeDialog::onOk)
                                  .handler("onClose", &FreeDialog::onClose);
    return table;
}

void FreeDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    for (engine::Scale9Sprite* frame : {frameS9Sprite.get(), okS9Sprite.get(), flashS9Sprite.get()}) {
        if (frame) frame->setCapInsets(engine::Rect());
    }
    if (goldLabel) goldLabel->setString(std::to_string(kGold));
}

void FreeDialog::onEnter()
{
    CCBDialog::onEnter();
    _video.open();
    // onEnter runs again if the dialog is taken out and added back; the flag keeps a second
    // armature out of videoNode.
    if (!_entered) addVideoArmature();
    _entered = true;
}

void FreeDialog::onExit()
{
    _video.close();
    CCBDialog::onExit();
}

void FreeDialog::addVideoArmature()
{
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    skeleton::Armature* video = skeletons->buildArmature(kVideoArmature);
    skeleton::ArmatureDisplay* display = skeletons->getDisplay(video);
    // Leaves before video is used, so _videoArmature stays null unless the display was really
    // attached.
    if (!display || !videoNode) return;
    videoNode->addChild(display);
    skeletons->addClock(video, DragonBoneManager::CLOCK_UI);
    video->getAnimation()->play("wait_1_1", -1);
    _videoArmature = video;
}

void FreeDialog::onOk(engine::Ref*, engine::Control::EventType)
{
    if (_video.isPending()) return;
    // The success callback captures this, so it depends on the request being closed in onExit
    // before the dialog goes away.
    auto [success, failure] = _video.start(
        [this] {
            ScreenVideo::reportWatched(kPlace);
            pay();
        },
        [] { ScreenVideo::reportFailed(kPlace); });
    JniService::getInstance()->showAD(4, kPlace, success, failure);
}

void FreeDialog::pay()
{
    if (GetDialog* reward = GetDialog::createInstance()) {
        // The credit happens inside getGold; adding the pop-up afterwards just shows it.
        reward->getGold(kGold);
        SceneManager::getInstance()->addNodeToScene("GetDialog", reward);
    }
    JniService::getInstance()->onEventDiamondByOther(kGoldSource, kGold);
    NotificationPayload::post("update_ui");
    // Kept last, because the removal may free this dialog.
    removeFromParent();
}

void FreeDialog::onClose(engine::Ref*, engine::Control::EventType)
{
    // Ignoring the tap keeps the offer in place to receive the video's result.
    if (_video.isPending()) return;
    NotificationPayload::post("change_click", 0);
    removeFromParent();
}
