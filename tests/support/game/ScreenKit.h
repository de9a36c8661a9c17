#pragma once

#include "Classes/Service/Game/BattleServiceFixture.h"

#include "GameUI/Base/ScreenPath.h"
#include "Service/Game/SceneManager.h"

#include "engine/scene/Scene.h"
#include "engine/widgets/Control.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}
namespace skeleton {
class ArmatureDisplay;
}

namespace testsupport {

// One notification posted while the test ran.
struct PostRecord {
    std::string name;
    bool hasPayload = false;
    int payload = 0;
};

// One screen added to or removed from the running scene.
struct ScreenRecord {
    std::string name;
    int z = 0;
    std::string parent; // empty for a removal
    bool added = true;
};

// One analytics event sent to the host: its id and its texts as joined for the host.
struct AnalyticsRecord {
    std::string method; // "onEventNew", "onEventNewValue" or "onEvent"
    int id = 0;
    std::string text;
};

// The screen test kit: the sample game (databases, layouts, skeletons, maps) in a fresh folder, a
// recording host, a settable network clock, a seeded generator and a running 720 x 1280 scene.
// Settings and rows may be set before a screen opens; open<T> makes a screen through its
// createInstance and shows it through the scene manager; find and press reach its nodes by path;
// posts, settings, screens, host calls and analytics are recorded.
class ScreenKit : public BattleServiceFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The screen made by T::createInstance() shown under `name` (borrowed; null when it could not
    // be made, with a test failure).
    template <typename T> T* open(const std::string& name)
    {
        T* screen = T::createInstance();
        EXPECT_NE(screen, nullptr) << name << " could not be made";
        if (screen) SceneManager::getInstance()->addNodeToScene(name, screen);
        return screen;
    }
    // Opens T under `name`, runs a second of frames, then calls every handler (touch-up-inside,
    // a fresh button as the sender) and timeline callback of its table and posts every
    // notification it observes, once without data and once with the int 1, a frame after each.
    // The screen is kept alive throughout; a handler may close it.
    template <typename T> void exercise(const std::string& name)
    {
        T* screen = open<T>(name);
        if (!screen) return;
        screen->retain();
        runFrames(60);
        const auto& table = T::ccbMembers();
        for (const std::string& handler : table.handlerNames()) {
            SCOPED_TRACE(name + " handler " + handler);
            if (auto call = table.resolveControl(screen, screen, handler)) call(senderButton(), touchUpInside());
            runFrames(1);
        }
        for (const std::string& callback : table.callbackNames()) {
            SCOPED_TRACE(name + " callback " + callback);
            if (auto call = table.resolveCallFunc(screen, screen, callback)) call(screen);
            runFrames(1);
        }
        for (const std::string& notification : observedBy(screen)) {
            SCOPED_TRACE(name + " notification " + notification);
            postBare(notification);
            runFrames(1);
            postInt(notification, 1);
            runFrames(1);
        }
        runFrames(60);
        screen->release();
    }
    static engine::Ref* senderButton();
    static engine::Control::EventType touchUpInside() { return engine::Control::EventType::TOUCH_UP_INSIDE; }
    static std::vector<std::string> observedBy(engine::Ref* target);
    static void postBare(const std::string& name);
    static void postInt(const std::string& name, int value);

    // Writes a layout in place of the packaged one ("HomeDialog_A.ccbi").
    void useLayout(const std::string& file, const std::string& text);
    // A layout of one root node of class `rootClass` (every member missing).
    static std::string rootOnlyLayout(const std::string& rootClass, const std::string& rootType = "layer");

    // The network time in seconds (0: unknown) and the date it falls on (UTC); the offline count.
    void setNetworkTime(long long seconds);
    void setOfflineCount(int seconds);
    void seed(unsigned int value);

    engine::Scene* scene() const;
    // The node at `path`, asserted to be there.
    engine::Node* find(const std::string& path);
    // Taps the button at `path`; true when it sent touch-up-inside.
    bool press(const std::string& path);
    // Fires a skeleton event on a display: `type` one of the skeleton's EventObject types
    // (COMPLETE, LOOP_COMPLETE, FRAME_EVENT, SOUND_EVENT), `name` the frame or sound event's name.
    static void fireSkeletonEvent(skeleton::ArmatureDisplay* display, const std::string& type,
                                  const std::string& name = "");

    std::vector<PostRecord> posts() const;
    std::vector<PostRecord> postsNamed(const std::string& name) const;
    std::vector<SettingEvent> settingsWritten() const;
    std::vector<ScreenRecord> screens() const;
    int screensAdded(const std::string& name) const;
    std::vector<AnalyticsRecord> analytics() const;
    bool sentAnalytics(int id) const;
    int hostCallCount(const std::string& method) const;
    void clearRecords();
};

} // namespace testsupport
