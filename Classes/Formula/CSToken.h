#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The kinds of formula tokens; CSFunctionEvaluator::TokenTypeToString gives their names.
enum class CSTokenType : int32_t {
    NOOP = -1,
    OPENPAREN = 0,
    OPENBRACKET = 1,
    OPENBLOCK = 2,
    CLOSEPAREN = 3,
    CLOSEBRACKET = 4,
    CLOSEBLOCK = 5,
    COMMA = 6,
    LT = 7,
    GT = 8,
    LTE = 9,
    GTE = 10,
    NEQ = 11,
    EQ = 12,
    AND = 13,
    OR = 14,
    NOT = 15,
    SUB = 16,
    ADD = 17,
    DIV = 18,
    MULT = 19,
    POW = 20,
    NEG = 21,
    ASSIGN = 22,
    NUMBER = 23,
    VAR = 24,
    FUNC = 25,
};

// One token of a formula. For operators and functions `text` is the name the operator registry
// creates its operator under; for numbers it is the value written with "%f".
struct CSToken {
    // Associativity values.
    static constexpr int32_t kNone = 0;  // operands and brackets
    static constexpr int32_t kLeft = 1;  // two-operand operators
    static constexpr int32_t kRight = 2; // prefix operators and functions

    CSTokenType type = CSTokenType::NOOP;
    int32_t precedence = 0;
    std::string text = "nil";
    int32_t associativity = kNone;
    double value = 0.0;

    bool isOperand() const { return type == CSTokenType::NUMBER || type == CSTokenType::VAR; }
    // The kinds that evaluation applies: the operators LT to ASSIGN and functions.
    bool isOperator() const
    {
        return (type >= CSTokenType::LT && type <= CSTokenType::ASSIGN) || type == CSTokenType::FUNC;
    }
    bool isCloser() const { return type >= CSTokenType::CLOSEPAREN && type <= CSTokenType::CLOSEBLOCK; }
};

using CSTokens = std::vector<CSToken>;
