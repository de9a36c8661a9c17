#pragma once

#include <string>

// A named number of a formula evaluator.
struct CSVariable {
    std::string name;
    double value = 0.0;
};
