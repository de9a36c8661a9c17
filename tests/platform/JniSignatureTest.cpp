/*
 * Checks the parser that turns a JNI method signature into parameter kinds and a return kind, and
 * the check of whether a list of arguments fits it. The parameterised suite runs each signature in
 * its table through parse and compares both parts. The plain tests cover text that must not parse
 * and argument lists that must be turned down.
 */
#include "platform/JniSignature.h"

#include <gtest/gtest.h>

using platform::HostType;
using platform::HostValue;
using platform::JniSignature;

namespace {

struct SignatureCase {
    const char* text;
    std::vector<HostType> parameters;
    HostType result;
};

// GoogleTest finds this overload through the namespace of SignatureCase and prints parameters with
// it, so test output shows the signature text rather than raw bytes.
void PrintTo(const SignatureCase& c, std::ostream* out)
{
    *out << c.text;
}

class JniSignatureParse : public ::testing::TestWithParam<SignatureCase> {};

TEST_P(JniSignatureParse, ReadsParametersAndResult)
{
    const SignatureCase& c = GetParam();
    const auto signature = JniSignature::parse(c.text);
    // ASSERT ends the test here on failure, since the lines below dereference the optional.
    ASSERT_TRUE(signature.has_value()) << c.text;
    EXPECT_EQ(signature->parameters(), c.parameters) << c.text;
    EXPECT_EQ(signature->returnType(), c.result) << c.text;
}

// Every signature the game's host calls use.
INSTANTIATE_TEST_SUITE_P(
    HostMethods, JniSignatureParse,
    ::testing::Values(
        SignatureCase{"()V", {}, HostType::Void},
        SignatureCase{"(II)V", {HostType::Int, HostType::Int}, HostType::Void},
        SignatureCase{"(I)V", {HostType::Int}, HostType::Void},
        SignatureCase{"(Ljava/lang/String;J)V", {HostType::String, HostType::Long}, HostType::Void},
        SignatureCase{"()Ljava/lang/String;", {}, HostType::String},
        SignatureCase{"(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                      {HostType::String, HostType::String},
                      HostType::String},
        SignatureCase{"(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                      {HostType::Int, HostType::String, HostType::String, HostType::String},
                      HostType::Void},
        SignatureCase{"(ILjava/lang/String;)V", {HostType::Int, HostType::String}, HostType::Void},
        SignatureCase{"(IILjava/lang/String;)V", {HostType::Int, HostType::Int, HostType::String}, HostType::Void},
        SignatureCase{"(ILjava/lang/String;I)V", {HostType::Int, HostType::String, HostType::Int}, HostType::Void},
        SignatureCase{"()Z", {}, HostType::Bool},
        SignatureCase{"(Ljava/lang/String;)I", {HostType::String}, HostType::Int},
        SignatureCase{"(ZZ)V", {HostType::Bool, HostType::Bool}, HostType::Void}));

TEST(JniSignatureTest, RejectsWhatTheBoundaryDoesNotCarry)
{
    // The bad texts include a missing bracket or return type, V as a parameter, unsupported types
    // such as F, D and arrays, a class other than String, a class name without its semicolon, and
    // extra characters after a complete signature, even one space.
    for (const char* text : {"", "V", "()", "(I", "(V)V", "()X", "(F)V", "()D", "(Ljava/lang/Object;)V",
                             "(Ljava/lang/String)V", "([I)V", "()VV", "(I)V ", "I)V"}) {
        EXPECT_FALSE(JniSignature::parse(text).has_value()) << '"' << text << '"';
    }
}

TEST(JniSignatureTest, AcceptsOnlyArgumentsOfTheRightNumberAndKind)
{
    const auto signature = JniSignature::parse("(ILjava/lang/String;J)V");
    ASSERT_TRUE(signature.has_value());
    EXPECT_TRUE(signature->accepts({HostValue::ofInt(1), HostValue::ofString("a"), HostValue::ofLong(5)}));
    EXPECT_FALSE(signature->accepts({HostValue::ofInt(1), HostValue::ofString("a")}));
    // Kinds must match exactly: an Int is not widened for a J parameter, nor is a Long narrowed
    // for an I.
    EXPECT_FALSE(signature->accepts({HostValue::ofInt(1), HostValue::ofString("a"), HostValue::ofInt(5)}));
    EXPECT_FALSE(signature->accepts({HostValue::ofLong(1), HostValue::ofString("a"), HostValue::ofLong(5)}));
    EXPECT_FALSE(
        signature->accepts({HostValue::ofInt(1), HostValue::ofString("a"), HostValue::ofLong(5), HostValue::ofInt(0)}));
}

} // namespace
