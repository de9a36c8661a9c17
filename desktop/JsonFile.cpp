/*
 * Reads a whole file into a caller's JSON document and looks up optional members without asserting
 * on other types.
 */
#include "JsonFile.h"

#include "engine/base/JsonText.h"

#include <rapidjson/error/en.h>

#include <fstream>
#include <sstream>

bool readJsonFile(const std::string& path, rapidjson::Document& document, std::string& error)
{
    // Binary mode keeps the reported byte offset equal to the offset in the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    if (!engine::JsonText::parse(document, content, "the desktop host's file reader")) {
        // A refusal without a RapidJSON parse error is the exponent limit, which has no offset to
        // report.
        if (!document.HasParseError()) {
            error = path + ": a number's exponent has more than " +
                    std::to_string(engine::JsonText::kMaxExponentDigits) + " digits";
            return false;
        }
        error = path + ": not JSON at byte " + std::to_string(document.GetErrorOffset()) + " (" +
                rapidjson::GetParseError_En(document.GetParseError()) + ")";
        return false;
    }
    return true;
}

const rapidjson::Value* jsonMember(const rapidjson::Value& object, const char* name)
{
    // FindMember requires an object, so other types are answered here.
    if (!object.IsObject()) return nullptr;
    const auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}
