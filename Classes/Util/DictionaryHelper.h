#pragma once

#include <rapidjson/document.h>

#include <string>

// Typed reads of RapidJSON values with defaults. "Present" means not null. Every accessor checks
// the value's and the member's types: a missing, null or differently typed member gives the
// default. Returned references point into the caller's document (or to the helper's own null
// value) and live as long as that document; returned strings are copies the caller owns.
class DictionaryHelper {
public:
    static DictionaryHelper* getInstance();
    // Deletes the process-wide instance; the next getInstance() makes a fresh one.
    static void destroyInstance();

    bool checkObjectExist_json(const rapidjson::Value& value) const;
    bool checkObjectExist_json(const rapidjson::Value& value, const char* key) const;
    bool checkObjectExist_json(const rapidjson::Value& value, int index) const;

    // The member, or a null value.
    const rapidjson::Value& getSubDictionary_json(const rapidjson::Value& value, const char* key) const;
    // Element `index` of the array member, or a null value.
    const rapidjson::Value& getSubDictionary_json(const rapidjson::Value& value, const char* key, int index) const;
    // Element `index` of the array, or a null value.
    const rapidjson::Value& getSubDictionary_json(const rapidjson::Value& value, int index) const;
    const rapidjson::Value& getDictionaryFromArray_json(const rapidjson::Value& value, const char* key,
                                                        int index) const;

    int getIntValue_json(const rapidjson::Value& value, const char* key, int defaultValue = 0) const;
    float getFloatValue_json(const rapidjson::Value& value, const char* key, float defaultValue = 0.0f) const;
    bool getBooleanValue_json(const rapidjson::Value& value, const char* key, bool defaultValue = false) const;
    std::string getStringValue_json(const rapidjson::Value& value, const char* key,
                                    const std::string& defaultValue = "") const;
    int getArrayCount_json(const rapidjson::Value& value, const char* key, int defaultValue = 0) const;

    int getIntValueFromArray_json(const rapidjson::Value& value, const char* key, int index,
                                  int defaultValue = 0) const;
    float getFloatValueFromArray_json(const rapidjson::Value& value, const char* key, int index,
                                      float defaultValue = 0.0f) const;
    bool getBoolValueFromArray_json(const rapidjson::Value& value, const char* key, int index,
                                    bool defaultValue = false) const;
    std::string getStringValueFromArray_json(const rapidjson::Value& value, const char* key, int index,
                                             const std::string& defaultValue = "") const;

private:
    DictionaryHelper() = default;
    // The member when `value` is an object that has it, else the null value.
    const rapidjson::Value& member(const rapidjson::Value& value, const char* key) const;
    // Element `index` when `value` is an array that has it, else the null value.
    const rapidjson::Value& element(const rapidjson::Value& value, int index) const;

    static DictionaryHelper* s_instance;
    const rapidjson::Value _null;
};
