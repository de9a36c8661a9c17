/*
 * Turns an event into one compact JSON object and writes it as a single line. `format` puts the
 * frame and the event name first, then the fields in the order given, with nested values written
 * recursively; `write` adds the line end and flushes.
 */
#include "JsonLineWriter.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Calls itself for list items and map members, so a nested value of any depth ends up inside the
// same object. Line breaks inside strings are escaped by the writer and cannot split the line.
void writeValue(Writer& writer, const engine::Value& value)
{
    switch (value.getType()) {
    case engine::Value::Type::NONE: writer.Null(); break;
    case engine::Value::Type::BOOLEAN: writer.Bool(value.asBool()); break;
    case engine::Value::Type::INTEGER: writer.Int(value.asInt()); break;
    case engine::Value::Type::FLOAT:
    case engine::Value::Type::DOUBLE: writer.Double(value.asDouble()); break;
    case engine::Value::Type::STRING: writer.String(value.asString()); break;
    case engine::Value::Type::VECTOR:
        writer.StartArray();
        for (const engine::Value& item : value.asValueVector()) writeValue(writer, item);
        writer.EndArray();
        break;
    case engine::Value::Type::MAP:
        writer.StartObject();
        for (const auto& [key, item] : value.asValueMap()) {
            // Passing the length writes the whole key without searching for a terminating zero.
            writer.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
            writeValue(writer, item);
        }
        writer.EndObject();
        break;
    }
}

} // namespace

std::string JsonLineWriter::format(long frame, const std::string& event, const engine::EventFields& fields)
{
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writer.Key("frame");
    writer.Int64(frame);
    writer.Key("event");
    writer.String(event);
    for (const auto& [key, value] : fields) {
        writer.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
        writeValue(writer, value);
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

void JsonLineWriter::write(long frame, const std::string& event, const engine::EventFields& fields)
{
    const std::string line = format(frame, event, fields);
    std::fprintf(_out, "%s\n", line.c_str());
    // Flushing per line lets a reader follow the stream while the process is still running.
    std::fflush(_out);
}
