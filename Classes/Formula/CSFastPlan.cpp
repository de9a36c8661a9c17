/*
 * Turns a compiled list into a flat sequence of steps once, then replays that sequence for each
 * evaluation. Planning walks the units with a stack of entries that record kinds instead of
 * values, and fixes for each step the slot where its operands start and its result lands. A run
 * first checks the variable links, then takes one of two loops, depending on whether the list
 * assigns. The steps refer to units by index and the slots are members reused between runs, so a
 * plan fits only the list it was built from and one run at a time.
 */
#include "Formula/CSFastPlan.h"

#include "Formula/CSOpArithmetic.h"
#include "Formula/CSOpBase.h"
#include "Formula/CSOpBaseFactory.h"
#include "Formula/CSOpFindDB.h"
#include "Formula/CSOpLogic.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <typeindex>
#include <typeinfo>
#include <utility>

CSFastPlan::CSFastPlan() = default;

CSFastPlan::~CSFastPlan() = default;

namespace {

using StepKind = CSFastPlan::StepKind;

// The operators applied inline; every other numeric one is applied through Compute.
StepKind kindOf(const CSOpBase& op)
{
    // Matched on the exact dynamic type, so a class derived from one of these operators is not
    // found here and keeps its own Compute.
    static const std::pair<std::type_index, StepKind> kInline[] = {
        {typeid(CSOpAdd), StepKind::Add},
        {typeid(CSOpSubtract), StepKind::Subtract},
        {typeid(CSOpMultiply), StepKind::Multiply},
        {typeid(CSOpDivide), StepKind::Divide},
        {typeid(CSOpNegative), StepKind::Negative},
        {typeid(CSOpBoolAnd), StepKind::And},
        {typeid(CSOpBoolOr), StepKind::Or},
        {typeid(CSOpBoolNot), StepKind::Not},
        {typeid(CSOpBoolEqual), StepKind::Equal},
        {typeid(CSOpBoolNotEqual), StepKind::NotEqual},
        {typeid(CSOpGreaterThan), StepKind::Greater},
        {typeid(CSOpGreaterThanEqual), StepKind::GreaterEqual},
        {typeid(CSOpLessThan), StepKind::Less},
        {typeid(CSOpLessThanEqual), StepKind::LessEqual},
    };
    const std::type_index type(typeid(op));
    for (const auto& [known, kind] : kInline) {
        if (known == type) return kind;
    }
    return StepKind::Compute;
}

bool isUnary(StepKind kind) { return kind == StepKind::Negative || kind == StepKind::Not; }
// Relies on the order of StepKind: a kind placed after Add counts as inline and needs a case in
// applyInline, which otherwise yields 0.
bool isInline(StepKind kind) { return kind >= StepKind::Add; }
bool takesOneOperand(StepKind kind) { return isUnary(kind) || kind == StepKind::Function; }
bool isLoad(StepKind kind) { return kind == StepKind::Number || kind == StepKind::Variable; }

// An inline operator over its operands (the right one unused by the one-operand ones).
inline double applyInline(StepKind kind, double l, double r)
{
    switch (kind) {
    case StepKind::Add: return CSOpAdd::Of(l, r);
    case StepKind::Subtract: return CSOpSubtract::Of(l, r);
    case StepKind::Multiply: return CSOpMultiply::Of(l, r);
    case StepKind::Divide: return CSOpDivide::Of(l, r);
    case StepKind::Negative: return CSOpNegative::Of(l);
    case StepKind::And: return CSOpBoolAnd::Of(l, r);
    case StepKind::Or: return CSOpBoolOr::Of(l, r);
    case StepKind::Not: return CSOpBoolNot::Of(l);
    case StepKind::Equal: return CSOpBoolEqual::Of(l, r);
    case StepKind::NotEqual: return CSOpBoolNotEqual::Of(l, r);
    case StepKind::Greater: return CSOpGreaterThan::Of(l, r);
    case StepKind::GreaterEqual: return CSOpGreaterThanEqual::Of(l, r);
    case StepKind::Less: return CSOpLessThan::Of(l, r);
    case StepKind::LessEqual: return CSOpLessThanEqual::Of(l, r);
    default: return 0.0;
    }
}

// The result of a numeric step over operand values.
inline double applyNumeric(const CSFastPlan::Step& step, const double* x)
{
    if (step.kind == StepKind::Function) return step.unary(x[0]);
    if (!isInline(step.kind)) return step.op->Compute(x);
    // A one-operand operator must not read x[1], which may lie outside its operands or hold a
    // leftover value.
    return applyInline(step.kind, x[0], isUnary(step.kind) ? 0.0 : x[1]);
}

inline double fetch(const CSFastPlan::Operand& operand, const double* slot, const CSRpnUnits& rpn)
{
    switch (operand.source) {
    case CSFastPlan::Source::Number: return operand.value;
    case CSFastPlan::Source::Variable: return *rpn[static_cast<std::size_t>(operand.unit)].link;
    default: return *slot;
    }
}

// True when the last `count` entries exist and are all operands.
template <class Entries>
bool operandsOnTop(const Entries& entries, int count)
{
    // The size is compared first because entries.end() - count would otherwise point before the
    // start of the list.
    const std::size_t needed = static_cast<std::size_t>(count);
    return entries.size() >= needed &&
           std::all_of(entries.end() - count, entries.end(), [](const auto& entry) { return entry.operand; });
}

} // namespace

