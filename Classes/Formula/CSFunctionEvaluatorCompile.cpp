// The tokenizer and the compiler of CSFunctionEvaluator.
#include "Formula/CSFunctionEvaluator.h"

#include "Formula/CSOpBase.h"
#include "Formula/CSOpBaseFactory.h"

#include <charconv>
#include <string_view>
#include <utility>

namespace {

// These numbers matter only on the compiler's operator stack, where a larger one is emitted first.
// Openers hold the lowest value, so an arriving operator from this table never pops past the
// bracket it stands in.
constexpr int32_t kControlPrecedence = 1;
constexpr int32_t kCommaPrecedence = 2;
constexpr int32_t kAssignPrecedence = 2;
// Comparisons, && , || and ! share one level and group from the left: "a && b == c" compiles as (a
// && b) == c, and "!a + 1" negates the whole sum because + binds tighter.
constexpr int32_t kLogicPrecedence = 4;
constexpr int32_t kSumPrecedence = 6;
constexpr int32_t kProductPrecedence = 8;
// POW groups from the left like the other binary operators, so "2^3^2" is (2^3)^2 = 64.
constexpr int32_t kPowerPrecedence = 9;
// Above POW, and emitted right after its operand, so "-2^2" is (-2)^2 = 4.
constexpr int32_t kNegativePrecedence = 10;
constexpr int32_t kOperandPrecedence = 14;
constexpr int32_t kFunctionPrecedence = 16;

// ASCII classes only: bytes past 0x7F, tabs and control bytes belong to no class.
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isNameChar(char c) { return isDigit(c) || isLetter(c) || c == '_'; }
bool isBlank(char c) { return c == ' '; }

// Returns `length` so that a recogniser can fill the token and report its size in one statement.
// It also zeroes the value, so a number must store its value after this call.
int setToken(CSToken& token, CSTokenType type, int32_t precedence, int32_t associativity, std::string text, int length)
{
    token.type = type;
    token.precedence = precedence;
    token.associativity = associativity;
    token.text = std::move(text);
    token.value = 0.0;
    return length;
}

// The text is what finds the operator in the registry, so the blanks in " - " keep the binary
// minus apart from the prefix "-". Both helpers rewrite text, precedence and associativity
// together, since the compiler relies on all of them matching the type.
void makeSubtract(CSToken& token) { setToken(token, CSTokenType::SUB, kSumPrecedence, CSToken::kLeft, " - ", 1); }
void makeNegative(CSToken& token) { setToken(token, CSTokenType::NEG, kNegativePrecedence, CSToken::kRight, "-", 1); }

// True when a minus after this token must be binary, as in "a - b" or "(a) - b".
bool endsOperand(const CSToken& token) { return token.isCloser() || token.isOperand(); }

std::size_t runLength(const std::string& text, std::size_t p, bool (*belongs)(char))
{
    std::size_t end = p;
    while (end < text.size() && belongs(text[end])) ++end;
    return end - p;
}

bool isNumberChar(char c) { return isDigit(c) || c == '.'; }

} // namespace

int CSFunctionEvaluator::Set_strExpression(const std::string& text)
{
    m_strExpression = text;
    return 1;
}

// Reads text[p] unchecked, so `p` must lie inside the text, as it must for the other recognisers.
int CSFunctionEvaluator::GetNextControl(const std::string& text, std::size_t p, CSToken& token)
{
    switch (text[p]) {
    case '(': return setToken(token, CSTokenType::OPENPAREN, kControlPrecedence, CSToken::kNone, "(", 1);
    case '[': return setToken(token, CSTokenType::OPENBRACKET, kControlPrecedence, CSToken::kNone, "[", 1);
    case '{': return setToken(token, CSTokenType::OPENBLOCK, kControlPrecedence, CSToken::kNone, "{", 1);
    case ')': return setToken(token, CSTokenType::CLOSEPAREN, kControlPrecedence, CSToken::kNone, ")", 1);
    case ']': return setToken(token, CSTokenType::CLOSEBRACKET, kControlPrecedence, CSToken::kNone, "]", 1);
    case '}': return setToken(token, CSTokenType::CLOSEBLOCK, kControlPrecedence, CSToken::kNone, "}", 1);
    case ',': return setToken(token, CSTokenType::COMMA, kCommaPrecedence, CSToken::kNone, ",", 1);
    default: return 0;
    }
}

