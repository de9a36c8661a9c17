#include "Formula/CSFastPlan.h"

#include "Formula/CSOpBase.h"
#include "Formula/CSOpBaseFactory.h"
#include "Formula/CSOpFindDB.h"

#include <algorithm>
#include <array>
#include <cstddef>

CSFastPlan::CSFastPlan() = default;

CSFastPlan::~CSFastPlan() = default;

namespace {

// True when the last `count` entries exist and are all operands.
bool operandsOnTop(const std::vector<bool>& operands, int count)
{
    const std::size_t needed = static_cast<std::size_t>(count);
    return operands.size() >= needed && std::all_of(operands.end() - count, operands.end(), [](bool kind) { return kind; });
}

// The last `count` entries become one operand.
void reduce(std::vector<bool>& operands, int count)
{
    operands.resize(operands.size() - static_cast<std::size_t>(count));
    operands.push_back(true);
}

} // namespace

bool CSFastPlan::Build(const CSRpnUnits& rpn)
{
    m_steps.clear();
    m_variableUnits.clear();
    m_ops.clear();
    m_usable = false;
    m_outcome = Outcome::Fail;
    // Whether each unit of the rewritten list is an operand, as the rewrite would leave it.
    std::vector<bool> operands;
    std::size_t depth = 0;
    for (std::size_t i = 0; i < rpn.size(); ++i) {
        const CSToken& token = rpn[i].token;
        const int slot = static_cast<int>(operands.size());
        const int unit = static_cast<int>(i);
        if (token.type == CSTokenType::NUMBER) {
            m_steps.push_back(Step{StepKind::Number, slot, unit, token.value, nullptr});
            operands.push_back(true);
        } else if (token.type == CSTokenType::VAR) {
            m_steps.push_back(Step{StepKind::Variable, slot, unit, 0.0, nullptr});
            m_variableUnits.push_back(unit);
            operands.push_back(true);
        } else if (token.isOperator()) {
            if (!PlanOperator(rpn[i], operands)) return false;
        } else {
            operands.push_back(false);
        }
        depth = std::max(depth, operands.size());
    }
    if (operands.size() == 1) m_outcome = operands.front() ? Outcome::Value : Outcome::LoneOther;
    m_slots.assign(depth, Slot{0.0, nullptr, -1});
    m_usable = true;
    return true;
}

bool CSFastPlan::PlanOperator(const CSRpnUnit& unit, std::vector<bool>& operands)
{
    std::unique_ptr<CSOpBase> op = CreateOpBase(unit.token.text);
    if (!op || op->GetForm() == CSOpBase::Form::Custom) return false;
    const int size = static_cast<int>(operands.size());
    if (op->GetForm() == CSOpBase::Form::Assign) {
        if (operandsOnTop(operands, 2)) {
            m_steps.push_back(Step{StepKind::Assign, size - 2, -1, 0.0, nullptr});
            reduce(operands, 2);
        } else if (operandsOnTop(operands, 1)) {
            m_steps.push_back(Step{StepKind::AssignOne, size - 1, -1, 0.0, nullptr});
        } else {
            operands.push_back(false);
        }
        return true;
    }
    const int count = op->Get_NumOperands();
    if (!operandsOnTop(operands, count)) {
        operands.push_back(false);
        return true;
    }
    const StepKind kind = op->GetForm() == CSOpBase::Form::TableLookup ? StepKind::Lookup : StepKind::Apply;
    m_steps.push_back(Step{kind, size - count, -1, 0.0, op.get()});
    m_ops.push_back(std::move(op));
    reduce(operands, count);
    return true;
}

const std::string& CSFastPlan::TextOf(const CSRpnUnits& rpn, const Slot& slot, std::string& formatted) const
{
    if (slot.unit >= 0) return rpn[static_cast<std::size_t>(slot.unit)].token.text;
    formatted = CSOpBase::FormatNumber(slot.value);
    return formatted;
}

int CSFastPlan::Run(const CSRpnUnits& rpn, double& current)
{
    for (int unit : m_variableUnits) {
        if (!rpn[static_cast<std::size_t>(unit)].link) return -1;
    }
    Slot* slots = m_slots.data();
    std::array<double, CSOpBase::kMaxOperands> operands;
    for (const Step& step : m_steps) {
        Slot* first = slots + step.slot;
        switch (step.kind) {
        case StepKind::Number: *first = Slot{step.value, nullptr, -1}; break;
        case StepKind::Variable: *first = Slot{0.0, rpn[static_cast<std::size_t>(step.unit)].link, step.unit}; break;
        case StepKind::Apply: {
            const int count = step.op->Get_NumOperands();
            for (int k = 0; k < count; ++k) operands[static_cast<std::size_t>(k)] = Read(first[k]);
            SetNumber(*first, step.op->Compute(operands.data()));
            break;
        }
        case StepKind::Assign: {
            const double right = Read(first[1]);
            if (first->link) *first->link = right;
            SetNumber(*first, right);
            break;
        }
        case StepKind::AssignOne: SetNumber(*first, Read(*first)); break;
        case StepKind::Lookup: {
            std::string tableText;
            std::string fieldText;
            const std::string& table = TextOf(rpn, first[0], tableText);
            const std::string& field = TextOf(rpn, first[1], fieldText);
            SetNumber(*first, CSOpFindDB::LookUp(table, field, Read(first[2])));
            break;
        }
        }
    }
    if (m_outcome == Outcome::LoneOther) current = -1.0;
    if (m_outcome != Outcome::Value) return -1;
    current = Read(slots[0]);
    return 1;
}
