/*
 * Checks small value records: leaderboard entries built from a separated text or from a row
 * object, shortened names, tags and a timed operation. The tests build each object directly and
 * read its getters. Those that use the release pool rely on a drain, either in the test or in
 * TearDown, to free what they made.
 */
#include "Model/GuildOpration.h"
#include "Model/KTTag.h"
#include "Model/KTUserInfo.h"
#include "Model/Rank.h"
#include "Reflect/ClassFactory.h"
#include "Util/CheckMemory.h"
#include "engine/base/AutoreleasePool.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

class UnusedRecordsTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getInstance()->drain(); }
};

// A separate string is needed because a hex escape inside a literal also takes in the hex digits
// after it, as the 3 or the a of "ann" would be here.
const std::string kSep(1, '\x07');

TEST_F(UnusedRecordsTest, LeaderboardTextsNeedFiveFieldsAndDropEmptyPieces)
{
    // Doubled and leading separators give empty pieces. Dropping them leaves 3, ann, Ann B, 120
    // and 4, which fill the fields in that order.
    const KTUserInfo entry(kSep + "3" + kSep + kSep + "ann" + kSep + "Ann B" + kSep + kSep + "120" + kSep + "4");
    EXPECT_EQ(entry.getRank(), 3);
    EXPECT_EQ(entry.getUserName(), "ann");
    EXPECT_EQ(entry.getName(), "Ann B");
    EXPECT_EQ(entry.getScore(), 120);
    EXPECT_EQ(entry.getTag(), 4);

    // Four pieces are one too few, so nothing is filled in: even the rank stays 0, although the
    // first piece is 3.
    const KTUserInfo shortEntry("3" + kSep + "ann" + kSep + "Ann B" + kSep + "120");
    EXPECT_EQ(shortEntry.getRank(), 0);
    EXPECT_EQ(shortEntry.getUserName(), "");
    EXPECT_EQ(shortEntry.getName(), "");
    EXPECT_EQ(shortEntry.getScore(), 0);
}

TEST_F(UnusedRecordsTest, ALeaderboardRowGivesTheScoresOfItsKind)
{
    Rank* row = Rank::createInstance("");
    row->autorelease();
    row->setName("zed");
    row->setRank(2);
    row->setScore(50);
    row->setVipLevel(3);
    row->setEndlessScore(70);
    row->setEndlessNum(9);
    // The flag chooses the pair of numbers: false takes score 50 and VIP level 3, true takes 70
    // and 9. The row has one name, which fills both name getters.
    const KTUserInfo normal(row, false);
    const KTUserInfo endless(row, true);
    EXPECT_EQ(normal.getRank(), 2);
    EXPECT_EQ(normal.getUserName(), "zed");
    EXPECT_EQ(normal.getName(), "zed");
    EXPECT_EQ(normal.getScore(), 50);
    EXPECT_EQ(normal.getTag(), 3);
    EXPECT_EQ(endless.getScore(), 70);
    EXPECT_EQ(endless.getTag(), 9);
}

struct CutCase {
    const char* label;
    const char* name;
    int n;
    const char* cut;
};

// GoogleTest finds this overload by argument type and prints the label instead of the struct's raw
// bytes.
void PrintTo(const CutCase& c, std::ostream* out) { *out << c.label; }

class CutNameTest : public ::testing::TestWithParam<CutCase> {};

// The dots depend on reaching n - 1 characters, not on text being lost: with n = 5, "abcd" has
// four and becomes "abcd...", while "abc" stays as it is. Characters are counted, not bytes, so
// the wide name keeps four characters, or twelve bytes.
TEST_P(CutNameTest, CutsAfterNMinusOneCharacters)
{
    KTUserInfo entry;
    entry.setName(GetParam().name);
    EXPECT_EQ(entry.getCutName(GetParam().n), GetParam().cut);
}

// Six characters of three bytes each.
const char* const kWideName = "\xe5\xa4\xa9\xe5\x9c\xb0\xe4\xba\xba\xe5\x92\x8c\xe5\xb9\xb3\xe5\xae\x89";

INSTANTIATE_TEST_SUITE_P(Names, CutNameTest,
                         ::testing::Values(CutCase{"Longer", "abcdef", 5, "abcd..."},
                                           CutCase{"ExactlyNMinusOne", "abcd", 5, "abcd..."},
                                           CutCase{"Shorter", "abc", 5, "abc"},
                                           CutCase{"MultiByte", kWideName, 5,
                                                   "\xe5\xa4\xa9\xe5\x9c\xb0\xe4\xba\xba\xe5\x92\x8c..."},
                                           CutCase{"NOfOne", "abc", 1, "..."}, CutCase{"Empty", "", 3, ""}),
                         [](const ::testing::TestParamInfo<CutCase>& param) { return std::string(param.param.label); });

TEST_F(UnusedRecordsTest, TagsReadTheirLevelAsAnInteger)
{
    // Leading digits are read up to the first other character; with none the level is 0.
    EXPECT_EQ(KTTag("12abc").getVipLevel(), 12);
    EXPECT_EQ(KTTag("vip").getVipLevel(), 0);
    EXPECT_EQ(KTTag(7).getText(), "7");
    EXPECT_EQ(KTTag().getText(), "0");
}

TEST_F(UnusedRecordsTest, ATimedOperationLivesInTheReleasePoolAndHasNoName)
{
    // Both calls come before the count, so the singleton and older pooled objects do not disturb
    // the baseline.
    CheckMemory::getInstance();
    engine::AutoreleasePool::getInstance()->drain();
    const long before = engine::Ref::getLiveObjectCount();
    // The new object is already in the release pool, so the drain below frees it; a release here
    // would be one too many.
    auto* operation = new GuildOpration(2, 1.5f, 3.0f);
    EXPECT_EQ(operation->getOprationType(), 2);
    EXPECT_FLOAT_EQ(operation->getStartTime(), 1.5f);
    EXPECT_FLOAT_EQ(operation->getRunDuration(), 3.0f);
    EXPECT_EQ(operation->getClassName(), "ModelBase");
    EXPECT_FALSE(ClassFactory::getInstance()->isRegistered("GuildOpration"));
    engine::AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), before);
}

} // namespace
