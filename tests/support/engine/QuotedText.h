#pragma once

#include <string>

namespace testsupport {

// The text in double quotes, with control and non-ASCII bytes written as escapes, so a test case
// prints as plain ASCII.
std::string quoted(const std::string& text);

} // namespace testsupport
