// Test-only natives of com.dolvek.service.HostSessionDriver that make the game's bridge call the
// host as the game's screens would, and stand in for the services the session does not exercise.
// The library links only against the game library, so everything it reaches (the bridge, the
// director, the host boundary) is the game library's own single copy.

#include "DriverEvents.h"

#include "Service/Game/JniService.h"

#include "engine/base/EngineThreadQueue.h"
#include "platform/HostBridge.h"
#include "platform/JniString.h"

#include <jni.h>

#include <string>
#include <thread>

namespace {

using driver::note;

// Returns the text by value, so a c_str() taken from its result inside a call lasts only until
// that full statement ends.
std::string utf8(JNIEnv* env, jstring text)
{
    return platform::jstringToUtf8(env, text);
}

} // namespace

extern "C" {

// The exported name spells out the Java package, class and method, which is how the VM finds a
// native that was not registered by hand. Renaming one side alone ends in UnsatisfiedLinkError at
// the first call. The answer is about the thread that makes this call.
JNIEXPORT jboolean JNICALL Java_com_dolvek_service_HostSessionDriver_onEngineThread(JNIEnv*, jclass)
{
    return JniService::isEngineThread() ? JNI_TRUE : JNI_FALSE;
}

// Recorders in place of the game-server client and the language, UI-state and battle services;
// the sound entries stay with the sound service.
JNIEXPORT void JNICALL Java_com_dolvek_service_HostSessionDriver_installRecorders(JNIEnv*, jclass)
{
    // Taken by reference, so each assignment below replaces that entry in the bridge's own table.
    // The recorders capture nothing and can outlive this call.
    JniServiceHooks& hooks = JniService::getInstance()->hooks();
    hooks.addexecuteCommand = [](const std::string& message) { note("command " + message); };
    hooks.setLanguage = [](int language) { note("language " + std::to_string(language)); };
    hooks.fixKestro = [] { note("fixKestro"); };
    hooks.pauseUI = [](int kind) { note("pauseUI " + std::to_string(kind)); };
    hooks.resumeUI = [](int kind) { note("resumeUI " + std::to_string(kind)); };
    // The cast drops the fraction, so 12.9 is noted as "timeCount 12"; std::to_string on the float
    // itself would write "12.900000".
    hooks.setTimeCount = [](float seconds) { note("timeCount " + std::to_string(static_cast<int>(seconds))); };
}

JNIEXPORT jstring JNICALL Java_com_dolvek_service_HostSessionDriver_takeEvents(JNIEnv* env, jclass)
{
    return platform::utf8ToJstring(env, driver::takeNotes());
}

JNIEXPORT jint JNICALL Java_com_dolvek_service_HostSessionDriver_pendingNatives(JNIEnv*, jclass)
{
    return static_cast<jint>(engine::EngineThreadQueue::getInstance()->pendingCount());
}

// Publishes the database version getUMengVersion answers, as the persistence service does.
JNIEXPORT void JNICALL Java_com_dolvek_service_HostSessionDriver_setDataBaseVersion(JNIEnv*, jclass, jint version)
{
    JniService::setDataBaseVersion(version);
}

JNIEXPORT void JNICALL Java_com_dolvek_service_HostSessionDriver_submitScore(JNIEnv*, jclass, jint board, jint score)
{
    JniService::getInstance()->submitScoreToGP(board, score);
}

JNIEXPORT void JNICALL Java_com_dolvek_service_HostSessionDriver_requestVideo(JNIEnv* env, jclass, jstring place)
{
    // Copied out of the jstring first, because that local reference is valid only until this
    // native returns, while the callbacks may run later.
    const std::string name = utf8(env, place);
    // Each lambda owns its own copy of the name, so a place of "shop" is noted as "video success
    // shop" or "video fail shop" whenever the outcome arrives.
    JniService::getInstance()->showAD(
        4, name.c_str(), [name] { note("video success " + name); }, [name] { note("video fail " + name); });
}

JNIEXPORT void JNICALL Java_com_dolvek_service_HostSessionDriver_requestShare(JNIEnv* env, jclass, jint type,
                                                                              jstring title, jstring content,
                                                                              jstring url)
{
    // The three converted strings are temporaries that live until share returns. The callbacks
    // capture nothing, so they do not depend on them.
    JniService::getInstance()->share(
        type, utf8(env, title).c_str(), utf8(env, content).c_str(), utf8(env, url).c_str(),
        [] { note("share success"); }, [] { note("share fail"); });
}

JNIEXPORT void JNICALL Java_com_dolvek_service_HostSessionDriver_requestRecordingShare(JNIEnv*, jclass)
{
    // The notes are worded differently from those of requestShare, so a test can tell which of the
    // two requests was answered.
    JniService::getInstance()->shareReCorder([] { note("recording share success"); },
                                             [] { note("recording share fail"); });
}

JNIEXPORT jstring JNICALL Java_com_dolvek_service_HostSessionDriver_deviceId(JNIEnv* env, jclass)
{
    return platform::utf8ToJstring(env, JniService::getInstance()->getMyDeviceId());
}

JNIEXPORT jint JNICALL Java_com_dolvek_service_HostSessionDriver_sdkVersion(JNIEnv*, jclass)
{
    return JniService::getInstance()->getSDKVersion();
}

JNIEXPORT jstring JNICALL Java_com_dolvek_service_HostSessionDriver_remoteConfig(JNIEnv* env, jclass, jstring key,
                                                                                 jstring fallback)
{
    // Held as a std::string of its own, because the temporaries for key and fallback are gone
    // after this statement and the answer may be the fallback text.
    const std::string value =
        JniService::getInstance()->getRemoteConfigStringValue(utf8(env, key).c_str(), utf8(env, fallback).c_str());
    return platform::utf8ToJstring(env, value);
}

JNIEXPORT jint JNICALL Java_com_dolvek_service_HostSessionDriver_remoteConfigInt(JNIEnv* env, jclass, jstring key)
{
    return JniService::getInstance()->getRemoteConfigIntValue(utf8(env, key).c_str());
}

JNIEXPORT void JNICALL Java_com_dolvek_service_HostSessionDriver_event(JNIEnv* env, jclass, jint id, jstring a,
                                                                       jstring b, jstring c, jstring d)
{
    // All four converted texts stay alive until the call returns, as they belong to the same full
    // expression.
    JniService::getInstance()->onEventOneByOne(id, utf8(env, a).c_str(), utf8(env, b).c_str(), utf8(env, c).c_str(),
                                               utf8(env, d).c_str());
}

JNIEXPORT void JNICALL Java_com_dolvek_service_HostSessionDriver_sendPush(JNIEnv* env, jclass, jstring text,
                                                                          jlong delay)
{
    // jlong has 64 bits on every platform while the width of long varies, hence the explicit cast.
    JniService::getInstance()->sendAdditionalPush(utf8(env, text).c_str(), static_cast<long>(delay));
}

JNIEXPORT void JNICALL Java_com_dolvek_service_HostSessionDriver_unlockAchievement(JNIEnv*, jclass, jint id)
{
    JniService::getInstance()->unlockAchievement(id);
}

JNIEXPORT void JNICALL Java_com_dolvek_service_HostSessionDriver_closeAD(JNIEnv*, jclass, jint type)
{
    JniService::getInstance()->closeAD(type);
}

JNIEXPORT void JNICALL Java_com_dolvek_service_HostSessionDriver_rate(JNIEnv*, jclass)
{
    JniService::getInstance()->rate();
}

JNIEXPORT void JNICALL Java_com_dolvek_service_HostSessionDriver_exitGame(JNIEnv*, jclass)
{
    JniService::getInstance()->exitGame();
}

JNIEXPORT jboolean JNICALL Java_com_dolvek_service_HostSessionDriver_networkConnected(JNIEnv*, jclass, jint gameLevel)
{
    // Set before the check, so that a level read during it is already the one given here. The
    // level is captured by value because the hook stays installed after this native returns, and
    // it keeps answering with that level until it is assigned again.
    JniService::getInstance()->hooks().gameLevel = [gameLevel] { return static_cast<int>(gameLevel); };
    return JniService::getInstance()->checkNetWorkConnected() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_dolvek_service_HostSessionDriver_submitScoreFromNativeThread(JNIEnv*, jclass,
                                                                                             jint board, jint score)
{
    // The game calls the host on the engine thread only; this checks the boundary itself from a
    // thread the VM has never seen.
    std::thread worker([board, score] {
        // Goes to the boundary directly, not through JniService. The signature "(II)V" must agree
        // with the argument list: two ints, board then score, and no result.
        platform::HostBridge::getCurrent()->callStatic(
            platform::HostCall{platform::kHostServiceClass,
                               "submitScoreToGP",
                               "(II)V",
                               {platform::HostValue::ofInt(board), platform::HostValue::ofInt(score)}});
    });
    // Waiting here means the host call has finished when Java gets control back, so the test can
    // look at its effect at once. It is also required: destroying a std::thread that is still
    // joinable ends the process.
    worker.join();
}

} // extern "C"
