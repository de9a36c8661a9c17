#include "KillRun.h"

#include "SimProcess.h"

#include <algorithm>
#include <chrono>
#include <fstream>

namespace {

using Clock = std::chrono::steady_clock;

// Longest wait for a kill's frame, past its due time: a run that shows no progress is hung.
const auto kHungAfter = std::chrono::seconds(120);

std::vector<std::string> argumentsOf(const std::string& towerSim, const std::string& writable, const KillRun& run)
{
    // A run to be killed gets frames to spare, so it is still running when its frame comes.
    const long frames = run.killFrame == 0 ? 1 : run.killFrame + (run.paced ? 3600 : 100000);
    std::vector<std::string> args{towerSim,       "--writable", writable,
                                  "--epoch-ms",   std::to_string(run.epochMs),
                                  "--seed",       std::to_string(run.seed),
                                  "--frames",     std::to_string(frames)};
    if (run.autopilot) {
        args.insert(args.end(), {"--autopilot", "--mode", std::to_string(run.mode)});
    }
    if (run.paced && run.killFrame > 0) args.emplace_back("--realtime");
    return args;
}

long framesSince(Clock::time_point start, Clock::time_point end)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(end - start).count() * 60 / 1000);
}

} // namespace

void runTowerSim(const std::string& towerSim, const std::string& writable, const std::string& outPath,
                 const std::string& logPath, KillRun& run, RunStream& stream)
{
    SimProcess process;
    if (!process.start(argumentsOf(towerSim, writable, run), logPath, run.error)) return;
    std::ofstream out(outPath);
    std::vector<std::string> lines;
    const auto take = [&] {
        for (const std::string& line : lines) {
            stream.read(line);
            out << line << '\n';
        }
        lines.clear();
    };
    const Clock::time_point started = Clock::now();
    // A paced kill is due when the wall clock since the start reaches its frame, so early frames
    // may land inside the launch and its upgrade.
    const Clock::time_point due = started + std::chrono::milliseconds(run.killFrame * 1000 / 60);
    Clock::time_point launched = started;
    bool running = true;
    while (running && run.killFrame > 0) {
        const bool wasLaunched = stream.launched();
        const auto wait = run.paced ? std::clamp<long>(
                                          std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now()).count(), 0, 50)
                                    : 50;
        running = process.readLines(static_cast<int>(wait), lines);
        take();
        if (!wasLaunched && stream.launched()) launched = Clock::now();
        const Clock::time_point now = Clock::now();
        const bool reached = run.paced ? now >= due : stream.lastFrame() >= run.killFrame;
        if (running && (reached || now > due + kHungAfter)) {
            process.kill();
            if (!reached) run.error = "no frame " + std::to_string(run.killFrame) + " in time: killed as hung";
            if (run.paced && stream.launched()) run.framesRun = framesSince(launched, now);
            break;
        }
    }
    run.waitStatus = process.finish(lines);
    take();
    run.framesRun = std::max(run.framesRun, stream.lastFrame());
    run.launched = stream.launched();
}
