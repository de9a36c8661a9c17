/*
 * Keeps the tokens, the compiled units and the variables of one formula and computes its value.
 * Evaluating compiles, points the variable units at their storage, then runs the units through a
 * plan or, where that is not possible, by rewriting a copy until one unit is left. Units hold raw
 * addresses of variable values, so code that removes a variable has to clear its links, and code
 * that replaces the units has to discard the plan.
 */
#include "Formula/CSFunctionEvaluator.h"

#include "Formula/CSOpBase.h"
#include "Formula/CSOpBaseFactory.h"

#include <typeinfo>
#include <utility>

CSFunctionEvaluator::CSFunctionEvaluator() = default;

CSFunctionEvaluator::~CSFunctionEvaluator() = default;

const char* CSFunctionEvaluator::TokenTypeToString(int type)
{
    static const char* const kNames[] = {"OPENPAREN", "OPENBRACKET", "OPENBLOCK", "CLOSEPAREN", "CLOSEBRACKET",
                                         "CLOSEBLOCK", "COMMA", "LT", "GT", "LTE", "GTE", "NEQ", "EQ", "AND", "OR",
                                         "NOT", "SUB", "ADD", "DIV", "MULT", "POW", "NEG", "ASSIGN", "NUMBER",
                                         "VAR", "FUNC"};
    // The type number indexes the table directly, from 0 for OPENPAREN to 25 for FUNC, so the
    // order of the names matters; -1 has no entry and is handled apart.
    if (type == -1) return "NOOP";
    if (type < 0 || type >= static_cast<int>(sizeof(kNames) / sizeof(kNames[0]))) return "nil";
    return kNames[type];
}

const CSToken* CSFunctionEvaluator::Get_Token(int i) const
{
    return i >= 0 && i < Get_TokenCount() ? &m_tokens[static_cast<std::size_t>(i)] : nullptr;
}

int CSFunctionEvaluator::ClearTokenCollection()
{
    m_tokens.clear();
    return 1;
}

const CSRpnUnit* CSFunctionEvaluator::Get_RPNUnit(int i) const
{
    return i >= 0 && i < Get_RPNCount() ? &m_rpn[static_cast<std::size_t>(i)] : nullptr;
}

int CSFunctionEvaluator::ClearRPNQueue()
{
    m_rpn.clear();
    // The plan's steps hold indexes into the units just dropped, so the next evaluation has to
    // build a new one.
    m_planBuilt = false;
    return 1;
}

CSVariable* CSFunctionEvaluator::FindVariable(const std::string& name) const
{
    for (auto it = m_variables.rbegin(); it != m_variables.rend(); ++it) {
        if ((*it)->name == name) return it->get();
    }
    return nullptr;
}

int CSFunctionEvaluator::AddVariable(const CSVariable& variable)
{
    if (CSVariable* existing = FindVariable(variable.name)) {
        // Overwritten in place, so units already linked to this variable see the new value without
        // relinking.
        existing->value = variable.value;
    } else {
        // Each variable has its own heap object, so its address survives growth of the vector and
        // the links stay valid.
        m_variables.push_back(std::make_unique<CSVariable>(variable));
    }
    return 1;
}

int CSFunctionEvaluator::UpdateVariable(const std::string& name, double value)
{
    CSVariable* variable = FindVariable(name);
    if (!variable) return 0;
    variable->value = value;
    return 1;
}

const CSVariable* CSFunctionEvaluator::Get_Variable(const std::string& name) const { return FindVariable(name); }

const CSVariable* CSFunctionEvaluator::Get_Variable(int index) const
{
    return index >= 0 && index < Get_VariableCount() ? m_variables[static_cast<std::size_t>(index)].get() : nullptr;
}

void CSFunctionEvaluator::UnlinkUnitsOf(const double* address)
{
    for (CSRpnUnit& unit : m_rpn) {
        if (unit.link != address) continue;
        unit.link = nullptr;
        unit.externalLink = false;
    }
}

int CSFunctionEvaluator::DeleteVariable(int index)
{
    if (index < 0 || index >= Get_VariableCount()) return -1;
    const auto position = m_variables.begin() + index;
    // Must come before the erase, which frees the value these units point at; they then count as
    // unlinked and evaluation returns -1.
    UnlinkUnitsOf(&(*position)->value);
    m_variables.erase(position);
    return 1;
}

