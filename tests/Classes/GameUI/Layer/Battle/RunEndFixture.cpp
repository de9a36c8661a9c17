/*
 * Gives the run-end tests their common ground: the skeletons the screens need, readers that turn
 * recorded events into short comparable strings, and control over when a video is answered. The
 * readers walk the events recorded so far and keep their order. For videos, videosWait() comes
 * before the tap, and videoSucceeds() or videoFails() then delivers the outcome through the same
 * native entry points the host calls.
 */
#include "RunEndFixture.h"

#include "GameUI/Layer/other/GetDialog.h"
#include "GameUI/Layer/other/Get_HeroDialog.h"
#include "Service/Game/DragonBoneManager.h"

#include "engine/scene/Scene.h"

#include <jni.h>

extern "C" {
// Declared by hand with C linkage, since JNI binds these functions by name. The names must match
// the definitions exactly or the tests do not link.
void Java_com_dolvek_service_JniService_playVideoSuccess(JNIEnv*, jclass);
void Java_com_dolvek_service_JniService_playVideoFail(JNIEnv*, jclass);
}

namespace testsupport {

void RunEndFixture::SetUp()
{
    ScreenKit::SetUp();
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    skeletons->loadRes("effect/huode_1/huode_1", "huode_1");
    skeletons->loadRes("effect/UI_Gift_001/UI_Gift_001", "UI_Gift_001");
}

std::vector<std::string> RunEndFixture::runFlow() const
{
    std::vector<std::string> calls;
    for (const engine::EventFields& fields : eventsNamed("run_flow")) {
        const engine::Value arg = field(fields, "arg");
        std::string text;
        // Gives "initWithNextCrossMap(false)" for a boolean, "relive(1)" for a number and
        // "shieldGuide()" for a null argument.
        if (arg.getType() == engine::Value::Type::BOOLEAN) {
            text = arg.asBool() ? "true" : "false";
        } else if (!arg.isNull()) {
            text = arg.asString();
        }
        calls.push_back(field(fields, "call").asString() + "(" + text + ")");
    }
    return calls;
}

std::vector<std::string> RunEndFixture::draws() const
{
    std::vector<std::string> found;
    for (const engine::EventFields& fields : eventsNamed("draw")) {
        found.push_back(field(fields, "screen").asString() + "/" + field(fields, "what").asString() + " " +
                        field(fields, "roll").asString() + "=" + field(fields, "result").asString());
    }
    return found;
}

std::vector<int> RunEndFixture::analyticsIds() const
{
    std::vector<int> ids;
    for (const AnalyticsRecord& record : analytics()) ids.push_back(record.id);
    return ids;
}

engine::Node* RunEndFixture::shown(const std::string& name) const
{
    // Searches the scene's direct children by name and gives null while no scene is running.
    return scene() ? scene()->getChildByName(name) : nullptr;
}

int RunEndFixture::closeRewardPopUps()
{
    // The pop-ups are gathered first because removing a child changes the list being walked.
    std::vector<engine::Node*> popUps;
    for (engine::Node* child : scene()->getChildren()) {
        if (dynamic_cast<GetDialog*>(child) || dynamic_cast<Get_HeroDialog*>(child)) popUps.push_back(child);
    }
    for (engine::Node* popUp : popUps) popUp->removeFromParent();
    return static_cast<int>(popUps.size());
}

void RunEndFixture::videosWait()
{
    host.supplyResult("showAD", "(ILjava/lang/String;)V");
}

void RunEndFixture::videoSucceeds()
{
    // Environment and class are null here, so the native must not use them.
    Java_com_dolvek_service_JniService_playVideoSuccess(nullptr, nullptr);
    runFrames(2);
}

void RunEndFixture::videoFails()
{
    Java_com_dolvek_service_JniService_playVideoFail(nullptr, nullptr);
    runFrames(2);
}

} // namespace testsupport
