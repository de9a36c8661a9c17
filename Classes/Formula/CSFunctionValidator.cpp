/*
 * Checks a token list by looking at neighbouring tokens, without changing it. ValidateExpression
 * walks the list and stops at the first operand that touches another operand; it does not run the
 * operator and function checks, which callers use by index. The indexed checks all report through
 * one helper, so the return value and `ok` cannot disagree.
 */
#include "Formula/CSFunctionValidator.h"

int CSFunctionValidator::result(bool& ok, bool valid)
{
    ok = valid;
    return valid ? 1 : -1;
}

// An index outside the list counts as no operand, so the first and last tokens need no special
// case in ValidateOperand.
bool CSFunctionValidator::isOperandAt(const CSTokens& tokens, int index)
{
    return index >= 0 && index < static_cast<int>(tokens.size()) && tokens[static_cast<std::size_t>(index)].isOperand();
}

bool CSFunctionValidator::ValidateExpression(const CSTokens& tokens)
{
    if (tokens.empty()) return false;
    bool ok = true;
    for (int i = 0; i < static_cast<int>(tokens.size()); ++i) {
        const CSTokenType type = tokens[static_cast<std::size_t>(i)].type;
        if (type == CSTokenType::NUMBER && ValidateNumber(tokens, ok, i) != 1) return false;
        if (type == CSTokenType::VAR && ValidateVariable(tokens, ok, i) != 1) return false;
    }
    return true;
}

int CSFunctionValidator::ValidateOperand(const CSTokens& tokens, bool& ok, int index)
{
    return result(ok, isOperandAt(tokens, index) && !isOperandAt(tokens, index - 1) && !isOperandAt(tokens, index + 1));
}

int CSFunctionValidator::ValidateNumber(const CSTokens& tokens, bool& ok, int index)
{
    return ValidateOperand(tokens, ok, index);
}

int CSFunctionValidator::ValidateVariable(const CSTokens& tokens, bool& ok, int index)
{
    return ValidateOperand(tokens, ok, index);
}

// Looks only at the following token. Another operator there is refused, a prefix minus included,
// so the * of "a * -b" gives -1.
int CSFunctionValidator::ValidateOperator(const CSTokens& tokens, bool& ok, int index)
{
    const int next = index + 1;
    if (index < 0 || next >= static_cast<int>(tokens.size())) return result(ok, false);
    const CSTokenType type = tokens[static_cast<std::size_t>(next)].type;
    return result(ok, tokens[static_cast<std::size_t>(next)].isOperand() || type == CSTokenType::OPENPAREN ||
                          type == CSTokenType::OPENBRACKET || type == CSTokenType::OPENBLOCK || type == CSTokenType::FUNC);
}

int CSFunctionValidator::ValidateFunction(const CSTokens& tokens, bool& ok, int index, int count)
{
    const std::size_t size = tokens.size();
    const std::size_t open = static_cast<std::size_t>(index) + 1;
    // The negative index is tested first, before the converted `open` is used to read the list.
    if (index < 0 || open >= size || tokens[open].type != CSTokenType::OPENPAREN) return result(ok, false);
    int depth = 0;
    int commas = 0;
    bool empty = true;
    // Nested brackets raise `depth`, which hides their commas: "f(a, (b, c))" counts one comma and
    // so two arguments. "f()" leaves `empty` true and counts none.
    for (std::size_t i = open + 1; i < size; ++i) {
        const CSTokenType type = tokens[i].type;
        if (type == CSTokenType::OPENPAREN || type == CSTokenType::OPENBRACKET || type == CSTokenType::OPENBLOCK) ++depth;
        if (tokens[i].isCloser()) {
            // `depth` does not tell bracket kinds apart, so the closer that ends the list is
            // checked to be a ")".
            if (depth == 0) {
                const int arguments = empty ? 0 : commas + 1;
                return result(ok, type == CSTokenType::CLOSEPAREN && arguments == count);
            }
            --depth;
        }
        if (type == CSTokenType::COMMA && depth == 0) ++commas;
        empty = false;
    }
    return result(ok, false);
}