int CSFunctionEvaluator::DeleteVariable(const std::string& name)
{
    for (int i = Get_VariableCount() - 1; i >= 0; --i) {
        if (m_variables[static_cast<std::size_t>(i)]->name == name) return DeleteVariable(i);
    }
    return 0;
}

int CSFunctionEvaluator::DeleteAllVariables()
{
    while (!m_variables.empty()) DeleteVariable(Get_VariableCount() - 1);
    return 1;
}

bool CSFunctionEvaluator::Set_VariableLink(const std::string& name, double* address, bool external)
{
    bool linked = false;
    for (CSRpnUnit& unit : m_rpn) {
        if (unit.token.type != CSTokenType::VAR || unit.token.text != name) continue;
        unit.link = address;
        // A null address unlinks and also drops the external mark, so the next linking may attach
        // a variable of the evaluator again; the result is then false.
        unit.externalLink = address && external;
        linked = linked || address;
    }
    return linked;
}

int CSFunctionEvaluator::LinkRPNVariables()
{
    for (CSRpnUnit& unit : m_rpn) {
        // External links win over a variable of the same name and are left alone here.
        if (unit.token.type != CSTokenType::VAR || unit.externalLink) continue;
        CSVariable* variable = FindVariable(unit.token.text);
        // An unknown name is set to null instead of keeping an older address, which makes
        // evaluation fail.
        unit.link = variable ? &variable->value : nullptr;
    }
    return 1;
}

bool CSFunctionEvaluator::CheckVariablesLinked() const
{
    for (const CSRpnUnit& unit : m_rpn) {
        if (unit.token.type == CSTokenType::VAR && !unit.link) return false;
    }
    return true;
}

int CSFunctionEvaluator::Evaluate()
{
    if (Compile() != 1) return -1;
    LinkRPNVariables();
    return EvaluateExistingRPN();
}

// True for this exact class only; an object of a derived class is evaluated by rewriting.
bool CSFunctionEvaluator::UsesPlan() const { return typeid(*this) == typeid(CSFunctionEvaluator); }

int CSFunctionEvaluator::EvaluateExistingRPN()
{
    if (UsesPlan()) {
        if (!m_planBuilt) {
            m_plan.Build(m_rpn);
            // Set even when the build fails, so an unusable list goes straight to rewriting next
            // time instead of being planned again.
            m_planBuilt = true;
        }
        if (m_plan.IsUsable()) return m_plan.Run(m_rpn, m_dblCurrValue);
    }
    return EvaluateByRewrite();
}

int CSFunctionEvaluator::EvaluateByRewrite()
{
    if (!CheckVariablesLinked()) return -1;
    // Rewriting consumes the units, so it works on a copy and the compiled list can be evaluated
    // again. Each pass applies one operator: 2 3 4 * + becomes 2 12 + and then 14.
    CSRpnUnits units = m_rpn;
    for (;;) {
        if (units.empty()) return -1;
        if (units.size() == 1) {
            const CSRpnUnit& last = units.front();
            if (last.token.type == CSTokenType::NUMBER || last.token.type == CSTokenType::VAR) {
                CSOpBase::GetOpNumber(last, m_dblCurrValue);
                return 1;
            }
            m_dblCurrValue = -1.0;
            return -1;
        }
        bool ok = false;
        if (FindNextOp(units, ok) != 1) return -1;
    }
}

int CSFunctionEvaluator::FindNextOp(CSRpnUnits& units, bool& ok)
{
    for (int i = 0; i < static_cast<int>(units.size()); ++i) {
        // An operator that cannot be applied yet is passed over and the scan goes on to the right;
        // -1 means that none could be applied, which ends the evaluation.
        if (units[static_cast<std::size_t>(i)].token.isOperator() && CalcNextOp(units, ok, i)) return 1;
    }
    ok = false;
    return -1;
}

bool CSFunctionEvaluator::CalcNextOp(CSRpnUnits& units, bool& ok, int index)
{
    ok = false;
    if (index < 0 || index >= static_cast<int>(units.size())) return false;
    CSRpnUnit& unit = units[static_cast<std::size_t>(index)];
    if (!unit.op) unit.op = CreateOpBase(unit.token.text);
    if (!unit.op) return false;
    // The operator replaces its own unit, so it is held here while it runs.
    std::unique_ptr<CSOpBase> op = std::move(unit.op);
    op->OpEval(units, ok, index);
    // After a failure the operator returns to its unit for the next scan; after a success the list
    // may have changed, so the unit is not touched again.
    if (!ok) units[static_cast<std::size_t>(index)].op = std::move(op);
    return ok;
}
