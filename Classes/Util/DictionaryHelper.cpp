/*
 * Reads typed values out of RapidJSON documents without failing on absent or mistyped data. The
 * keyed and indexed getters go through member and element, which answer a failed lookup with the
 * shared _null value instead of a pointer or an error. Since _null is neither object nor array,
 * lookups can be chained, and a getter needs just one type test on the final result to choose
 * between value and default. The only state is that constant null value.
 */
#include "Util/DictionaryHelper.h"

DictionaryHelper* DictionaryHelper::s_instance = nullptr;

DictionaryHelper* DictionaryHelper::getInstance()
{
    if (!s_instance) s_instance = new DictionaryHelper();
    return s_instance;
}

// _null lives inside the instance, so references to it that were handed out earlier must not be
// used after this call.
void DictionaryHelper::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

const rapidjson::Value& DictionaryHelper::member(const rapidjson::Value& value, const char* key) const
{
    // RapidJSON asserts when FindMember is called on something that is not an object, so the type
    // is tested first.
    if (!key || !value.IsObject()) return _null;
    const auto found = value.FindMember(key);
    return found == value.MemberEnd() ? _null : found->value;
}

const rapidjson::Value& DictionaryHelper::element(const rapidjson::Value& value, int index) const
{
    // The sign is tested before the cast, because -1 as an unsigned SizeType would become a huge
    // number. In an array of 3, index 2 is the last one found and 3 gives the null value.
    if (!value.IsArray() || index < 0 || static_cast<rapidjson::SizeType>(index) >= value.Size()) return _null;
    return value[static_cast<rapidjson::SizeType>(index)];
}

bool DictionaryHelper::checkObjectExist_json(const rapidjson::Value& value) const { return !value.IsNull(); }

// Asks only whether the key exists, so a member that holds null gives true here.
bool DictionaryHelper::checkObjectExist_json(const rapidjson::Value& value, const char* key) const
{
    return key && value.IsObject() && value.HasMember(key);
}

// A bounds test only: an element that holds null still counts as existing.
bool DictionaryHelper::checkObjectExist_json(const rapidjson::Value& value, int index) const
{
    return value.IsArray() && index >= 0 && static_cast<rapidjson::SizeType>(index) < value.Size();
}

const rapidjson::Value& DictionaryHelper::getSubDictionary_json(const rapidjson::Value& value, const char* key) const
{
    return member(value, key);
}

const rapidjson::Value& DictionaryHelper::getSubDictionary_json(const rapidjson::Value& value, const char* key,
                                                                int index) const
{
    // A missing key makes member return the null value, which element then refuses as a non-array,
    // so both failures end in the same null.
    return element(member(value, key), index);
}

const rapidjson::Value& DictionaryHelper::getSubDictionary_json(const rapidjson::Value& value, int index) const
{
    return element(value, index);
}

// Does the same lookup as getSubDictionary_json with a key and an index.
const rapidjson::Value& DictionaryHelper::getDictionaryFromArray_json(const rapidjson::Value& value, const char* key,
                                                                      int index) const
{
    return element(member(value, key), index);
}

int DictionaryHelper::getIntValue_json(const rapidjson::Value& value, const char* key, int defaultValue) const
{
    const rapidjson::Value& found = member(value, key);
    // IsInt holds only for whole numbers that fit a signed 32-bit int: 3000000000 and 1.5 both
    // give the default.
    return found.IsInt() ? found.GetInt() : defaultValue;
}

float DictionaryHelper::getFloatValue_json(const rapidjson::Value& value, const char* key, float defaultValue) const
{
    const rapidjson::Value& found = member(value, key);
    // IsNumber accepts integers too, so a stored 3 reads as 3.0f; the result is narrowed to float
    // precision.
    return found.IsNumber() ? found.GetFloat() : defaultValue;
}

bool DictionaryHelper::getBooleanValue_json(const rapidjson::Value& value, const char* key, bool defaultValue) const
{
    const rapidjson::Value& found = member(value, key);
    // Only JSON true and false count; a stored 1 or "true" gives the default.
    return found.IsBool() ? found.GetBool() : defaultValue;
}

std::string DictionaryHelper::getStringValue_json(const rapidjson::Value& value, const char* key,
                                                  const std::string& defaultValue) const
{
    const rapidjson::Value& found = member(value, key);
    // Passing the length keeps a string whole even if it contains a zero byte.
    return found.IsString() ? std::string(found.GetString(), found.GetStringLength()) : defaultValue;
}

int DictionaryHelper::getArrayCount_json(const rapidjson::Value& value, const char* key, int defaultValue) const
{
    const rapidjson::Value& found = member(value, key);
    // An empty array gives 0, not the default, so a default of -1 lets a caller tell empty from
    // missing.
    return found.IsArray() ? static_cast<int>(found.Size()) : defaultValue;
}

int DictionaryHelper::getIntValueFromArray_json(const rapidjson::Value& value, const char* key, int index,
                                                int defaultValue) const
{
    // One type test covers a missing key, a member that is no array, an index out of range and an
    // element of another type.
    const rapidjson::Value& found = element(member(value, key), index);
    return found.IsInt() ? found.GetInt() : defaultValue;
}

float DictionaryHelper::getFloatValueFromArray_json(const rapidjson::Value& value, const char* key, int index,
                                                    float defaultValue) const
{
    const rapidjson::Value& found = element(member(value, key), index);
    return found.IsNumber() ? found.GetFloat() : defaultValue;
}

bool DictionaryHelper::getBoolValueFromArray_json(const rapidjson::Value& value, const char* key, int index,
                                                  bool defaultValue) const
{
    const rapidjson::Value& found = element(member(value, key), index);
    return found.IsBool() ? found.GetBool() : defaultValue;
}

std::string DictionaryHelper::getStringValueFromArray_json(const rapidjson::Value& value, const char* key, int index,
                                                           const std::string& defaultValue) const
{
    const rapidjson::Value& found = element(member(value, key), index);
    return found.IsString() ? std::string(found.GetString(), found.GetStringLength()) : defaultValue;
}
