/*
 * Loads a JSON list of timed steps and replays them as the frames go by. Each step is parsed
 * according to its action and the list is sorted by frame, which lets the runner move through it
 * with a single cursor. Performing a step hands it to the native, bridge, enemy, screen or input
 * code. Touches, keys, lifecycle changes, screens and presses are then reported as an "input"
 * event that tells whether they were accepted.
 */
#include "Scenario.h"

#include "JsonFile.h"

#include "GameUI/Layer/other/PlaceholderDialog.h"
#include "GameUI/Base/ScreenPath.h"

#include "engine/base/Application.h"
#include "engine/base/EventTap.h"
#include "engine/events/InputInjector.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace {

using Action = ScenarioStep::Action;

struct ActionName {
    const char* name;
    Action action;
};

// Read in both directions: `parseStep` finds the action for a name, and `actionName` finds the
// name for messages and events. A new action needs an entry here before a scenario can use it.
const ActionName kActions[] = {
    {"tap", Action::Tap},
    {"touchBegan", Action::TouchBegan},
    {"touchMoved", Action::TouchMoved},
    {"touchEnded", Action::TouchEnded},
    {"back", Action::Back},
    {"background", Action::Background},
    {"foreground", Action::Foreground},
    {"native", Action::Native},
    {"bridge", Action::Bridge},
    {"enemy", Action::Enemy},
    {"hit", Action::Hit},
    {"screen", Action::Screen},
    {"press", Action::Press},
};

const char* actionName(Action action)
{
    for (const ActionName& entry : kActions) {
        if (entry.action == action) return entry.name;
    }
    return "?";
}

// These four carry a point and a touch id; both the parsing and the reporting of a step depend on
// this grouping.
bool isTouch(Action action)
{
    return action == Action::Tap || action == Action::TouchBegan || action == Action::TouchMoved ||
           action == Action::TouchEnded;
}

bool parseTouch(const rapidjson::Value& item, ScenarioStep& step, std::string& error)
{
    const rapidjson::Value* x = jsonMember(item, "x");
    const rapidjson::Value* y = jsonMember(item, "y");
    if (!x || !x->IsNumber() || !y || !y->IsNumber()) {
        error = "a touch needs numbers \"x\" and \"y\" (design units, y up)";
        return false;
    }
    step.point = engine::Vec2(static_cast<float>(x->GetDouble()), static_cast<float>(y->GetDouble()));
    // The id may be left out and is then 0; a fraction or a text is refused instead of being
    // rounded or ignored.
    const rapidjson::Value* id = jsonMember(item, "id");
    if (id && !id->IsInt()) {
        error = "\"id\" must be a whole number";
        return false;
    }
    step.touchId = id ? id->GetInt() : 0;
    return true;
}

// Shared by the native, bridge and enemy steps, which differ in the key that holds the name and in
// the parser that checks it. `step.action` must already be set, since it selects that parser and
// appears in the message.
bool parseNamed(const rapidjson::Value& item, const char* key, ScenarioStep& step, std::string& error)
{
    const rapidjson::Value* name = jsonMember(item, key);
    if (!name || !name->IsString()) {
        error = std::string("a ") + actionName(step.action) + " step needs \"" + key + "\"";
        return false;
    }
    if (step.action == Action::Native) return parseNativeCall(name->GetString(), jsonMember(item, "args"), step.native, error);
    if (step.action == Action::Enemy) return parseEnemyCall(name->GetString(), step.enemy, error);
    // What is left is a bridge step, as `parseStep` sends no other action here.
    return parseBridgeRequest(name->GetString(), jsonMember(item, "args"), step.bridge, error);
}

bool parseScreen(const rapidjson::Value& item, ScenarioStep& step, std::string& error)
{
    const rapidjson::Value* name = jsonMember(item, "name");
    const rapidjson::Value* choice = jsonMember(item, "choice");
    if (!name || !name->IsString() || !choice || !choice->IsString()) {
        error = "a screen step needs texts \"name\" and \"choice\"";
        return false;
    }
    step.screen = name->GetString();
    step.choice = choice->GetString();
    return true;
}

bool parsePress(const rapidjson::Value& item, ScenarioStep& step, std::string& error)
{
    const rapidjson::Value* path = jsonMember(item, "path");
    // Only the form is checked while loading; whether the path leads to a button is found out when
    // the step is performed.
    if (!path || !path->IsString() || path->GetStringLength() == 0) {
        error = "a press step needs a non-empty text \"path\" (\"Screen/button\")";
        return false;
    }
    step.path = path->GetString();
    return true;
}

// Emits its own event instead of using `emitInput`, because the point is known only after the
// press and because "accepted" and "fired" are reported separately.
void performPress(const ScenarioStep& step)
{
    const ScreenPath::Press press = ScreenPath::press(step.path);
    // A path that was not found gets empty coordinates, so that the event cannot be read as a
    // press at 0, 0.
    engine::Value x = press.found ? engine::Value(press.point.x) : engine::Value();
    engine::Value y = press.found ? engine::Value(press.point.y) : engine::Value();
    engine::EventTap::getInstance()->emit("input", {{"action", engine::Value("press")},
                                                    {"path", engine::Value(step.path)},
                                                    {"x", std::move(x)},
                                                    {"y", std::move(y)},
                                                    {"accepted", engine::Value(press.accepted)},
                                                    {"fired", engine::Value(press.fired)}});
}

