/*
 * Drives the reward-offer dialog through simulated button presses and checks what it pays, reports
 * and leaves on the scene. The fixture loads the skeleton, opens the dialog with 30 gold stored,
 * holds its own reference and wipes the records, so a test sees only what follows the opening.
 * With no host result supplied, a press on the video button pays at once. With "showAD" supplied,
 * the video stays pending until the test delivers its outcome through the JNI functions declared
 * below.
 */
#include "GameUI/Layer/other/FreeDialog.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "GameUI/Layer/other/PromptDialog.h"
#include "Service/Game/DragonBoneManager.h"
#include "support/game/ScreenKit.h"

#include "engine/scene/Label.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <jni.h>

#include <string>
#include <vector>

extern "C" {
// JNI entry points need C linkage and these exact names to resolve. The tests call them with null
// arguments to play the host's answer.
void Java_com_dolvek_service_JniService_playVideoSuccess(JNIEnv*, jclass);
void Java_com_dolvek_service_JniService_playVideoFail(JNIEnv*, jclass);
}

namespace {

// JNI signature of a method that takes an int and a String and returns nothing. It is passed with
// the method name when a host result is supplied.
const char* const kShowAd = "(ILjava/lang/String;)V";

class FreeDialogTest : public testsupport::ScreenKit {
protected:
    void SetUp() override
    {
        ScreenKit::SetUp();
        // The battle's staged loading brings the video button's skeleton in the game.
        DragonBoneManager::getInstance()->loadRes("effect/UI_Video_001/UI_Video_001", "UI_Video_001");
    }
    // Returns null when the screen does not open, so callers assert on it first. The 30 gold is
    // stored before opening and is the base for the later sums.
    FreeDialog* openOffer()
    {
        setSetting("moneyNum", 30);
        dialog = open<FreeDialog>("FreeDialog");
        // The extra reference keeps the object readable after the dialog leaves the scene, which
        // onScene() depends on.
        if (dialog) dialog->retain();
        runFrames(1);
        // Drops whatever opening the dialog recorded, so later counts belong to the presses alone.
        clearRecords();
        return dialog;
    }
    void TearDown() override
    {
        // Balances the retain in openOffer(); the pointer is null when no dialog was opened.
        if (dialog) dialog->release();
        ScreenKit::TearDown();
    }
    // The gold reported as gained by source ("onEvent" kind 2): "source:amount" each.
    std::vector<std::string> goldReported() const
    {
        std::vector<std::string> reports;
        for (const platform::HostCall& call : host.callsTo("onEvent")) {
            // Argument 2 is the kind, 0 the source and 1 the amount as text, so a call with 6,
            // "100" and 2 becomes "6:100".
            if (call.arguments.at(2).asInt() == 2)
                reports.push_back(std::to_string(call.arguments.at(0).asInt()) + ":" + call.arguments.at(1).asString());
        }
        return reports;
    }
    std::string analyticsText(int id) const
    {
        for (const testsupport::AnalyticsRecord& record : analytics()) {
            if (record.id == id) return record.text;
        }
        return "<none>";
    }
    bool onScene() const { return dialog && dialog->getParent() != nullptr; }

    FreeDialog* dialog = nullptr;
};

TEST_F(FreeDialogTest, ShowsAHundredGoldAndThePlayingVideoButton)
{
    ASSERT_NE(openOffer(), nullptr);
    EXPECT_EQ(dynamic_cast<engine::Label*>(find("FreeDialog/goldLabel"))->getString(), "100");
    ASSERT_NE(dialog->getVideoArmature(), nullptr);
    engine::Node* videoNode = find("FreeDialog/videoNode");
    // The count is asserted first because front() needs a child to return.
    ASSERT_EQ(videoNode->getChildren().size(), 1u);
    EXPECT_NE(dynamic_cast<skeleton::ArmatureDisplay*>(videoNode->getChildren().front()), nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), 10000);
}

