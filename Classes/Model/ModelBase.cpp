#include "Model/ModelBase.h"

#include "Reflect/ClassFactory.h"
#include "Reflect/Condition.h"
#include "Reflect/NumberText.h"
#include "Service/DataBase/DataBaseService.h"
#include "Util/CheckMemory.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <climits>
#include <cstdlib>
#include <vector>

namespace {

// Spaces only: tabs and line ends stay.
std::string trimSpaces(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

engine::Ref** refSlot(const Condition* condition)
{
    return static_cast<engine::Ref**>(condition->getAddress());
}

ModelList* recordListOf(const Condition* condition)
{
    if (!condition || condition->getType() != DataType::RECORD_LIST || !condition->getAddress()) return nullptr;
    return dynamic_cast<ModelList*>(*refSlot(condition));
}

// The record list of a list property, made (and held by the record) when there is none yet.
ModelList* ensureRecordList(const Condition* condition)
{
    ModelList* list = recordListOf(condition);
    if (list || !condition->getAddress()) return list;
    list = ModelList::createOwned();
    engine::Ref** slot = refSlot(condition);
    engine::safeRelease(*slot);
    *slot = list;
    return list;
}

// The integer of a JSON member: ints as they are, wider integers clamped, anything else absent.
bool jsonInt(const rapidjson::Value& value, int& out)
{
    if (value.IsInt()) {
        out = value.GetInt();
        return true;
    }
    if (value.IsInt64()) {
        out = NumberText::clampToInt(value.GetInt64());
        return true;
    }
    if (value.IsUint64()) {
        out = INT_MAX;
        return true;
    }
    return false;
}

} // namespace

DYNAMIC_CLASS_REGISTER(ModelBase, ModelBase::CLAZZ,
                       [](const std::string& name) -> engine::Ref* { return ModelBase::createInstance(name); });

ModelBase* ModelBase::createInstance(const std::string&) { return new ModelBase(); }

ModelBase::ModelBase() { CheckMemory::getInstance()->addObj(this); }

// Nested records and record lists are released by their ModelRef members, the other members by
// their own destructors; the property map only views them.
ModelBase::~ModelBase()
{
    CheckMemory::getInstance()->delObj(this);
    _reflect.clear();
}

void ModelBase::setProperty(const std::string& name, DataType type, void* address, const std::string& generic)
{
    _reflect.setProperty(name, type, address, generic);
}

DataType ModelBase::getPropertyType(const std::string& name) const
{
    const Condition* condition = _reflect.getCondition(name);
    return condition ? condition->getType() : DataType::UNSET;
}

template <>
int ModelBase::getPropertyValue<int>(const std::string& name) const
{
    const Condition* condition = _reflect.getCondition(name);
    return condition ? condition->toInt() : 0;
}

template <>
std::string ModelBase::getPropertyValue<std::string>(const std::string& name) const
{
    const Condition* condition = _reflect.getCondition(name);
    return condition ? condition->getText() : std::string();
}

template <>
ModelBase* ModelBase::getPropertyValue<ModelBase*>(const std::string& name) const
{
    return nestedOf(_reflect.getCondition(name));
}

ModelBase* ModelBase::nestedOf(const Condition* condition)
{
    if (!condition || condition->getType() != DataType::OBJECT) return nullptr;
    return dynamic_cast<ModelBase*>(condition->getObject());
}

std::string ModelBase::nestedClassName(const Condition* condition)
{
    if (!condition->getGeneric().empty()) return condition->getGeneric();
    const ModelBase* nested = nestedOf(condition);
    return nested ? nested->getClassName() : std::string();
}

void ModelBase::reReadNested(const std::string& className, int id, ModelBase* nested)
{
    if (!nested || className.empty()) return;
    DataBaseService* service = DataBaseService::getInstance();
    if (!service) return;
    service->findUniqueByProperty(className, "id", id, nested, true);
}

void ModelBase::setPropertyValue(const std::string& name, int value)
{
    Condition* condition = _reflect.getCondition(name);
    if (condition && condition->getType() == DataType::INT && condition->getAddress()) condition->getValue<int>() = value;
}

void ModelBase::setPropertyValue(const std::string& name, const std::string& text)
{
    Condition* condition = _reflect.getCondition(name);
    if (condition && condition->getAddress()) {
        void* address = condition->getAddress();
        switch (condition->getType()) {
        case DataType::INT: *static_cast<int*>(address) = NumberText::toInt(text); break;
        case DataType::FLOAT: *static_cast<float*>(address) = NumberText::toFloat(text); break;
        case DataType::TEXT: *static_cast<std::string*>(address) = trimSpaces(text); break;
        case DataType::INT64: *static_cast<long long*>(address) = std::strtoll(text.c_str(), nullptr, 10); break;
        default: break;
        }
        return;
    }
    if (condition) return;
    const std::size_t marker = name.find("_id");
    if (marker == std::string::npos) return;
    const Condition* nestedProperty = _reflect.getCondition(name.substr(0, marker));
    if (!nestedProperty || nestedProperty->getType() != DataType::OBJECT) return;
    reReadNested(nestedClassName(nestedProperty), NumberText::toInt(text), nestedOf(nestedProperty));
}

void ModelBase::setPropertyValue(const std::string& name, engine::Ref* value)
{
    const Condition* condition = _reflect.getCondition(name);
    if (!condition || !value) return;
    if (condition->getType() == DataType::RECORD_LIST) {
        const auto* source = dynamic_cast<ModelList*>(value);
        ModelList* list = source ? ensureRecordList(condition) : nullptr;
        if (!list) return;
        const std::vector<ModelBase*> records(source->begin(), source->end());
        for (ModelBase* record : records) list->pushBack(record);
    } else if (condition->getType() == DataType::OBJECT) {
        ModelBase* nested = nestedOf(condition);
        auto* source = dynamic_cast<ModelBase*>(value);
        if (nested && source) nested->copyWithOther(source);
    }
}

void ModelBase::copyWithOther(ModelBase* other)
{
    if (!other) return;
    for (const auto& entry : _reflect.getReflectMap()) copyProperty(entry.second, other);
    serializeEnd();
}

void ModelBase::copyProperty(Condition* mine, ModelBase* other)
{
    void* address = mine->getAddress();
    if (!address) return;
    const Condition* theirs = other->_reflect.getCondition(mine->getName());
    switch (mine->getType()) {
    case DataType::INT: *static_cast<int*>(address) = theirs ? theirs->toInt() : 0; break;
    case DataType::FLOAT: *static_cast<float*>(address) = theirs ? theirs->toFloat() : 0.0f; break;
    case DataType::INT64: *static_cast<long long*>(address) = theirs ? theirs->toInt64() : 0; break;
    case DataType::TEXT: *static_cast<std::string*>(address) = theirs ? theirs->getText() : std::string(); break;
    case DataType::RECORD_LIST:
        engine::assignRetained(*static_cast<engine::Ref**>(address),
                               static_cast<engine::Ref*>(recordListOf(theirs)));
        break;
    case DataType::OBJECT: {
        const ModelBase* source = nestedOf(theirs);
        if (source) reReadNested(nestedClassName(theirs), source->getPropertyValue<int>("id"), nestedOf(mine));
        break;
    }
    default: break;
    }
}

ModelBase* ModelBase::getObjectWithMapInfo(engine::ValueMap& map)
{
    ModelBase* clone = ClassFactory::getInstance()->getClassByName<ModelBase>(getClassName());
    if (!clone) return nullptr;
    clone->copyWithOther(this);
    const std::string prefix = getClassName() + ".";
    for (const auto& entry : clone->_reflect.getReflectMap()) {
        const auto inserted = map.emplace(prefix + entry.first, engine::Value());
        clone->overrideFromMap(entry.second, inserted.first->second);
    }
    return clone;
}

// A zero number or an empty text never overrides.
void ModelBase::overrideFromMap(Condition* condition, const engine::Value& value)
{
    void* address = condition->getAddress();
    if (!address) return;
    switch (condition->getType()) {
    case DataType::FLOAT:
        if (value.asFloat() != 0.0f) *static_cast<float*>(address) = value.asFloat();
        break;
    case DataType::TEXT: {
        const std::string text = value.asString();
        if (!text.empty()) *static_cast<std::string*>(address) = text;
        break;
    }
    case DataType::INT:
        if (value.asInt() != 0) *static_cast<int*>(address) = value.asInt();
        break;
    default: break;
    }
}

rapidjson::Value& ModelBase::serializeWithItem(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator)
{
    if (!object.IsObject()) object.SetObject();
    for (const auto& entry : _reflect.getReflectMap()) {
        const Condition* condition = entry.second;
        if (!condition->getAddress()) continue;
        rapidjson::Value key(entry.first, allocator);
        switch (condition->getType()) {
        case DataType::TEXT:
            if (!condition->getText().empty()) {
                object.AddMember(key, rapidjson::Value(condition->getText(), allocator), allocator);
            }
            break;
        case DataType::INT: object.AddMember(key, rapidjson::Value(condition->toInt()), allocator); break;
        case DataType::RECORD_LIST: {
            const ModelList* list = recordListOf(condition);
            if (!list) break;
            rapidjson::Value array(rapidjson::kArrayType);
            for (ModelBase* record : *list) {
                rapidjson::Value element(rapidjson::kObjectType);
                record->serializeWithItem(element, allocator);
                array.PushBack(element, allocator);
            }
            object.AddMember(key, array, allocator);
            break;
        }
        default: break;
        }
    }
    return object;
}

std::string& ModelBase::serialize(std::string& out)
{
    rapidjson::Document document(rapidjson::kObjectType);
    serializeWithItem(document, document.GetAllocator());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    out.assign(buffer.GetString(), buffer.GetSize());
    return out;
}

bool ModelBase::deSerialize(const rapidjson::Value& value)
{
    JsonBudget budget;
    readJson(value, budget);
    return true;
}

void ModelBase::readJson(const rapidjson::Value& value, JsonBudget& budget)
{
    for (const auto& entry : _reflect.getReflectMap()) {
        const rapidjson::Value* member = nullptr;
        if (value.IsObject()) {
            const auto found = value.FindMember(entry.first.c_str());
            if (found != value.MemberEnd() && !found->value.IsNull()) member = &found->value;
        }
        readJsonMember(entry.second, member, budget);
    }
}

int ModelBase::deSerialize(const std::string& text)
{
    rapidjson::Document document;
    if (text.size() > kMaxJsonTextBytes) {
        ENGINE_TRACE("%s not read from a text of %zu bytes (more than %zu)", getClassName().c_str(), text.size(),
                     kMaxJsonTextBytes);
    } else {
        const std::string reader = getClassName() + " record JSON";
        if (!engine::JsonText::parse(document, text, reader.c_str()) && document.HasParseError()) {
            ENGINE_TRACE("%s read from text that is not JSON", getClassName().c_str());
            document.SetNull();
        }
    }
    deSerialize(static_cast<const rapidjson::Value&>(document));
    return 0;
}

bool ModelBase::takeListRecord(JsonBudget& budget) const
{
    if (budget.depthLeft > 0 && budget.recordsLeft > 0) {
        --budget.recordsLeft;
        return true;
    }
    if (!budget.reported) {
        budget.reported = true;
        ENGINE_TRACE("%s: JSON beyond %d nested records or %zu listed records skipped", getClassName().c_str(),
                     kMaxJsonDepth, kMaxJsonListRecords);
    }
    return false;
}

// Appends the array's elements; an element of a wrong type reads as 0, "" or is skipped (records).
void ModelBase::readJsonList(Condition* condition, const rapidjson::Value& array, JsonBudget& budget)
{
    void* address = condition->getAddress();
    if (condition->getType() == DataType::INT_LIST) {
        auto* list = static_cast<std::vector<int>*>(address);
        for (const rapidjson::Value& element : array.GetArray()) {
            int value = 0;
            if (!jsonInt(element, value)) value = 0;
            list->push_back(value);
        }
    } else if (condition->getType() == DataType::TEXT_LIST) {
        auto* list = static_cast<std::vector<std::string>*>(address);
        for (const rapidjson::Value& element : array.GetArray()) list->push_back(element.IsString() ? element.GetString() : "");
    } else {
        ModelList* list = ensureRecordList(condition);
        for (const rapidjson::Value& element : array.GetArray()) {
            if (!element.IsObject()) continue;
            if (!takeListRecord(budget)) break;
            ModelBase* record = ClassFactory::getInstance()->getClassByName<ModelBase>(condition->getGeneric());
            if (!record) continue;
            list->pushBack(record);
            --budget.depthLeft;
            record->readJson(element, budget);
            ++budget.depthLeft;
        }
    }
}

// `member` is null when absent or JSON null; a member of a wrong type counts as absent.
void ModelBase::readJsonMember(Condition* condition, const rapidjson::Value* member, JsonBudget& budget)
{
    void* address = condition->getAddress();
    if (!address) return;
    switch (condition->getType()) {
    case DataType::INT: {
        int value = -1;
        if (!member || !jsonInt(*member, value)) value = -1;
        *static_cast<int*>(address) = value;
        break;
    }
    case DataType::TEXT:
        *static_cast<std::string*>(address) = member && member->IsString() ? member->GetString() : "";
        break;
    case DataType::INT_LIST:
    case DataType::TEXT_LIST:
    case DataType::RECORD_LIST:
        if (member && member->IsArray()) readJsonList(condition, *member, budget);
        break;
    case DataType::OBJECT: {
        ModelBase* nested = nestedOf(condition);
        if (!nested) break;
        static const rapidjson::Value absent;
        nested->readJson(member && member->IsObject() ? *member : absent, budget);
        const std::string className = nestedClassName(condition);
        if (className.find("Info") != std::string::npos) {
            reReadNested(className, nested->getPropertyValue<int>("id"), nested);
        }
        break;
    }
    default: break;
    }
}
