// Test-only natives of com.dolvek.service.HostSessionDriver that do what the Java activity does
// around the game library: start it (files, surface, the native entry, launch), run its frames,
// send it to the background and back, and read what the launch and the sound service left.

#include "DriverEvents.h"

#include "AppDelegate.h"
#include "NativeEntry.h"
#include "Service/Game/SoundService.h"

#include "engine/base/Application.h"
#include "engine/base/Clock.h"
#include "engine/base/EventTap.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "platform/JniString.h"

#include <jni.h>

#include <cmath>
#include <string>

namespace {

const float kFrameSeconds = 1.0f / 60.0f;
const int64_t kSessionEpochMillis = 1546300800000LL; // 2019-01-01 00:00:00 UTC

// The game's sound reports become notes: "sound <kind> <name>" ("sound <kind>" without a name).
void noteSoundEvents()
{
    engine::EventTap::getInstance()->setSink([](const std::string& event, const engine::EventFields& fields) {
        if (event != "sound") return;
        std::string line = "sound";
        for (const auto& field : fields) {
            const std::string value = field.second.asString();
            if (!value.empty()) line += " " + value;
        }
        driver::note(line);
    });
}

std::string sizeText(const engine::Size& size)
{
    return std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height));
}

jstring toJava(JNIEnv* env, const std::string& text)
{
    return platform::utf8ToJstring(env, text);
}

} // namespace

extern "C" {

// The activity's start: the packaged files and the writable folder, the simulated clock, the surface
// of the given size, then the library's entry and the application's launch. True when it launched.
JNIEXPORT jboolean JNICALL Java_com_dolvek_service_HostSessionDriver_launch(JNIEnv* env, jclass, jstring assets,
                                                                          jstring writable, jint width, jint height)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(platform::jstringToUtf8(env, assets));
    files->setWritablePath(platform::jstringToUtf8(env, writable));
    engine::Clock::getInstance()->setEpochMillis(kSessionEpochMillis);
    engine::Clock::getInstance()->setTimeZone("UTC");
    engine::Director::getInstance()->setOpenGLView(engine::GLView::createWithFrameSize(
        "session", engine::Size(static_cast<float>(width), static_cast<float>(height))));
    noteSoundEvents();

    tower_native_entry(env);
    engine::Application* application = engine::Application::getInstance();
    return application && application->run() ? JNI_TRUE : JNI_FALSE;
}

// "design=WxH frame=WxH paths=a|b|c screen=Name": what the launch set up.
JNIEXPORT jstring JNICALL Java_com_dolvek_service_HostSessionDriver_launchState(JNIEnv* env, jclass)
{
    engine::Director* director = engine::Director::getInstance();
    const engine::GLView* view = director->getOpenGLView();
    std::string text = "design=" + (view ? sizeText(view->getDesignResolutionSize()) : std::string("none"));
    text += " frame=" + (view ? sizeText(view->getFrameSize()) : std::string("none"));
    std::string paths;
    for (const std::string& path : engine::FileUtils::getInstance()->getSearchPaths())
        paths += (paths.empty() ? "" : "|") + path;
    text += " paths=" + paths;
    std::string screen = "none";
    const engine::Scene* scene = director->getRunningScene();
    if (scene && scene->getChildrenCount() > 0) screen = scene->getChildren().front()->getName();
    text += " screen=" + screen;
    return toJava(env, text);
}

JNIEXPORT void JNICALL Java_com_dolvek_service_HostSessionDriver_runFrames(JNIEnv*, jclass, jint count)
{
    for (jint i = 0; i < count; ++i)
        engine::Director::getInstance()->mainLoop(kFrameSeconds);
}

// Frames in which the scheduler ran.
JNIEXPORT jint JNICALL Java_com_dolvek_service_HostSessionDriver_framesRun(JNIEnv*, jclass)
{
    return static_cast<jint>(engine::Director::getInstance()->getTotalFrames());
}

// Milliseconds the simulated clock has moved since the session's epoch.
JNIEXPORT jlong JNICALL Java_com_dolvek_service_HostSessionDriver_elapsedMillis(JNIEnv*, jclass)
{
    return static_cast<jlong>(engine::Clock::getInstance()->nowMillis() - kSessionEpochMillis);
}

JNIEXPORT jboolean JNICALL Java_com_dolvek_service_HostSessionDriver_isAnimating(JNIEnv*, jclass)
{
    return engine::Director::getInstance()->isAnimating() ? JNI_TRUE : JNI_FALSE;
}

// The activity's onPause and onResume.
JNIEXPORT void JNICALL Java_com_dolvek_service_HostSessionDriver_enterBackground(JNIEnv*, jclass)
{
    if (engine::Application* application = engine::Application::getInstance())
        application->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_com_dolvek_service_HostSessionDriver_enterForeground(JNIEnv*, jclass)
{
    if (engine::Application* application = engine::Application::getInstance())
        application->applicationWillEnterForeground();
}

// Milliseconds after the session's epoch at which the delegate last went to the background; -1: none.
JNIEXPORT jlong JNICALL Java_com_dolvek_service_HostSessionDriver_backgroundMillis(JNIEnv*, jclass)
{
    const auto* delegate = dynamic_cast<AppDelegate*>(engine::Application::getInstance());
    if (!delegate || delegate->getBackgroundTime() == 0) return -1;
    return static_cast<jlong>(delegate->getBackgroundTime() - kSessionEpochMillis);
}

// The sound service as the first screen that plays a sound creates it (it fills the bridge's sound
// entries).
JNIEXPORT void JNICALL Java_com_dolvek_service_HostSessionDriver_startSound(JNIEnv*, jclass)
{
    SoundService::getInstance();
}

// "music=<track> switches=<music><effects> volume=<percent>".
JNIEXPORT jstring JNICALL Java_com_dolvek_service_HostSessionDriver_soundState(JNIEnv* env, jclass)
{
    SoundService* sound = SoundService::getInstance();
    std::string text = "music=" + sound->getBackgroundName();
    text += std::string(" switches=") + (SoundService::mute ? "1" : "0") + (SoundService::effectMute ? "1" : "0");
    text += " volume=" + std::to_string(static_cast<int>(std::lround(sound->getVolume() * 100)));
    return toJava(env, text);
}

} // extern "C"
