#pragma once

#include "engine/base/Value.h"

namespace tinyxml2 {
class XMLElement;
}

namespace engine {

// Reads the <properties> child of a TMX element into values of their declared type (see
// TMXMapInfo). A property without a "value" attribute takes the element's text (Tiled writes
// multi-line texts so).
class TMXPropertyReader {
public:
    // The properties of `owner` (owned by the caller); empty when it has none.
    static ValueMap read(const tinyxml2::XMLElement* owner);
    // One property's value.
    static Value readValue(const tinyxml2::XMLElement* property);
};

} // namespace engine
