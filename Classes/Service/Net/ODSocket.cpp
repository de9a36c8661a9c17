/*
 * Wraps the BSD socket calls around one owned descriptor. A server goes through create, bind,
 * listen and accept, a client through create and connect, with dnsParse first when it has only a
 * host name. Every path that replaces or drops the descriptor goes through close, which leaves the
 * object empty and reusable.
 */
#include "Service/Net/ODSocket.h"

#include "engine/base/Log.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

ODSocket::ODSocket(int descriptor) : _socket(descriptor) {}

ODSocket::~ODSocket()
{
    close();
}

bool ODSocket::create(int domain, int type, int protocol)
{
    // The held descriptor goes first, so it is not leaked; it is gone even when the new socket
    // cannot be made.
    close();
    _socket = ::socket(domain, type, protocol);
    if (_socket < 0) {
        ENGINE_TRACE("socket: %s", std::strerror(errno));
        _socket = kInvalidSocket;
        return false;
    }
    return true;
}

bool ODSocket::connect(const std::string& ip, unsigned short port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    // inet_pton gives 1 only for a well-formed dotted address, so a host name ends here.
    if (::inet_pton(AF_INET, ip.c_str(), &address.sin_addr) != 1) {
        ENGINE_TRACE("connect: \"%s\" is not an IPv4 address", ip.c_str());
        return false;
    }
    if (::connect(_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ENGINE_TRACE("connect to %s:%u: %s", ip.c_str(), static_cast<unsigned>(port), std::strerror(errno));
        return false;
    }
    return true;
}

bool ODSocket::bind(unsigned short port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    // Must be set before bind: it lets a restarted server take a port whose old connections still
    // linger in TIME_WAIT.
    const int reuse = 1;
    ::setsockopt(_socket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
    if (::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ENGINE_TRACE("bind to port %u: %s", static_cast<unsigned>(port), std::strerror(errno));
        return false;
    }
    return true;
}

bool ODSocket::listen(int backlog)
{
    if (::listen(_socket, backlog) != 0) {
        ENGINE_TRACE("listen: %s", std::strerror(errno));
        return false;
    }
    return true;
}

bool ODSocket::accept(ODSocket& client, std::string* fromIp)
{
    sockaddr_in peer{};
    socklen_t length = sizeof(peer);
    const int descriptor = ::accept(_socket, reinterpret_cast<sockaddr*>(&peer), &length);
    if (descriptor < 0) {
        ENGINE_TRACE("accept: %s", std::strerror(errno));
        return false;
    }
    // Closed only once a connection has arrived, so a failed accept leaves the client object as it
    // was.
    client.close();
    client._socket = descriptor;
    if (fromIp) {
        char text[INET_ADDRSTRLEN] = {};
        *fromIp = ::inet_ntop(AF_INET, &peer.sin_addr, text, sizeof(text)) ? text : "";
    }
    return true;
}

int ODSocket::send(const char* buffer, int length, int flags)
{
    // A negative length would become a huge size_t in the cast below.
    if (!buffer || length < 0) return -1;
    // With MSG_NOSIGNAL a closed peer yields an error instead of a SIGPIPE that would end the
    // process. Fewer bytes than asked may be sent; the caller must send the rest.
    const ssize_t sent = ::send(_socket, buffer, static_cast<size_t>(length), flags | MSG_NOSIGNAL);
    if (sent < 0) ENGINE_TRACE("send: %s", std::strerror(errno));
    return static_cast<int>(sent);
}

int ODSocket::recv(char* buffer, int length, int flags)
{
    if (!buffer || length < 0) return -1;
    const ssize_t received = ::recv(_socket, buffer, static_cast<size_t>(length), flags);
    if (received < 0) ENGINE_TRACE("recv: %s", std::strerror(errno));
    return static_cast<int>(received);
}

bool ODSocket::close()
{
    if (_socket == kInvalidSocket) return true;
    const int result = ::close(_socket);
    // Forgotten even when close reports an error, so the number, which the system may hand out
    // again, is never closed twice.
    _socket = kInvalidSocket;
    return result == 0;
}

unsigned short ODSocket::getLocalPort() const
{
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    if (_socket == kInvalidSocket || ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return 0;
    }
    return ntohs(address.sin_port);
}

bool ODSocket::dnsParse(const std::string& domain, std::string& ip)
{
    addrinfo hints{};
    // Restricting the look-up to IPv4 is what makes the sockaddr_in cast below valid.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(domain.c_str(), nullptr, &hints, &found) != 0 || !found) {
        ENGINE_TRACE("name look-up of \"%s\" failed", domain.c_str());
        return false;
    }
    char text[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    // The address points into the look-up's list, so it is turned into text before the list is
    // freed.
    const bool ok = ::inet_ntop(AF_INET, &address->sin_addr, text, sizeof(text)) != nullptr;
    ::freeaddrinfo(found);
    if (ok) ip = text;
    return ok;
}
