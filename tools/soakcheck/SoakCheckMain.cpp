// soak_check --warmup FRAMES [--memory-aim] [--log FILE] < STREAM
//
// Reads a tower_sim JSON line stream on standard input, then the run's standard error from FILE,
// and judges the run (see SoakCheck). Prints the run's figures on one line, then each failure on a
// line of its own starting "FAIL"; exits 1 when the run failed, 2 on bad arguments.

#include "SoakCheck.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace {

bool parseArguments(int argc, char** argv, SoakCheck::Options& options, std::string& log)
{
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--memory-aim") {
            options.memoryAim = true;
        } else if (name == "--warmup" && i + 1 < argc) {
            char* end = nullptr;
            options.warmupFrames = std::strtol(argv[++i], &end, 10);
            if (!end || *end != '\0' || options.warmupFrames < 0) return false;
        } else if (name == "--log" && i + 1 < argc) {
            log = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    SoakCheck::Options options;
    std::string log;
    if (!parseArguments(argc, argv, options, log)) {
        std::fprintf(stderr, "usage: soak_check --warmup FRAMES [--memory-aim] [--log FILE] < STREAM\n");
        return 2;
    }
    SoakCheck check(options);
    std::string line;
    while (std::getline(std::cin, line)) check.readLine(line);
    if (!log.empty()) {
        std::ifstream errors(log);
        if (!errors) {
            std::fprintf(stderr, "soak_check: cannot read %s\n", log.c_str());
            return 2;
        }
        while (std::getline(errors, line)) check.readLogLine(line);
    }
    check.finish();
    std::printf("%ld frames; %s\n", check.frames(), check.report().c_str());
    for (const std::string& failure : check.failures()) std::printf("FAIL %s\n", failure.c_str());
    return check.passed() ? 0 : 1;
}
