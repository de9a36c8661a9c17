// The natives the Java host calls, exported from the game library under the names the host's
// class "com.dolvek.service.JniService" declares. Each converts its arguments and hands the effect
// to JniService on the engine thread (at once there, queued for the next frame from any other
// thread); getUMengVersion answers at once.

#include "Service/Game/JniService.h"

#include "platform/JniHost.h"
#include "platform/JniString.h"

#include <jni.h>

#include <string>

namespace {

// Wraps an argument-free JniService method for handleFromHost. The member pointer is captured by
// value, so it outlives this call if the work is queued, and getInstance() runs inside the lambda,
// so the service is only reached when the effect runs.
void onEngineThread(void (JniService::*effect)())
{
    JniService::handleFromHost([effect] { (JniService::getInstance()->*effect)(); });
}

} // namespace

extern "C" {

// The Java VM calls this when the library is loaded; the value returned is the JNI version the
// library needs, and the VM refuses the library if it does not support that version.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    return platform::JniHost::onLoad(vm);
}

// Bypasses handleFromHost because the host needs the value as the result of this very call, so it
// runs on whichever thread the host used.
JNIEXPORT jint JNICALL Java_com_dolvek_service_JniService_getUMengVersion(JNIEnv*, jclass)
{
    return JniService::getUMengVersion();
}

// Does nothing, but the symbol has to exist: a Java call to a native method with no implementation
// throws UnsatisfiedLinkError.
JNIEXPORT void JNICALL Java_com_dolvek_service_JniService_updateNavicat(JNIEnv*, jclass) {}

JNIEXPORT void JNICALL Java_com_dolvek_service_JniService_httpResponseMsg(JNIEnv* env, jclass, jstring message)
{
    // The conversion has to happen before queueing: env belongs to the calling thread and message
    // is a local reference that ends when this native returns. The lambda then owns its own copy
    // of the text.
    std::string text = platform::jstringToUtf8(env, message);
    JniService::handleFromHost([text = std::move(text)] { JniService::getInstance()->nativeHttpResponseMsg(text); });
}

JNIEXPORT void JNICALL Java_com_dolvek_service_JniService_playVideoSuccess(JNIEnv*, jclass)
{
    onEngineThread(&JniService::nativePlayVideoSuccess);
}

JNIEXPORT void JNICALL Java_com_dolvek_service_JniService_shareVideoSuccess(JNIEnv*, jclass)
{
    onEngineThread(&JniService::nativeShareVideoSuccess);
}

JNIEXPORT void JNICALL Java_com_dolvek_service_JniService_shareSuccess(JNIEnv*, jclass)
{
    onEngineThread(&JniService::nativeShareSuccess);
}

JNIEXPORT void JNICALL Java_com_dolvek_service_JniService_resumeSound(JNIEnv*, jclass)
{
    onEngineThread(&JniService::nativeResumeSound);
}

JNIEXPORT void JNICALL Java_com_dolvek_service_JniService_setSound(JNIEnv*, jclass, jboolean on, jboolean persist)
{
    // Only JNI_TRUE (1) counts as true; any other jboolean value becomes false.
    const bool isOn = on == JNI_TRUE;
    const bool keep = persist == JNI_TRUE;
    JniService::handleFromHost([isOn, keep] { JniService::getInstance()->nativeSetSound(isOn, keep); });
}

// The pushed string is dropped unread.
JNIEXPORT void JNICALL Java_com_dolvek_service_JniService_sendPushData(JNIEnv*, jclass, jstring) {}

JNIEXPORT void JNICALL Java_com_dolvek_service_JniService_sendLocalLanguage(JNIEnv*, jclass, jint language)
{
    const int value = language;
    JniService::handleFromHost([value] { JniService::getInstance()->nativeSendLocalLanguage(value); });
}

JNIEXPORT void JNICALL Java_com_dolvek_service_JniService_sendLocalCountry(JNIEnv*, jclass) {}

JNIEXPORT void JNICALL Java_com_dolvek_service_JniService_setGyroscope(JNIEnv*, jclass) {}

JNIEXPORT void JNICALL Java_com_dolvek_service_JniService_fixKestro(JNIEnv*, jclass)
{
    onEngineThread(&JniService::nativeFixKestro);
}

JNIEXPORT void JNICALL Java_com_dolvek_service_JniService_pauseGame(JNIEnv*, jclass)
{
    onEngineThread(&JniService::nativePauseGame);
}

JNIEXPORT void JNICALL Java_com_dolvek_service_JniService_resumeGame(JNIEnv*, jclass)
{
    onEngineThread(&JniService::nativeResumeGame);
}

JNIEXPORT void JNICALL Java_com_dolvek_service_JniService_shareFail(JNIEnv*, jclass)
{
    onEngineThread(&JniService::nativeShareFail);
}

JNIEXPORT void JNICALL Java_com_dolvek_service_JniService_onVideoAdReward(JNIEnv*, jclass, jint result)
{
    // The host's result code is passed on unchanged; nothing here interprets it.
    const int value = result;
    JniService::handleFromHost([value] { JniService::getInstance()->nativeOnVideoAdReward(value); });
}

JNIEXPORT void JNICALL Java_com_dolvek_service_JniService_playVideoFail(JNIEnv*, jclass)
{
    onEngineThread(&JniService::nativePlayVideoFail);
}

JNIEXPORT void JNICALL Java_com_dolvek_service_JniService_shareVideoFail(JNIEnv*, jclass)
{
    onEngineThread(&JniService::nativeShareVideoFail);
}

} // extern "C"
