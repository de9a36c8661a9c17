/*
 * Carries one server request from creation to its answer: the outgoing form is built from the
 * command and the request record, and the reply's "data" object is later read into a second
 * record. Both records are swapped through retain and release, so replacing one never leaves a
 * stale reference behind.
 */
#include "Service/Net/HttpData.h"

#include "Model/ModelBase.h"
#include "Reflect/ClassFactory.h"
#include "Util/TimeUtil.h"

#include "engine/base/JsonText.h"
#include "engine/base/Log.h"

HttpData::HttpData(const std::string& command, ModelBase* requestData, SuccessFc successFc, FailFc failFc, bool queue,
                   bool asyn)
    : _command(command), _time(TimeUtil::currentTimeMillis()), _successFc(std::move(successFc)),
      _failFc(std::move(failFc)), _asyn(asyn), _queue(queue)
{
    engine::assignRetained(_requestData, requestData);
    // The object starts with one reference; this adds a second, and the pool takes one back later,
    // so one remains for the client.
    retain();
    autorelease();
}

HttpData::~HttpData()
{
    engine::safeRelease(_requestData);
    engine::safeRelease(_responseData);
}

void HttpData::setRequestData(ModelBase* requestData)
{
    engine::assignRetained(_requestData, requestData);
}

void HttpData::setResponseData(ModelBase* responseData)
{
    engine::assignRetained(_responseData, responseData);
}

std::string HttpData::serialize()
{
    // Restarts the clock, so getTime then tells when the form was built, not when the request was
    // created.
    _time = TimeUtil::currentTimeMillis();
    std::string form = _command + ".action";
    if (_requestData) {
        std::string json;
        // Command "time" alone gives "time.action"; with a record whose text is {"a":1} it gives
        // "time.action#{"a":1}".
        form += "#" + _requestData->serialize(json);
    }
    return form;
}

void HttpData::deSerialize(const rapidjson::Value& value, const std::string& className)
{
    ModelBase* record = ClassFactory::getInstance()->getClassByName<ModelBase>(className);
    if (!record) {
        ENGINE_TRACE("no reply record class \"%s\" for command \"%s\"", className.c_str(), _command.c_str());
        return;
    }
    // A null value stands in for missing data, so the record is still read and kept.
    static const rapidjson::Value absent;
    const rapidjson::Value* data = &absent;
    if (value.IsObject()) {
        const auto found = value.FindMember("data");
        if (found != value.MemberEnd() && found->value.IsObject()) data = &found->value;
    }
    record->deSerialize(*data);
    setResponseData(record);
}

HttpData* HttpData::deSerializeCommand(const std::string& text)
{
    rapidjson::Document document;
    if (!engine::JsonText::parse(document, text, "the command reply reader") || !document.IsObject()) return nullptr;
    const auto message = document.FindMember("responseMsg");
    if (message == document.MemberEnd() || !message->value.IsObject()) return nullptr;
    const auto command = message->value.FindMember("command");
    if (command == message->value.MemberEnd() || !command->value.IsString()) return nullptr;
    const std::string name = command->value.GetString();
    if (name.empty()) return nullptr;
    return new HttpData(name, nullptr, nullptr, nullptr, false, false);
}
