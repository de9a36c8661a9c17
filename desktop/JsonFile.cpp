#include "JsonFile.h"

#include <rapidjson/error/en.h>

#include <fstream>
#include <sstream>

bool readJsonFile(const std::string& path, rapidjson::Document& document, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    document.Parse(content.c_str(), content.size());
    if (document.HasParseError()) {
        error = path + ": not JSON at byte " + std::to_string(document.GetErrorOffset()) + " (" +
                rapidjson::GetParseError_En(document.GetParseError()) + ")";
        return false;
    }
    return true;
}

const rapidjson::Value* jsonMember(const rapidjson::Value& object, const char* name)
{
    if (!object.IsObject()) return nullptr;
    const auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}