// Two-character operators are tried before their one-character prefixes; otherwise "<=" would
// split into "<" and "=". At the end of the text `next` is a null character, which matches no
// second character.
int CSFunctionEvaluator::GetNextOperator(const std::string& text, std::size_t p, CSToken& token)
{
    const char next = p + 1 < text.size() ? text[p + 1] : '\0';
    const auto logic = [&token](CSTokenType type, const char* name, int length) {
        return setToken(token, type, kLogicPrecedence, CSToken::kLeft, name, length);
    };
    switch (text[p]) {
    case '!': return next == '=' ? logic(CSTokenType::NEQ, "!=", 2) : logic(CSTokenType::NOT, "!", 1);
    case '<':
        // "<>" and "><" take the type and text of "!=", so all three spellings reach the same
        // registered operator.
        if (next == '>') return logic(CSTokenType::NEQ, "!=", 2);
        return next == '=' ? logic(CSTokenType::LTE, "<=", 2) : logic(CSTokenType::LT, "<", 1);
    case '>':
        if (next == '<') return logic(CSTokenType::NEQ, "!=", 2);
        return next == '=' ? logic(CSTokenType::GTE, ">=", 2) : logic(CSTokenType::GT, ">", 1);
    // A single & or | yields 0, which hands the text to the next recogniser rather than stopping
    // at once.
    case '&': return next == '&' ? logic(CSTokenType::AND, "&&", 2) : 0;
    case '|': return next == '|' ? logic(CSTokenType::OR, "||", 2) : 0;
    case '=':
        if (next == '=') return logic(CSTokenType::EQ, "==", 2);
        return setToken(token, CSTokenType::ASSIGN, kAssignPrecedence, CSToken::kLeft, "=", 1);
    case '+': return setToken(token, CSTokenType::ADD, kSumPrecedence, CSToken::kLeft, "+", 1);
    case '-':
        // A first guess from spacing alone, corrected once the neighbours are known: "a -b" starts
        // as NEG and becomes SUB, while "3 * - 2" starts as SUB and becomes NEG.
        if (isBlank(next)) makeSubtract(token);
        else makeNegative(token);
        return 1;
    case '*': return setToken(token, CSTokenType::MULT, kProductPrecedence, CSToken::kLeft, "*", 1);
    case '/': return setToken(token, CSTokenType::DIV, kProductPrecedence, CSToken::kLeft, "/", 1);
    case '^': return setToken(token, CSTokenType::POW, kPowerPrecedence, CSToken::kLeft, "^", 1);
    default: return 0;
    }
}

// Any text up to the "(" is looked up as a whole. In "a+f(x)" the candidate at "a" is "a+f", which
// is no registered name, so 0 lets "a" be read as a variable; a blank before the "(" also rules a
// function out.
int CSFunctionEvaluator::GetNextFunction(const std::string& text, std::size_t p, CSToken& token)
{
    // The name runs to the first "(" (which stays for the control recogniser); no registered
    // name is longer than a run may be, so the scan stops there.
    for (std::size_t q = p; text.size() - q >= 2 && q - p <= kMaxRunLength; ++q) {
        if (isBlank(text[q])) return 0;
        if (text[q] != '(') continue;
        const std::string_view name(text.data() + p, q - p);
        if (name.empty() || !GetOpBaseFactoryPtr()->IsRegistered(name)) return 0;
        return setToken(token, CSTokenType::FUNC, kFunctionPrecedence, CSToken::kRight, std::string(name),
                        static_cast<int>(name.size()));
    }
    return 0;
}

int CSFunctionEvaluator::GetNextNumber(const std::string& text, std::size_t p, CSToken& token)
{
    if (!isNumberChar(text[p])) return 0;
    // The run holds digits and points only, so "1e5" gives the number 1 followed by the variable
    // e5, which validation then rejects as two adjacent operands.
    const std::size_t length = runLength(text, p, &isNumberChar);
    if (length > kMaxRunLength) return -1;
    // What a text-to-double conversion reads of the run ("1.2.3" is 1.2, "." is 0).
    double value = 0.0;
    // The whole run is consumed even where the conversion stops early. With at most 255 characters
    // the value stays below 1e255, so it cannot overflow a double.
    std::from_chars(text.data() + p, text.data() + p + length, value);
    // The length argument is 0 because the return value is unused here; the real length is
    // returned below.
    setToken(token, CSTokenType::NUMBER, kOperandPrecedence, CSToken::kNone, CSOpBase::FormatNumber(value), 0);
    token.value = value;
    return static_cast<int>(length);
}

