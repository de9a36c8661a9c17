#pragma once

#include "engine/base/Value.h"
#include "platform/HostValue.h"

#include <rapidjson/document.h>

#include <string>
#include <vector>

// Conversions between the JSON of the desktop host's files, the values that cross the host
// boundary and the fields of printed events.

// The JSON value as a host value of `type`: a boolean for Z, a whole number in range for I and J, a
// text for String. False when the kinds differ. Void takes only null.
bool hostValueFromJson(const rapidjson::Value& json, platform::HostType type, platform::HostValue& out);

// `args` (an array, or absent = no arguments) checked against `types` in number and kind. False
// with a message in `error` naming `what`.
bool hostArgumentsFromJson(const rapidjson::Value* args, const std::vector<platform::HostType>& types,
                           const std::string& what, std::vector<platform::HostValue>& out, std::string& error);

// The value as an event field: boolean, number (a long beyond the int range as a double), text;
// void gives null.
engine::Value hostValueToEventValue(const platform::HostValue& value);
engine::Value hostValuesToEventValue(const std::vector<platform::HostValue>& values);

// The value as the key text of a "results" table: a text as it is, numbers in decimal, "true"/"false".
std::string hostValueKey(const platform::HostValue& value);

// The zero of a type ("" / 0 / false; void for Void).
platform::HostValue zeroHostValue(platform::HostType type);
