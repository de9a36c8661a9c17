/*
 * Checks the record cache both alone, with records made by hand, and together with the database
 * service, whose table reads fill it. Two kinds of answer matter throughout: null means the cache
 * cannot tell and the database has to be asked, while an empty list means it knows that nothing
 * matches. Records come out autoreleased, so until the pool is drained their reference counts
 * include the pool's share.
 */
#include "Service/DataBase/DataBaseCache.h"

#include "Model/ModelList.h"
#include "Service/DataBase/DataBaseService.h"
#include "support/game/DataBaseFixture.h"
#include "support/game/FixtureRole.h"
#include "support/game/FixtureSetting.h"

#include "engine/base/Ref.h"

#include <gtest/gtest.h>

namespace {

class DataBaseCacheTest : public testsupport::DataBaseFixture {
protected:
    void SetUp() override
    {
        DataBaseFixture::SetUp();
        installPackaged();
        // The service is opened before the cache is fetched. A fatal failure here also keeps the
        // test body from running, so no test works with a null cache.
        ASSERT_NE(DataBaseService::getInstance(), nullptr);
        cache = DataBaseCache::getInstance();
    }

    // The new record's first reference goes to the pool, so tests need not release it. Nothing is
    // written to the database; only the id is set here.
    template <typename T>
    T* make(int id)
    {
        T* record = T::createInstance("");
        record->autorelease();
        record->id = id;
        return record;
    }

    DataBaseCache* cache = nullptr;
};

TEST_F(DataBaseCacheTest, ARecordWithoutAnIdIsNeverCached)
{
    // An id of -1 stands for a record without a row, and null is accepted and ignored, so neither
    // leaves a trace in the count.
    cache->cache(make<FixtureRole>(-1));
    cache->cache(nullptr);
    EXPECT_EQ(cache->cachedCount("FixtureRole"), 0u);
    EXPECT_EQ(cache->findUniqueByProperty("FixtureRole", "id", "-1"), nullptr);
}

TEST_F(DataBaseCacheTest, TheLaterOfTwoInstancesWithOneIdWinsAndTheFirstIsReleased)
{
    FixtureRole* first = make<FixtureRole>(4);
    FixtureRole* second = make<FixtureRole>(4);
    first->retain();
    cache->cache(first);
    // Three references: the one pending in the pool, the test's own and the cache's. Caching the
    // second instance under id 4 drops the cache's, which leaves two.
    EXPECT_EQ(first->getReferenceCount(), 3u);
    cache->cache(second);
    EXPECT_EQ(first->getReferenceCount(), 2u);
    EXPECT_EQ(cache->findUniqueByProperty("FixtureRole", "id", "4"), second);
    EXPECT_EQ(cache->cachedCount("FixtureRole"), 1u);
    first->release();
}

TEST_F(DataBaseCacheTest, LookupsByIdKeyAndOtherProperties)
{
    FixtureRole* role = make<FixtureRole>(5);
    role->name = "scout";
    role->level = 12;
    role->getHeroInfo()->id = 3;
    cache->cache(role);
    EXPECT_EQ(cache->findUniqueByProperty("FixtureRole", "id", "5"), role);
    // Id text is matched by its leading number, so "5abc" finds the record with id 5.
    EXPECT_EQ(cache->findUniqueByProperty("FixtureRole", "id", "5abc"), role);
    EXPECT_EQ(cache->findUniqueByProperty("FixtureRole", "name", "scout"), role);
    EXPECT_EQ(cache->findUniqueByProperty("FixtureRole", "level", "12"), role);
    // A nested record is matched by its id, here 3.
    EXPECT_EQ(cache->findUniqueByProperty("FixtureRole", "heroInfo", "3"), role);
    EXPECT_EQ(cache->findUniqueByProperty("FixtureRole", "level", "13"), nullptr);
    EXPECT_EQ(cache->findUniqueByProperty("OtherRole", "id", "5"), nullptr);

    FixtureSetting* setting = make<FixtureSetting>(9);
    setting->key = "volume";
    cache->cache(setting);
    EXPECT_EQ(cache->findUniqueByProperty("FixtureSetting", "key", "volume"), setting);
    // Same id, different key: the new record takes the place of the old one, and the old key has
    // to go with it, or "volume" would still lead to a record that was replaced.
    FixtureSetting* renamed = make<FixtureSetting>(9);
    renamed->key = "loudness";
    cache->cache(renamed);
    EXPECT_EQ(cache->findUniqueByProperty("FixtureSetting", "key", "volume"), nullptr);
    EXPECT_EQ(cache->findUniqueByProperty("FixtureSetting", "key", "loudness"), renamed);
}

// The held count is what the soak subtracts as the cache's share of the live objects: exactly the
// objects that go when the cache goes.
TEST_F(DataBaseCacheTest, TheHeldCountIsWhatDroppingTheCacheFrees)
{
    FixtureSetting* setting = make<FixtureSetting>(9);
    setting->key = "volume";
    cache->cache(setting);
    cache->cache(make<FixtureRole>(5));
    ASSERT_NE(DataBaseService::getInstance()->findAll("FixtureRole"), nullptr);
    cache->cachePropetries("SELECT 1", ModelList::create());
    // Draining first leaves alive only what something still holds, so the drop in live objects
    // below can be put down to the cache alone.
    drainPool();
    const std::size_t held = cache->getHeldCount();
    EXPECT_GT(held, 4u);
    const long live = engine::Ref::getLiveObjectCount();
    DataBaseCache::resetForTest();
    drainPool();
    EXPECT_EQ(live - engine::Ref::getLiveObjectCount(), static_cast<long>(held) + 1); // and the cache itself
    // The pointer refers to the instance that was just dropped, so it is cleared.
    cache = nullptr;
}

TEST_F(DataBaseCacheTest, FindByPropertyAnswersOnlyWhatItCanKnow)
{
    cache->cache(make<FixtureRole>(5));
    // A question by id is answered before the table has been read: an unknown id gives an empty
    // list, not null.
    ModelList* missing = cache->findByProperty("FixtureRole", "id", "6");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->empty());
    ASSERT_NE(cache->findByProperty("FixtureRole", "id", "5"), nullptr);
    EXPECT_EQ(cache->findByProperty("FixtureRole", "id", "5")->size(), 1u);
    // Other properties: none until the whole table has been read once.
    EXPECT_EQ(cache->findByProperty("FixtureRole", "level", "0"), nullptr);

