/*
 * Checks how formula text becomes tokens and then a reverse Polish list, and at which step a bad
 * text is turned away. A text passes through tokenizing, the bracket checks, validation and the
 * building of the list, each step working on the tokens left by the first. The evaluator keeps
 * both the tokens and the list between calls, so what an earlier text left behind can still be
 * there after a failure. Tables of texts cover the accepted forms, the failing step and the length
 * limits, and the last tests call the validators directly.
 */
#include "FormulaOutcome.h"

#include "Formula/CSFunctionEvaluator.h"
#include "Formula/CSFunctionValidator.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::rpnTexts;
using testsupport::tokensOf;
using testsupport::tokenTypes;

// The first step that fails for the text: "tokenize", "balance", "validate", "compile", or ""
// when it compiles.
std::string failingStep(CSFunctionEvaluator& evaluator, const std::string& text)
{
    // Takes the steps one by one, because Compile gives the same -1 for each failure. The order
    // matters: tokenizing fills the collection that all later steps read.
    evaluator.Set_strExpression(text);
    // Success is exactly 1. A failure can be -1, which would pass as true in a plain condition.
    if (evaluator.TokenizeExpression() != 1) return "tokenize";
    if (!evaluator.CheckParenthesisBalanced() || !evaluator.CheckBracketBalanced() || !evaluator.CheckBlockBalanced()) {
        return "balance";
    }
    const CSTokens tokens = tokensOf(evaluator);
    if (!CSFunctionValidator().ValidateExpression(tokens)) return "validate";
    return evaluator.CompileExistingTokens() == 1 ? "" : "compile";
}

struct CompileCase {
    const char* text;
    const char* types; // token type names, "" when not checked
    const char* rpn;   // texts of the compiled list
};

// List entries are joined with "|", so "a|b|&&||||c" reads a, b, &&, ||, c. Subtraction keeps its
// spaces (" - ") while negation is "-", which tells them apart in the list. In "-2^2" the first 2
// is negated before the power is taken, giving 4 and not -4. Assignments group from the left: "1 =
// 2 = 3" handles 1 and 2 first. "sin" is a function only with the parenthesis right behind it;
// with a space between, it is a variable.
const CompileCase kCompiled[] = {
    {"a - b", "VAR SUB VAR", "a|b| - "},
    {"a-b", "VAR SUB VAR", "a|b| - "},
    {"a -b", "VAR SUB VAR", "a|b| - "},
    {"(a)-b", "OPENPAREN VAR CLOSEPAREN SUB VAR", "a|b| - "},
    {"- a", "NEG VAR", "a|-"},
    {"-2^2", "NEG NUMBER POW NUMBER", "2.000000|-|2.000000|^"},
    {"2 * - 3", "NUMBER MULT NEG NUMBER", "2.000000|3.000000|-|*"},
    {"x<>y", "VAR NEQ VAR", "x|y|!="},
    {"x><y", "VAR NEQ VAR", "x|y|!="},
    {"x!=y", "VAR NEQ VAR", "x|y|!="},
    {"x<=y>=z<w>v", "VAR LTE VAR GTE VAR LT VAR GT VAR", "x|y|<=|z|>=|w|<|v|>"},
    {"a && b || !c == d", "VAR AND VAR OR NOT VAR EQ VAR", "a|b|&&||||c|!|d|=="},
    {"sin(x)", "FUNC OPENPAREN VAR CLOSEPAREN", "x|sin"},
    {"sin (x)", "VAR OPENPAREN VAR CLOSEPAREN", "sin|x"},
    {"foo(1)", "VAR OPENPAREN NUMBER CLOSEPAREN", "foo|1.000000"},
    {"pow(2, 3)", "FUNC OPENPAREN NUMBER COMMA NUMBER CLOSEPAREN", "2.000000|3.000000|pow"},
    {"-sqrt(4)", "NEG FUNC OPENPAREN NUMBER CLOSEPAREN", "4.000000|sqrt|-"},
    {"1 = 2 = 3", "NUMBER ASSIGN NUMBER ASSIGN NUMBER", "1.000000|2.000000|=|3.000000|="},
    {"x = y * 2", "", "x|y|2.000000|*|="},
    {"2 + 3 * 4 / 5", "", "2.000000|3.000000|4.000000|*|5.000000|/|+"},
    {"[1 + 2] * {3}", "", "1.000000|2.000000|+|3.000000|*"},
    {"1.2.3 + .5", "NUMBER ADD NUMBER", "1.200000|0.500000|+"},
    {"a_1 + B2", "VAR ADD VAR", "a_1|B2|+"},
    {"1 + !0", "NUMBER ADD NOT NUMBER", "1.000000|+|0.000000|!"},
    {"(+)", "OPENPAREN ADD CLOSEPAREN", "+"},
    {"findDB(RoleInfo, att, 7)", "", "RoleInfo|att|7.000000|findDB"},
};

