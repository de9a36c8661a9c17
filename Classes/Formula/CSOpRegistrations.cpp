// Enters every formula operator into the process-wide registry when the library loads, one group
// of names per class: the symbol the tokenizer gives the operator (if any), its mnemonic and its
// class name, or its function name and class name.
#include "Formula/CSOpArithmetic.h"
#include "Formula/CSOpBaseFactory.h"
#include "Formula/CSOpFindDB.h"
#include "Formula/CSOpFunctions.h"
#include "Formula/CSOpLogic.h"
#include "Formula/CSOpTrigonometry.h"

#include <initializer_list>

namespace {

// Enters T under each name of the list, so that one class can be created by symbol, mnemonic or
// class name. T cannot be deduced from the arguments and is spelled out in each call; it needs a
// default constructor, as the registry creates it without arguments.
template <class T>
void registerNames(std::initializer_list<const char*> names)
{
    // The result of Register is dropped: a name already taken keeps its first class and nothing
    // reports the clash, so a new name must differ from those in use.
    for (const char* name : names) GetOpBaseFactoryPtr()->Register<T>(name);
}

// Returns a value so that a namespace-scope constant can be initialised from the call.
bool registerOperators()
{
    registerNames<CSOpAbsoluteValue>({"abs", "CSOpAbsoluteValue"});
    registerNames<CSOpAdd>({"+", "ADD", "CSOpAdd"});
    registerNames<CSOpAssign>({"=", "ASSIGN", "CSOpAssign"});
    registerNames<CSOpBoolAnd>({"&&", "AND", "CSOpBoolAnd"});
    registerNames<CSOpBoolEqual>({"==", "EQ", "CSOpBoolEqual"});
    registerNames<CSOpBoolNot>({"!", "NOT", "CSOpBoolNot"});
    registerNames<CSOpBoolNotEqual>({"!=", "NEQ", "CSOpBoolNotEqual"});
    registerNames<CSOpBoolOr>({"||", "OR", "CSOpBoolOr"});
    registerNames<CSOpCeiling>({"ceil", "CSOpCeiling"});
    registerNames<CSOpDivide>({"/", "DIV", "CSOpDivide"});
    registerNames<CSOpExponential>({"exp", "CSOpExponential"});
    registerNames<CSOpFloor>({"floor", "CSOpFloor"});
    registerNames<CSOpGreaterThan>({">", "GT", "CSOpGreaterThan"});
    registerNames<CSOpGreaterThanEqual>({">=", "GTE", "CSOpGreaterThanEqual"});
    registerNames<CSOpLessThan>({"<", "LT", "CSOpLessThan"});
    registerNames<CSOpLessThanEqual>({"<=", "LTE", "CSOpLessThanEqual"});
    registerNames<CSOpLog10>({"log10", "CSOpLog10"});
    registerNames<CSOpLog2>({"log2", "CSOpLog2"});
    registerNames<CSOpMultiply>({"*", "MULT", "CSOpMultiply"});
    registerNames<CSOpNaturalLog>({"ln", "CSOpNaturalLog"});
    // The bare hyphen is negation. Subtraction is registered with a space on either side of the
    // sign, and those spaces are part of its key, so trimming them would make the two names
    // collide.
    registerNames<CSOpNegative>({"-", "NEG", "CSOpNegative"});
    // Keys are case-sensitive: `pow` creates this class, `POW` the one below.
    registerNames<CSOpPower>({"pow", "CSOpPower"});
    registerNames<CSOpPowerCaret>({"^", "POW", "CSOpPowerCaret"});
    registerNames<CSOpRound>({"round", "CSOpRound"});
    registerNames<CSOpSquareRoot>({"sqrt", "CSOpSquareRoot"});
    registerNames<CSOpSubtract>({" - ", "SUB", "CSOpSubtract"});
    registerNames<CSOpTruncate>({"trunc", "CSOpTruncate"});
    // Two spellings that differ only in case; the class name itself is not a key here.
    registerNames<CSOpFindDB>({"FindDB", "findDB"});
    registerNames<CSOpACos>({"acos", "CSOpACos"});
    registerNames<CSOpACosH>({"acosh", "CSOpACosH"});
    registerNames<CSOpASin>({"asin", "CSOpASin"});
    registerNames<CSOpASinH>({"asinh", "CSOpASinH"});
    registerNames<CSOpATan>({"atan", "CSOpATan"});
    registerNames<CSOpATanH>({"atanh", "CSOpATanH"});
    registerNames<CSOpCos>({"cos", "CSOpCos"});
    registerNames<CSOpCosH>({"cosh", "CSOpCosH"});
    registerNames<CSOpSin>({"sin", "CSOpSin"});
    registerNames<CSOpSinH>({"sinh", "CSOpSinH"});
    registerNames<CSOpTan>({"tan", "CSOpTan"});
    registerNames<CSOpTanH>({"tanh", "CSOpTanH"});
    return true;
}

// Initialising this constant is what runs the registration. The registry is reached through a
// function that makes it on first use, so the order in which other files' statics are initialised
// does not matter.
const bool g_operatorsRegistered = registerOperators();

} // namespace