int CSFunctionEvaluator::GetNextVariable(const std::string& text, std::size_t p, CSToken& token)
{
    // An underscore may continue a name but not start one. GetNextToken tries numbers first, so
    // there a name starting with a digit is not reached unless a subclass's GetNextNumber declines
    // it.
    if (!isLetter(text[p]) && !isDigit(text[p])) return 0;
    const std::size_t length = runLength(text, p, &isNameChar);
    if (length > kMaxRunLength) return -1;
    return setToken(token, CSTokenType::VAR, kOperandPrecedence, CSToken::kNone, text.substr(p, length),
                    static_cast<int>(length));
}

// The order decides ambiguous text: functions come before variables, or a registered name before
// "(" would be read as a VAR. Only 0 moves on to the next recogniser; -1 ends the search.
int CSFunctionEvaluator::GetNextToken(const std::string& text, std::size_t p, CSToken& token)
{
    int length = GetNextControl(text, p, token);
    if (length == 0) length = GetNextOperator(text, p, token);
    if (length == 0) length = GetNextFunction(text, p, token);
    if (length == 0) length = GetNextNumber(text, p, token);
    if (length == 0) length = GetNextVariable(text, p, token);
    return length;
}

int CSFunctionEvaluator::TokenizeExpression()
{
    const std::string& text = m_strExpression;
    if (text.empty() || text.size() > kMaxExpressionBytes) return -1;
    CSTokens tokens;
    for (std::size_t p = 0; p < text.size();) {
        if (isBlank(text[p])) {
            ++p;
            continue;
        }
        CSToken token;
        const int length = GetNextToken(text, p, token);
        // A length of 0 must fail too, since `p` would not advance and the loop would not end.
        if (length <= 0) return -1;
        tokens.push_back(std::move(token));
        p += static_cast<std::size_t>(length);
    }
    // The member list is replaced only after the whole text was read, which is how a failure keeps
    // the old one.
    m_tokens.swap(tokens);
    // Neither pass undoes the other: the first creates SUB only after an operand or closer, and
    // the second changes SUB only where neither precedes it.
    CheckNegToSubract();
    CheckSubractToNeg();
    return 1;
}

int CSFunctionEvaluator::CheckNegToSubract()
{
    // Starts at 1 because a leading minus has nothing before it and stays a prefix.
    for (std::size_t i = 1; i < m_tokens.size(); ++i) {
        if (m_tokens[i].type == CSTokenType::NEG && endsOperand(m_tokens[i - 1])) makeSubtract(m_tokens[i]);
    }
    return 1;
}

int CSFunctionEvaluator::CheckSubractToNeg()
{
    for (std::size_t i = 0; i < m_tokens.size(); ++i) {
        if (m_tokens[i].type == CSTokenType::SUB && (i == 0 || !endsOperand(m_tokens[i - 1]))) makeNegative(m_tokens[i]);
    }
    return 1;
}

// Counts only, so ")(" passes here; the compile rejects it when the closer finds no opener on the
// stack.
bool CSFunctionEvaluator::CountsBalance(CSTokenType opener, CSTokenType closer) const
{
    long balance = 0;
    for (const CSToken& token : m_tokens) balance += (token.type == opener) - (token.type == closer);
    return balance == 0;
}

bool CSFunctionEvaluator::CheckParenthesisBalanced() const
{
    return CountsBalance(CSTokenType::OPENPAREN, CSTokenType::CLOSEPAREN);
}

bool CSFunctionEvaluator::CheckBracketBalanced() const
{
    return CountsBalance(CSTokenType::OPENBRACKET, CSTokenType::CLOSEBRACKET);
}

bool CSFunctionEvaluator::CheckBlockBalanced() const { return CountsBalance(CSTokenType::OPENBLOCK, CSTokenType::CLOSEBLOCK); }

int CSFunctionEvaluator::Compile()
{
    if (TokenizeExpression() != 1) return -1;
    return CompileExistingTokens();
}

