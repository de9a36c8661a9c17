/*
 * Checks how table rows turn into triggers and which of them run when an event is dispatched. A
 * recording action stands behind the action names in the rows and appends what it saw to one
 * shared list, which the tests read after dispatching. The rows give each behaviour its own event
 * type, so priority, counting, target filter and exec target can be tested apart. A separate test
 * without the fixture covers the shake action and cleans up after itself.
 */
#include "Trigger/TriggerService.h"

#include "Model/TriggerInfo.h"
#include "Reflect/ClassFactory.h"
#include "Trigger/BattleLink.h"
#include "Trigger/GameEvent.h"
#include "Trigger/SpriteAction.h"
#include "Trigger/Trigger.h"
#include "TriggerTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::ProbeEnemy;
using testsupport::ProbeHero;

// What each run of a recording action saw: the row id, the target and whether the hero came along.
struct Run {
    // 0 when the event carried no trigger row.
    int rowId;
    SpriteBase* target;
    bool withHero;
};

// The service makes the actions from their class names and the tests hold no pointer to them, so
// the results go into one list shared by all instances. It outlives a test and has to be cleared
// between tests.
std::vector<Run>& runs()
{
    static std::vector<Run> list;
    return list;
}

class RecordingAction : public SpriteAction {
public:
    static engine::Ref* create(const std::string&) { return new RecordingAction(); }
    void exec(GameEvent* event) override
    {
        // The values are copied out during exec because an event loses its data and target when it
        // is given back.
        const auto* row = dynamic_cast<const TriggerInfo*>(event->getObjectData("triggerInfo"));
        runs().push_back({row ? row->getId() : 0, event->getTarget(), event->getData("userRole") != nullptr});
    }
};

std::vector<int> rowIds()
{
    std::vector<int> ids;
    for (const Run& run : runs())
        ids.push_back(run.rowId);
    return ids;
}

class TriggerServiceTest : public testsupport::TriggerTestFixture {
protected:
    void SetUp() override
    {
        TriggerTestFixture::SetUp();
        runs().clear();
        // Both names must be known before the rows become triggers: a name without a class leaves
        // its trigger with a null action, as row 16 shows. The two names share one creator, which
        // is enough because priorities are compared per name.
        ClassFactory::getInstance()->registClass("RecordingAction", &RecordingAction::create);
        ClassFactory::getInstance()->registClass("OtherAction", &RecordingAction::create);
    }
    void TearDown() override
    {
        // The records hold plain target pointers, so they go before the base teardown frees the
        // sprites.
        runs().clear();
        TriggerTestFixture::TearDown();
    }

    std::string infoRows() const override
    {
        // Type 500 tests priorities, 501 a negative priority, 502 a count of 3, 503 a count of 0,
        // 504 target id with condition, 505 the exec target and 506 an action name with no class.
        // A new row on a used type changes what the existing tests expect.
        return "INSERT INTO TriggerInfo (id, conditionLambda, actionName, actionId, count, eventType, targetId,"
               " execTarget, priority) VALUES"
               " (1, '1', 'RecordingAction', 0, 1, 500, -1, '', 5),"
               " (2, '1', 'RecordingAction', 0, 1, 500, -1, '', 3),"
               " (3, '1', 'RecordingAction', 0, 1, 500, -1, '', 7),"
               " (4, '1', 'OtherAction', 0, 1, 500, -1, '', 1),"
               " (5, '0', 'OtherAction', 0, 1, 500, -1, '', 9),"
               " (11, '1', 'RecordingAction', 0, 1, 501, -1, '', -1),"
               " (12, '1', 'RecordingAction', 0, 3, 502, -1, '', 0),"
               " (-100000, '1', 'RecordingAction', 0, 0, 503, -1, '', 0),"
               " (14, 'hp >= 50', 'RecordingAction', 0, 1, 504, 400111, '', 0),"
               " (15, '1', 'RecordingAction', 0, 1, 505, -1, 'boss', 0),"
               " (16, '1', 'MissingAction', 0, 2, 506, -1, '', 0);";
    }

