/*
 * Supplies the steps by which an operator is applied to a compiled list: check the operands, read
 * them, compute, and put one NUMBER unit in their place. The default OpEval runs these steps
 * around the virtual Compute, and operators with their own OpEval can reuse the static helpers.
 */
#include "Formula/CSOpBase.h"

#include <array>
#include <charconv>
#include <utility>

// Clamped to 1..kMaxOperands because OpEval reads the operands into a fixed array of that size.
CSOpBase::CSOpBase(int operands) : m_nOperands(operands < 1 ? 1 : operands > kMaxOperands ? kMaxOperands : operands) {}

CSOpBase::~CSOpBase() = default;

int CSOpBase::OpEval(CSRpnUnits& units, bool& ok, int index)
{
    // Both results are needed: ValidOpInputs returns 1 with `ok` false when enough units precede
    // the operator but one is not an operand.
    if (ValidOpInputs(units, ok, index, m_nOperands) != 1 || !ok) {
        ok = false;
        return -1;
    }
    std::array<double, kMaxOperands> operands{};
    ReadOperands(units, index, operands.data());
    ReplaceOp(units, index - m_nOperands, index, MakeNumberUnit(Compute(operands.data())));
    ok = true;
    return 1;
}

double CSOpBase::Compute(const double*) const { return 0.0; }

void CSOpBase::ReadOperands(const CSRpnUnits& units, int index, double* values) const
{
    // With two operands and the operator at index 4, units 2 and 3 fill values[0] and values[1].
    for (int i = 0; i < m_nOperands; ++i) GetOpNumber(units[static_cast<std::size_t>(index - m_nOperands + i)], values[i]);
}

int CSOpBase::ValidOpInputs(const CSRpnUnits& units, bool& ok, int index, int count)
{
    if (index < count || index > static_cast<int>(units.size())) {
        ok = false;
        return -1;
    }
    ok = true;
    for (int i = index - count; i < index; ++i) ok = ok && units[static_cast<std::size_t>(i)].token.isOperand();
    return 1;
}

// An unlinked VAR gives 0 as well as -1, so `value` is set on every path.
int CSOpBase::GetOpNumber(const CSRpnUnit& unit, double& value)
{
    if (unit.token.type == CSTokenType::NUMBER) {
        value = unit.token.value;
        return 1;
    }
    if (unit.token.type == CSTokenType::VAR && unit.link) {
        value = *unit.link;
        return 1;
    }
    value = 0.0;
    return -1;
}

int CSOpBase::SetOpNumber(CSRpnUnit& unit, double value)
{
    if (unit.token.type == CSTokenType::NUMBER) {
        unit.token.value = value;
        return 1;
    }
    if (unit.token.type == CSTokenType::VAR && unit.link) {
        *unit.link = value;
        return 1;
    }
    return -1;
}

int CSOpBase::ReplaceOp(CSRpnUnits& units, int first, int last, CSRpnUnit unit)
{
    if (first < 0 || last < first || last >= static_cast<int>(units.size())) return -1;
    units[static_cast<std::size_t>(first)] = std::move(unit);
    // Replacing units 0 to 2 overwrites unit 0 and erases 1 and 2; later units move down by two,
    // so indexes past `last` become stale.
    units.erase(units.begin() + first + 1, units.begin() + last + 1);
    return 1;
}

CSRpnUnit CSOpBase::MakeNumberUnit(double value)
{
    CSToken token;
    token.type = CSTokenType::NUMBER;
    // Equals the operand precedence the tokenizer gives.
    token.precedence = 14;
    token.value = value;
    token.text = FormatNumber(value);
    return CSRpnUnit(std::move(token));
}

std::string CSOpBase::FormatNumber(double value)
{
    // The largest double has 309 integer digits; with the sign, the point and six decimals
    // every value fits. to_chars writes what printf's "%f" writes.
    std::array<char, 400> text;
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 6);
    // to_chars writes no terminator, so the returned end pointer sets the length.
    return std::string(text.data(), written.ptr);
}
