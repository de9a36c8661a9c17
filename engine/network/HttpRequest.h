#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class HttpClient;
class HttpResponse;

// The completion of a request. Runs on the engine thread, on a frame after the one that sent the
// request; the response is valid during the call (retain it to keep it).
using HttpResponseCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

// One HTTP request. Created with one reference owned by the creator (`new HttpRequest()`, then
// release() when done); HttpClient::send retains it until its completion has run.
class HttpRequest : public Ref {
public:
    enum class Type { GET, POST };

    HttpRequest() = default;

    void setRequestType(Type type) { _type = type; }
    Type getRequestType() const { return _type; }
    void setUrl(const std::string& url) { _url = url; }
    const std::string& getUrl() const { return _url; }
    // The body bytes, copied.
    void setRequestData(const char* data, size_t size);
    const std::vector<char>& getRequestData() const { return _body; }
    // Whole header lines ("Name: value"), sent in this order.
    void setHeaders(const std::vector<std::string>& headers) { _headers = headers; }
    const std::vector<std::string>& getHeaders() const { return _headers; }
    // The whole transfer's limit in milliseconds; 0 (the default) leaves the client's limit.
    void setTimeoutMs(int ms) { _timeoutMs = ms; }
    int getTimeoutMs() const { return _timeoutMs; }
    void setTag(const std::string& tag) { _tag = tag; }
    const std::string& getTag() const { return _tag; }
    void setResponseCallback(HttpResponseCallback callback) { _callback = std::move(callback); }
    const HttpResponseCallback& getResponseCallback() const { return _callback; }

private:
    Type _type = Type::GET;
    std::string _url;
    std::vector<char> _body;
    std::vector<std::string> _headers;
    int _timeoutMs = 0;
    std::string _tag;
    HttpResponseCallback _callback;
};

} // namespace engine
