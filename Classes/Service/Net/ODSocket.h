#pragma once

#include <string>

// A thin wrapper over one TCP socket descriptor (IPv4). Nothing in the game uses it. The object
// owns its descriptor and closes it when destroyed; calls report failure as false or -1 with
// one log line and never throw.
class ODSocket {
public:
    static constexpr int kInvalidSocket = -1;

    // Wraps an existing descriptor (taken over) or none.
    explicit ODSocket(int descriptor = kInvalidSocket);
    ~ODSocket();
    ODSocket(const ODSocket&) = delete;
    ODSocket& operator=(const ODSocket&) = delete;

    // A new socket (closing the one held); true on success.
    bool create(int domain, int type, int protocol = 0);
    // To a dotted IPv4 address.
    bool connect(const std::string& ip, unsigned short port);
    // To every local IPv4 address; port 0 takes a free port (see getLocalPort).
    bool bind(unsigned short port);
    bool listen(int backlog = 5);
    // Waits for a connection and hands its descriptor to `client` (replacing what it held);
    // `fromIp`, when given, receives the peer's address.
    bool accept(ODSocket& client, std::string* fromIp = nullptr);
    // Bytes sent or received; -1 on error, 0 from recv when the peer closed.
    int send(const char* buffer, int length, int flags = 0);
    int recv(char* buffer, int length, int flags = 0);
    // Closes the descriptor (if any); true when nothing was held or it closed cleanly.
    bool close();

    // The descriptor, kInvalidSocket when none; still owned by this object.
    int getSocket() const { return _socket; }
    // The bound local port; 0 when not bound.
    unsigned short getLocalPort() const;

    // The first IPv4 address of a host name, dotted, into `ip`; false when it does not resolve.
    static bool dnsParse(const std::string& domain, std::string& ip);

private:
    int _socket = kInvalidSocket;
};
