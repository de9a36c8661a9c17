/*
 * Matches server replies to the requests waiting for them by command name, with at most one
 * pending request per command. A request is registered and sent through NetService at once, or
 * held in a batch until executeCommandQueue sends the batch's command names in one form. Reply
 * texts are only queued on arrival; the scheduled tick parses them, has CommandHandler fill the
 * request's reply record and runs its callback, then fails the requests that waited too long. The
 * service takes over the caller's reference to a request and releases it when the request ends.
 */
#include "Service/Net/CommandService.h"

#include "Model/StringBaseNet.h"
#include "Service/Game/JniService.h"
#include "Service/Net/CommandHandler.h"
#include "Service/Net/HttpData.h"
#include "Service/Net/NetService.h"
#include "Util/TimeUtil.h"

#include "engine/base/EventTap.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

#include <rapidjson/document.h>

#include <algorithm>

namespace {

const char* const kDispatchKey = "CommandService.executeCommand";
// Reply texts are traced up to this many bytes.
const std::size_t kTracedReplyBytes = 512;

CommandService*& instanceSlot()
{
    static CommandService* instance = nullptr;
    return instance;
}

// The "responseMsg" member of a parsed reply, or null when the root is not an object or lacks it.
const rapidjson::Value* responseMsgOf(const rapidjson::Document& document)
{
    if (!document.IsObject()) return nullptr;
    const auto found = document.FindMember("responseMsg");
    return found == document.MemberEnd() ? nullptr : &found->value;
}

// The "command" text of one reply object; "" when the object or its command is missing or of
// another type.
std::string commandOf(const rapidjson::Value& message)
{
    if (!message.IsObject()) return "";
    const auto found = message.FindMember("command");
    if (found == message.MemberEnd() || !found->value.IsString()) return "";
    return std::string(found->value.GetString(), found->value.GetStringLength());
}

// False when the reply is not JSON (logged here) or holds a number the JSON reader refuses.
bool parseReply(rapidjson::Document& document, const std::string& text)
{
    if (engine::JsonText::parse(document, text, "the server reply reader")) return true;
    if (document.HasParseError()) ENGINE_TRACE("GetParseError %d\n", static_cast<int>(document.GetParseError()));
    return false;
}

void releaseAll(std::vector<HttpData*>& requests)
{
    for (HttpData* request : requests)
        request->release();
    requests.clear();
}

} // namespace

CommandService* CommandService::getInstance()
{
    CommandService*& instance = instanceSlot();
    if (!instance) {
        instance = new CommandService();
        instance->init();
    }
    return instance;
}

CommandService::CommandService() = default;

CommandService::~CommandService()
{
    // The scheduled tick captures this, so it must be gone before the object is. Requests still
    // waiting are then released without running their callbacks.
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    for (auto& entry : _pending)
        entry.second->release();
    for (HttpData* request : _batch)
        request->release();
}

void CommandService::init()
{
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { executeCommand(dt); }, this, 0.0f,
                                                              false, kDispatchKey);
    // The hook looks the service up at call time instead of capturing this, so it stays valid
    // after resetForTest; a text arriving then goes to a new instance.
    JniService::getInstance()->hooks().addexecuteCommand = [](const std::string& message) {
        CommandService::getInstance()->addexecuteCommand(message);
    };
}

void CommandService::httpCommand(HttpData* request)
{
    addexecuteCommand(request);
}

void CommandService::addexecuteCommand(HttpData* request)
{
    if (!request) {
        ENGINE_TRACE("a null request was not sent");
        return;
    }
    // A queued request is neither registered nor sent here, so it cannot be matched to a reply or
    // time out before executeCommandQueue takes it.
    if (request->getQueue()) {
        _batch.push_back(request);
        return;
    }
    // Looked up before commandCheck, which would otherwise make the request its own pending entry.
    // With one "time" request waiting, a second is still sent, but it is released once its form is
    // built and the reply reaches the first one's callbacks.
    HttpData* pending = getPendingCommand(request->getCommand());
    commandCheck(request);
    const std::string form = request->serialize();
    NetService::getInstance()->httpUrl(form.c_str());
    if (pending && pending != request) {
        ENGINE_TRACE("\"%s\" is already pending: this request is sent without a callback",
                     request->getCommand().c_str());
        request->release();
    }
}