// Shunting-yard: operands go straight to the output while operators wait on the stack until
// precedence or a closer releases them. The RPN list is touched only by the final RebuildRPN, so
// each earlier return leaves it intact.
int CSFunctionEvaluator::CompileExistingTokens()
{
    if (!CheckParenthesisBalanced() || !CheckBracketBalanced() || !CheckBlockBalanced()) return -1;
    if (!m_validator.ValidateExpression(m_tokens)) return -1;
    // A failed compile may have left tokens in both work lists.
    m_stack.clear();
    m_output.clear();
    for (const CSToken& source : m_tokens) {
        // CompileToken moves from its argument, so it gets a copy and the token list can be
        // compiled again.
        CSToken token = source;
        if (!CompileToken(token)) return -1;
    }
    // No opener can be left here: the counts match and every closer had to find its own opener.
    // For "2 + 3 * 4" the output is 2 3 4 and the stack holds + *, giving 2 3 4 * +.
    if (!m_stack.empty() && !m_output.empty()) {
        while (!m_stack.empty()) {
            m_output.push_back(std::move(m_stack.back()));
            m_stack.pop_back();
        }
    }
    // Reached with nothing emitted for input such as "()".
    if (m_output.empty()) return -1;
    RebuildRPN();
    return 1;
}

bool CSFunctionEvaluator::CompileToken(CSToken& token)
{
    switch (token.type) {
    case CSTokenType::OPENPAREN:
    case CSTokenType::OPENBRACKET:
    case CSTokenType::OPENBLOCK: m_stack.push_back(std::move(token)); return true;
    case CSTokenType::CLOSEPAREN:
        if (!PopUntilOpener(CSTokenType::OPENPAREN)) return false;
        // The closed group was the operand of this prefix minus or the argument list of this
        // function, so it is emitted at once: "-(a + b)" becomes a b + NEG. Only one is popped; in
        // "-f(x)" the NEG waits for the next operator or the end.
        if (!m_stack.empty() && (m_stack.back().type == CSTokenType::NEG || m_stack.back().type == CSTokenType::FUNC)) {
            PopTopToOutput();
        }
        return true;
    case CSTokenType::CLOSEBRACKET: return PopUntilOpener(CSTokenType::OPENBRACKET);
    case CSTokenType::CLOSEBLOCK: return PopUntilOpener(CSTokenType::OPENBLOCK);
    case CSTokenType::COMMA: return PopToComma();
    case CSTokenType::NUMBER:
    case CSTokenType::VAR:
        m_output.push_back(std::move(token));
        // A prefix minus binds to the operand that follows it.
        if (!m_stack.empty() && m_stack.back().type == CSTokenType::NEG) PopTopToOutput();
        return true;
    default: break;
    }
    // Refuses an associativity that PushOperator has no rule for.
    if (token.associativity != CSToken::kNone && token.associativity != CSToken::kLeft &&
        token.associativity != CSToken::kRight) {
        return false;
    }
    PushOperator(token);
    return true;
}

// The stack must not be empty.
void CSFunctionEvaluator::PopTopToOutput()
{
    m_output.push_back(std::move(m_stack.back()));
    m_stack.pop_back();
}

// Equal precedence pops for a left-associative operator and stays for a right-associative one. "8
// - 3 - 2" therefore emits the first SUB before pushing the second, giving 8 3 - 2 - = 3, while in
// "--a" both NEG tokens remain stacked until the operand arrives.
void CSFunctionEvaluator::PushOperator(CSToken& token)
{
    const auto yields = [&token](const CSToken& top) {
        if (token.associativity == CSToken::kLeft) return top.precedence >= token.precedence;
        if (token.associativity == CSToken::kRight) return top.precedence > token.precedence;
        return false;
    };
    while (!m_stack.empty() && yields(m_stack.back())) PopTopToOutput();
    m_stack.push_back(std::move(token));
}

// Pops to the output until `opener` is popped and dropped. Emptying the stack without meeting
// it fails the compile: the loop would otherwise read past the stack.
bool CSFunctionEvaluator::PopUntilOpener(CSTokenType opener)
{
    while (!m_stack.empty()) {
        if (m_stack.back().type == opener) {
            m_stack.pop_back();
            return true;
        }
        PopTopToOutput();
    }
    return false;
}

// Pops to the output until a "(" is on top (it stays); as above, no "(" fails.
bool CSFunctionEvaluator::PopToComma()
{
    // Popping finishes the argument before the comma, as in "f(a + 1, b)", where + is emitted
    // before b. The comma itself is stored nowhere, and the "(" stays for the next comma or the
    // closer.
    while (!m_stack.empty()) {
        if (m_stack.back().type == CSTokenType::OPENPAREN) return true;
        PopTopToOutput();
    }
    return false;
}

void CSFunctionEvaluator::RebuildRPN()
{
    m_rpn.clear();
    m_rpn.reserve(m_output.size());
    for (CSToken& token : m_output) m_rpn.emplace_back(std::move(token));
    m_output.clear();
    // The plan was built from the previous list and must not be used for this one.
    m_planBuilt = false;
}
