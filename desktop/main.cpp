// tower_sim: the desktop host. Starts the game library as the Java activity would, runs frames of
// 1/60 s and prints one JSON object per line for what matters, then a summary.

#include "FormulaRequests.h"
#include "HostJson.h"

#include "HostNatives.h"
#include "HostScript.h"
#include "JsonLineWriter.h"
#include "LevelMemory.h"
#include "Scenario.h"
#include "SimOptions.h"
#include "SimView.h"
#include "autopilot/Autopilot.h"

#include "Dao/DictionaryDao.h"
#include "NativeEntry.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Net/NetService.h"

#include "engine/base/Application.h"
#include "engine/base/Clock.h"
#include "engine/base/EventTap.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "platform/InProcessHost.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// The game's time advances by this fixed step every frame, whatever the wall clock does; the
// realtime option only adds sleeping between frames.
const float kFrameSeconds = 1.0f / 60.0f;

// Both sides are cut to whole numbers, not rounded: a width of 853.9 is written as 853.
engine::Value sizeValue(float width, float height)
{
    return engine::Value(engine::ValueVector{engine::Value(static_cast<int>(width)), engine::Value(static_cast<int>(height))});
}

engine::Value searchPathsValue()
{
    engine::ValueVector paths;
    for (const std::string& path : engine::FileUtils::getInstance()->getSearchPaths()) {
        paths.emplace_back(path);
    }
    return engine::Value(std::move(paths));
}

// A fresh folder for the player's files when none was given; removed at the end of the run.
class WritableFolder {
public:
    // A folder given by the user is created with its missing parents and kept afterwards, since
    // _temporary stays false. An existing folder is used as it stands.
    explicit WritableFolder(const std::string& given)
    {
        if (!given.empty()) {
            _path = given;
            std::error_code ignored;
            std::filesystem::create_directories(_path, ignored);
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "tower-sim-XXXXXX").string();
        // mkdtemp fills in the X characters inside the string's own buffer and creates the folder,
        // so pattern holds the real name afterwards. When it fails, _path stays empty, which main
        // takes as the sign to give up.
        if (mkdtemp(pattern.data())) {
            _path = pattern;
            _temporary = true;
        }
    }
    ~WritableFolder()
    {
        std::error_code ignored;
        // Only a folder made here is deleted, never one the user named. The error_code overload
        // keeps a failed removal from throwing out of the destructor.
        if (_temporary) std::filesystem::remove_all(_path, ignored);
    }
    const std::string& path() const { return _path; }

private:
    std::string _path;
    bool _temporary = false;
};

// Runs before writeStartSettings and the native entry: the databases opened there need the asset
// root and writable path, and the clock and random seed must hold before the game first reads
// them.
void configureEngine(const SimOptions& options, const std::string& writable)
{
    engine::Clock::getInstance()->setEpochMillis(options.epochMs);
    engine::Clock::getInstance()->setTimeZone(options.timeZone);
    engine::Random::getInstance()->seed(options.seed);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(options.assets.empty() ? std::string(TOWER_DEFAULT_ASSETS) : options.assets);
    files->setWritablePath(writable);
    // Without the option, the address NetService already holds stays in force.
    if (!options.server.empty()) NetService::serverUrl = options.server;
    // The phone's surface exists before the library starts; the host creates the view for it.
    engine::Director::getInstance()->setOpenGLView(engine::GLView::createWithFrameSize(
        "tower_sim", engine::Size(static_cast<float>(options.frameWidth), static_cast<float>(options.frameHeight))));
}

// The game mode, the level, the hero and the settings asked for go into the player settings before
// the game starts, as if an earlier run had stored them. The databases open from the packaged
// assets for that.
bool writeStartSettings(const SimOptions& options)
{
    // Zero means "not asked for" in mode, level and hero, so a run with none of them and no
    // settings never opens the databases here.
    if (options.mode == 0 && options.level == 0 && options.hero == 0 && options.settings.empty()) return true;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::vector<std::string> searchPaths = files->getSearchPaths();
    // The search paths are narrowed to the packaged folder only while the settings are written.
    // The saved list goes back before returning, so the game starts with the paths it would have
    // had anyway.
    files->setSearchPaths({"res"});
    const bool opened = DataBaseService::getInstance() != nullptr;
    bool written = opened;
    // setValue stands left of the && so that each write is attempted even after an earlier one
    // failed, while one failure keeps the result false. If the mode fails and the level succeeds,
    // the level is stored and the function still returns false.
    if (opened && options.mode != 0) written = DictionaryDao::getInstance()->setValue(options.mode, "gameMode", true) && written;
    if (opened && options.level != 0) written = DictionaryDao::getInstance()->setValue(options.level, "gameLevel", true) && written;
    if (opened && options.hero != 0) written = DictionaryDao::getInstance()->setValue(options.hero, "usedRole", true) && written;
    for (const auto& [key, value] : options.settings) {
        if (opened) written = DictionaryDao::getInstance()->setValue(value, key, true) && written;
    }
    files->setSearchPaths(searchPaths);
    return written;
}