TEST(FormulaCompileTest, TextsCompileToTheirTokensAndReversePolishLists)
{
    for (const CompileCase& item : kCompiled) {
        SCOPED_TRACE(item.text);
        CSFunctionEvaluator evaluator;
        evaluator.Set_strExpression(item.text);
        ASSERT_EQ(evaluator.Compile(), 1);
        // An empty string means that the tokens are not compared for this text, only the list.
        if (*item.types) {
            EXPECT_EQ(tokenTypes(evaluator), item.types);
        }
        EXPECT_EQ(rpnTexts(evaluator), item.rpn);
    }
}

TEST(FormulaCompileTest, TokensCarryTheirPrecedenceAssociativityAndValue)
{
    CSFunctionEvaluator evaluator;
    // The open parenthesis at the end is never closed, which does no harm here because only
    // tokenizing runs.
    evaluator.Set_strExpression("-x - 2.5 * y(");
    ASSERT_EQ(evaluator.TokenizeExpression(), 1);
    struct Expected {
        CSTokenType type;
        int precedence;
        int associativity;
        const char* text;
    };
    // The same character gives two tokens: at the start "-" is a negation with precedence 10,
    // after x a subtraction with 6. Multiplication lies between them at 8, so it binds tighter
    // than subtraction but looser than negation.
    const Expected expected[] = {
        {CSTokenType::NEG, 10, 2, "-"},      {CSTokenType::VAR, 14, 0, "x"},    {CSTokenType::SUB, 6, 1, " - "},
        {CSTokenType::NUMBER, 14, 0, "2.500000"}, {CSTokenType::MULT, 8, 1, "*"}, {CSTokenType::VAR, 14, 0, "y"},
        {CSTokenType::OPENPAREN, 1, 0, "("},
    };
    ASSERT_EQ(evaluator.Get_TokenCount(), 7);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const CSToken* token = evaluator.Get_Token(i);
        EXPECT_EQ(token->type, expected[i].type);
        EXPECT_EQ(token->precedence, expected[i].precedence);
        EXPECT_EQ(token->associativity, expected[i].associativity);
        EXPECT_EQ(token->text, expected[i].text);
    }
    // The text of a number is written with six decimals, while the value is kept as a number of
    // its own.
    EXPECT_EQ(evaluator.Get_Token(3)->value, 2.5);
    // Seven tokens have the indexes 0 to 6; an index on either side of that range gives null.
    EXPECT_EQ(evaluator.Get_Token(7), nullptr);
    EXPECT_EQ(evaluator.Get_Token(-1), nullptr);
}

struct FailCase {
    std::string text;
    const char* step;
};

TEST(FormulaCompileTest, EachBadTextFailsAtItsStep)
{
    // Each text gets past all the steps before the one named. ")(" and "[)(]" have as many opening
    // as closing signs of each kind, so the balance checks accept them and only compiling fails.
    // Blanks alone can be tokenized, unlike an empty text, and fail at validation.
    const FailCase cases[] = {
        {"", "tokenize"},
        {"a & b", "tokenize"},
        {"a | b", "tokenize"},
        {"1\t+ 2", "tokenize"},
        {"1 +\n2", "tokenize"},
        {"x\xc3\xa9", "tokenize"},
        {"_x", "tokenize"},
        {"1 # 2", "tokenize"},
        {std::string(256, '7'), "tokenize"},
        {std::string(256, 'n'), "tokenize"},
        {"1 + " + std::string(4093, ' '), "tokenize"},
        {"(2", "balance"},
        {"[1))", "balance"},
        {"{", "balance"},
        {"2 3", "validate"},
        {"x y", "validate"},
        {"1e3", "validate"},
        {"   ", "validate"},
        {")(", "compile"},
        {"[)(]", "compile"},
        {"1 + 2, 3", "compile"},
        {"f([1, 2])", "compile"},
        {"sin([1, 2])", "compile"},
        {"()", "compile"},
        {"+", "compile"},
    };
    for (const FailCase& item : cases) {
        // Cuts the text to 40 characters, since some cases run to thousands.
        SCOPED_TRACE(item.text.substr(0, 40));
        CSFunctionEvaluator evaluator;
        EXPECT_EQ(failingStep(evaluator, item.text), item.step);
        evaluator.Set_strExpression(item.text);
        EXPECT_EQ(evaluator.Compile(), -1);
    }
}