// Simulates the evaluation on kinds alone. The number of entries before a unit is the slot its
// value will use: for 2 3 4 * + the numbers take slots 0, 1 and 2, the product goes to slot 1 and
// the sum to slot 0.
bool CSFastPlan::Build(const CSRpnUnits& rpn)
{
    m_steps.clear();
    m_variableUnits.clear();
    m_ops.clear();
    // Stays false until the end, so when an operator cannot be planned the steps gathered so far
    // are never run.
    m_usable = false;
    m_assigns = false;
    m_outcome = Outcome::Fail;
    std::vector<Entry> entries;
    std::size_t depth = 0;
    for (std::size_t i = 0; i < rpn.size(); ++i) {
        const CSToken& token = rpn[i].token;
        const int slot = static_cast<int>(entries.size());
        const int unit = static_cast<int>(i);
        if (token.type == CSTokenType::NUMBER) {
            m_steps.push_back(Step{StepKind::Number, slot, unit, -1, token.value, nullptr, nullptr, {}});
            entries.push_back(Entry{true, -1});
        } else if (token.type == CSTokenType::VAR) {
            m_steps.push_back(Step{StepKind::Variable, slot, unit, -1, 0.0, nullptr, nullptr, {}});
            m_variableUnits.push_back(unit);
            entries.push_back(Entry{true, unit});
        } else if (token.isOperator()) {
            if (!PlanOperator(rpn[i], entries)) return false;
        } else {
            // A token of another kind still takes a place, so an operator after it cannot reach
            // the operands on its far side.
            entries.push_back(Entry{false, -1});
        }
        // The peak number of entries, not the final one, sizes the slot arrays; 2 3 4 * + ends
        // with one entry but needs three slots.
        depth = std::max(depth, entries.size());
    }
    // With no entry or several left the outcome stays Fail, yet the plan is usable: its steps
    // still run, including assignments, before the run returns -1.
    if (entries.size() == 1) m_outcome = entries.front().operand ? Outcome::Value : Outcome::LoneOther;
    // Folding moves the moment a variable is read, which an assignment in between could make
    // visible; the loop for assigning lists also ignores the folded operands.
    if (!m_assigns) FoldLoadsIntoOperators();
    m_values.assign(depth, 0.0);
    m_lazySlots.assign(m_assigns ? depth : 0, LazySlot{0.0, nullptr});
    m_usable = true;
    return true;
}

