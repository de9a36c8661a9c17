/*
 * Turns property-list XML into a tree of Value objects. Both public entry points go through
 * parseDocument, which checks the size, lets tinyxml2 parse the text and passes the top element to
 * readElement. That function picks a conversion by tag name and recurses through readDict and
 * readArray for containers. The reason for a parse failure travels back as a string, so each entry
 * point can log it with its own context.
 */
#include "engine/widgets/PlistParser.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

const char* textOf(const tinyxml2::XMLElement* element)
{
    // GetText returns null for an element such as an empty string tag; the empty text keeps null
    // out of std::string and the number conversions.
    const char* text = element->GetText();
    return text ? text : "";
}

// Declared ahead because readDict and readArray call it and it calls them.
bool readElement(const tinyxml2::XMLElement* element, Value& out);

Value readDict(const tinyxml2::XMLElement* element)
{
    ValueMap map;
    const tinyxml2::XMLElement* child = element->FirstChildElement();
    while (child) {
        // Only a key element can start a pair; anything else in that place is stepped over.
        if (std::strcmp(child->Name(), "key") != 0) {
            child = child->NextSiblingElement();
            continue;
        }
        const std::string key = textOf(child);
        const tinyxml2::XMLElement* valueElement = child->NextSiblingElement();
        // A last key without a value ends the loop, and the pairs read so far are kept.
        if (!valueElement) break;
        Value value;
        // An unknown value element drops its key as well. When a key occurs twice, the later value
        // replaces the earlier one.
        if (readElement(valueElement, value)) map[key] = std::move(value);
        // Continues after the value, so a pair consumes two siblings.
        child = valueElement->NextSiblingElement();
    }
    return Value(std::move(map));
}

Value readArray(const tinyxml2::XMLElement* element)
{
    ValueVector items;
    for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        Value value;
        // Unknown elements take no slot, so the items after them move up by one index.
        if (readElement(child, value)) items.push_back(std::move(value));
    }
    return Value(std::move(items));
}

bool readElement(const tinyxml2::XMLElement* element, Value& out)
{
    const char* name = element->Name();
    if (std::strcmp(name, "dict") == 0) {
        out = readDict(element);
    } else if (std::strcmp(name, "array") == 0) {
        out = readArray(element);
    } else if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 ||
               std::strcmp(name, "data") == 0) {
        out = Value(textOf(element));
    } else if (std::strcmp(name, "integer") == 0) {
        // Parsing stops at the first character that is not part of the number: "12px" gives 12,
        // and empty text gives 0.
        out = Value(static_cast<int>(std::strtol(textOf(element), nullptr, 10)));
    } else if (std::strcmp(name, "real") == 0) {
        out = Value(std::strtod(textOf(element), nullptr));
    } else if (std::strcmp(name, "true") == 0) {
        out = Value(true);
    } else if (std::strcmp(name, "false") == 0) {
        out = Value(false);
    } else {
        // Leaves out untouched, which lets callers tell a skipped element from a null value.
        return false;
    }
    return true;
}

// Parses the text; on failure returns false and sets why.
bool parseDocument(const std::string& xml, Value& out, std::string& why)
{
    // Checked before tinyxml2 sees the text, so an oversized document costs no parsing.
    if (xml.size() > PlistParser::kMaxTextBytes) {
        why = "larger than " + std::to_string(PlistParser::kMaxTextBytes) + " bytes";
        return false;
    }
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.c_str(), xml.size()) != tinyxml2::XML_SUCCESS) {
        why = std::string("not XML: ") + document.ErrorStr();
        return false;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    // A document either wraps its value in <plist> or is the value itself.
    const tinyxml2::XMLElement* top =
        (root && std::strcmp(root->Name(), "plist") == 0) ? root->FirstChildElement() : root;
    // top is null for a plist element with no child; the test must precede readElement, which
    // dereferences it.
    if (!top || !readElement(top, out)) {
        why = "no plist value";
        return false;
    }
    return true;
}

} // namespace

bool PlistParser::parseText(const std::string& xml, Value& out)
{
    std::string why;
    if (parseDocument(xml, out, why)) return true;
    ENGINE_TRACE("PlistParser::parseText %s", why.c_str());
    return false;
}

bool PlistParser::parseFile(const std::string& name, Value& out)
{
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(name)) {
        ENGINE_TRACE("PlistParser::parseFile no file %s", name.c_str());
        return false;
    }
    std::string text;
    // The same limit is passed to the read, so it applies before the text reaches parseDocument.
    if (!files->getStringFromFile(name, text, kMaxTextBytes)) return false; // the file service logged why
    std::string why;
    if (parseDocument(text, out, why)) return true;
    ENGINE_TRACE("PlistParser::parseFile %s: %s", name.c_str(), why.c_str());
    return false;
}

} // namespace engine
