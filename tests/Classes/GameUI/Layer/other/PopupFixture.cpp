/*
 * Builds the surroundings a pop-up needs on top of the hero fixture: packaged files, a window, a
 * running scene, glow skeletons and audible effects. Observers registered in SetUp append to
 * _posted and _payloads as notifications arrive, and posted() and payloads() read those lists.
 * Effects and setting writes are instead filtered from the recorded event stream. TearDown has to
 * unhook the observers before the fixture goes away.
 */
#include "PopupFixture.h"

#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/SoundService.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Ref.h"
#include "engine/events/EventCustom.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ControlButton.h"

#include <fstream>

namespace testsupport {

namespace {

// Names outside this list are not observed, so posted() returns 0 for them however often they are
// sent.
const char* const kWatched[] = {"update_ui", "update_role_layer_animation", "update_role_layer"};

// A plain object the notification centre can hold the fixture's observers under.
class Observer : public engine::Ref {};

} // namespace

void PopupFixture::SetUp()
{
    HeroFixture::SetUp();
    copySampleFolder("res/ui_CH");
    copySampleFolder("res/fonts");
    engine::ControlButton::resetForTest();
    engine::GLView* view = engine::GLView::create("popups");
    // Tests give tap positions in these design units, for example (360, 200) for a button on the
    // horizontal centre line.
    view->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::SHOW_ALL);
    engine::Director::getInstance()->setOpenGLView(view);
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    for (const char* glow : {"huode_1", "huode_2", "huode_3"}) {
        // Folder and file share the name: huode_1 gives "effect/huode_1/huode_1".
        const std::string path = std::string("effect/") + glow + "/" + glow;
        skeletons->loadRes(path.c_str(), glow);
    }
    // Effects on, so the pop-ups' sounds reach the event stream.
    engine::AudioEngine::getInstance()->resetForTest();
    SoundService::getInstance();
    SoundService::setSwitches(false, true);
    // Starts with the one reference held by this fixture, given up again in TearDown.
    _observer = new Observer();
    // Payloads are kept for the two role layer notifications but not for update_ui, whose posts
    // are just counted.
    for (const char* name : kWatched) observe(name, std::string(name) != "update_ui");
}

void PopupFixture::TearDown()
{
    // The callbacks capture this fixture, so one left registered would write into a destroyed
    // object at the next post.
    engine::NotificationCenter::getInstance()->removeAllObservers(_observer);
    engine::safeRelease(_observer);
    engine::ControlButton::resetForTest();
    SoundService::setSwitches(false, false);
    HeroFixture::TearDown();
    engine::AudioEngine::getInstance()->resetForTest();
}

void PopupFixture::observe(const std::string& name, bool withPayload)
{
    engine::NotificationCenter::getInstance()->addObserver(
        _observer,
        [this, name, withPayload](engine::Ref* payload) {
            // Recorded before the payload is looked at, so a post without one still counts and
            // posted() can exceed the number of payloads.
            _posted.push_back(name);
            auto* event = dynamic_cast<engine::EventCustom*>(payload);
            // The user data is read as an int, so a name may be observed with payloads only if its
            // posters send one. The number is copied at once, and the pointer need not outlive the
            // post.
            if (withPayload && event && event->getUserData())
                _payloads.emplace_back(name, *static_cast<int*>(event->getUserData()));
        },
        name);
}

engine::Scene* PopupFixture::scene() const
{
    return engine::Director::getInstance()->getRunningScene();
}

engine::InputInjector* PopupFixture::input() const
{
    return engine::Director::getInstance()->getInputInjector();
}

int PopupFixture::posted(const std::string& name) const
{
    return static_cast<int>(std::count(_posted.begin(), _posted.end(), name));
}

std::vector<std::string> PopupFixture::effectsPlayed() const
{
    std::vector<std::string> played;
    for (const engine::EventFields& fields : eventsNamed("sound")) {
        if (field(fields, "kind").asString() == "effect") played.push_back(field(fields, "name").asString());
    }
    return played;
}

std::vector<std::string> PopupFixture::immediateWrites(const std::string& key) const
{
    std::vector<std::string> values;
    for (const engine::EventFields& fields : eventsNamed("setting")) {
        // Writes of the same key that were not immediate are left out, so a test can tell that a
        // value was stored at once.
        if (field(fields, "key").asString() == key && field(fields, "immediate").asBool())
            values.push_back(field(fields, "value").asString());
    }
    return values;
}

void PopupFixture::writeLayout(const std::string& name, const std::string& json)
{
    // The temporary stream closes at the end of the statement, so the new text is on disk before a
    // screen loads it. Opening it truncates the copy made in SetUp.
    std::ofstream(packagedPath("ui_CH/ccb/" + name + ".ccbi")) << json;
}

} // namespace testsupport
