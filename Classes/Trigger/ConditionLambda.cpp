/*
 * Turns a condition text into a flat token list once, then evaluates that list against an event on
 * each request. init fills the list through splitString; evaluate sets the current event, and
 * compute splits the range at operators until single operands remain. getCondition resolves each
 * operand through followPath and lookUp, or takes it as a constant. The event is set only while
 * evaluate runs, so compute or getCondition called directly sees no event data.
 */
#include "Trigger/ConditionLambda.h"

#include "GameUI/Base/MultiColorLabel.h"
#include "Model/ModelBase.h"
#include "Reflect/Condition.h"
#include "Sprite/SpriteBase.h"
#include "Trigger/GameEvent.h"
#include "engine/base/Log.h"

namespace {

// The evaluator's levels, loosest first.
const std::vector<std::vector<std::string>>& levels()
{
    // "&&" and "||" share one level, so neither binds tighter: "a||b&&c" is read as (a||b)&&c.
    static const std::vector<std::vector<std::string>> table = {
        {"&&", "||"}, {">=", "<=", "!=", "!>", "!<", "==", "=", ">", "<"}, {"+", "-"}, {"*", "/"}, {"^"},
    };
    return table;
}

bool isDigits(const std::string& token)
{
    // A decimal such as 1.5 fails this test because of its point, so getCondition tries it as a
    // path first.
    for (const char c : token) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

} // namespace

const std::vector<std::string>& ConditionLambda::getOperators()
{
    // Longer operators must come before their own prefixes. If ">" were tried before ">=", "a>=3"
    // would give ">" and then drop the "=", and read as a>3.
    static const std::vector<std::string> list = {
        "&&", "||", ">=", "<=", "!=", "!>", "!<", "==", "=", "<", ">", "+", "-", "*", "/", "^"};
    return list;
}

ConditionLambda* ConditionLambda::create(const std::string& text)
{
    auto* lambda = new ConditionLambda();
    lambda->autorelease();
    lambda->init(text);
    return lambda;
}

Condition* ConditionLambda::getLambdaCondition(const std::string& text, GameEvent* event)
{
    return create(text)->evaluate(event);
}

void ConditionLambda::init(const std::string& text)
{
    // The text is kept even when it is refused below; only the tokens stay empty.
    str = text;
    items.clear();
    if (text.size() > kMaxTextBytes) {
        ENGINE_TRACE("condition of %zu bytes refused (more than %zu): it reads as false", text.size(), kMaxTextBytes);
        return;
    }
    splitString(str, getOperators(), items);
    if (items.size() > kMaxTokens) {
        ENGINE_TRACE("condition of %zu tokens refused (more than %zu): it reads as false", items.size(), kMaxTokens);
        items.clear();
    }
}

void ConditionLambda::splitString(const std::string& text, const std::vector<std::string>& operators,
                                  std::vector<std::string>& out)
{
    std::string pending;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::string* matched = nullptr;
        for (const std::string& op : operators) {
            if (!op.empty() && text.compare(i, op.size(), op) == 0) {
                matched = &op;
                break;
            }
        }
        // An operator is stored only behind an operand, so two operators never stand side by side:
        // "a&&-5" becomes a, &&, 5. A trailing operator is kept, and compute has to cope with it.
        if (matched) {
            if (!pending.empty()) {
                out.push_back(pending);
                pending.clear();
                out.push_back(*matched);
            }
            i += matched->size();
            continue;
        }
        if (text[i] != ' ') pending += text[i];
        ++i;
    }
    if (!pending.empty()) out.push_back(pending);
}

bool ConditionLambda::check(GameEvent* current)
{
    const Condition* result = evaluate(current);
    return result && result->getValueByte() != 0;
}

Condition* ConditionLambda::evaluate(GameEvent* current)
{
    event = current;
    Condition* result = compute(0, items.size());
    // The event is borrowed, so the pointer is dropped before returning and cannot outlive the
    // call.
    event = nullptr;
    return result;
}

std::size_t ConditionLambda::findRightmost(std::size_t first, std::size_t last,
                                           const std::vector<std::string>& level) const
{
    // Searching from the right makes operators associate to the left. In "10-3-2" the second minus
    // is found, giving (10-3)-2 = 5; splitting at the first would give 10-(3-2) = 9.
    for (std::size_t i = last; i > first; --i) {
        const std::string& token = items[i - 1];
        for (const std::string& op : level) {
            if (token == op) return i - 1;
        }
    }
    return last;
}

Condition* ConditionLambda::compute(std::size_t first, std::size_t last)
{
    // Reached by an empty token list and by the right side of a trailing operator, as in "a&&".
    if (first >= items.size()) return getCondition("");
    if (last > items.size()) last = items.size();
    // Splitting at the loosest level first leaves the tighter operators deeper in the recursion,
    // where they are computed first. "1+2*3>6" splits at ">", then "+", then "*", so 7 is compared
    // with 6.
    for (const std::vector<std::string>& level : levels()) {
        const std::size_t at = findRightmost(first, last, level);
        if (at == last) continue;
        // Both sides are evaluated before they are combined, so "&&" and "||" do not skip their
        // right side.
        Condition* left = compute(first, at);
        Condition* right = compute(at + 1, last);
        return left->compute(items[at], right);
    }
    // No operator is left in the range, so it holds a single operand.
    return getCondition(items[first]);
}

Condition* ConditionLambda::getCondition(const std::string& token)
{
    // Digits go straight to a constant, so event data named with digits alone cannot be reached.
    if (token.empty() || isDigits(token)) return Condition::create(token);
    Condition* found = followPath(token);
    return found ? found : Condition::create(token);
}

Condition* ConditionLambda::followPath(const std::string& token)
{
    std::vector<std::string> parts;
    MultiColorLabel::splitString(token, ".", parts);
    Condition* current = nullptr;
    for (const std::string& part : parts) {
        // Only the first part can get here with no current value, as later failures return at
        // once. Data of that name uses up the part; otherwise the walk starts at "target" and
        // reads the same part as its property, so "hp" can stand for the target's hp.
        if (!current) {
            Condition* named = event ? event->getData(part) : nullptr;
            if (named) {
                current = named;
                continue;
            }
            current = event ? event->getData("target") : nullptr;
            if (!current) return nullptr;
        }
        // A plain value ends the walk, and any parts after it are ignored.
        if (current->getType() != DataType::OBJECT) break;
        current = lookUp(current, part);
        if (!current) return nullptr;
    }
    return current;
}

// A record when the holder's name says "info", else a battle sprite; any other object, a missing
// object or a missing property fails the walk.
Condition* ConditionLambda::lookUp(Condition* holder, const std::string& part)
{
    engine::Ref* object = holder->getObject();
    if (!object) return nullptr;
    if (holder->getName().find("info") != std::string::npos) {
        const auto* record = dynamic_cast<ModelBase*>(object);
        return record ? record->getReflectBase().getCondition(part) : nullptr;
    }
    const auto* sprite = dynamic_cast<SpriteBase*>(object);
    return sprite ? sprite->getCondition(part) : nullptr;
}
