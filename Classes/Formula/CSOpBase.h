#pragma once

#include "Formula/CSRpnUnit.h"

#include <string>

// The base of every formula operator and function. An operator takes the operand count units
// just before its own position in a compiled list and replaces them and itself by one unit.
class CSOpBase {
public:
    // How the evaluator may apply an operator without running OpEval on a list: `Plain`
    // operators follow the default OpEval over Compute, `Assign` and `TableLookup` are those of
    // "=" and findDB, and `Custom` operators are only run through OpEval.
    enum class Form { Custom, Plain, Assign, TableLookup };
    static constexpr int kMaxOperands = 8;

    explicit CSOpBase(int operands = 1);
    virtual ~CSOpBase();
    CSOpBase(const CSOpBase&) = delete;
    CSOpBase& operator=(const CSOpBase&) = delete;

    int Get_NumOperands() const { return m_nOperands; }

    // Applies the operator at `index`: when its operands are there, they and the operator are
    // replaced by a NUMBER unit of the result (ok true, 1); otherwise ok is false, the list is
    // unchanged and the result is -1. This default reads the operands and calls Compute.
    virtual int OpEval(CSRpnUnits& units, bool& ok, int index);
    // The result from the operand values, the left one first (Plain operators).
    virtual double Compute(const double* operands) const;
    virtual Form GetForm() const { return Form::Custom; }

    // ok true when the `count` units before `index` are all NUMBER or VAR units; 1, or -1 (ok
    // false) when fewer than `count` units precede `index`.
    static int ValidOpInputs(const CSRpnUnits& units, bool& ok, int index, int count);
    // A NUMBER unit's value or the number at a linked VAR unit's link (1); else 0 (-1).
    static int GetOpNumber(const CSRpnUnit& unit, double& value);
    // Into a NUMBER unit's own value or a linked VAR unit's link (1); else -1.
    static int SetOpNumber(CSRpnUnit& unit, double value);
    // The units first..last become `unit`; 1, or -1 when the range is not inside the list.
    static int ReplaceOp(CSRpnUnits& units, int first, int last, CSRpnUnit unit);
    // A NUMBER unit holding `value`, its text the value written with "%f".
    static CSRpnUnit MakeNumberUnit(double value);
    // `value` written with "%f" (every digit, however large).
    static std::string FormatNumber(double value);

protected:
    // The operand values before `index` into `values` (as many as the operand count).
    void ReadOperands(const CSRpnUnits& units, int index, double* values) const;

    int m_nOperands;
};

// The base of the operators whose result depends on the operand values alone.
class CSOpNumeric : public CSOpBase {
public:
    using Unary = double (*)(double);

    explicit CSOpNumeric(int operands) : CSOpBase(operands) {}
    int OpEval(CSRpnUnits& units, bool& ok, int index) final { return CSOpBase::OpEval(units, ok, index); }
    Form GetForm() const final { return Form::Plain; }
    // The function of a one-operand operator that Compute applies, when it has one.
    virtual Unary GetUnary() const { return nullptr; }
};
