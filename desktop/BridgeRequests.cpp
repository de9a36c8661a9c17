/*
 * Turns a named bridge operation with JSON arguments into a JniService call and reports the answer
 * as a "bridge" event. One table drives both halves: parsing finds the entry and checks the
 * arguments against its signature, performing finds it again and runs its function. Those
 * functions index the arguments without checking, so a request has to come from a successful
 * parse. Operations with callbacks report when a callback runs, the others at once.
 */
#include "BridgeRequests.h"

#include "HostJson.h"

#include "Service/Game/JniService.h"

#include "engine/base/EventTap.h"
#include "platform/JniSignature.h"

using platform::HostValue;

namespace {

using Args = std::vector<HostValue>;

void emitAnswer(const std::string& call, const Args& args, engine::Value result)
{
    engine::EventTap::getInstance()->emit(
        "bridge", {{"call", engine::Value(call)}, {"args", hostValuesToEventValue(args)}, {"result", std::move(result)}});
}

// Captures the call and arguments by value, since the callback may run after the request is gone.
// The result is kept as a bare pointer, which is fine for the string literals passed here; a
// temporary's c_str() would dangle.
JniService::Callback outcome(const std::string& call, const Args& args, const char* result)
{
    return [call, args, result] { emitAnswer(call, args, engine::Value(result)); };
}

JniService* bridge()
{
    return JniService::getInstance();
}

// The signature and the function have to agree: with "(ILjava/lang/String;)V" the function may
// read a[0] as an int and a[1] as a text, and nothing beyond.
struct BridgeEntry {
    const char* call;
    const char* signature; // the parameters the request takes (the result part is unused)
    void (*perform)(const std::string& call, const Args& args);
};

const BridgeEntry kRequests[] = {
    {"showAD", "(ILjava/lang/String;)V",
     [](const std::string& call, const Args& a) {
         bridge()->showAD(a[0].asInt(), a[1].asString().c_str(), outcome(call, a, "success"), outcome(call, a, "fail"));
     }},
    {"share", "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
     [](const std::string& call, const Args& a) {
         bridge()->share(a[0].asInt(), a[1].asString().c_str(), a[2].asString().c_str(), a[3].asString().c_str(),
                         outcome(call, a, "success"), outcome(call, a, "fail"));
     }},
    {"shareReCorder", "()V",
     [](const std::string& call, const Args& a) {
         bridge()->shareReCorder(outcome(call, a, "success"), outcome(call, a, "fail"));
     }},
    {"getMyDeviceId", "()V",
     [](const std::string& call, const Args& a) { emitAnswer(call, a, engine::Value(bridge()->getMyDeviceId())); }},
    {"getSDKVersion", "()V",
     [](const std::string& call, const Args& a) { emitAnswer(call, a, engine::Value(bridge()->getSDKVersion())); }},
    {"getRemoteConfigStringValue", "(Ljava/lang/String;Ljava/lang/String;)V",
     [](const std::string& call, const Args& a) {
         const std::string value = bridge()->getRemoteConfigStringValue(a[0].asString().c_str(), a[1].asString().c_str());
         emitAnswer(call, a, engine::Value(value));
     }},
    {"getRemoteConfigIntValue", "(Ljava/lang/String;)V",
     [](const std::string& call, const Args& a) {
         emitAnswer(call, a, engine::Value(bridge()->getRemoteConfigIntValue(a[0].asString().c_str())));
     }},
    {"submitScoreToGP", "(II)V",
     [](const std::string& call, const Args& a) {
         bridge()->submitScoreToGP(a[0].asInt(), a[1].asInt());
         // The call gives nothing back, so a null result just marks that it was made.
         emitAnswer(call, a, engine::Value());
     }},
};

// The pointer leads into the static table and stays valid for the whole run; null means an unknown
// name.
const BridgeEntry* findRequest(const std::string& call)
{
    for (const BridgeEntry& entry : kRequests) {
        if (call == entry.call) return &entry;
    }
    return nullptr;
}

} // namespace

bool parseBridgeRequest(const std::string& call, const rapidjson::Value* args, BridgeRequest& out, std::string& error)
{
    const BridgeEntry* entry = findRequest(call);
    // An unknown name and a signature that does not parse both end as an empty optional, and so
    // share one message.
    const auto signature = entry ? platform::JniSignature::parse(entry->signature) : std::nullopt;
    if (!signature) {
        error = "unknown bridge call \"" + call + "\"";
        return false;
    }
    // Set before the arguments are checked, so after a false return the request may be half filled
    // and should not be performed.
    out.call = call;
    return hostArgumentsFromJson(args, signature->parameters(), "bridge call " + call, out.args, error);
}

void performBridgeRequest(const BridgeRequest& request)
{
    // A name that is not in the table is skipped without an event.
    if (const BridgeEntry* entry = findRequest(request.call)) entry->perform(request.call, request.args);
}
