#pragma once

#include <rapidjson/document.h>

#include <string>

// Reads the whole file at `path` and parses it as JSON into `document` (owned by the caller).
// False with a message naming the file, and the byte offset of a syntax error, in `error`.
bool readJsonFile(const std::string& path, rapidjson::Document& document, std::string& error);

// The member `name` of `object` (borrowed from it), or null when it has none or is not an object.
const rapidjson::Value* jsonMember(const rapidjson::Value& object, const char* name);
