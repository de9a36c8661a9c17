/*
 * Lists and searches the names held by the operator registry, and gives access to its one shared
 * instance, through which the free functions create operators.
 */
#include "Formula/CSOpBaseFactory.h"

std::vector<std::string> CSOpBaseFactory::GetAllOperNames() const
{
    std::vector<std::string> names;
    names.reserve(m_creators.size());
    for (const auto& entry : m_creators) names.push_back(entry.first);
    return names;
}

std::vector<std::string> CSOpBaseFactory::SearchOperNames(const std::string& text) const
{
    std::vector<std::string> names;
    for (const auto& entry : m_creators) {
        if (entry.first.find(text) != std::string::npos) names.push_back(entry.first);
    }
    return names;
}

// Built on the first call and kept until the program ends; callers must not delete it.
CSOpBaseFactory* GetOpBaseFactoryPtr()
{
    static CSOpBaseFactory registry;
    return &registry;
}

std::unique_ptr<CSOpBase> CreateOpBase(const std::string& name) { return GetOpBaseFactoryPtr()->Create(name); }

std::unique_ptr<CSOpBase> CreateTestNode(const std::string& name) { return CreateOpBase(name); }