TEST_F(FreeDialogTest, AWatchedVideoPaysAHundredFromSourceSixAndCloses)
{
    ASSERT_NE(openOffer(), nullptr);
    EXPECT_TRUE(press("FreeDialog/onOk")) << "a host without videos pays at once";
    // 30 gold at the start plus the 100 of the offer.
    EXPECT_EQ(setting("moneyNum"), 130);
    EXPECT_EQ(screensAdded("GetDialog"), 1);
    EXPECT_EQ(goldReported(), std::vector<std::string>{"6:100"});
    EXPECT_EQ(analyticsText(20000), "type,4,placeID,FreeDialog");
    EXPECT_EQ(analyticsText(20002), "PlayVideo,FreeDialog,,");
    EXPECT_FALSE(postsNamed("update_ui").empty());
    EXPECT_TRUE(postsNamed("change_click").empty()) << "only closing without a video re-enables the taps";
    EXPECT_FALSE(onScene());
}

TEST_F(FreeDialogTest, AFailedVideoTellsAndLeavesTheOfferAsItWas)
{
    // With this supplied, the press starts the video but brings no outcome, leaving the test to
    // choose when it fails.
    host.supplyResult("showAD", kShowAd);
    ASSERT_NE(openOffer(), nullptr);
    EXPECT_TRUE(press("FreeDialog/onOk"));
    EXPECT_TRUE(dialog->isVideoPending());
    Java_com_dolvek_service_JniService_playVideoFail(nullptr, nullptr);
    runFrames(1);
    EXPECT_FALSE(dialog->isVideoPending());
    EXPECT_EQ(screensAdded("PromptDialog"), 1) << "videoFail";
    EXPECT_EQ(analyticsText(20001), "PlayVideo,FreeDialog,,");
    EXPECT_EQ(setting("moneyNum"), 30);
    EXPECT_TRUE(goldReported().empty());
    EXPECT_TRUE(postsNamed("change_click").empty());
    EXPECT_TRUE(onScene());
}

TEST_F(FreeDialogTest, WhileTheVideoIsPendingNoButtonActsAndItPaysOnce)
{
    host.supplyResult("showAD", kShowAd);
    ASSERT_NE(openOffer(), nullptr);
    EXPECT_TRUE(press("FreeDialog/onOk"));
    // press() returns true when the tap reaches the button, even if the handler then does nothing,
    // so the call count below is what proves the second tap was ignored.
    EXPECT_TRUE(press("FreeDialog/onOk"));
    EXPECT_TRUE(press("FreeDialog/onClose"));
    EXPECT_EQ(hostCallCount("showAD"), 1);
    EXPECT_TRUE(onScene()) << "the close waits for the video";
    EXPECT_TRUE(postsNamed("change_click").empty());
    Java_com_dolvek_service_JniService_playVideoSuccess(nullptr, nullptr);
    runFrames(2);
    EXPECT_EQ(setting("moneyNum"), 130);
    EXPECT_EQ(goldReported(), std::vector<std::string>{"6:100"});
    EXPECT_FALSE(onScene());
}

TEST_F(FreeDialogTest, AVideoResultAfterTheOfferWentPaysNothing)
{
    host.supplyResult("showAD", kShowAd);
    ASSERT_NE(openOffer(), nullptr);
    EXPECT_TRUE(press("FreeDialog/onOk"));
    // The fixture's reference keeps the dialog alive here, so the test shows that leaving the
    // scene is enough to drop the payment, without the object being destroyed.
    dialog->removeFromParent();
    runFrames(1);
    Java_com_dolvek_service_JniService_playVideoSuccess(nullptr, nullptr);
    runFrames(2);
    EXPECT_EQ(setting("moneyNum"), 30);
    EXPECT_EQ(screensAdded("GetDialog"), 0);
}

TEST_F(FreeDialogTest, ClosingReenablesTheTapsBelowAndPaysNothing)
{
    ASSERT_NE(openOffer(), nullptr);
    EXPECT_TRUE(press("FreeDialog/onClose"));
    const std::vector<testsupport::PostRecord> posts = postsNamed("change_click");
    ASSERT_EQ(posts.size(), 1u);
    // Checked apart from the value, since a payload of 0 could otherwise be mistaken for no
    // payload.
    EXPECT_TRUE(posts[0].hasPayload);
    EXPECT_EQ(posts[0].payload, 0);
    EXPECT_EQ(setting("moneyNum"), 30);
    EXPECT_FALSE(onScene());
}

} // namespace
