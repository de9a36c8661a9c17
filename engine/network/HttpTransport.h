#pragma once

#include <string>
#include <vector>

namespace engine {

// One transfer as the transport sees it: plain data copied from an HttpRequest on the engine
// thread, so the worker thread never touches reference-counted objects.
struct HttpTransfer {
    enum class Method { GET, POST };
    Method method = Method::GET;
    std::string url;
    std::vector<std::string> headers; // whole header lines, "Name: value"
    std::vector<char> body;           // sent with POST
    int connectTimeoutMs = 0;         // 0: no limit of our own
    int timeoutMs = 0;                // whole transfer; 0: no limit of our own
};

// What came back. transferred is false when no HTTP reply was received (refused, timed out,
// bad address); error then says why.
struct HttpTransferResult {
    bool transferred = false;
    long code = 0;
    std::vector<char> body;
    std::vector<std::string> headers; // reply header lines without line ends
    std::string error;
};

// Performs transfers for HttpClient, one at a time, on the client's worker thread (or on the
// engine thread when the client runs transfers inline). Implementations must be safe to call
// from a thread other than the one that installed them.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    virtual HttpTransferResult perform(const HttpTransfer& transfer) = 0;
};

} // namespace engine