    static void dispatch(int type, SpriteBase* target = nullptr)
    {
        TriggerService::getInstance()->dispatchEvent(GameEvent::create(type, target));
    }
    static Trigger* triggerOf(int type, std::size_t index = 0)
    {
        const auto& map = TriggerService::getInstance()->getTriggers();
        const auto found = map.find(type);
        // Null for an unknown type or an index past the end. Callers that use the result directly
        // rely on the row being in infoRows.
        return found == map.end() || index >= found->second.size() ? nullptr : found->second[index];
    }
};

TEST_F(TriggerServiceTest, TheRowsBecomeTriggersByEventTypeInTableOrder)
{
    const auto& map = TriggerService::getInstance()->getTriggers();
    // Stops the test here if rows are missing, since the lines below index up to 4.
    ASSERT_EQ(map.at(500).size(), 5u);
    EXPECT_EQ(map.at(500)[0]->getTriggerInfo()->getId(), 1);
    EXPECT_EQ(map.at(500)[4]->getTriggerInfo()->getId(), 5);
    EXPECT_NE(map.at(500)[0]->getAction(), nullptr);
    EXPECT_EQ(triggerOf(506)->getAction(), nullptr);
    EXPECT_EQ(map.count(999), 0u);
}

TEST_F(TriggerServiceTest, PriorityFiltersPerActionNameAndOrdersAscending)
{
    dispatch(500);
    // RecordingAction: 5 kept, 3 dropped (below 5), 7 kept; OtherAction: 1 kept, 9 fails its check.
    EXPECT_EQ(rowIds(), (std::vector<int>{4, 1, 3}));
    runs().clear();
    dispatch(501);
    EXPECT_TRUE(runs().empty()) << "a priority below 0 never runs";
}

TEST_F(TriggerServiceTest, CountsRunTheActionOnEveryCountedEvent)
{
    std::vector<int> ranAt;
    for (int n = 1; n <= 9; ++n) {
        // Cleared each round, so a non-empty list means that this very dispatch ran the action.
        runs().clear();
        dispatch(502);
        if (!runs().empty()) ranAt.push_back(n);
    }
    EXPECT_EQ(ranAt, (std::vector<int>{3, 6, 9}));
    // The counter starts over at 0 when it reaches the count of 3, which is why the ninth event
    // leaves it at 0.
    EXPECT_EQ(triggerOf(502)->getCounter(), 0);

    runs().clear();
    for (int n = 0; n < 4; ++n)
        dispatch(503);
    EXPECT_TRUE(runs().empty()) << "the count-only row never runs";
    // With a count of 0 the counter is not reset and simply adds up the events.
    EXPECT_EQ(triggerOf(503)->getCounter(), 4);

    // A trigger without an action still counts.
    dispatch(506);
    dispatch(506);
    dispatch(506);
    // The count is 2, so three events take the counter to 1, back to 0 and to 1 again.
    EXPECT_EQ(triggerOf(506)->getCounter(), 1);
}

TEST_F(TriggerServiceTest, TheTargetFilterReadsTheTargetsIdProperty)
{
    ProbeEnemy* wanted = ProbeEnemy::create(400111);
    ProbeEnemy* other = ProbeEnemy::create(400112);
    ProbeEnemy* weak = ProbeEnemy::create(400111);
    // Set after the sprite was built: the property points at the member, so the condition sees 10
    // and 'hp >= 50' fails although the id matches. The wanted enemy keeps its default of 100.
    weak->hp = 10;
    dispatch(504, other);
    // A null target counts as id -1, which does not match the row's 400111. Rows whose own
    // targetId is -1 do run without a target.
    dispatch(504, nullptr);
    dispatch(504, weak);
    EXPECT_TRUE(runs().empty());
    dispatch(504, wanted);
    ASSERT_EQ(runs().size(), 1u);
    EXPECT_EQ(runs()[0].target, wanted);
    EXPECT_EQ(Trigger::targetIdOf(nullptr), -1);
}

TEST_F(TriggerServiceTest, TheExecTargetAndTheHeroReachTheAction)
{
    ProbeEnemy* enemy = ProbeEnemy::create(400111);
    ProbeEnemy* boss = ProbeEnemy::create(500117);
    ProbeHero* hero = ProbeHero::create(10001);
    SpriteBase::addObject("boss", boss);
    // Must be set before the dispatch, which asks the link for the hero and adds him to the event
    // as "userRole".
    BattleLink::get().userRole = [hero] { return hero; };
    dispatch(505, enemy);
    ASSERT_EQ(runs().size(), 1u);
    // The event was raised for the enemy, but the row names "boss" as its exec target.
    EXPECT_EQ(runs()[0].target, boss);
    EXPECT_TRUE(runs()[0].withHero);
}

