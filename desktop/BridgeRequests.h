#pragma once

#include "platform/HostValue.h"

#include <rapidjson/document.h>

#include <string>
#include <vector>

// What the game's screens ask of the host bridge (JniService), for scenarios to ask it before the
// screens that do exist: a rewarded video, a share, the device id, remote configuration. The
// answer is printed as the event "bridge" (call, args, result); a request with success and failure
// callbacks prints it when one of them runs, with the result "success" or "fail".
struct BridgeRequest {
    std::string call;
    std::vector<platform::HostValue> args;
};

// Builds a request of the bridge operation `call` from JSON arguments (an array, or null for none).
// False with a message in `error` for an unknown operation or arguments that do not fit.
bool parseBridgeRequest(const std::string& call, const rapidjson::Value* args, BridgeRequest& out, std::string& error);

// Asks the bridge on the engine thread.
void performBridgeRequest(const BridgeRequest& request);