bool CSFastPlan::PlanOperator(const CSRpnUnit& unit, std::vector<Entry>& entries)
{
    std::unique_ptr<CSOpBase> op = CreateOpBase(unit.token.text);
    // Giving up here makes the whole list unusable for planning, and the evaluator then falls back
    // to rewriting.
    if (!op || op->GetForm() == CSOpBase::Form::Custom) return false;
    const int size = static_cast<int>(entries.size());
    const int count = op->GetForm() == CSOpBase::Form::Assign ? 2 : op->Get_NumOperands();
    // An assignment with just one operand directly before it consumes only itself: the operand
    // keeps its slot but becomes a plain number, so its unit is reset to -1.
    if (op->GetForm() == CSOpBase::Form::Assign && !operandsOnTop(entries, 2) && operandsOnTop(entries, 1)) {
        m_steps.push_back(Step{StepKind::AssignOne, size - 1, -1, -1, 0.0, nullptr, nullptr, {}});
        m_assigns = true;
        entries.back() = Entry{true, -1};
        return true;
    }
    // The operator is stuck and stays as a barrier. In + 2 3 * the + holds slot 0, the product
    // lands in slot 1, and two entries remain, so the outcome is Fail.
    if (!operandsOnTop(entries, count)) {
        entries.push_back(Entry{false, -1});
        return true;
    }
    const int first = size - count;
    Step step{StepKind::Compute, first, -1, -1, 0.0, op.get(), nullptr, {}};
    if (op->GetForm() == CSOpBase::Form::Assign) {
        step.kind = StepKind::Assign;
        m_assigns = true;
    } else if (op->GetForm() == CSOpBase::Form::TableLookup) {
        step.kind = StepKind::Lookup;
        // The units must be taken before the entries are cut back below; they tell whether table
        // and field are still variable names or computed numbers.
        step.unit = entries[static_cast<std::size_t>(first)].unit;
        step.fieldUnit = entries[static_cast<std::size_t>(first) + 1].unit;
    } else {
        step.kind = kindOf(*op);
        const auto* numeric = dynamic_cast<const CSOpNumeric*>(op.get());
        step.unary = numeric ? numeric->GetUnary() : nullptr;
        // Only operators without an inline kind become Function, so a negation stays inline even
        // if it offers a function pointer.
        if (step.kind == StepKind::Compute && step.unary) step.kind = StepKind::Function;
    }
    m_steps.push_back(step);
    // The step keeps a raw pointer to the operator; moving the unique_ptr leaves the object where
    // it is, so the pointer holds as long as m_ops does.
    m_ops.push_back(std::move(op));
    entries.resize(static_cast<std::size_t>(first));
    entries.push_back(Entry{true, -1});
    return true;
}

// Without assignments nothing changes a variable during a run, so a load just before an inline
// operator may as well be read by the operator itself: the trailing loads into its operand
// slots become its operands.
void CSFastPlan::FoldLoadsIntoOperators()
{
    std::vector<Step> folded;
    folded.reserve(m_steps.size());
    for (Step step : m_steps) {
        // Compute and Lookup steps are left out because they read their operands from consecutive
        // slots, which the loads must therefore fill.
        if (isInline(step.kind) || step.kind == StepKind::Function) {
            // Goes from the right operand to the left, since the right one was loaded last. For a
            // b 2 * + the product absorbs 2 and b, but the sum stops at once: its right operand is
            // a computed step, so a stays a load into slot 0.
            for (int k = takesOneOperand(step.kind) ? 0 : 1; k >= 0; --k) {
                if (folded.empty() || !isLoad(folded.back().kind) || folded.back().slot != step.slot + k) break;
                const Step& load = folded.back();
                step.operands[k] = Operand{load.kind == StepKind::Number ? Source::Number : Source::Variable, load.unit, load.value};
                folded.pop_back();
            }
        }
        folded.push_back(step);
    }
    m_steps.swap(folded);
}

// The table and the field are the texts of their operands: a VAR unit's name, else the number
// written with "%f".
double CSFastPlan::LookUp(const CSRpnUnits& rpn, const Step& step, const double* operands)
{
    // These strings own the formatted numbers, so the references below stay valid through the
    // call; a computed 3 is looked up as "3.000000".
    std::string tableNumber;
    std::string fieldNumber;
    const std::string& table = step.unit >= 0 ? rpn[static_cast<std::size_t>(step.unit)].token.text
                                              : (tableNumber = CSOpBase::FormatNumber(operands[0]));
    const std::string& field = step.fieldUnit >= 0 ? rpn[static_cast<std::size_t>(step.fieldUnit)].token.text
                                                   : (fieldNumber = CSOpBase::FormatNumber(operands[1]));
    return CSOpFindDB::LookUp(table, field, operands[2]);
}