void emitLaunch(JsonLineWriter& out)
{
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const engine::Size design = view->getDesignResolutionSize();
    const engine::Size frame = view->getFrameSize();
    out.write(0, "launch",
              {{"design", sizeValue(design.width, design.height)},
               {"frameSize", sizeValue(frame.width, frame.height)},
               {"searchPaths", searchPathsValue()}});
}

// The host files given on the command line, read before anything starts.
struct SimInputs {
    std::vector<HostMethodScript> hostMethods;
    std::vector<ScenarioStep> scenario;
};

// Either file may be absent, which counts as success. The first one that fails to load ends the
// work, with its reason left in error for main to print.
bool loadInputs(const SimOptions& options, SimInputs& inputs, std::string& error)
{
    if (!options.hostFile.empty() && !loadHostScript(options.hostFile, inputs.hostMethods, error)) return false;
    return options.scenarioFile.empty() || loadScenario(options.scenarioFile, inputs.scenario, error);
}

// Every call the game makes on the host becomes a "host_call" line, answered or not.
void observeHostCalls(platform::InProcessHost& host)
{
    // The record goes through the event tap rather than straight to the writer, so it passes the
    // sink set in main and gets the current frame number like the game's own events.
    host.setObserver([](const platform::InProcessHost::Record& record) {
        engine::EventTap::getInstance()->emit(
            "host_call", {{"method", engine::Value(record.call.method)},
                          {"signature", engine::Value(record.call.signature)},
                          {"args", hostValuesToEventValue(record.call.arguments)},
                          {"status", engine::Value(platform::hostStatusName(record.status))}});
    });
}

// The kills and level ends of the run, for the summary.
struct RunCounts {
    int kills = 0;
    int levelEnds = 0;

    void count(const std::string& event)
    {
        if (event == "kill") ++kills;
        if (event == "level_end") ++levelEnds;
    }
};

// What a frame reports besides the game's own lines.
struct FrameReports {
    JsonLineWriter& out;
    LevelMemory& memory;
};

