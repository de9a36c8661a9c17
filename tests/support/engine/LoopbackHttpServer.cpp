/*
 * Serves prepared HTTP replies from a background thread while the test talks to it as a client.
 * The constructor binds and listens before it starts the thread, so a client can connect as soon
 * as the object exists. The thread takes one connection per reply: it reads the request, records
 * it, waits out the delay and answers. The mutex guards the recorded requests, and the atomic stop
 * flag ends the waits when the destructor runs.
 */
#include "support/engine/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

constexpr int kAcceptWaitMs = 5000;
constexpr int kReadWaitMs = 3000;

int bindLoopback(int& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

// Waits for the descriptor to be readable in short steps so a stop request is seen quickly.
bool waitReadable(int fd, int totalMs, const std::atomic<bool>& stop)
{
    // With steps of 50 ms, a stop request is noticed after about that long at most, whatever the
    // total wait.
    for (int waited = 0; waited < totalMs && !stop; waited += 50) {
        pollfd entry{fd, POLLIN, 0};
        if (::poll(&entry, 1, 50) > 0) return true;
    }
    return false;
}

void writeAll(int fd, const std::string& text)
{
    size_t sent = 0;
    while (sent < text.size()) {
        // MSG_NOSIGNAL keeps a client that has already hung up from ending the test process with
        // SIGPIPE; the call returns an error instead.
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

std::vector<std::string> splitLines(const std::string& head)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < head.size()) {
        size_t end = head.find("\r\n", start);
        if (end == std::string::npos) end = head.size();
        lines.push_back(head.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

size_t contentLength(const std::vector<std::string>& headers)
{
    for (const std::string& line : headers) {
        // 15 is the length of "Content-Length:" with its colon. Header names are compared without
        // regard to case, and strtoul skips the space before the number. Without such a header the
        // body counts as empty.
        if (line.size() > 15 && strncasecmp(line.c_str(), "Content-Length:", 15) == 0) {
            return static_cast<size_t>(std::strtoul(line.c_str() + 15, nullptr, 10));
        }
    }
    return 0;
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer(std::vector<Reply> replies)
{
    _listenFd = bindLoopback(_port);
    if (_listenFd >= 0 && ::listen(_listenFd, 4) != 0) {
        ::close(_listenFd);
        _listenFd = -1;
    }
    // Without a listening socket no thread is started, and listening() returns false.
    if (_listenFd >= 0) _thread = std::thread([this, replies = std::move(replies)] { serve(replies); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // The order matters: the flag ends the thread's waits, the join waits for it to finish, and
    // only then is the socket it was using closed.
    _stop = true;
    if (_thread.joinable()) _thread.join();
    if (_listenFd >= 0) ::close(_listenFd);
}

std::string LoopbackHttpServer::baseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(_port);
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _requests;
}

int LoopbackHttpServer::unusedPort()
{
    int port = 0;
    const int fd = bindLoopback(port);
    if (fd >= 0) ::close(fd);
    return port;
}

void LoopbackHttpServer::serve(std::vector<Reply> replies)
{
    for (const Reply& reply : replies) {
        if (_stop || !serveOne(reply)) return;
    }
}

bool LoopbackHttpServer::serveOne(const Reply& reply)
{
    if (!waitReadable(_listenFd, kAcceptWaitMs, _stop)) return false;
    const int fd = ::accept4(_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return false;
    Request request;
    // When the request cannot be read, the connection is closed without an answer, yet the reply
    // is used up and the server goes on to the next one.
    if (readRequest(fd, request)) {
        {
            // The request is stored before the answer goes out, so a client that has its reply
            // finds the request in requests(). The lock ends before the delay, so requests() does
            // not block during it.
            std::lock_guard<std::mutex> lock(_mutex);
            _requests.push_back(request);
        }
        for (int waited = 0; waited < reply.delayMs && !_stop; waited += 10) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        writeAll(fd, "HTTP/1.1 " + std::to_string(reply.status) + " Test\r\nContent-Length: " +
                         std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body);
    }
    ::close(fd);
    return true;
}

bool LoopbackHttpServer::readRequest(int fd, Request& request)
{
    std::string data;
    size_t headEnd = std::string::npos;
    size_t wanted = 0;
    char buffer[4096];
    while (true) {
        // Done once the head, its 4-byte blank-line mark and the announced body are in: with the
        // head ending at 40 and a length of 5, that is 49 bytes.
        if (headEnd != std::string::npos && data.size() >= headEnd + 4 + wanted) break;
        if (!waitReadable(fd, kReadWaitMs, _stop)) return false;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        data.append(buffer, static_cast<size_t>(n));
        if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
            std::vector<std::string> lines = splitLines(data.substr(0, headEnd));
            if (lines.empty()) return false;
            const std::string& first = lines.front();
            const size_t space = first.find(' ');
            request.method = first.substr(0, space);
            // In "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 6 - 3 - 1 = 2
            // characters from position 4.
            request.path = first.substr(space + 1, first.find(' ', space + 1) - space - 1);
            request.headers.assign(lines.begin() + 1, lines.end());
            wanted = contentLength(request.headers);
        }
    }
    // Bytes received beyond the announced length are left out of the body.
    request.body = data.substr(headEnd + 4, wanted);
    return true;
}

} // namespace testsupport