int CSFastPlan::Finish(double result, double& current) const
{
    // Only this outcome overwrites the current value on failure; after Fail it keeps what it held
    // before.
    if (m_outcome == Outcome::LoneOther) current = -1.0;
    if (m_outcome != Outcome::Value) return -1;
    current = result;
    return 1;
}

int CSFastPlan::Run(const CSRpnUnits& rpn, double& current)
{
    // All links are checked before the first step, so a missing one fails without any assignment
    // having been made, and the loops can dereference links unchecked. Variables that end up
    // beside a stuck operator count too.
    for (int unit : m_variableUnits) {
        if (!rpn[static_cast<std::size_t>(unit)].link) return -1;
    }
    return m_assigns ? RunReadingWhenApplied(rpn, current) : RunReadingWhenPushed(rpn, current);
}

int CSFastPlan::RunReadingWhenPushed(const CSRpnUnits& rpn, double& current)
{
    double* values = m_values.data();
    for (const Step& step : m_steps) {
        double* at = values + step.slot;
        switch (step.kind) {
        case StepKind::Number: *at = step.value; break;
        case StepKind::Variable: *at = *rpn[static_cast<std::size_t>(step.unit)].link; break;
        case StepKind::Lookup: *at = LookUp(rpn, step, at); break;
        // The operands lie from this slot upward, and the result replaces the first of them once
        // Compute has returned.
        case StepKind::Compute: *at = step.op->Compute(at); break;
        case StepKind::Function: *at = step.unary(fetch(step.operands[0], at, rpn)); break;
        default: {
            const double left = fetch(step.operands[0], at, rpn);
            const double right = isUnary(step.kind) ? 0.0 : fetch(step.operands[1], at + 1, rpn);
            *at = applyInline(step.kind, left, right);
            break;
        }
        }
    }
    // Slot 0 is read only when one operand remains; for an empty list the array has no slots at
    // all.
    return Finish(m_outcome == Outcome::Value ? values[0] : 0.0, current);
}

// Slots hold links until an operator needs the values. With x at 1, the units x x 5, an assignment
// and + set x to 5 first, and the sum then reads 5 + 5 = 10; reading x when pushed would give 6.
int CSFastPlan::RunReadingWhenApplied(const CSRpnUnits& rpn, double& current)
{
    LazySlot* slots = m_lazySlots.data();
    const auto read = [](const LazySlot& slot) { return slot.link ? *slot.link : slot.value; };
    std::array<double, CSOpBase::kMaxOperands> operands;
    for (const Step& step : m_steps) {
        LazySlot* at = slots + step.slot;
        switch (step.kind) {
        case StepKind::Number: *at = LazySlot{step.value, nullptr}; break;
        case StepKind::Variable: *at = LazySlot{0.0, rpn[static_cast<std::size_t>(step.unit)].link}; break;
        case StepKind::Assign: {
            const double right = read(at[1]);
            // A left side that is a number or a computed result has no link: nothing is written,
            // but the right value is still the result.
            if (at->link) *at->link = right;
            *at = LazySlot{right, nullptr};
            break;
        }
        // Reading the value here detaches it from the variable, so a later assignment no longer
        // changes it.
        case StepKind::AssignOne: *at = LazySlot{read(*at), nullptr}; break;
        default: {
            const int count = step.op->Get_NumOperands();
            // Operators expect plain consecutive doubles, so the values are copied out of the
            // slots, following links as they stand at this moment.
            for (int k = 0; k < count; ++k) operands[static_cast<std::size_t>(k)] = read(at[k]);
            const double result = step.kind == StepKind::Lookup ? LookUp(rpn, step, operands.data())
                                                                : applyNumeric(step, operands.data());
            *at = LazySlot{result, nullptr};
            break;
        }
        }
    }
    return Finish(m_outcome == Outcome::Value ? read(slots[0]) : 0.0, current);
}
