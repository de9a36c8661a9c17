/*
 * Keeps a map from class names to creator functions and makes objects through it. Registration
 * stores the creator with two flags, one for load-time entries and one for record classes.
 * Creation looks the name up and passes it to the creator; the typed lookup in the header then
 * checks the kind and gives the reference to the release pool.
 */
#include "Reflect/ClassFactory.h"

#include "engine/base/Log.h"

ClassFactory* ClassFactory::getInstance()
{
    // Built on the first call, so registrars running during static initialisation find a ready map
    // whatever the order of source files.
    static ClassFactory instance;
    return &instance;
}

void ClassFactory::registClass(const std::string& name, Creator creator)
{
    if (!creator) return;
    _creators.emplace(name, Entry{creator, false, false});
}

void ClassFactory::registLoadTimeClass(const std::string& name, Creator creator, bool record)
{
    if (!creator) return;
    _creators.emplace(name, Entry{creator, true, record});
}

bool ClassFactory::isRecordClass(const std::string& name) const
{
    const auto found = _creators.find(name);
    return found != _creators.end() && found->second.record;
}

engine::Ref* ClassFactory::create(const std::string& name)
{
    const auto found = _creators.find(name);
    if (found == _creators.end()) {
        ENGINE_TRACE("no class registered under %s", name.c_str());
        return nullptr;
    }
    engine::Ref* object = found->second.creator(name);
    if (!object) ENGINE_TRACE("creator of %s made nothing", name.c_str());
    return object;
}

void ClassFactory::resetForTest()
{
    for (auto it = _creators.begin(); it != _creators.end();) {
        // erase returns the following iterator; advancing the erased one would be undefined.
        it = it->second.loadTime ? std::next(it) : _creators.erase(it);
    }
}

void ClassFactory::logWrongType(const std::string& name)
{
    ENGINE_TRACE("class registered under %s is not of the kind asked for", name.c_str());
}
