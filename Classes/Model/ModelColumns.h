#pragma once

// Column lists of the record classes.
//
// A record class names its columns once, in a list macro of two parameters (one entry per line,
// each line continued with a backslash):
//
//   #define ROLE_INFO_COLUMNS(COLUMN, NESTED)
//       COLUMN(int, id, Id)
//       COLUMN(std::string, armatureRes, ArmatureRes)
//       NESTED(ActionFiredBulletsInfo, fireBullet, ActionFiredBulletsInfo, REREGISTER)
//
// COLUMN(type, column, Accessor): an int, float or std::string column; its member is
// m_<column> (value-initialised: 0, 0.0f, ""), its accessors get<Accessor>/set<Accessor>.
// NESTED(class, property, Accessor, setter): a nested record stored as "<property>_id"; the
// member holds one reference on a record made by the constructor. The setter kind is KEEP
// (release the old record, hold the new one) or REREGISTER (the same, after registering the
// property again over the member).
//
// The class expands the list with MODEL_MEMBER / MODEL_NESTED_MEMBER for its members,
// MODEL_ACCESSORS / MODEL_NESTED_ACCESSORS for its virtual accessors (in list order), and
// MODEL_REGISTER / MODEL_NESTED_REGISTER in its column registration. Classes whose accessor
// order differs from the registration order split their list into parts and expand the parts
// in each order.

#include "Model/ModelBase.h"
#include "Model/ModelRef.h"
#include "Reflect/DataType.h"

#include <string>

template <typename T>
struct ModelColumnKind;

template <>
struct ModelColumnKind<int> {
    static constexpr DataType kind = DataType::INT;
    using Param = int;
};

template <>
struct ModelColumnKind<float> {
    static constexpr DataType kind = DataType::FLOAT;
    using Param = float;
};

template <>
struct ModelColumnKind<std::string> {
    static constexpr DataType kind = DataType::TEXT;
    using Param = const std::string&;
};

#define MODEL_MEMBER(Type, column, Accessor) Type m_##column{};

#define MODEL_NESTED_MEMBER(Type, property, Accessor, setter) ModelRef<Type> m_##property{Type::createInstance("")};

#define MODEL_ACCESSORS(Type, column, Accessor)                                                                        \
    virtual Type get##Accessor() const { return m_##column; }                                                          \
    virtual void set##Accessor(ModelColumnKind<Type>::Param value) { m_##column = value; }

#define MODEL_NESTED_SET_KEEP(property)
#define MODEL_NESTED_SET_REREGISTER(property) setProperty(#property, DataType::OBJECT, m_##property.slot(), "");

// The getter's record is borrowed (held by this record); the setter holds one reference on
// `value` and gives up the one on the record it replaces.
#define MODEL_NESTED_ACCESSORS(Type, property, Accessor, setter)                                                       \
    virtual Type* get##Accessor() const { return m_##property.get(); }                                                 \
    virtual void set##Accessor(Type* value)                                                                            \
    {                                                                                                                  \
        MODEL_NESTED_SET_##setter(property) m_##property.set(value);                                                   \
    }

#define MODEL_REGISTER(Type, column, Accessor) setProperty(#column, ModelColumnKind<Type>::kind, &m_##column);

#define MODEL_NESTED_REGISTER(Type, property, Accessor, setter)                                                        \
    setProperty(#property, DataType::OBJECT, m_##property.slot(), "");

// For list parts that hold no nested record.
#define MODEL_NO_NESTED(Type, property, Accessor, setter)
