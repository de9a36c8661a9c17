// Every player-state record written through the persistence service and read back by a freshly
// started service (so no row cache can answer), inserted, updated and read again; nested static
// rows come back resolved.

#include "SampleTablesFixture.h"

#include "Model/ModelBase.h"
#include "Model/ModelList.h"
#include "Reflect/ClassFactory.h"
#include "Reflect/Condition.h"
#include "Service/DataBase/DataBaseService.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace {

using testsupport::playerRecordClasses;

constexpr int kRowId = 900;

// The value written into every property: distinct per property and per pass; nested records
// take a static row of their class (the first or the last of the table).
struct Filling {
    int pass;
    std::map<std::string, std::pair<std::string, int>> nested; // property -> (class, row id)
};

class PlayerRecordRoundTripTest : public testsupport::SampleTablesFixture {
protected:
    int staticRowId(const std::string& className, bool last)
    {
        ModelList* rows = service()->findAll(className);
        if (!rows || rows->empty()) {
            ADD_FAILURE() << "no rows of " << className;
            return 0;
        }
        return rows->at(last ? rows->size() - 1 : 0)->getPropertyValue<int>("id");
    }

    Filling fill(ModelBase* record, int pass)
    {
        Filling filling{pass, {}};
        int index = 0;
        for (const auto& entry : record->getReflectBase().getReflectMap()) {
            ++index;
            const std::string& name = entry.first;
            switch (entry.second->getType()) {
            case DataType::INT:
                record->setPropertyValue(name, name == "id" ? kRowId : pass * 1000 + index);
                break;
            case DataType::FLOAT:
                record->setPropertyValue(name, std::to_string(pass + index * 0.5));
                break;
            case DataType::TEXT:
                record->setPropertyValue(name, "pass" + std::to_string(pass) + "_" + std::to_string(index));
                break;
            case DataType::OBJECT: {
                const std::string nestedClass = record->getPropertyValue<ModelBase*>(name)->getClassName();
                const int id = staticRowId(nestedClass, pass > 1);
                record->setPropertyValue(name + "_id", std::to_string(id));
                filling.nested[name] = {nestedClass, id};
                break;
            }
            default:
                ADD_FAILURE() << "unexpected kind of " << name;
            }
        }
        return filling;
    }

    void expectFilled(ModelBase* record, const Filling& filling)
    {
        int index = 0;
        for (const auto& entry : record->getReflectBase().getReflectMap()) {
            ++index;
            const std::string& name = entry.first;
            SCOPED_TRACE(name);
            const Condition* property = entry.second;
            switch (property->getType()) {
            case DataType::INT:
                EXPECT_EQ(property->toInt(), name == "id" ? kRowId : filling.pass * 1000 + index);
                break;
            case DataType::FLOAT:
                EXPECT_FLOAT_EQ(property->toFloat(), filling.pass + index * 0.5f);
                break;
            case DataType::TEXT:
                EXPECT_EQ(property->getText(), "pass" + std::to_string(filling.pass) + "_" + std::to_string(index));
                break;
            case DataType::OBJECT:
                expectResolved(record->getPropertyValue<ModelBase*>(name), filling.nested.at(name).second);
                break;
            default:
                break;
            }
        }
    }

    // Reads the static rows a filling points at, so the cache holds them as rows of their own.
    void readStaticRows(const Filling& filling)
    {
        for (const auto& entry : filling.nested)
            ASSERT_NE(row(entry.second.first, entry.second.second), nullptr);
    }

    // The nested record is a copy of the static row of that id, column for column.
    void expectResolved(ModelBase* nested, int id)
    {
        ASSERT_NE(nested, nullptr);
        EXPECT_EQ(nested->getPropertyValue<int>("id"), id);
        ModelBase* stored = row(nested->getClassName(), id);
        ASSERT_NE(stored, nullptr);
        EXPECT_NE(stored, nested);
        for (const auto& entry : stored->getReflectBase().getReflectMap()) {
            const Condition* mine = nested->getReflectBase().getCondition(entry.first);
            ASSERT_NE(mine, nullptr);
            if (entry.second->getType() == DataType::TEXT) {
                EXPECT_EQ(mine->getText(), entry.second->getText()) << entry.first;
            } else if (entry.second->getType() != DataType::OBJECT) {
                EXPECT_EQ(mine->toFloat(), entry.second->toFloat()) << entry.first;
            }
        }
    }
};

TEST_F(PlayerRecordRoundTripTest, EveryPlayerRecordSurvivesInsertAndUpdateAcrossRestarts)
{
    for (const std::string& className : playerRecordClasses()) {
        SCOPED_TRACE(className);
        ModelBase* record = ClassFactory::getInstance()->getClassByName<ModelBase>(className);
        ASSERT_NE(record, nullptr);
        const Filling inserted = fill(record, 1);
        ASSERT_TRUE(service()->saveOrUpdate(record, true, true));

        restartService();
        readStaticRows(inserted);
        ModelBase* loaded = service()->findUniqueByProperty(className, "id", kRowId, nullptr, true);
        ASSERT_NE(loaded, nullptr);
        expectFilled(loaded, inserted);

        // The update goes through the deferred queue and the commit.
        const Filling updated = fill(loaded, 2);
        ASSERT_TRUE(service()->saveOrUpdate(loaded, false, true));
        service()->commit();

        restartService();
        readStaticRows(updated);
        ModelBase* reloaded = service()->findUniqueByProperty(className, "id", kRowId, nullptr, true);
        ASSERT_NE(reloaded, nullptr);
        expectFilled(reloaded, updated);
        restartService();
    }
}

// Rows whose id the database chooses come from AUTOINCREMENT, and emptying a table resets it.
TEST_F(PlayerRecordRoundTripTest, NewRowsGetDatabaseIdsAndEmptyingATableStartsThemAgain)
{
    for (const std::string& className : playerRecordClasses()) {
        SCOPED_TRACE(className);
        DataBaseService* database = service();
        ModelList* before = database->findAll(className);
        const std::size_t count = before ? before->size() : 0;
        ModelBase* fresh = ClassFactory::getInstance()->getClassByName<ModelBase>(className);
        ASSERT_TRUE(database->saveByAutoIncrement(fresh, true));
        ModelList* after = restartService()->findAll(className); // the cached table list is the old one
        database = service();
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(after->size(), count + 1);

        ASSERT_TRUE(database->delAll(className));
        ModelBase* first = ClassFactory::getInstance()->getClassByName<ModelBase>(className);
        ASSERT_TRUE(database->saveByAutoIncrement(first, true));
        restartService();
        ModelList* rows = service()->findAll(className);
        ASSERT_NE(rows, nullptr);
        ASSERT_EQ(rows->size(), 1u);
        EXPECT_EQ(rows->at(0)->getPropertyValue<int>("id"), 1);
    }
}

} // namespace
