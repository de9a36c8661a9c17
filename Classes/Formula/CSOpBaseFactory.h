#pragma once

#include "Formula/CSOpBase.h"
#include "Formula/HtlFactory.h"

#include <memory>
#include <string>
#include <vector>

// The registry of formula operators, with listings of its names.
class CSOpBaseFactory : public HtlFactory<CSOpBase> {
public:
    // Every registered name, in name order.
    std::vector<std::string> GetAllOperNames() const;
    // The registered names that contain `text`, in name order.
    std::vector<std::string> SearchOperNames(const std::string& text) const;
};

// The one process-wide registry: made on first use, filled with the operators when the library
// loads, destroyed at exit.
CSOpBaseFactory* GetOpBaseFactoryPtr();
// A new operator of that name from the process-wide registry (the caller's), or null.
std::unique_ptr<CSOpBase> CreateOpBase(const std::string& name);
std::unique_ptr<CSOpBase> CreateTestNode(const std::string& name);
