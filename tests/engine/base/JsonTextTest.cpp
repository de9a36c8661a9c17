/*
 * Checks a guard that scans JSON text for numbers with very long exponents before rapidjson parses
 * it. A refusal logs one line naming the reader and leaves a null document, while a syntax error
 * shows up only as rapidjson's own parse error.
 */
#include "engine/base/JsonText.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::JsonText;

struct ScanCase {
    const char* text;
    // Offset of the exponent's letter: in {"a":1e10000} the e is character 6, counted from 0.
    std::size_t refusedAt; // std::string::npos: accepted
};

TEST(JsonTextTest, OnlyExponentsOfMoreThanFourDigitsOutsideStringsAreRefused)
{
    const std::size_t none = std::string::npos;
    const ScanCase cases[] = {
        {"{\"a\":1.5e9999}", none},
        {"{\"a\":1.5e-9999}", none},
        {"{\"a\":1.5E+00009999}", none}, // leading zeros do not count
        {"{\"a\":1e10000}", 6},
        {"{\"a\":1.5555555555e-2147483639}", 17},
        {"[2.E12345]", 3},
        {"{\"a\":\"1e123456\"}", none},       // inside a string
        {"{\"a\":\"x\\\"1e123456\"}", none},  // an escaped quote keeps the string open
        {"{\"a\":\"x\\\\\",\"b\":1e123456}", 16}, // an escaped backslash does not
        {"[true,false,null,1e5]", none},
        {"{\"e12345\":1}", none},
        {"", none},
        {"1e", none},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text(c.text);
        EXPECT_EQ(JsonText::findOversizedExponent(text.data(), text.size()), c.refusedAt);
    }
}

TEST(JsonTextTest, ParseRefusesWithOneLineNamingTheReaderAndLeavesTheDocumentNull)
{
    engine::LogCapture log;
    rapidjson::Document document;
    // Old content makes sure that a refusal clears the document and does not merely leave it
    // untouched.
    document.Parse("{\"old\":1}");
    EXPECT_FALSE(JsonText::parse(document, std::string("{\"a\":1.5555555555e-2147483639}"), "the probe reader"));
    EXPECT_TRUE(document.IsNull());
    // A null document without a parse error is how a caller can tell a refusal from bad syntax.
    EXPECT_FALSE(document.HasParseError());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("the probe reader refused a JSON number"));

    log.clear();
    EXPECT_TRUE(JsonText::parse(document, std::string("{\"a\":1.5e-300}"), "the probe reader"));
    EXPECT_DOUBLE_EQ(document["a"].GetDouble(), 1.5e-300);
    EXPECT_FALSE(JsonText::parse(document, std::string("{\"a\":"), "the probe reader"));
    EXPECT_TRUE(document.HasParseError());
    EXPECT_TRUE(log.lines().empty()); // a plain syntax error is the caller's to report
}

TEST(JsonTextTest, ParsingNeedsNoRecursion)
{
    // 200000 nested arrays would risk exhausting the stack if each level took a call frame.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    rapidjson::Document document;
    EXPECT_TRUE(JsonText::parse(document, deep, "the probe reader"));
}

} // namespace
