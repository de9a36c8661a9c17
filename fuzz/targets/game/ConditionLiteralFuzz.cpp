// Literals of the condition values (Condition::create) and the operators between them
// (Condition::compute): the input is "<left literal>\n<operator>\n<right literal>"; each part may
// be missing. The result of every operator is read back as every kind.
#include "support/FuzzEnvironment.h"
#include "support/LiveObjectGuard.h"

#include "Reflect/Condition.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The next line of `text` from `start` (the whole rest when there is no line end).
std::string nextLine(const std::string& text, std::size_t& start)
{
    if (start > text.size()) return {};
    const std::size_t end = text.find('\n', start);
    const std::size_t stop = end == std::string::npos ? text.size() : end;
    std::string line = text.substr(start, stop - start);
    start = stop + 1;
    return line;
}

void readBack(Condition* value)
{
    (void)value->toInt();
    (void)value->toFloat();
    (void)value->toInt64();
    (void)value->getValueByte();
    (void)value->getText();
    (void)value->getValue<int>();
    (void)value->getValue<float>();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzzsupport::LiveObjectGuard guard;
    const std::string text = fuzzsupport::textOf(data, size);
    std::size_t start = 0;
    Condition* left = Condition::create(nextLine(text, start));
    const std::string op = nextLine(text, start);
    Condition* right = Condition::create(nextLine(text, start));
    readBack(left);
    readBack(right);
    readBack(left->compute(op, right));
    readBack(right->compute(op, left));
    if (left->compute(op, nullptr) != left) fuzzsupport::fail("an operator without a right operand made a value");
    for (const char* known : {"^", "*", "/", "+", "-", "==", "!=", ">", "<=", "&&", "||"}) {
        readBack(left->compute(known, right));
    }
    return 0;
}
