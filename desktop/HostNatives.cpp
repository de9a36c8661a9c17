/*
 * Plays the host's side of the native calls: a call is checked against a table by name and
 * signature, may wait in a schedule until its frame, and is then printed as a "native" event and
 * handed to JniService. Effects go through JniService::handleFromHost instead of touching the
 * bridge directly. They index their arguments unchecked and rely on parseNativeCall having matched
 * them to the signature.
 */
#include "HostNatives.h"

#include "HostJson.h"

#include "Service/Game/JniService.h"

#include "engine/base/EventTap.h"
#include "platform/JniSignature.h"


using platform::HostValue;

namespace {

using Args = std::vector<HostValue>;
using Effect = void (*)(const Args& args);

JniService* bridge()
{
    return JniService::getInstance();
}

void onEngineThread(void (JniService::*effect)())
{
    // The bridge is looked up when the handler runs, not when it is handed over. The inner
    // parentheses are needed because a call binds tighter than ->*.
    JniService::handleFromHost([effect] { (bridge()->*effect)(); });
}

// The signature is needed even where the effect is null, since the arguments are checked either
// way. An effect may read only the positions and kinds its signature names.
struct NativeEntry {
    const char* name;
    const char* signature;
    Effect effect; // null: the native has no effect
};

// The natives the game library exports, with the effect each hands to the bridge.
const NativeEntry kNatives[] = {
    {"updateNavicat", "()V", nullptr},
    {"httpResponseMsg", "(Ljava/lang/String;)V",
     [](const Args& a) {
         // Copied out and captured by value: the arguments belong to the NativeCall, which may be
         // gone by the time the handler runs.
         const std::string message = a[0].asString();
         JniService::handleFromHost([message] { bridge()->nativeHttpResponseMsg(message); });
     }},
    {"playVideoSuccess", "()V", [](const Args&) { onEngineThread(&JniService::nativePlayVideoSuccess); }},
    {"shareVideoSuccess", "()V", [](const Args&) { onEngineThread(&JniService::nativeShareVideoSuccess); }},
    {"shareSuccess", "()V", [](const Args&) { onEngineThread(&JniService::nativeShareSuccess); }},
    {"resumeSound", "()V", [](const Args&) { onEngineThread(&JniService::nativeResumeSound); }},
    {"setSound", "(ZZ)V",
     [](const Args& a) {
         const bool on = a[0].asBool();
         const bool persist = a[1].asBool();
         JniService::handleFromHost([on, persist] { bridge()->nativeSetSound(on, persist); });
     }},
    {"sendPushData", "(Ljava/lang/String;)V", nullptr},
    {"sendLocalLanguage", "(I)V",
     [](const Args& a) {
         const int language = a[0].asInt();
         JniService::handleFromHost([language] { bridge()->nativeSendLocalLanguage(language); });
     }},
    {"sendLocalCountry", "()V", nullptr},
    {"setGyroscope", "()V", nullptr},
    {"fixKestro", "()V", [](const Args&) { onEngineThread(&JniService::nativeFixKestro); }},
    {"pauseGame", "()V", [](const Args&) { onEngineThread(&JniService::nativePauseGame); }},
    {"resumeGame", "()V", [](const Args&) { onEngineThread(&JniService::nativeResumeGame); }},
    {"shareFail", "()V", [](const Args&) { onEngineThread(&JniService::nativeShareFail); }},
    {"onVideoAdReward", "(I)V",
     [](const Args& a) {
         const int result = a[0].asInt();
         JniService::handleFromHost([result] { bridge()->nativeOnVideoAdReward(result); });
     }},
    {"playVideoFail", "()V", [](const Args&) { onEngineThread(&JniService::nativePlayVideoFail); }},
    {"shareVideoFail", "()V", [](const Args&) { onEngineThread(&JniService::nativeShareVideoFail); }},
};

const NativeEntry* findNative(const std::string& name)
{
    for (const NativeEntry& entry : kNatives) {
        if (name == entry.name) return &entry;
    }
    return nullptr;
}

} // namespace

bool parseNativeCall(const std::string& name, const rapidjson::Value* args, NativeCall& out, std::string& error)
{
    const NativeEntry* entry = findNative(name);
    if (!entry) {
        error = "unknown native \"" + name + "\"";
        return false;
    }
    const auto signature = platform::JniSignature::parse(entry->signature);
    if (!signature) {
        error = "native " + name + " has no usable signature";
        return false;
    }
    out.name = name;
    // For "(I)V" the list [1] passes, while ["1"], [] and [1, 2] are refused. The name is already
    // stored by then, so out is usable only after true.
    return hostArgumentsFromJson(args, signature->parameters(), "native " + name, out.args, error);
}

void performNative(const NativeCall& call)
{
    // Printed before the effect runs, so it comes ahead of any event the effect causes, and
    // natives without an effect show up too.
    engine::EventTap::getInstance()->emit(
        "native", {{"name", engine::Value(call.name)}, {"args", hostValuesToEventValue(call.args)}});
    const NativeEntry* entry = findNative(call.name);
    if (entry && entry->effect) entry->effect(call.args);
}

// A frame that has already passed is accepted; the call then runs at the next runDue.
void NativeSchedule::add(long frame, NativeCall call)
{
    _due.emplace(frame, std::move(call));
}

// Runs what is due at this frame or was due earlier: with calls at 3, 5 and 6, runDue(5) performs
// the first two and leaves the third. The loop relies on _due being ordered by frame, as it stops
// at the first later one.
void NativeSchedule::runDue(long frame)
{
    // A native may make the game call the host again, which may add more natives meanwhile.
    while (!_due.empty() && _due.begin()->first <= frame) {
        // Taken out and erased before it is performed, because performing may change _due. The
        // loop then looks at the front afresh, so a call added meanwhile for this frame or an
        // earlier one still runs in this pass.
        NativeCall call = std::move(_due.begin()->second);
        _due.erase(_due.begin());
        performNative(call);
    }
}
