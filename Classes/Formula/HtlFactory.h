#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

// A registry from a name to the class it creates, in name order. The first registration of a
// name stays.
template <class Base>
class HtlFactory {
public:
    using Creator = std::unique_ptr<Base> (*)();

    // True when the name was added, false when it was already registered.
    template <class T>
    bool Register(const std::string& name)
    {
        return m_creators.emplace(name, []() -> std::unique_ptr<Base> { return std::make_unique<T>(); }).second;
    }
    // A new object of the class registered under the name (the caller's), or null.
    std::unique_ptr<Base> Create(std::string_view name) const
    {
        const auto found = m_creators.find(name);
        return found == m_creators.end() ? nullptr : found->second();
    }
    bool IsRegistered(std::string_view name) const { return m_creators.find(name) != m_creators.end(); }

protected:
    std::map<std::string, Creator, std::less<>> m_creators;
};
