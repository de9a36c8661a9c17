#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <vector>

namespace engine {

class HttpRequest;

// The outcome of one request, made on the engine thread and handed to the request's callback.
// It retains its request for its own lifetime.
class HttpResponse : public Ref {
public:
    // Retains the request.
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    // The request answered; owned by the response (valid while the response lives).
    HttpRequest* getHttpRequest() const { return _request; }
    // True only for a reply with a status from 200 to 299; false for a transfer failure, a
    // request that could not be sent, or any other status.
    bool isSucceed() const { return _succeeded; }
    // The HTTP status; 0 when no reply was received.
    long getResponseCode() const { return _code; }
    // The reply body, kept also for error statuses; empty when no reply was received.
    const std::vector<char>* getResponseData() const { return &_body; }
    std::string getResponseDataString() const { return std::string(_body.begin(), _body.end()); }
    const std::vector<std::string>& getResponseHeaders() const { return _headers; }
    // Why the request failed ("" for a success).
    const char* getErrorBuffer() const { return _error.c_str(); }

    void setSucceed(bool succeeded) { _succeeded = succeeded; }
    void setResponseCode(long code) { _code = code; }
    void setResponseData(std::vector<char> body) { _body = std::move(body); }
    void setResponseHeaders(std::vector<std::string> headers) { _headers = std::move(headers); }
    void setErrorBuffer(const std::string& error) { _error = error; }

private:
    HttpRequest* _request = nullptr;
    bool _succeeded = false;
    long _code = 0;
    std::vector<char> _body;
    std::vector<std::string> _headers;
    std::string _error;
};

} // namespace engine
