/*
 * Checks two message records that each carry one value, an int or a text. They are made by name
 * through the class factory or directly, then read from and written to JSON.
 */
#include "Model/IntBaseNet.h"
#include "Model/StringBaseNet.h"

#include "Reflect/ClassFactory.h"
#include "engine/base/AutoreleasePool.h"

#include <gtest/gtest.h>

namespace {

class ServerMessageRecordsTest : public ::testing::Test {
protected:
    // Frees the objects the factory calls leave in the release pool.
    void TearDown() override { engine::AutoreleasePool::getInstance()->drain(); }
};

TEST_F(ServerMessageRecordsTest, BothAreRegisteredByNameAtLoadTime)
{
    ModelBase* number = ClassFactory::getInstance()->getClassByName<ModelBase>("IntBaseNet");
    ModelBase* text = ClassFactory::getInstance()->getClassByName<ModelBase>("StringBaseNet");
    ASSERT_NE(number, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(number->getClassName(), "IntBaseNet");
    EXPECT_EQ(text->getClassName(), "StringBaseNet");
    EXPECT_EQ(number->getPropertyType("value"), DataType::INT);
    EXPECT_EQ(text->getPropertyType("value"), DataType::TEXT);
}

TEST_F(ServerMessageRecordsTest, ValueReadsAndWritesAsJson)
{
    IntBaseNet* number = IntBaseNet::createInstance("ignored");
    number->deSerialize(std::string("{\"value\":1546300800}"));
    EXPECT_EQ(number->getValue(), 1546300800);
    // A missing key does not keep the earlier 1546300800: the value falls back to -1.
    number->deSerialize(std::string("{\"other\":1}"));
    EXPECT_EQ(number->getValue(), -1);
    number->setValue(7);
    std::string json;
    EXPECT_EQ(number->serialize(json), "{\"value\":7}");
    // Objects from createInstance are released by hand here, while the one on the stack must not
    // be.
    number->release();

    StringBaseNet text("a,b");
    std::string written;
    EXPECT_EQ(text.serialize(written), "{\"value\":\"a,b\"}");
    // A JSON number is not turned into text, so 5 reads as an empty string.
    text.deSerialize(std::string("{\"value\":5}"));
    EXPECT_EQ(text.getValue(), "");
    StringBaseNet* made = StringBaseNet::createInstance("");
    EXPECT_EQ(made->getValue(), "");
    made->release();
}

} // namespace
