#pragma once

#include "Formula/CSRpnUnit.h"

#include <memory>
#include <string>
#include <vector>

class CSOpBase;

// The evaluation of one compiled list without rewriting a copy of it. Which operators apply,
// and in what order, depends only on the kinds of the units (an applied operator always leaves
// a NUMBER), so it is worked out once: the rewrite applies the first operator whose operands
// stand just before it, and a stuck operator stays stuck because nothing left of it changes.
// What is left is the arithmetic on a stack of slots, in the rewrite's order, with variables
// read when their operator applies, so results, the current value and variable writes match.
class CSFastPlan {
public:
    CSFastPlan();
    ~CSFastPlan();
    CSFastPlan(const CSFastPlan&) = delete;
    CSFastPlan& operator=(const CSFastPlan&) = delete;

    // Works out the plan of `rpn`; false (and not usable) when a unit's operator is missing from
    // the registry or only runs through OpEval.
    bool Build(const CSRpnUnits& rpn);
    bool IsUsable() const { return m_usable; }
    // Evaluates `rpn` (the list the plan was built from; its links are read now) as the rewrite
    // would: 1 with `current` set, or -1 (`current` -1 when the list ends in one non-operand).
    int Run(const CSRpnUnits& rpn, double& current);

private:
    enum class StepKind { Number, Variable, Apply, Assign, AssignOne, Lookup };
    struct Step {
        StepKind kind;
        int slot;     // where the step's operands start and its result goes
        int unit;     // the unit of a Number or Variable step
        double value; // the number of a Number step
        CSOpBase* op; // the operator of an Apply or Lookup step
    };
    enum class Outcome { Fail, Value, LoneOther };
    struct Slot {
        double value;
        double* link; // a variable not read yet
        int unit;     // the unit of a variable, -1 for a number
    };

    bool PlanOperator(const CSRpnUnit& unit, std::vector<bool>& operands);
    static double Read(const Slot& slot) { return slot.link ? *slot.link : slot.value; }
    static void SetNumber(Slot& slot, double value) { slot = Slot{value, nullptr, -1}; }
    const std::string& TextOf(const CSRpnUnits& rpn, const Slot& slot, std::string& formatted) const;

    std::vector<Step> m_steps;
    std::vector<int> m_variableUnits;
    std::vector<std::unique_ptr<CSOpBase>> m_ops;
    std::vector<Slot> m_slots;
    Outcome m_outcome = Outcome::Fail;
    bool m_usable = false;
};
