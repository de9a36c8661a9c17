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
// What is left is the arithmetic on a stack of slots in the rewrite's order, so results, the
// current value and variable writes match. Without assignments no variable changes during a
// run, so variables are read when pushed; with them, when their operator applies, as the
// rewrite reads them.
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

    // What a step does; the operators from Add on are applied inline.
    enum class StepKind {
        Number, Variable, Assign, AssignOne, Lookup, Compute,
        Function, // a one-operand function, applied through its function pointer
        Add, Subtract, Multiply, Divide, Negative,
        And, Or, Not, Equal, NotEqual, Greater, GreaterEqual, Less, LessEqual,
    };
    // Where an inline operator finds an operand: its slot, or the number or variable that a
    // load step just before it would have put there.
    enum class Source { Slot, Number, Variable };
    struct Operand {
        Source source = Source::Slot;
        int unit = -1;
        double value = 0.0;
    };
    struct Step {
        StepKind kind;
        int slot;         // where the step's operands start and its result goes
        int unit;         // the unit of a Number or Variable step; of a Lookup's table (-1: computed)
        int fieldUnit;    // the unit of a Lookup's field (-1: computed)
        double value;     // the number of a Number step
        const CSOpBase* op;
        double (*unary)(double);
        Operand operands[2];
    };

private:
    enum class Outcome { Fail, Value, LoneOther };
    // Whether a unit of the rewritten list is an operand, and the VAR unit it still is (-1).
    struct Entry {
        bool operand;
        int unit;
    };
    struct LazySlot {
        double value;
        double* link; // a variable not read yet
    };

    bool PlanOperator(const CSRpnUnit& unit, std::vector<Entry>& entries);
    void FoldLoadsIntoOperators();
    int Finish(double result, double& current) const;
    int RunReadingWhenPushed(const CSRpnUnits& rpn, double& current);
    int RunReadingWhenApplied(const CSRpnUnits& rpn, double& current);
    static double LookUp(const CSRpnUnits& rpn, const Step& step, const double* operands);

    std::vector<Step> m_steps;
    std::vector<int> m_variableUnits;
    std::vector<std::unique_ptr<CSOpBase>> m_ops;
    std::vector<double> m_values;
    std::vector<LazySlot> m_lazySlots;
    Outcome m_outcome = Outcome::Fail;
    bool m_assigns = false;
    bool m_usable = false;
};
