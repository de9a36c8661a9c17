#pragma once

#include "engine/base/Ref.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <string>

class ModelBase;

// One request to the game server: its command, an optional request record, the two callbacks
// and, once answered, the reply record.
//
// Ownership: the constructor leaves the new object with two references, one in the release pool
// (dropped at the end of the frame) and one for the client. Hand the object to
// CommandService::httpCommand in the same frame: the client gives that reference up when the
// request ends (reply, error reply, time-out) or, for a request it does not register, right after
// sending it. The request record and the reply record are retained by the request.
class HttpData : public engine::Ref {
public:
    // Runs with the reply record (an IntBaseNet for "time", else null), borrowed for the call.
    using SuccessFc = std::function<void(void* reply)>;
    using FailFc = std::function<void()>;

    // `requestData` (may be null) is retained.
    HttpData(const std::string& command, ModelBase* requestData, SuccessFc successFc, FailFc failFc, bool queue,
             bool asyn);
    ~HttpData() override;

    // Borrowed; null when the request has no record.
    virtual ModelBase* getRequestData() const { return _requestData; }
    // Retains the new record and releases the old one.
    virtual void setRequestData(ModelBase* requestData);
    // Borrowed; null until a reply has been read.
    virtual ModelBase* getResponseData() const { return _responseData; }
    // Retains the new record and releases the old one.
    virtual void setResponseData(ModelBase* responseData);
    virtual const std::string& getCommand() const { return _command; }
    virtual void setCommand(const std::string& command) { _command = command; }
    // Milliseconds since the epoch: the creation, then the sending.
    virtual int64_t getTime() const { return _time; }
    virtual void setTime(int64_t time) { _time = time; }
    virtual const SuccessFc& getSuccessFc() const { return _successFc; }
    virtual void setSuccessFc(SuccessFc successFc) { _successFc = std::move(successFc); }
    virtual const FailFc& getFailFc() const { return _failFc; }
    virtual void setFailFc(FailFc failFc) { _failFc = std::move(failFc); }
    virtual bool getAsyn() const { return _asyn; }
    virtual void setAsyn(bool asyn) { _asyn = asyn; }
    virtual bool getQueue() const { return _queue; }
    virtual void setQueue(bool queue) { _queue = queue; }
    virtual const std::string& getResponseStr() const { return _responseStr; }
    virtual void setResponseStr(const std::string& text) { _responseStr = text; }

    // The internal form sent by NetService::httpUrl: "<command>.action", followed by "#" and the
    // record's JSON text when there is a record. Sets the time to now.
    std::string serialize();
    // Makes a record of `className` through the class registry, reads it from the "data" member of
    // the reply object `value` (absent or not an object: every member reads as absent) and keeps
    // it as the reply record. An unknown class leaves the reply record unchanged (log line).
    void deSerialize(const rapidjson::Value& value, const std::string& className);
    // A new request for the "command" of the reply text's "responseMsg", without record or
    // callbacks, with the references of the constructor; null when the text holds no command.
    static HttpData* deSerializeCommand(const std::string& text);

private:
    ModelBase* _requestData = nullptr;
    ModelBase* _responseData = nullptr;
    std::string _command;
    int64_t _time = 0;
    SuccessFc _successFc;
    FailFc _failFc;
    bool _asyn = false;
    bool _queue = false;
    std::string _responseStr;
};
