#pragma once

#include "engine/base/Value.h"

#include <cstddef>
#include <string>

namespace engine {

// Reads property-list XML (the format of sprite-sheet frame lists and particle files) into
// values: dict → ValueMap, array → ValueVector, string/date/data → text, integer → int,
// real → double, true/false → bool. Unknown elements are skipped.
class PlistParser {
public:
    // A larger text (or file) is refused unread. Nesting is capped by the XML reader (tinyxml2
    // refuses elements nested deeper than TINYXML2_MAX_ELEMENT_DEPTH), which bounds the
    // recursion here.
    static constexpr std::size_t kMaxTextBytes = 1024u * 1024u;

    // Parses the document's top-level element into out (returned by value, owned by the caller).
    // False with one log line when the text is not XML or holds no plist value.
    static bool parseText(const std::string& xml, Value& out);
    // The file is looked up through FileUtils; false with one log line when it is missing,
    // unreadable or not a plist.
    static bool parseFile(const std::string& name, Value& out);
};

} // namespace engine
