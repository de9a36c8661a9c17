/*
 * Sets up a running scene over the sample data, gives tests ways to drive it, and reads back what
 * happened. The readers keep no records of their own: each call filters the event list or the
 * host's call list anew and returns copies in recorded order. Their results therefore cover
 * everything since those lists were last cleared.
 */
#include "support/game/ScreenKit.h"

#include "Service/Game/JniService.h"
#include "Service/Game/UiService.h"
#include "Util/NotificationPayload.h"

#include "engine/base/Random.h"
#include "engine/events/InputInjector.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/widgets/ControlButton.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "skeleton/event/EventObject.h"

#include <ctime>
#include <filesystem>
#include <fstream>

namespace testsupport {

void ScreenKit::SetUp()
{
    BattleServiceFixture::SetUp();
    // The base fixture is set up before these folders are added to its sample data.
    copySampleFolder("res/armature");
    copySampleFolder("res/fonts");
    engine::GLView* view = engine::GLView::create("screens");
    view->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::SHOW_ALL);
    engine::Director::getInstance()->setOpenGLView(view);
    // The view and its design size are in place before the first scene runs, so that scene starts
    // at 720 x 1280.
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    // The new scene takes over.
    runFrames(1);
}

void ScreenKit::TearDown()
{
    // Injected input is reset while the base fixture is still up, the reverse of the order in
    // SetUp.
    engine::Director::getInstance()->getInputInjector()->resetForTest();
    BattleServiceFixture::TearDown();
}

engine::Ref* ScreenKit::senderButton()
{
    return engine::ControlButton::create();
}

std::vector<std::string> ScreenKit::observedBy(engine::Ref* target)
{
    return engine::NotificationCenter::getInstance()->getObservedNames(target);
}

void ScreenKit::postBare(const std::string& name)
{
    NotificationPayload::post(name);
}

void ScreenKit::postInt(const std::string& name, int value)
{
    NotificationPayload::post(name, value);
}

void ScreenKit::useLayout(const std::string& file, const std::string& text)
{
    // The old content is dropped entirely. An output stream creates no folders, so "ui_CH/ccb" has
    // to exist already, and only a layout read after this call shows the new text.
    std::ofstream(packagedPath("ui_CH/ccb/" + file), std::ios::binary | std::ios::trunc) << text;
}

std::string ScreenKit::rootOnlyLayout(const std::string& rootClass, const std::string& rootType)
{
    // Both names go into the JSON unescaped, so they must hold no quotes or backslashes.
    return "{\"rootClass\": \"" + rootClass + "\", \"root\": {\"type\": \"" + rootType +
           "\", \"properties\": {\"size\": [720, 1280]}}}";
}

void ScreenKit::setNetworkTime(long long seconds)
{
    UiService* ui = UiService::getInstance();
    // The value is passed on in seconds, whatever the setter's name suggests.
    ui->setNetMillis(seconds);
    // Zero and negative times clear the date too, so no earlier date remains beside an unknown
    // time.
    if (seconds <= 0) {
        ui->setYear(0);
        ui->setMonth(0);
        ui->setDay(0);
        return;
    }
    const std::time_t when = static_cast<std::time_t>(seconds);
    std::tm date{};
    gmtime_r(&when, &date);
    // The C date counts years from 1900 and months from 0: 2678400 seconds give 70, 1 and 1,
    // stored as 1970, 2 and 1. UTC keeps the result the same in every time zone.
    ui->setYear(date.tm_year + 1900);
    ui->setMonth(date.tm_mon + 1);
    ui->setDay(date.tm_mday);
}

void ScreenKit::setOfflineCount(int seconds)
{
    UiService::getInstance()->setOffLineTimeCount(seconds);
}

void ScreenKit::seed(unsigned int value)
{
    engine::Random::getInstance()->seed(value);
}

engine::Scene* ScreenKit::scene() const
{
    return engine::Director::getInstance()->getRunningScene();
}

