#pragma once

#include "HostNatives.h"

#include "platform/HostValue.h"
#include "platform/InProcessHost.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The desktop host's canned host methods (tower_sim --host FILE; the README gives the format):
// each method answers a fixed result, or one looked up by its first argument, or raises, and may
// report back through natives a number of frames after each call.
struct HostMethodScript {
    struct Report {
        long after = 0; // frames after the call; 0: during the call itself
        NativeCall native;
    };

    std::string method;
    std::string signature;
    platform::HostType returnType = platform::HostType::Void;
    bool throws = false;
    std::optional<platform::HostValue> result;            // answer when no entry of `results` matches
    std::map<std::string, platform::HostValue> results;   // answers by the first argument's text
    std::vector<Report> reports;

    // The answer to a call with these arguments.
    platform::HostValue answerFor(const std::vector<platform::HostValue>& args) const;
};

// Reads the host file; false with a message in `error` (the file, the method and what is wrong).
bool loadHostScript(const std::string& path, std::vector<HostMethodScript>& out, std::string& error);

// Supplies the methods to `host`. The natives a call reports go to `schedule` at the frame
// `currentFrame()` gives plus their delay (or run during the call for a delay of 0). The host, the
// schedule and the frame source must outlive the supplied methods.
void supplyHostScript(const std::vector<HostMethodScript>& methods, platform::InProcessHost& host,
                      NativeSchedule& schedule, std::function<long()> currentFrame);