TEST(FormulaCompileTest, TextsAtTheCapsStillCompile)
{
    // One character below the failing lengths above: 255 for a single number or name, and 4 + 4092
    // = 4096 for a whole text. The nested case has 2000 + 5 + 2000 = 4005 characters, so it tests
    // depth and not length.
    const std::string cases[] = {
        std::string(255, '7'),
        std::string(255, 'n'),
        "1 + " + std::string(4092, ' '),
        std::string(2000, '(') + "1 + 2" + std::string(2000, ')'),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.size());
        CSFunctionEvaluator evaluator;
        evaluator.Set_strExpression(text);
        EXPECT_EQ(evaluator.Compile(), 1);
    }
}

TEST(FormulaCompileTest, AFailedStepKeepsTheListsItDidNotReach)
{
    CSFunctionEvaluator evaluator;
    evaluator.Set_strExpression("a + b");
    ASSERT_EQ(evaluator.Compile(), 1);

    // Fails while tokenizing, so the tokens and the list of "a + b" both remain. A caller must
    // look at the result of Compile, because a filled list may belong to an earlier text.
    evaluator.Set_strExpression("a & b");
    EXPECT_EQ(evaluator.Compile(), -1);
    EXPECT_EQ(tokenTypes(evaluator), "VAR ADD VAR");
    EXPECT_EQ(rpnTexts(evaluator), "a|b|+");

    // This text can be tokenized and replaces the tokens, but fails before the list is built.
    // Tokens and list now come from two different texts.
    evaluator.Set_strExpression("2 3");
    EXPECT_EQ(evaluator.Compile(), -1);
    EXPECT_EQ(tokenTypes(evaluator), "NUMBER NUMBER");
    EXPECT_EQ(rpnTexts(evaluator), "a|b|+");

    // Tokens and list are cleared separately. With no tokens left there is nothing to compile,
    // which counts as a failure.
    EXPECT_EQ(evaluator.ClearTokenCollection(), 1);
    EXPECT_EQ(evaluator.Get_TokenCount(), 0);
    EXPECT_EQ(evaluator.CompileExistingTokens(), -1);
    EXPECT_EQ(evaluator.ClearRPNQueue(), 1);
    EXPECT_EQ(evaluator.Get_RPNUnit(0), nullptr);
}

TEST(FormulaCompileTest, TokenTypesHaveTheirNames)
{
    // Names run from -1 to 25. A number outside that range gives the text "nil" and not a null
    // pointer, so the result can be printed as it is.
    const std::pair<int, const char*> names[] = {{-1, "NOOP"}, {0, "OPENPAREN"}, {6, "COMMA"}, {11, "NEQ"},
                                                 {16, "SUB"},  {21, "NEG"},      {25, "FUNC"}, {26, "nil"},
                                                 {-2, "nil"}};
    for (const auto& [type, name] : names) EXPECT_STREQ(CSFunctionEvaluator::TokenTypeToString(type), name) << type;
}

TEST(FormulaCompileTest, TheSpareValidatorsCheckOperatorsAndArgumentCounts)
{
    CSFunctionEvaluator evaluator;
    // The tokens are pow 0, ( 1, 2 2, comma 3, ( 4, 3 5, ) 6, ) 7, + 8, - 9, x 10 and * 11, each
    // with its index. The positions used below depend on this text.
    evaluator.Set_strExpression("pow(2, (3)) + -x * ");
    ASSERT_EQ(evaluator.TokenizeExpression(), 1);
    const CSTokens tokens = tokensOf(evaluator);
    CSFunctionValidator validator;
    bool ok = false;
    // The function at index 0 has two arguments; the parentheses around 3 do not add another.
    // Expecting one fails and sets ok back to false, and index 2 fails because a number stands
    // there.
    EXPECT_EQ(validator.ValidateFunction(tokens, ok, 0, 2), 1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(validator.ValidateFunction(tokens, ok, 0, 1), -1);
    EXPECT_FALSE(ok);
    EXPECT_EQ(validator.ValidateFunction(tokens, ok, 2, 0), -1);
    const int plus = 8;
    ASSERT_EQ(tokens[plus].type, CSTokenType::ADD);
    EXPECT_EQ(validator.ValidateOperator(tokens, ok, plus), -1); // a "-" follows
    // The negation at index 9 is accepted because x follows it.
    EXPECT_EQ(validator.ValidateOperator(tokens, ok, plus + 1), 1);
    EXPECT_EQ(validator.ValidateOperator(tokens, ok, 3), 1); // "," before "("
    // The "*" is the last token and has nothing to its right, so it is refused.
    EXPECT_EQ(validator.ValidateOperator(tokens, ok, static_cast<int>(tokens.size()) - 1), -1);
    EXPECT_EQ(validator.ValidateNumber(tokens, ok, 2), 1);
    EXPECT_TRUE(ok);
}

} // namespace
