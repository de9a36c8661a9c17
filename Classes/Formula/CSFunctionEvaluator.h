#pragma once

#include "Formula/CSFastPlan.h"
#include "Formula/CSFunctionValidator.h"
#include "Formula/CSRpnUnit.h"
#include "Formula/CSToken.h"
#include "Formula/CSVariable.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// Turns an infix formula into tokens, compiles them into reverse Polish form and evaluates it
// over the evaluator's variables. Operators and functions are found by name in the operator
// registry (GetOpBaseFactoryPtr). Every operation reports by its result (1 success, -1 failure
// unless said otherwise); nothing is thrown.
//
// Evaluation means the repeated rewrite of a copy of the compiled list: the first operator whose
// operands stand just before it is replaced, with them, by its result, until one unit is left.
// An unchanged compiled list is evaluated by a plan built once from it with the same result,
// current value and variable writes, stuck operators included; a subclass (which may override
// CalcNextOp) and operators the plan does not know always take the rewrite.
//
// Variables live at stable addresses: adding one never moves another, and deleting one unlinks
// the units that read it. Links set with `external` true point into the caller's memory, which
// must outlive them.
class CSFunctionEvaluator {
public:
    static constexpr std::size_t kMaxExpressionBytes = 4096; // a longer text fails tokenizing
    static constexpr std::size_t kMaxRunLength = 255;        // of a number or a name

    CSFunctionEvaluator();
    virtual ~CSFunctionEvaluator();
    CSFunctionEvaluator(const CSFunctionEvaluator&) = delete;
    CSFunctionEvaluator& operator=(const CSFunctionEvaluator&) = delete;

    int Set_strExpression(const std::string& text);
    const std::string& Get_strExpression() const { return m_strExpression; }

    // Fills the token list; a failed tokenizing keeps the old one.
    int TokenizeExpression();
    // Compiles the token list into the RPN list; a failed compile keeps the old RPN list.
    int CompileExistingTokens();
    // Tokenizes and, only when that succeeded, compiles.
    int Compile();

    int Get_TokenCount() const { return static_cast<int>(m_tokens.size()); }
    // The token at i (this evaluator's, until the token list changes), or null.
    const CSToken* Get_Token(int i) const;
    int ClearTokenCollection();
    int Get_RPNCount() const { return static_cast<int>(m_rpn.size()); }
    // The unit at i (this evaluator's, until the RPN list changes), or null.
    const CSRpnUnit* Get_RPNUnit(int i) const;
    int ClearRPNQueue();
    int CheckRPNIntegrity() const { return 1; }

    // The number of openers of the kind equals the number of closers (their order aside).
    bool CheckParenthesisBalanced() const;
    bool CheckBracketBalanced() const;
    bool CheckBlockBalanced() const;
    // A NEG after a closer or an operand becomes SUB; then a SUB first or after anything else
    // becomes NEG.
    int CheckNegToSubract();
    int CheckSubractToNeg();

    static const char* TokenTypeToString(int type);
    static const char* TokenTypeToString(CSTokenType type) { return TokenTypeToString(static_cast<int>(type)); }

    // Updates the variable of that name or appends it (1).
    int AddVariable(const CSVariable& variable);
    // 1 when a variable of that name was set, 0 when there is none.
    int UpdateVariable(const std::string& name, double value);
    int Set_VariableData(const std::string& name, double value) { return UpdateVariable(name, value); }
    // The variable (this evaluator's, until deleted), or null.
    const CSVariable* Get_Variable(const std::string& name) const;
    const CSVariable* Get_Variable(int index) const;
    int Get_VariableCount() const { return static_cast<int>(m_variables.size()); }
    // 1 when removed, 0 when none; the units that read it are unlinked.
    int DeleteVariable(const std::string& name);
    // 1, or -1 when the index is not valid.
    int DeleteVariable(int index);
    int DeleteAllVariables();

    // Every VAR unit of that name reads and writes `address` from now on; true when there was
    // one (a null address unlinks them and gives false).
    bool Set_VariableLink(const std::string& name, double* address, bool external);
    // Links every VAR unit not linked from outside to the variable of its name (unlinked when
    // there is none); 1.
    int LinkRPNVariables();
    bool CheckVariablesLinked() const;

    // Compile, and only when that succeeded, link and evaluate.
    int Evaluate();
    // Evaluates the RPN list as it stands: -1 without a change when a VAR unit is unlinked.
    int EvaluateExistingRPN();
    double Get_dblCurrValue() const { return m_dblCurrValue; }

    // One step of the rewrite on `units`: the first operator that applies (1, ok true), else -1
    // (ok false).
    int FindNextOp(CSRpnUnits& units, bool& ok);

    // The recognisers give the length of the token they read at `p` into `token`, 0 when they
    // do not accept the text there and -1 when the text cannot be tokenized there.
    virtual int GetNextControl(const std::string& text, std::size_t p, CSToken& token);
    virtual int GetNextOperator(const std::string& text, std::size_t p, CSToken& token);
    virtual int GetNextFunction(const std::string& text, std::size_t p, CSToken& token);
    virtual int GetNextNumber(const std::string& text, std::size_t p, CSToken& token);
    virtual int GetNextVariable(const std::string& text, std::size_t p, CSToken& token);
    // Applies the operator at `index` of `units` (its object found by the token's text when the
    // unit has none): true when it applied.
    virtual bool CalcNextOp(CSRpnUnits& units, bool& ok, int index);

private:
    int GetNextToken(const std::string& text, std::size_t p, CSToken& token);
    bool CountsBalance(CSTokenType opener, CSTokenType closer) const;
    // The shunting-yard steps; false when the compile fails.
    bool CompileToken(CSToken& token);
    bool PopUntilOpener(CSTokenType opener);
    bool PopToComma();
    void PushOperator(CSToken& token);
    void PopTopToOutput();
    void RebuildRPN();
    int EvaluateByRewrite();
    bool UsesPlan() const;
    void UnlinkUnitsOf(const double* address);
    CSVariable* FindVariable(const std::string& name) const;

    std::string m_strExpression;
    double m_dblCurrValue = 0.0;
    std::vector<std::unique_ptr<CSVariable>> m_variables;
    CSTokens m_tokens;
    CSRpnUnits m_rpn;
    CSTokens m_stack;
    CSTokens m_output;
    CSFunctionValidator m_validator;
    CSFastPlan m_plan;
    bool m_planBuilt = false;
};