bool parseStep(const rapidjson::Value& item, ScenarioStep& step, std::string& error)
{
    const rapidjson::Value* frame = item.IsObject() ? jsonMember(item, "frame") : nullptr;
    const rapidjson::Value* action = item.IsObject() ? jsonMember(item, "action") : nullptr;
    // Covers an item that is not an object too, since both lookups are then null.
    if (!frame || !frame->IsInt64() || frame->GetInt64() < 0 || !action || !action->IsString()) {
        error = "each step needs \"frame\" (0 or more) and \"action\"";
        return false;
    }
    step.frame = static_cast<long>(frame->GetInt64());
    const std::string name = action->GetString();
    const auto found = std::find_if(std::begin(kActions), std::end(kActions),
                                    [&name](const ActionName& entry) { return name == entry.name; });
    if (found == std::end(kActions)) {
        error = "unknown action \"" + name + "\"";
        return false;
    }
    // Set before the parsers below are called, because `parseNamed` reads it.
    step.action = found->action;
    if (isTouch(step.action)) return parseTouch(item, step, error);
    if (step.action == Action::Native) return parseNamed(item, "name", step, error);
    if (step.action == Action::Bridge || step.action == Action::Enemy) return parseNamed(item, "call", step, error);
    if (step.action == Action::Hit) return parseEnemyHit(item, step.hit, error);
    if (step.action == Action::Screen) return parseScreen(item, step, error);
    if (step.action == Action::Press) return parsePress(item, step, error);
    // Back, background and foreground have no further members to read.
    return true;
}

// Adds only the members that belong to the action, so a back step carries just "action" and
// "accepted".
void emitInput(const ScenarioStep& step, bool accepted)
{
    engine::EventFields fields{{"action", engine::Value(actionName(step.action))}};
    if (step.action == Action::Screen) {
        fields.emplace_back("name", engine::Value(step.screen));
        fields.emplace_back("choice", engine::Value(step.choice));
    }
    if (isTouch(step.action)) {
        fields.emplace_back("id", engine::Value(step.touchId));
        fields.emplace_back("x", engine::Value(step.point.x));
        fields.emplace_back("y", engine::Value(step.point.y));
    }
    fields.emplace_back("accepted", engine::Value(accepted));
    engine::EventTap::getInstance()->emit("input", fields);
}

// Passes on the injector's own verdict, which becomes "accepted" in the event. The default
// satisfies the switch; the caller sends only touch actions here.
bool performTouch(const ScenarioStep& step)
{
    engine::InputInjector* input = engine::Director::getInstance()->getInputInjector();
    switch (step.action) {
    case Action::Tap: return input->tap(step.point, step.touchId);
    case Action::TouchBegan: return input->touchBegan(step.touchId, step.point);
    case Action::TouchMoved: return input->touchMoved(step.touchId, step.point);
    case Action::TouchEnded: return input->touchEnded(step.touchId, step.point);
    default: return false;
    }
}

// False means that there is no application to tell; otherwise the change is delivered and counts
// as accepted.
bool performLifecycle(Action action)
{
    engine::Application* application = engine::Application::getInstance();
    if (!application) return false;
    if (action == Action::Background) {
        application->applicationDidEnterBackground();
    } else {
        application->applicationWillEnterForeground();
    }
    return true;
}

} // namespace

bool loadScenario(const std::string& path, std::vector<ScenarioStep>& out, std::string& error)
{
    rapidjson::Document document;
    if (!readJsonFile(path, document, error)) return false;
    if (!document.IsArray()) {
        error = path + ": expected a list of steps";
        return false;
    }
    // Earlier contents of `out` survive a file that is unreadable or not a list, but not a bad
    // step.
    out.clear();
    for (rapidjson::SizeType i = 0; i < document.Size(); ++i) {
        ScenarioStep step;
        if (!parseStep(document[i], step, error)) {
            // The number is the position in the file counted from 0, as sorting comes later: a
            // mistake in the third entry is reported as step 2.
            error = path + ": step " + std::to_string(i) + ": " + error;
            return false;
        }
        out.push_back(std::move(step));
    }
    // `runDue` stops at the first step that is not yet due, so the list has to be in frame order.
    // The sort is stable to keep file order within a frame: a touchBegan and a touchEnded both at
    // frame 5 must not change places.
    std::stable_sort(out.begin(), out.end(),
                     [](const ScenarioStep& a, const ScenarioStep& b) { return a.frame < b.frame; });
    return true;
}

void performScenarioStep(const ScenarioStep& step)
{
    // Native, bridge, enemy and hit steps emit no "input" event here; they are handed over whole
    // to their own functions.
    switch (step.action) {
    case Action::Native: performNative(step.native); return;
    case Action::Bridge: performBridgeRequest(step.bridge); return;
    case Action::Enemy: performEnemyCall(step.enemy); return;
    case Action::Hit: performEnemyHit(step.hit); return;
    case Action::Screen: {
        PlaceholderDialog* screen = PlaceholderDialog::findShown(step.screen);
        // The choice is taken while the argument is evaluated, so the "input" event follows
        // anything the choice itself emits. A screen that is not shown gives accepted = false.
        emitInput(step, screen && screen->takeWay(step.choice));
        return;
    }
    case Action::Press: performPress(step); return;
    case Action::Back:
        engine::Director::getInstance()->getInputInjector()->keyClick(engine::EventKeyboard::KeyCode::KEY_BACK);
        emitInput(step, true);
        return;
    case Action::Background:
    case Action::Foreground: emitInput(step, performLifecycle(step.action)); return;
    // Only the touch actions are left for the default.
    default: emitInput(step, performTouch(step)); return;
    }
}

// The cursor only moves forward, so a step runs once, and steps of skipped frames are caught up on
// the next call. With steps at frames 3, 3 and 7, a call for frame 5 performs the first two and
// leaves the third for frame 7 or later.
void ScenarioRunner::runDue(long frame)
{
    while (_next < _steps.size() && _steps[_next].frame <= frame) {
        performScenarioStep(_steps[_next]);
        ++_next;
    }
}
