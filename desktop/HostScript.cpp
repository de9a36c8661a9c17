/*
 * Turns a JSON file of scripted host methods into records, then registers one handler per record
 * with the in-process host. Loading goes from the file to each method, then to its answers and its
 * reports; a step that fails sets `error` and returns false, and its callers put the method and
 * the path in front of the message. The signature is parsed before the answers because they are
 * checked against its return type. When a method is called, its handler performs or schedules the
 * reports first and then raises or answers.
 */
#include "HostScript.h"

#include "HostJson.h"
#include "JsonFile.h"

#include "platform/JniSignature.h"

using platform::HostResult;
using platform::HostType;
using platform::HostValue;

namespace {

// Checks each answer against the method's return type, so `method.returnType` must be set before
// this runs. The member names become the keys that `answerFor` looks up.
bool parseResults(const rapidjson::Value& table, HostMethodScript& method, const std::string& what, std::string& error)
{
    if (!table.IsObject()) {
        error = what + ": \"results\" must be an object of first argument -> answer";
        return false;
    }
    for (const auto& entry : table.GetObject()) {
        HostValue value;
        if (!hostValueFromJson(entry.value, method.returnType, value)) {
            error = what + ": the answer for \"" + entry.name.GetString() + "\" must be a " +
                    platform::hostTypeName(method.returnType);
            return false;
        }
        // Assignment lets the last of two equal names in the JSON win.
        method.results[entry.name.GetString()] = value;
    }
    return true;
}

bool parseReports(const rapidjson::Value& list, HostMethodScript& method, const std::string& what, std::string& error)
{
    if (!list.IsArray()) {
        error = what + ": \"then\" must be a list of natives";
        return false;
    }
    for (const rapidjson::Value& item : list.GetArray()) {
        // An entry that is not an object gives null here and gets the same message as one without
        // "native".
        const rapidjson::Value* native = item.IsObject() ? jsonMember(item, "native") : nullptr;
        if (!native || !native->IsString()) {
            error = what + ": each entry of \"then\" needs \"native\" (a native's name)";
            return false;
        }
        HostMethodScript::Report report;
        const rapidjson::Value* after = jsonMember(item, "after");
        // IsInt64 refuses 2.5 and also 2.0, which RapidJSON reads as a double; a missing "after"
        // is accepted and becomes 0 below.
        if (after && (!after->IsInt64() || after->GetInt64() < 0)) {
            error = what + ": \"after\" must be a number of frames, 0 or more";
            return false;
        }
        report.after = after ? static_cast<long>(after->GetInt64()) : 0;
        if (!parseNativeCall(native->GetString(), jsonMember(item, "args"), report.native, error)) {
            error = what + ": " + error;
            return false;
        }
        method.reports.push_back(std::move(report));
    }
    return true;
}

// The three answer members are optional and may stand together: "throws" wins over both others in
// the handler, and "results" is tried before "result" in `answerFor`.
bool parseAnswers(const rapidjson::Value& item, HostMethodScript& method, const std::string& what, std::string& error)
{
    if (const rapidjson::Value* throws = jsonMember(item, "throws")) {
        if (!throws->IsBool()) {
            error = what + ": \"throws\" must be true or false";
            return false;
        }
        method.throws = throws->GetBool();
    }
    if (const rapidjson::Value* result = jsonMember(item, "result")) {
        HostValue value;
        if (!hostValueFromJson(*result, method.returnType, value)) {
            error = what + ": \"result\" must be a " + std::string(platform::hostTypeName(method.returnType)) +
                    (method.returnType == HostType::Void ? " (leave it out)" : "");
            return false;
        }
        method.result = value;
    }
    const rapidjson::Value* results = jsonMember(item, "results");
    return !results || parseResults(*results, method, what, error);
}

bool parseMethod(const rapidjson::Value& item, HostMethodScript& method, std::string& error)
{
    const rapidjson::Value* name = item.IsObject() ? jsonMember(item, "method") : nullptr;
    const rapidjson::Value* signature = item.IsObject() ? jsonMember(item, "signature") : nullptr;
    if (!name || !name->IsString() || !signature || !signature->IsString()) {
        error = "each method needs \"method\" and \"signature\" texts";
        return false;
    }
    method.method = name->GetString();
    method.signature = signature->GetString();
    // `what` is built before the signature is parsed, so that even a bad signature is reported
    // with the method it belongs to.
    const std::string what = "method " + method.method + " " + method.signature;
    const auto parsed = platform::JniSignature::parse(method.signature);
    if (!parsed) {
        error = what + ": not a signature of the host boundary's types (Z, I, J, java.lang.String; V result)";
        return false;
    }
    // Has to come before `parseAnswers`, which reads it to decide what kind of value fits.
    method.returnType = parsed->returnType();
    if (!parseAnswers(item, method, what, error)) return false;
    const rapidjson::Value* then = jsonMember(item, "then");
    return !then || parseReports(*then, method, what, error);
}

} // namespace

// Only the first argument picks an entry. A call without arguments, or one whose key is not in the
// table, falls back to `result`, and without that to the zero value of the return type, so a
// method scripted with no answer still answers.
HostValue HostMethodScript::answerFor(const std::vector<HostValue>& args) const
{
    if (!args.empty()) {
        const auto found = results.find(hostValueKey(args.front()));
        if (found != results.end()) return found->second;
    }
    return result ? *result : zeroHostValue(returnType);
}

bool loadHostScript(const std::string& path, std::vector<HostMethodScript>& out, std::string& error)
{
    rapidjson::Document document;
    if (!readJsonFile(path, document, error)) return false;
    const rapidjson::Value* methods = document.IsObject() ? jsonMember(document, "methods") : nullptr;
    if (!methods || !methods->IsArray()) {
        error = path + ": expected an object with a \"methods\" list";
        return false;
    }
    // A file that cannot be read or has no "methods" list leaves `out` as it was; a bad method
    // later on leaves in it the methods parsed before that one.
    out.clear();
    for (const rapidjson::Value& item : methods->GetArray()) {
        HostMethodScript method;
        if (!parseMethod(item, method, error)) {
            error = path + ": " + error;
            return false;
        }
        out.push_back(std::move(method));
    }
    return true;
}

void supplyHostScript(const std::vector<HostMethodScript>& methods, platform::InProcessHost& host,
                      NativeSchedule& schedule, std::function<long()> currentFrame)
{
    for (const HostMethodScript& method : methods) {
        host.supply(method.method, method.signature,
                    [method, &schedule, currentFrame](const platform::HostCall& call) {
                        for (const HostMethodScript::Report& report : method.reports) {
                            if (report.after == 0) {
                                performNative(report.native);
                            } else {
                                // The frame is asked for at each call, not when the method is
                                // supplied: a call during frame 10 with a delay of 2 is due at
                                // frame 12.
                                schedule.add(currentFrame() + report.after, report.native);
                            }
                        }
                        // Raising comes after the loop, so a method that throws still sends its
                        // reports.
                        if (method.throws) return HostResult::threw();
                        return HostResult::answered(method.answerFor(call.arguments));
                    });
    }
}
