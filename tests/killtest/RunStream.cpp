/*
 * Sorts the JSON event lines of one run into flags, the highest frame and calls on the
 * SettingLedger. A line passes one gate first: it must parse as an object with an integer "frame",
 * or it becomes a fault and changes nothing but the line count. Lines must arrive in the order
 * they were printed, because a commit reported to the ledger covers just the writes queued before
 * it.
 */
#include "RunStream.h"

#include "SettingLedger.h"

#include <rapidjson/document.h>

namespace {

std::string textOf(const rapidjson::Value& object, const char* name)
{
    const auto member = object.FindMember(name);
    return member != object.MemberEnd() && member->value.IsString() ? member->value.GetString() : std::string();
}

bool flagOf(const rapidjson::Value& object, const char* name, bool& out)
{
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsBool()) return false;
    out = member->value.GetBool();
    return true;
}

} // namespace

void RunStream::read(const std::string& line)
{
    ++_lines;
    rapidjson::Document document;
    document.Parse(line.c_str(), line.size());
    const auto frame = document.IsObject() ? document.FindMember("frame") : rapidjson::Value::MemberIterator();
    // The order of these conditions matters: MemberEnd may be called only on an object, so
    // IsObject is tested before it.
    if (document.HasParseError() || !document.IsObject() || frame == document.MemberEnd() || !frame->value.IsInt64()) {
        _faults.push_back("line " + std::to_string(_lines) + " is not an event: " + line.substr(0, 120));
        return;
    }
    // A frame lower than one already seen leaves the maximum alone: 5, 9, 7 gives 9.
    if (frame->value.GetInt64() > _lastFrame) _lastFrame = static_cast<long>(frame->value.GetInt64());
    const std::string event = textOf(document, "event");
    if (event == "launch") _launched = true;
    if (event == "db_restore") _restored = true;
    if (event == "boot" && textOf(document, "step") == "loaded") _upgradeOver = true;
    if (event == "boot" && textOf(document, "step") == "fatal") _fatal = true;
    if (event == "setting") {
        bool immediate = false;
        const auto value = document.FindMember("value");
        // A setting without these fields is noted as a fault and kept from the ledger, where a
        // made-up value would distort the later check.
        if (!flagOf(document, "immediate", immediate) || value == document.MemberEnd() || !value->value.IsString()) {
            _faults.push_back("line " + std::to_string(_lines) + " is a setting without value or immediate");
            return;
        }
        _ledger.reportWrite(textOf(document, "key"), value->value.GetString(), immediate);
    }
    if (event == "db_commit") {
        bool ok = false;
        if (!flagOf(document, "ok", ok)) {
            _faults.push_back("line " + std::to_string(_lines) + " is a db_commit without ok");
            return;
        }
        _ledger.reportCommit(ok);
    }
}
