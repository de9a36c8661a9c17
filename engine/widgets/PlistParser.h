#pragma once

#include "engine/base/Value.h"

#include <string>

namespace engine {

// Reads property-list XML (the format of sprite-sheet frame lists and particle files) into
// values: dict → ValueMap, array → ValueVector, string/date/data → text, integer → int,
// real → double, true/false → bool. Unknown elements are skipped.
class PlistParser {
public:
    // Parses the document's top-level element into out (returned by value, owned by the caller).
    // False with one log line when the text is not XML or holds no plist value.
    static bool parseText(const std::string& xml, Value& out);
    // The file is looked up through FileUtils; false with one log line when it is missing,
    // unreadable or not a plist.
    static bool parseFile(const std::string& name, Value& out);
};

} // namespace engine