void CommandService::addexecuteCommand(const std::string& text)
{
    _replies.push_back(text);
}

bool CommandService::commandCheck(HttpData* request)
{
    if (request && _pending.count(request->getCommand()) == 0) _pending[request->getCommand()] = request;
    return true;
}

void CommandService::removeCommand(HttpData* request)
{
    if (!request) return;
    const auto found = _pending.find(request->getCommand());
    // Matching by name is not enough: a different request under the same command must keep its
    // entry and its reference.
    if (found == _pending.end() || found->second != request) return;
    _pending.erase(found);
    request->release();
}

HttpData* CommandService::getPendingCommand(const std::string& command) const
{
    const auto found = _pending.find(command);
    return found == _pending.end() ? nullptr : found->second;
}

void CommandService::emitReply(const std::string& command, bool ok)
{
    engine::EventTap::getInstance()->emit("net_reply",
                                          {{"command", engine::Value(command)}, {"ok", engine::Value(ok)}});
}

void CommandService::finishRequest(HttpData* request, bool succeeded)
{
    if (getPendingCommand(request->getCommand()) != request) return; // ended meanwhile
    // removeCommand gives up the service's reference, so this one keeps the request alive through
    // the event and the callback. The entry goes before the callback, so a callback that sends the
    // same command again gets its new request registered.
    request->retain();
    removeCommand(request);
    emitReply(request->getCommand(), succeeded);
    if (succeeded) {
        if (request->getSuccessFc()) {
            request->getSuccessFc()(request->getResponseData());
        } else {
            ENGINE_TRACE("the \"%s\" request has no success callback", request->getCommand().c_str());
        }
    } else if (request->getFailFc()) {
        request->getFailFc()();
    }
    request->release();
}

void CommandService::commandCheckAll()
{
    const int64_t now = TimeUtil::currentTimeMillis();
    // Collected first because finishRequest erases from _pending and its callbacks may add to it,
    // which would upset the loop over the map. The extra references keep later requests valid if
    // an earlier callback ends them; finishRequest then skips them.
    std::vector<HttpData*> expired;
    for (const auto& entry : _pending) {
        if (now - entry.second->getTime() > kTimeoutMillis) {
            entry.second->retain();
            expired.push_back(entry.second);
        }
    }
    for (HttpData* request : expired) {
        ENGINE_TRACE("the \"%s\" request timed out", request->getCommand().c_str());
        finishRequest(request, false);
    }
    releaseAll(expired);
}

void CommandService::executeCommand(float)
{
    // Indexing and re-reading the size let texts queued by a callback be handled in this same
    // tick, where iterators could be invalidated by the growth.
    for (std::size_t i = 0; i < _replies.size(); ++i) {
        const std::string text = _replies[i]; // a copy: callbacks may queue more texts
        ENGINE_TRACE("%s%s", text.substr(0, kTracedReplyBytes).c_str(), text.size() > kTracedReplyBytes ? "..." : "");
        dispatchText(text);
    }
    _replies.clear();
    // Timeouts come after the replies, so a reply that is already here wins over an expired limit.
    commandCheckAll();
}

void CommandService::dispatchText(const std::string& text)
{
    if (text.empty()) return;
    if (text.size() > kMaxReplyBytes) {
        ENGINE_TRACE("a reply text of %zu bytes was dropped (more than %zu)", text.size(), kMaxReplyBytes);
        return;
    }
    // The error sequence counts wherever it stands in the text, and sends it to the failure path
    // before any reply record is read.
    if (text.find(kErrorSequence) != std::string::npos) {
        dispatchError(text);
    } else {
        dispatchReply(text);
    }
}