    ASSERT_NE(DataBaseService::getInstance()->findAll("FixtureRole"), nullptr);
    // Reading the whole table makes searches by other properties answerable; the row with level 5
    // is the one with id 2.
    ModelList* levelFive = cache->findByProperty("FixtureRole", "level", "5");
    ASSERT_NE(levelFive, nullptr);
    ASSERT_EQ(levelFive->size(), 1u);
    EXPECT_EQ(levelFive->at(0)->getPropertyValue<int>("id"), 2);
    // A list search on a nested property gives an empty list, whereas the unique search above
    // matches a nested record by its id.
    ModelList* nested = cache->findByProperty("FixtureRole", "heroInfo", "2");
    ASSERT_NE(nested, nullptr);
    EXPECT_TRUE(nested->empty());
}

TEST_F(DataBaseCacheTest, AnEmptyTableIsNeverAnsweredFromTheCache)
{
    EXPECT_TRUE(DataBaseService::getInstance()->execSql("DELETE FROM FixtureSetting", false, false, false));
    ModelList* empty = DataBaseService::getInstance()->findAll("FixtureSetting");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->empty());
    // For an empty table the cache answers null rather than an empty list, so it cannot stand in
    // for the database here. A table with rows gives the very same list instance on each of the
    // calls below.
    EXPECT_EQ(cache->findAll("FixtureSetting"), nullptr);

    ModelList* roles = DataBaseService::getInstance()->findAll("FixtureRole");
    EXPECT_EQ(cache->findAll("FixtureRole"), roles);
    EXPECT_EQ(DataBaseService::getInstance()->findAll("FixtureRole"), roles);
}

TEST_F(DataBaseCacheTest, RankIsNeverCached)
{
    auto* rank = ModelBase::createInstance("");
    rank->autorelease();
    ModelList* list = ModelList::create();
    cache->cacheAll("Rank", list);
    EXPECT_EQ(cache->findAll("Rank"), nullptr);
    EXPECT_EQ(cache->findUniqueByProperty("Rank", "id", "1"), nullptr);
    EXPECT_EQ(cache->findByProperty("Rank", "id", "1"), nullptr);
}

TEST_F(DataBaseCacheTest, StatementResultsAreKeptByTheirText)
{
    ModelList* list = ModelList::create();
    cache->cachePropetries("SELECT 1", list);
    // Only the statement text is the key; the class name passed first does not affect the match.
    // Storing another list under the same text replaces the first.
    EXPECT_EQ(cache->findByPropetries("anything", "SELECT 1"), list);
    ModelList* other = ModelList::create();
    cache->cachePropetries("SELECT 1", other);
    EXPECT_EQ(cache->findByPropetries("", "SELECT 1"), other);
    EXPECT_EQ(cache->findByPropetries("", "SELECT 2"), nullptr);
}

TEST_F(DataBaseCacheTest, ForgettingAClassDropsItsRowsKeysAndListsHoldingThem)
{
    DataBaseService* service = DataBaseService::getInstance();
    ASSERT_NE(service->findAll("FixtureSetting"), nullptr);
    ASSERT_NE(service->findAll("FixtureRole"), nullptr);
    ModelList* held = ModelList::create();
    // This list is stored under a text that does not name the class, so it can be dropped only by
    // looking at the records inside it.
    held->pushBack(cache->findUniqueByProperty("FixtureSetting", "id", "1"));
    cache->cachePropetries("held", held);
    EXPECT_NE(cache->findById("FixtureSetting", 1), nullptr);
    cache->delCache("FixtureSetting");
    EXPECT_EQ(cache->findById("FixtureSetting", 1), nullptr);
    EXPECT_EQ(cache->cachedCount("FixtureSetting"), 0u);
    EXPECT_EQ(cache->findAll("FixtureSetting"), nullptr);
    EXPECT_EQ(cache->findByPropetries("", "held"), nullptr);
    // Caching a setting again after the class was forgotten must not bring back old keys: "music"
    // belonged to a dropped row.
    cache->cache(make<FixtureSetting>(7));
    EXPECT_EQ(cache->findUniqueByProperty("FixtureSetting", "key", "music"), nullptr);
    // The other class keeps its three rows and its table list.
    EXPECT_EQ(cache->cachedCount("FixtureRole"), 3u);
    EXPECT_NE(cache->findAll("FixtureRole"), nullptr);
}

} // namespace
