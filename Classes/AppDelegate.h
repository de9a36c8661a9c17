#pragma once

#include "engine/base/Application.h"

#include <cstdint>
#include <functional>

namespace engine {
class Node;
}

// What the delegate asks of services that live elsewhere in the game: sound, the UI-side network
// time, the skeleton clocks and the first screen. Each entry may be empty (the step is skipped).
struct AppLifecycleServices {
    std::function<void()> pauseSound;
    std::function<void()> resumeSound;
    // The network time (UiService::getNetMillis, which holds seconds), 0 while it is not known.
    std::function<int64_t()> netMillis;
    std::function<void()> checkNetTime;
    // Empties the skeleton world clocks when the delegate goes away.
    std::function<void()> clearSkeletonClocks;
    // Connects the services that answer the host and each other (settings, language) before the
    // first screen starts.
    std::function<void()> connectServices;
    // The only child of the first scene (autoreleased); null adds nothing.
    std::function<engine::Node*()> createFirstScreen;

    // The services the shipped game uses.
    static AppLifecycleServices gameDefaults();
};

// The application delegate: configures the engine at launch and follows the application into the
// background and back. Its only own state is the time it last went to the background.
class AppDelegate : public engine::Application {
public:
    AppDelegate();
    explicit AppDelegate(AppLifecycleServices services);
    ~AppDelegate() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // The foreground steps, in the shape of a scheduler callback.
    void resumeUI(float dt);

    // Milliseconds since the epoch at which the application last went to the background; 0: none.
    int64_t getBackgroundTime() const { return _backgroundTime; }

private:
    AppLifecycleServices _services;
    int64_t _backgroundTime = 0;
};
