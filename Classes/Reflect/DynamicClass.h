#pragma once

#include "Reflect/ClassFactory.h"

#include <string>

// A load-time registrar: constructing one enters (name, creator) into ClassFactory. Each
// self-registering class keeps a static pointer `m_classNamedc` to its own, made when the
// library loads; the registrar lives for the process.
class DynamicClass {
public:
    // `record`: the class is a record class (a table row or a server message).
    DynamicClass(const std::string& name, ClassFactory::Creator creator, bool record = false);
    const std::string& getName() const { return _name; }

private:
    std::string _name;
};

// Defines `ClassName::m_classNamedc`, entering `name` with `creator` when the library loads.
#define DYNAMIC_CLASS_REGISTER(ClassName, name, creator) \
    DynamicClass* ClassName::m_classNamedc = new DynamicClass(name, creator)
