#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <string>
#include <vector>

class Condition;
class GameEvent;

// A trigger's condition, written as text in its TriggerInfo row and turned into tokens once:
// operands are numbers, quoted texts or dotted paths into the event's named data and into the
// property maps of the sprites and records they point to; the operators (no parentheses, no
// unary operators, no functions) combine typed values through Condition::compute.
//
// Binding, loosest first: "&&" "||"; the comparisons; "+" "-"; "*" "/"; "^". Every operator
// associates to the left (the evaluator splits at the rightmost operator of the loosest level).
// An operator at the start of the text or right after another operator is dropped, so "-5" reads
// as 5. Spaces (character 32 only) vanish everywhere, also inside quoted texts.
//
// Truth of a result: the value byte of Condition (a bool itself, an int its low byte, so 256 is
// false; a float when not 0, a text when not empty, an object when not null). An empty expression
// is the bool false.
//
// Caps: a text longer than kMaxTextBytes, or of more than kMaxTokens tokens, is refused when it is
// tokenized (one log line) and evaluates as the empty expression: every evaluation walks each
// token's text again, takes up to tokens squared steps and recurses once per operator.
class ConditionLambda : public engine::Ref {
public:
    static constexpr std::size_t kMaxTextBytes = 4096;
    static constexpr std::size_t kMaxTokens = 256;

    // The operators in the order the tokenizer tries them.
    static const std::vector<std::string>& getOperators();

    // A new expression in the release pool, tokenized at once.
    static ConditionLambda* create(const std::string& text);
    // Evaluates `text` against `event` (borrowed) and returns the resulting value (from the
    // release pool or held by the event or a property map). Nothing in the game calls it.
    static Condition* getLambdaCondition(const std::string& text, GameEvent* event);

    // The tokenizer: appends the tokens of `text` to `out`.
    static void splitString(const std::string& text, const std::vector<std::string>& operators,
                            std::vector<std::string>& out);

    // Evaluates against `event` (borrowed for the call) and returns the result's truth.
    bool check(GameEvent* event);
    // The value of all tokens against `event` (see getLambdaCondition).
    Condition* evaluate(GameEvent* event);

    const std::string& getStr() const { return str; }
    const std::vector<std::string>& getItems() const { return items; }

    // The value of the tokens [first, last) against the current event.
    Condition* compute(std::size_t first, std::size_t last);
    // The value of one operand token against the current event.
    Condition* getCondition(const std::string& token);

private:
    ConditionLambda() = default;
    void init(const std::string& text);
    // The rightmost token in [first, last) that is one of `level`, or `last` when none is.
    std::size_t findRightmost(std::size_t first, std::size_t last, const std::vector<std::string>& level) const;
    // Follows the dotted parts of `token`; null when the walk fails (the token is then a constant).
    Condition* followPath(const std::string& token);
    static Condition* lookUp(Condition* holder, const std::string& part);

    std::string str;
    std::vector<std::string> items;
    GameEvent* event = nullptr;
};
