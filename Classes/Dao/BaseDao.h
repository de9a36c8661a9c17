#pragma once

#include "engine/base/Ref.h"

// The common base of the data-access objects. Each of them is a process-wide singleton made by
// its getInstance() on first use and kept for the process.
class BaseDao : public engine::Ref {
public:
    ~BaseDao() override;

protected:
    BaseDao() = default;
};