TEST_F(TriggerServiceTest, AnEventTypeWithoutTriggersIsGivenBackUntouched)
{
    int heroAsked = 0;
    BattleLink::get().userRole = [&heroAsked] {
        ++heroAsked;
        return static_cast<RoleBaseSprite*>(nullptr);
    };
    TriggerService::getInstance();
    // Snapshot of the counters of all triggers, compared after the dispatch to show that an
    // unrelated event type counts nowhere.
    std::vector<int> counters;
    for (const auto& entry : TriggerService::getInstance()->getTriggers()) {
        for (const Trigger* trigger : entry.second)
            counters.push_back(trigger->getCounter());
    }
    GameEvent* event = GameEvent::create(999, nullptr);
    TriggerService::getInstance()->dispatchEvent(event);
    EXPECT_TRUE(event->isIdle());
    // The hero is not even asked for, so the service gives up on the event before it gathers data
    // for actions.
    EXPECT_EQ(heroAsked, 0);
    std::vector<int> after;
    for (const auto& entry : TriggerService::getInstance()->getTriggers()) {
        for (const Trigger* trigger : entry.second)
            after.push_back(trigger->getCounter());
    }
    EXPECT_EQ(after, counters);
    EXPECT_TRUE(runs().empty());
}

TEST_F(TriggerServiceTest, TriggersAreFoundByIdAndRemovedByRecord)
{
    TriggerService* service = TriggerService::getInstance();
    Trigger* second = triggerOf(500, 1);
    TriggerInfo* row = second->getTriggerInfo();
    // A second record with the same id and event type: enough for getTrigger, which goes by id,
    // but not for removeTrigger.
    auto* sameId = TriggerInfo::createInstance("");
    sameId->autorelease();
    sameId->setId(row->getId());
    sameId->setEventType(500);
    EXPECT_EQ(service->getTrigger(sameId), second);
    // Removal compares the record itself, not its id.
    service->removeTrigger(sameId);
    EXPECT_EQ(service->getTriggers().at(500).size(), 5u);
    service->removeTrigger(row);
    EXPECT_EQ(service->getTriggers().at(500).size(), 4u);
    EXPECT_EQ(service->getTrigger(sameId), nullptr);

    // A trigger can also be added at run time, without a table row. No count is set here, and the
    // first event already runs it.
    auto* added = TriggerInfo::createInstance("");
    added->autorelease();
    added->setEventType(700);
    added->setTargetId(-1);
    added->setConditionLambda("1");
    added->setActionName("RecordingAction");
    service->registerTrigger(Trigger::create(added));
    dispatch(700);
    EXPECT_EQ(runs().size(), 1u);
}

} // namespace

#include "Trigger/ShakeAction.h"

namespace {

// Uses no fixture, so nothing resets the link or the event list for it; the lines at the end do
// that by hand.
TEST(ShakeActionTest, ShakesByTheTriggerRowsActionIdAndIsNotRegistered)
{
    std::vector<int> kinds;
    BattleLink::get().runShakeAction = [&kinds](int kind) { kinds.push_back(kind); };
    auto* row = TriggerInfo::createInstance("");
    row->setActionId(2);
    GameEvent* event = GameEvent::create(GAME_EVENT_FRAME, nullptr);
    ShakeAction* action = ShakeAction::create("ShakeAction");
    // Without a "triggerInfo" row there is no kind to shake by, so this call adds nothing; the
    // list ends with the single 2 from the second call.
    action->exec(event);
    event->addObjectData("triggerInfo", row);
    action->exec(event);
    EXPECT_EQ(kinds, std::vector<int>{2});
    EXPECT_FALSE(ClassFactory::getInstance()->isRegistered("ShakeAction"));
    // Given back before the row is released, so the event has already let go of its reference to
    // the row.
    event->giveBack();
    GameEvent::resetForTest();
    action->release();
    row->release();
    BattleLink::resetForTest();
}

} // namespace
