/*
 * Checks that a log call made while a capture object is alive is stored with its priority, tag and
 * formatted text.
 */
#include "platform/AndroidLog.h"

#include <gtest/gtest.h>

TEST(AndroidLogTest, CaptureReceivesTagPriorityAndFormattedText)
{
    platform::AndroidLogCapture capture;
    platform::androidLogPrint(platform::LogPriority::Error, "main", "value %d", 7);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].priority, platform::LogPriority::Error);
    EXPECT_EQ(capture.lines()[0].tag, "main");
    EXPECT_EQ(capture.lines()[0].text, "value 7");
}