// Frames 1..frames: at the start of each, the natives the host reports then, the scenario's
// steps for it and the autopilot's tap (when it plays), then the frame itself and, when it tore a
// level down, the memory left once its release pool drained.
void runFrames(const SimOptions& options, long& frame, NativeSchedule& natives, ScenarioRunner& scenario,
               SimView& view, Autopilot* autopilot, FrameReports reports)
{
    engine::Director* director = engine::Director::getInstance();
    // Deadlines are counted from this moment, not from the end of each frame.
    auto next = std::chrono::steady_clock::now();
    // The counter is main's own variable, which the event sink and the host script read by
    // reference, so whatever happens during frame N is stamped N.
    for (frame = 1; frame <= options.frames; ++frame) {
        natives.runDue(frame);
        scenario.runDue(frame);
        if (autopilot) autopilot->beforeFrame(frame);
        director->mainLoop(kFrameSeconds);
        view.afterFrame(frame);
        if (reports.memory.takeTearDown()) reports.out.write(frame, "level_memory", reports.memory.fields());
        if (options.realtime) {
            // Moving the deadline on from the previous one lets a slow frame be caught up. If
            // frame 1 takes 20 ms, its deadline of 16.667 ms has passed and there is no sleep;
            // frame 2 then waits only until 33.334 ms.
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
    // The loop leaves the counter one too high: with 3 frames it ends at 4. Setting it back stamps
    // the summary with the last frame that ran.
    frame = options.frames;
    // Leftover steps and captures are reported on stderr, so stdout keeps to one JSON object per
    // line.
    if (scenario.remaining() > 0) {
        std::fprintf(stderr, "tower_sim: %zu scenario step(s) after the last frame did not run\n", scenario.remaining());
    }
    if (view.remainingCaptures() > 0) {
        std::fprintf(stderr, "tower_sim: %zu capture(s) after the last frame were not taken\n", view.remainingCaptures());
    }
}

} // namespace

// Exit codes: 2 for bad options or unreadable input files, 1 when the folder, the settings or the
// launch fails, 0 for a finished run or the help text.
int main(int argc, char** argv)
{
    SimOptions options;
    std::string error;
    if (!parseSimOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "tower_sim: %s\n%s", error.c_str(), simUsage());
        return 2;
    }
    if (options.help) {
        std::fputs(simUsage(), stdout);
        return 0;
    }
    SimInputs inputs;
    if (!loadInputs(options, inputs, error)) {
        std::fprintf(stderr, "tower_sim: %s\n", error.c_str());
        return 2;
    }
    // Declared ahead of the host, view and autopilot, so it is destroyed after them and a
    // temporary folder outlives their use.
    WritableFolder writable(options.writable);
    if (writable.path().empty()) {
        std::fprintf(stderr, "tower_sim: cannot create a writable folder\n");
        return 1;
    }

    JsonLineWriter out(stdout);
    long frame = 0;
    RunCounts counts;
    LevelMemory memory(options.memory);
    // Every event is counted and shown to the memory tracker before it is printed. The lambda
    // refers to locals of main, so it has to be removed before they go away.
    engine::EventTap::getInstance()->setSink(
        [&out, &frame, &counts, &memory](const std::string& event, const engine::EventFields& fields) {
            counts.count(event);
            memory.noteEvent(event, fields);
            out.write(frame, event, fields);
        });

    NativeSchedule natives;
    platform::InProcessHost host;
    supplyHostScript(inputs.hostMethods, host, natives, [&frame] { return frame; });
    observeHostCalls(host);
    // The host must be in place before the native entry, so that calls the game makes while
    // launching are answered and observed.
    platform::HostBridge::setCurrent(&host);

    configureEngine(options, writable.path());
    if (!writeStartSettings(options)) {
        std::fprintf(stderr, "tower_sim: cannot store the game mode, level, hero and settings asked for\n");
        platform::HostBridge::setCurrent(nullptr);
        return 1;
    }
    tower_native_entry(nullptr);
    // Asked for only after the native entry has run; a null application and a failed run both
    // count as a failed launch.
    engine::Application* application = engine::Application::getInstance();
    if (!application || !application->run()) {
        std::fprintf(stderr, "tower_sim: the game did not launch\n");
        platform::HostBridge::setCurrent(nullptr);
        return 1;
    }
    emitLaunch(out);
    runFormulaRequests(options.formulas, out, frame);

    SimView view(options.view);
    view.start();
    ScenarioRunner scenario(std::move(inputs.scenario));
    // runFrames starts at 1, so work scheduled for frame 0 is done here, after the launch and
    // before the first frame, in the same order as inside the loop: natives, scenario, view.
    natives.runDue(0);
    scenario.runDue(0);
    view.afterFrame(0);
    Autopilot autopilot;
    // The autopilot object always exists, but a null pointer goes in when the option is off, and
    // then no taps are made and the summary has no "stuck" field.
    runFrames(options, frame, natives, scenario, view, options.autopilot ? &autopilot : nullptr, {out, memory});
    // The counts are taken while the game is still up, so liveObjects includes what the current
    // scene holds.
    const auto elements = static_cast<int>(BattleService::getInstance()->getElementMoveSprites()->size());
    engine::EventFields summary{{"frames", engine::Value(static_cast<int>(options.frames))},
                                {"liveObjects", engine::Value(static_cast<int>(engine::Ref::getLiveObjectCount()))},
                                {"elements", engine::Value(elements)},
                                {"kills", engine::Value(counts.kills)},
                                {"levelEnds", engine::Value(counts.levelEnds)}};
    if (options.autopilot) summary.emplace_back("stuck", engine::Value(autopilot.getStuckCount()));
    for (auto& field : memory.summaryFields()) summary.push_back(std::move(field));
    out.write(frame, "summary", summary);
    // The sink and the host bridge refer to locals of main, so both are detached before those are
    // destroyed.
    engine::EventTap::getInstance()->setSink(nullptr);
    platform::HostBridge::setCurrent(nullptr);
    return 0;
}
