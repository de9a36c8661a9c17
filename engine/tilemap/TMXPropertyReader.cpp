/*
 * Converts a properties element into a ValueMap, with read and readValue calling each other so
 * that class properties nest as deep as the XML does.
 */
#include "engine/tilemap/TMXPropertyReader.h"

#include <tinyxml2.h>

#include <string>

namespace engine {

ValueMap TMXPropertyReader::read(const tinyxml2::XMLElement* owner)
{
    ValueMap out;
    const tinyxml2::XMLElement* properties = owner ? owner->FirstChildElement("properties") : nullptr;
    if (!properties) return out;
    for (const tinyxml2::XMLElement* p = properties->FirstChildElement("property"); p;
         p = p->NextSiblingElement("property")) {
        const char* name = p->Attribute("name");
        // A property without a name has no key and is dropped; a repeated name keeps the last
        // value.
        if (name) out[name] = readValue(p);
    }
    return out;
}

Value TMXPropertyReader::readValue(const tinyxml2::XMLElement* property)
{
    const char* typeAttribute = property->Attribute("type");
    const std::string type = typeAttribute ? typeAttribute : "string";
    // A class property holds its members in its own nested properties child, so it acts as the
    // owner here.
    if (type == "class") return Value(read(property));
    const char* valueAttribute = property->Attribute("value");
    const char* text = valueAttribute ? valueAttribute : property->GetText();
    const Value raw(text ? text : "");
    if (type == "int") return Value(raw.asInt());
    if (type == "float") return Value(raw.asFloat());
    if (type == "bool") return Value(raw.asBool());
    return raw;
}

} // namespace engine
