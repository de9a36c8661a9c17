// Record JSON from outside: nesting without end, records nested or listed past the caps of one
// read, texts past the size cap.
#include "Model/ModelBase.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "support/game/FixtureBag.h"
#include "support/game/FixtureNode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Records made here sit in the autorelease pool, so the drain in TearDown is what frees them. A
// test may use its pointers until its body ends without releasing them.
class ModelBaseJsonLimitsTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getInstance()->drain(); }

    template <typename T>
    static T* fresh()
    {
        // createInstance hands over one reference; autorelease passes it to the pool, so the
        // caller must not release the record again.
        T* record = T::createInstance("");
        record->autorelease();
        return record;
    }
};

// {"id":0,"children":[{"id":1,"children":[ ... {"id":levels-1} ... ]}]}
std::string chain(int levels)
{
    // The loop opens every level, one brace closes the innermost record, and levels - 1 pairs
    // close the rest. chain(2) gives {"id":0,"children":[{"id":1}]}.
    std::string text;
    for (int i = 0; i < levels; ++i) text += "{\"id\":" + std::to_string(i) + (i + 1 < levels ? ",\"children\":[" : "");
    text += "}";
    for (int i = 1; i < levels; ++i) text += "]}";
    return text;
}

// Counts steps below the given node, not nodes: a chain of three records has depth 2. The walk
// ends at the first node without exactly one child.
int depthOf(const FixtureNode* node)
{
    int depth = 0;
    while (node->getChildren()->size() == 1) {
        node = static_cast<const FixtureNode*>(node->getChildren()->at(0));
        ++depth;
    }
    return depth;
}

TEST_F(ModelBaseJsonLimitsTest, ATextNestedWithoutEndReadsAsAbsentMembersWithoutExhaustingTheStack)
{
    // A parser that recursed per level ran out of stack on this long before the size cap.
    engine::LogCapture capture;
    auto* node = fresh<FixtureNode>();
    // A value other than -1 shows that the failed read still resets the member.
    node->id = 7;
    EXPECT_EQ(node->deSerialize(std::string(ModelBase::kMaxJsonTextBytes, '[')), 0);
    EXPECT_EQ(node->id, -1);
    EXPECT_TRUE(node->getChildren()->empty());
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(ModelBaseJsonLimitsTest, RecordsNestedDeeperThanTheCapAreSkippedWithOneLogLine)
{
    auto* within = fresh<FixtureNode>();
    engine::LogCapture capture;
    // The outermost record is not counted as nested, so cap + 1 records reach exactly the cap and
    // nothing is logged.
    within->deSerialize(chain(ModelBase::kMaxJsonDepth + 1));
    EXPECT_EQ(depthOf(within), ModelBase::kMaxJsonDepth);
    EXPECT_TRUE(capture.lines().empty());

    auto* deeper = fresh<FixtureNode>();
    deeper->deSerialize(chain(10 * ModelBase::kMaxJsonDepth));
    EXPECT_EQ(deeper->id, 0);
    EXPECT_EQ(depthOf(deeper), ModelBase::kMaxJsonDepth);
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("skipped"));
}

TEST_F(ModelBaseJsonLimitsTest, ListedRecordsPastTheCapAreSkippedWithOneLogLine)
{
    std::string items;
    for (std::size_t i = 0; i < ModelBase::kMaxJsonListRecords + 100; ++i) items += (i ? ",{\"id\":" : "{\"id\":") + std::to_string(i) + "}";
    auto* bag = fresh<FixtureBag>();
    engine::LogCapture capture;
    // The list is 100 records too long, yet the members before it are still read in full.
    bag->deSerialize("{\"count\":3,\"numbers\":[1,2],\"items\":[" + items + "]}");
    EXPECT_EQ(bag->count, 3);
    EXPECT_EQ(bag->numbers.size(), 2u);
    EXPECT_EQ(bag->getItems()->size(), ModelBase::kMaxJsonListRecords);
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(ModelBaseJsonLimitsTest, ATextPastTheSizeCapIsNotParsed)
{
    const std::string json = "{\"count\":5}";
    auto* atCap = fresh<FixtureBag>();
    // Trailing spaces are valid JSON, and they bring the text to exactly the cap, which is still
    // accepted.
    atCap->deSerialize(json + std::string(ModelBase::kMaxJsonTextBytes - json.size(), ' '));
    EXPECT_EQ(atCap->count, 5);

    auto* past = fresh<FixtureBag>();
    engine::LogCapture capture;
    // This text exceeds the cap by the 11 bytes of json, so count takes -1, the value of an absent
    // int.
    past->deSerialize(json + std::string(ModelBase::kMaxJsonTextBytes, ' '));
    EXPECT_EQ(past->count, -1);
    EXPECT_EQ(capture.lines().size(), 1u);
}

} // namespace
