#pragma once

#include "engine/base/Ref.h"

#include <map>
#include <string>

// The one registry from a class name to a creator. The first registration of a name wins.
class ClassFactory {
public:
    // Makes a new object that nobody holds yet (one reference, owned by the caller). Creators
    // that serve many names (sprites) decide what they make from the name they are given.
    using Creator = engine::Ref* (*)(const std::string& name);

    // The registry, made on first use (also during load-time registration) and kept for the process.
    static ClassFactory* getInstance();

    // Enters the pair unless the name is already registered (later registrations are ignored).
    void registClass(const std::string& name, Creator creator);
    bool isRegistered(const std::string& name) const { return _creators.count(name) != 0; }
    // The number of names registered.
    size_t getRegisteredCount() const { return _creators.size(); }
    // True when the name was registered at load time as a record class (MODEL_CLASS_DEFINE).
    bool isRecordClass(const std::string& name) const;

    // A new object of that name from the release pool (the caller retains what it keeps), or null
    // when the name is not registered or its object is not a T (one log line).
    template <typename T>
    T* getClassByName(const std::string& name);

    // As registClass, for the load-time registrars (DynamicClass); these names survive resetForTest.
    void registLoadTimeClass(const std::string& name, Creator creator, bool record = false);
    // Forgets every name entered after load time, so each test sees only the load-time names.
    void resetForTest();

private:
    ClassFactory() = default;
    // A new object (one reference, the caller's), or null with a log line.
    engine::Ref* create(const std::string& name);
    static void logWrongType(const std::string& name);

    struct Entry {
        Creator creator;
        bool loadTime;
        bool record;
    };
    std::map<std::string, Entry> _creators;
};

template <typename T>
T* ClassFactory::getClassByName(const std::string& name)
{
    engine::Ref* object = create(name);
    if (!object) return nullptr;
    T* typed = dynamic_cast<T*>(object);
    object->autorelease();
    if (!typed) logWrongType(name);
    return typed;
}