void CommandService::dispatchError(const std::string& text)
{
    HttpData* request = getHttpDateFromList(text);
    if (request) finishRequest(request, false);
}

void CommandService::dispatchReply(const std::string& text)
{
    std::vector<HttpData*> answered;
    if (checkIsArray(text)) {
        answered = getHttpDateArrayFromList(text);
    } else if (HttpData* request = getHttpDateFromList(text)) {
        answered.push_back(request);
    }
    // All are retained before the first callback runs, since that callback may end another request
    // of the same reply.
    for (HttpData* request : answered)
        request->retain();
    for (HttpData* request : answered)
        finishRequest(request, true);
    releaseAll(answered);
}

bool CommandService::checkIsArray(const std::string& text) const
{
    rapidjson::Document document;
    if (!parseReply(document, text)) return false;
    const rapidjson::Value* message = responseMsgOf(document);
    return message && message->IsArray();
}

HttpData* CommandService::getHttpDateFromList(const std::string& text)
{
    rapidjson::Document document;
    if (!parseReply(document, text)) return nullptr;
    const rapidjson::Value* message = responseMsgOf(document);
    if (!message || !message->IsObject()) {
        ENGINE_TRACE("a reply without a responseMsg object was dropped");
        return nullptr;
    }
    const std::string command = commandOf(*message);
    if (command.empty()) return nullptr;
    HttpData* request = getPendingCommand(command);
    if (!request) return nullptr;
    if (text.find(kErrorSequence) == std::string::npos)
        CommandHandler::getInstance()->executeCommand(request, *message);
    return request;
}

std::vector<HttpData*> CommandService::getHttpDateArrayFromList(const std::string& text)
{
    std::vector<HttpData*> answered;
    rapidjson::Document document;
    if (!parseReply(document, text)) return answered;
    const rapidjson::Value* messages = responseMsgOf(document);
    if (!messages || !messages->IsArray()) return answered;
    // Checked in full before any record is filled: one element without a command drops the entire
    // array, and its requests stay pending.
    for (const rapidjson::Value& message : messages->GetArray()) {
        if (commandOf(message).empty()) {
            ENGINE_TRACE("an array reply with an element without a command was dropped");
            return answered;
        }
    }
    for (const rapidjson::Value& message : messages->GetArray()) {
        HttpData* request = getPendingCommand(commandOf(message));
        // Elements with no pending request are skipped, and the first element wins for a repeated
        // command: two "time" elements give one request, filled once.
        if (!request || std::find(answered.begin(), answered.end(), request) != answered.end()) continue;
        CommandHandler::getInstance()->executeCommand(request, message);
        answered.push_back(request);
    }
    return answered;
}

void CommandService::executeCommandQueue(float)
{
    if (_batch.empty()) return;
    std::string joined;
    while (!_batch.empty()) {
        HttpData* request = _batch.front();
        _batch.pop_front();
        HttpData* pending = getPendingCommand(request->getCommand());
        commandCheck(request);
        request->serialize();
        // Commands a and b give "a,b". A command that is already pending is still named here,
        // although its new request is released below.
        joined += (joined.empty() ? "" : ",") + request->getCommand();
        ENGINE_TRACE("batch queue: %zu left", _batch.size());
        if (pending && pending != request) request->release();
    }
    auto* value = new StringBaseNet(joined);
    std::string json;
    const std::string form = "findInfos.action#" + value->serialize(json);
    value->release();
    NetService::getInstance()->httpUrl(form.c_str());
}

void CommandService::resetForTest()
{
    CommandService*& instance = instanceSlot();
    if (!instance) return;
    CommandService* dying = instance;
    // Cleared before the release, so that code run by the destructor cannot obtain the dying
    // instance through getInstance.
    instance = nullptr;
    dying->release();
}