engine::Node* ScreenKit::find(const std::string& path)
{
    ScreenPath::Found found = ScreenPath::find(path);
    // A miss is recorded as a failure with the path finder's reason, but the test goes on and gets
    // null, so callers must check before using the node.
    EXPECT_NE(found.node, nullptr) << found.error;
    return found.node;
}

bool ScreenKit::press(const std::string& path)
{
    return ScreenPath::press(path).fired;
}

void ScreenKit::fireSkeletonEvent(skeleton::ArmatureDisplay* display, const std::string& type, const std::string& name)
{
    // A null display fails the test and leaves this helper before the display is used; the calling
    // test itself continues.
    ASSERT_NE(display, nullptr);
    // The event lives on the stack and is valid only until the handler returns.
    skeleton::EventObject event(type, display->getArmature(), nullptr, name);
    display->onArmatureEvent(event);
}

std::vector<PostRecord> ScreenKit::posts() const
{
    std::vector<PostRecord> found;
    for (const engine::EventFields& fields : eventsNamed("notification")) {
        PostRecord post;
        post.name = field(fields, "name").asString();
        const engine::Value payload = field(fields, "payload");
        post.hasPayload = !payload.isNull();
        // A post without data reads as 0, the same as a real 0; only hasPayload tells the two
        // apart.
        post.payload = post.hasPayload ? payload.asInt() : 0;
        found.push_back(post);
    }
    return found;
}

std::vector<PostRecord> ScreenKit::postsNamed(const std::string& name) const
{
    std::vector<PostRecord> found;
    for (const PostRecord& post : posts()) {
        if (post.name == name) found.push_back(post);
    }
    return found;
}

std::vector<SettingEvent> ScreenKit::settingsWritten() const
{
    std::vector<SettingEvent> found;
    for (const engine::EventFields& fields : eventsNamed("setting")) {
        found.push_back({field(fields, "key").asString(), field(fields, "value").asString(),
                         field(fields, "immediate").asBool()});
    }
    return found;
}

std::vector<ScreenRecord> ScreenKit::screens() const
{
    std::vector<ScreenRecord> found;
    // Additions and removals share one list, so their order relative to each other is kept. A
    // removal carries only the name.
    for (const auto& [event, fields] : events) {
        if (event == "screen_added") {
            found.push_back({field(fields, "name").asString(), field(fields, "z").asInt(),
                             field(fields, "parent").asString(), true});
        } else if (event == "screen_removed") {
            found.push_back({field(fields, "name").asString(), 0, "", false});
        }
    }
    return found;
}

int ScreenKit::screensAdded(const std::string& name) const
{
    int count = 0;
    // Removals do not lower the count: a screen opened, closed and opened again counts as 2.
    for (const ScreenRecord& screen : screens()) count += screen.added && screen.name == name ? 1 : 0;
    return count;
}

std::vector<AnalyticsRecord> ScreenKit::analytics() const
{
    std::vector<AnalyticsRecord> found;
    for (const platform::HostCall& call : host.calls()) {
        const bool analytic = call.method == "onEventNew" || call.method == "onEventNewValue" || call.method == "onEvent";
        // The id is read from the first argument, so a call without arguments is skipped.
        if (!analytic || call.arguments.empty()) continue;
        // The text's place depends on the method: the third argument for "onEventNewValue", the
        // second for the other two.
        const std::string text = call.method == "onEventNewValue" ? call.arguments.at(2).asString()
                                                                   : call.arguments.at(1).asString();
        found.push_back({call.method, call.arguments.at(0).asInt(), text});
    }
    return found;
}

bool ScreenKit::sentAnalytics(int id) const
{
    for (const AnalyticsRecord& record : analytics()) {
        if (record.id == id) return true;
    }
    return false;
}

int ScreenKit::hostCallCount(const std::string& method) const
{
    return static_cast<int>(host.callsTo(method).size());
}

void ScreenKit::clearRecords()
{
    // Both lists have to go: posts, settings and screens are read from the events, analytics and
    // call counts from the host.
    events.clear();
    host.clearCalls();
}

} // namespace testsupport
