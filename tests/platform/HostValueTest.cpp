/*
 * Checks that a HostValue keeps strictly to its kind: a reader for another kind gives zero, false
 * or an empty string instead of converting.
 */
#include "platform/HostValue.h"

#include <gtest/gtest.h>

using platform::HostType;
using platform::HostValue;

TEST(HostValueTest, ReadersGiveDefaultsForAnotherKind)
{
    const HostValue text = HostValue::ofString("12");
    EXPECT_EQ(text.asInt(), 0);
    EXPECT_EQ(text.asLong(), 0);
    EXPECT_FALSE(text.asBool());
    EXPECT_EQ(HostValue::ofInt(12).asString(), "");
    EXPECT_EQ(HostValue::ofInt(12).asLong(), 0);
    EXPECT_EQ(HostValue::ofLong(-5000000000LL).asLong(), -5000000000LL);
    EXPECT_EQ(HostValue().type(), HostType::Void);
}

TEST(HostValueTest, EqualityLooksAtKindAndValue)
{
    EXPECT_EQ(HostValue::ofInt(1), HostValue::ofInt(1));
    EXPECT_NE(HostValue::ofInt(1), HostValue::ofLong(1));
    EXPECT_NE(HostValue::ofInt(1), HostValue::ofBool(true));
    // An empty string is still a String and differs from Void, though asString() gives "" for
    // other kinds too.
    EXPECT_NE(HostValue::ofString(""), HostValue());
    EXPECT_EQ(HostValue::ofString("a"), HostValue::ofString("a"));
}
