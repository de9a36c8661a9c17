/*
 * Builds TMX map text for tests by appending one XML object element per call to a string kept for
 * that kind of object. The adding methods return the builder, so calls can be chained, and xml()
 * wraps the collected strings in object groups inside a map element. One id counter serves the
 * different kinds, so object ids follow the order of the calls.
 */
#include "MapServiceTestMaps.h"

#include <cstdio>

namespace testsupport {

namespace {

// %g drops trailing zeros, so 36.0f is written as 36 and 0.5f as 0.5, with at most six significant
// digits.
std::string number(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    return text;
}

std::string intProperty(const char* name, int value)
{
    return std::string("    <property name=\"") + name + "\" type=\"int\" value=\"" + std::to_string(value) + "\"/>\n";
}

} // namespace

// y is the lower edge in y-up units, while the file wants the upper edge. With 10 rows of 36 the
// map is 360 high, so y 100 and height 36 are written as 360 - 100 - 36 = 224.
MapServiceTestMaps& MapServiceTestMaps::shape(float x, float y, float width, float height, int useType, int group)
{
    shapes += "  <object id=\"" + std::to_string(nextId++) + "\" type=\"" + std::to_string(useType) + "\" x=\"" +
              number(x) + "\" y=\"" + number(fileY(y, height)) + "\" width=\"" + number(width) + "\" height=\"" +
              number(height) + "\">\n   <properties>\n" + intProperty("group", group) + "   </properties>\n  </object>\n";
    return *this;
}

MapServiceTestMaps& MapServiceTestMaps::monster(const std::string& name, float x, float y, int group)
{
    // The name goes into the attribute unescaped, so it must hold no quotes, ampersands or angle
    // brackets.
    monsters += "  <object id=\"" + std::to_string(nextId++) + "\" name=\"" + name + "\" x=\"" + number(x) + "\" y=\"" +
                number(fileY(y, 0.0f)) + "\">\n   <properties>\n" + intProperty("group", group) +
                intProperty("isBoss", 0) + intProperty("formType", 0) + intProperty("isElite", 0) +
                intProperty("moveType", 0) + "   </properties>\n  </object>\n";
    return *this;
}

MapServiceTestMaps& MapServiceTestMaps::obstacle(int id, float x, float y, int group)
{
    // The obstacle's id is written as the object's name; the id attribute comes from the shared
    // counter.
    obstacles += "  <object id=\"" + std::to_string(nextId++) + "\" name=\"" + std::to_string(id) + "\" x=\"" +
                 number(x) + "\" y=\"" + number(fileY(y, 0.0f)) + "\">\n   <properties>\n" +
                 intProperty("group", group) + "   </properties>\n  </object>\n";
    return *this;
}

MapServiceTestMaps& MapServiceTestMaps::role(float x, float y)
{
    roles += "  <object id=\"" + std::to_string(nextId++) + "\" name=\"role\" x=\"" + number(x) + "\" y=\"" +
             number(fileY(y, 0.0f)) + "\"/>\n";
    return *this;
}

std::string MapServiceTestMaps::group(const char* name, const std::string& objects) const
{
    if (objects.empty()) return "";
    return std::string(" <objectgroup name=\"") + name + "\">\n" + objects + " </objectgroup>\n";
}

std::string MapServiceTestMaps::xml() const
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" width=\"20\" "
           "height=\"" +
           std::to_string(rows) + "\" tilewidth=\"36\" tileheight=\"" + std::to_string(tileHeight) + "\">\n" + group("collisionShape", shapes) +
           group("role", roles) + group("obstacles", obstacles) + group("monster", monsters) + "</map>\n";
}

} // namespace testsupport
