#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A tiny HTTP server on 127.0.0.1 (an ephemeral port) for tests of the real client. It answers
// the given replies in order, one connection each, then stops by itself; every wait is bounded
// (a connection that does not come within a few seconds ends it), and the destructor stops it.
class LoopbackHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        int delayMs = 0; // wait before answering (bounded by the stop flag)
    };
    struct Request {
        std::string method;
        std::string path;
        std::vector<std::string> headers; // lines without line ends
        std::string body;
    };

    explicit LoopbackHttpServer(std::vector<Reply> replies);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool listening() const { return _listenFd >= 0; }
    // "http://127.0.0.1:<port>".
    std::string baseUrl() const;
    std::vector<Request> requests() const;

    // A loopback port on which nothing listens (bound, then closed).
    static int unusedPort();

private:
    void serve(std::vector<Reply> replies);
    bool serveOne(const Reply& reply);
    bool readRequest(int fd, Request& request);

    int _listenFd = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    mutable std::mutex _mutex;
    std::vector<Request> _requests;
    std::thread _thread;
};

} // namespace testsupport
