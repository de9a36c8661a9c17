// Property-list XML of any shape: parsed into values, which are then read the way the loaders
// read them (every kind asked for as every other kind).
#include "support/FuzzEnvironment.h"
#include "support/LiveObjectGuard.h"

#include "engine/base/Value.h"
#include "engine/widgets/PlistParser.h"

#include <cstddef>
#include <cstdint>

namespace {

void readAll(const engine::Value& value, int depth)
{
    (void)value.asInt();
    (void)value.asFloat();
    (void)value.asBool();
    (void)value.asString();
    if (depth > 200) fuzzsupport::fail("a plist value nested deeper than the XML reader allows");
    for (const engine::Value& item : value.asValueVector()) readAll(item, depth + 1);
    for (const auto& entry : value.asValueMap()) readAll(entry.second, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzzsupport::LiveObjectGuard guard;
    engine::Value root;
    if (engine::PlistParser::parseText(fuzzsupport::textOf(data, size), root)) readAll(root, 0);
    return 0;
}
