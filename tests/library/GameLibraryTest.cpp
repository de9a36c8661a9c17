// Linked only against the shipped shared library: the names its classes register when it loads
// must be there, as they are for a host that loads it.

#include "Model/ModelBase.h"
#include "Reflect/ClassFactory.h"

#include <gtest/gtest.h>

TEST(GameLibraryTest, LoadTimeClassNamesAreRegisteredWhenTheLibraryLoads)
{
    for (const char* name : {"ModelBase", "DataBase"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ClassFactory::getInstance()->isRegistered(name));
        ModelBase* record = ClassFactory::getInstance()->getClassByName<ModelBase>(name);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->getClassName(), name);
    }
    EXPECT_FALSE(ClassFactory::getInstance()->isRegistered("role_1"));
}
