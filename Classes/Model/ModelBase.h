#pragma once

#include "Model/ModelList.h"
#include "Model/ModelRef.h"
#include "Reflect/DataType.h"
#include "Reflect/DynamicClass.h"
#include "Reflect/ReflectBase.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

#include <rapidjson/document.h>

#include <cstddef>
#include <string>

// Inside a record class: its static name CLAZZ (the table name), createInstance and
// getClassName, and its load-time registrar m_classNamedc.
#define MODEL_CLASS_DECLARE(ClassName)                                                                                 \
public:                                                                                                                \
    static constexpr const char* CLAZZ = #ClassName;                                                                   \
    /* A new empty record owned by the caller; the name is ignored. */                                                 \
    static ClassName* createInstance(const std::string& name);                                                         \
    std::string getClassName() const override { return CLAZZ; }                                                       \
                                                                                                                       \
private:                                                                                                               \
    static DynamicClass* m_classNamedc;                                                                                \
                                                                                                                       \
public:

// In the record's source file: defines createInstance and enters the class into ClassFactory
// when the library loads.
#define MODEL_CLASS_DEFINE(ClassName)                                                                                  \
    ClassName* ClassName::createInstance(const std::string&) { return new ClassName(); }                               \
    DynamicClass* ClassName::m_classNamedc = new DynamicClass(                                                         \
        ClassName::CLAZZ, [](const std::string& name) -> engine::Ref* { return ClassName::createInstance(name); }, true)

// The base of every table row and server message: a reference-counted object whose subclass
// registers its members as named, typed properties (one column each). Columns travel as text;
// records are read and written as JSON and copied through the property map.
//
// Subclass contract: the constructor sets id -1, numbers 0 and texts "", creates each nested
// record (held by a ModelRef member) and registers every member with setProperty; nested
// records and record lists are registered through their ModelRef's slot() with the element
// class name as the generic text. The record's id is the int property "id".
class ModelBase : public engine::Ref {
public:
    static constexpr const char* CLAZZ = "ModelBase";
    // A new empty record owned by the caller; the name is ignored.
    static ModelBase* createInstance(const std::string& name);

    ModelBase();
    ~ModelBase() override;

    virtual std::string getClassName() const { return CLAZZ; }
    // Called last by copyWithOther; empty here.
    virtual void serializeEnd() {}
    // Registers the columns; empty here.
    virtual void setPropertys() {}

    // The property map (owned by this record).
    const ReflectBase& getReflectBase() const { return _reflect; }

    // DataType::UNSET when no property of that name is registered.
    DataType getPropertyType(const std::string& name) const;
    // T is int (0 when absent), std::string ("" when absent) or ModelBase* (the nested record,
    // borrowed; null when absent).
    template <typename T>
    T getPropertyValue(const std::string& name) const;

    // Into a registered int property; anything else is ignored.
    void setPropertyValue(const std::string& name, int value);
    // A column value as text: ints and floats by the C rules (clamped), texts without
    // surrounding spaces, "<nested>_id" re-reads the nested record by id; else ignored.
    void setPropertyValue(const std::string& name, const std::string& text);
    void setPropertyValue(const std::string& name, const char* text) { setPropertyValue(name, std::string(text)); }
    // A ModelList appends its records to a record-list property; a record is copied into a
    // nested-record property; anything else is ignored. `value` stays the caller's.
    void setPropertyValue(const std::string& name, engine::Ref* value);

    // Copies every property from `other` (a record of the same class; borrowed).
    void copyWithOther(ModelBase* other);
    // A new record of this class (release pool) copied from this one, with the non-zero,
    // non-empty values of `map` under "<class>.<property>" overriding; keys the map lacks are
    // added to it with an empty value. Null when the class cannot be made.
    ModelBase* getObjectWithMapInfo(engine::ValueMap& map);

    // Adds this record's members to the JSON object `object` and returns it.
    rapidjson::Value& serializeWithItem(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator);
    // The compact JSON text of this record, written into `out` and returned.
    std::string& serialize(std::string& out);
    // Caps of one JSON read: records nested deeper than kMaxJsonDepth levels (through record
    // lists) and list elements past the kMaxJsonListRecords-th record made are skipped, with one
    // log line; a text longer than kMaxJsonTextBytes is not parsed and reads as absent members.
    static constexpr int kMaxJsonDepth = 32;
    static constexpr std::size_t kMaxJsonListRecords = 512;
    static constexpr std::size_t kMaxJsonTextBytes = 1024u * 1024u;

    // Reads this record from a JSON object (a member of a wrong type counts as absent); true.
    bool deSerialize(const rapidjson::Value& value);
    // Parses the text and reads this record from it (unparsable text reads as absent members); 0.
    int deSerialize(const std::string& text);

protected:
    // Registers a member of the subclass (see the subclass contract).
    void setProperty(const std::string& name, DataType type, void* address, const std::string& generic = "");

private:
    // The nested record viewed by `condition`, borrowed; null when none.
    static ModelBase* nestedOf(const Condition* condition);
    static std::string nestedClassName(const Condition* condition);
    // Fills `nested` from the row of `className` with that id, keeping its values when no row.
    static void reReadNested(const std::string& className, int id, ModelBase* nested);
    // What is left of the caps during one JSON read.
    struct JsonBudget {
        int depthLeft = kMaxJsonDepth;
        std::size_t recordsLeft = kMaxJsonListRecords;
        bool reported = false;
    };
    void copyProperty(Condition* mine, ModelBase* other);
    void readJson(const rapidjson::Value& value, JsonBudget& budget);
    void readJsonMember(Condition* condition, const rapidjson::Value* member, JsonBudget& budget);
    void readJsonList(Condition* condition, const rapidjson::Value& array, JsonBudget& budget);
    // False (one log line per read) when the budget allows no further record.
    bool takeListRecord(JsonBudget& budget) const;
    void overrideFromMap(Condition* condition, const engine::Value& value);

    static DynamicClass* m_classNamedc;
    ReflectBase _reflect;
};

template <>
int ModelBase::getPropertyValue<int>(const std::string& name) const;
template <>
std::string ModelBase::getPropertyValue<std::string>(const std::string& name) const;
template <>
ModelBase* ModelBase::getPropertyValue<ModelBase*>(const std::string& name) const;
