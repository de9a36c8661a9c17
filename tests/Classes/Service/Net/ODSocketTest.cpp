/*
 * Exercises the socket wrapper against the system's own loopback interface, with both ends in one
 * thread. Connecting before accepting works because the kernel completes the connection for a
 * listening socket.
 */
#include "Service/Net/ODSocket.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <cstring>
#include <string>

namespace {

TEST(ODSocketTest, AConnectionOnLoopbackCarriesBytesBothWays)
{
    ODSocket server;
    ASSERT_TRUE(server.create(AF_INET, SOCK_STREAM));
    // Port 0 lets the system pick a free port, which is read back below, so the test cannot clash
    // with a port in use.
    ASSERT_TRUE(server.bind(0));
    ASSERT_TRUE(server.listen());
    const unsigned short port = server.getLocalPort();
    ASSERT_NE(port, 0);

    ODSocket client;
    ASSERT_TRUE(client.create(AF_INET, SOCK_STREAM));
    ASSERT_TRUE(client.connect("127.0.0.1", port)); // completes through the listen backlog
    ODSocket accepted;
    std::string from;
    ASSERT_TRUE(server.accept(accepted, &from));
    EXPECT_EQ(from, "127.0.0.1");
    EXPECT_NE(accepted.getSocket(), ODSocket::kInvalidSocket);

    EXPECT_EQ(client.send("ping", 4), 4);
    char buffer[8] = {};
    // The buffer holds 8 bytes, but the call returns with the 4 that arrived and does not wait for
    // more.
    EXPECT_EQ(accepted.recv(buffer, sizeof(buffer)), 4);
    EXPECT_EQ(std::string(buffer, 4), "ping");

    EXPECT_TRUE(client.close());
    EXPECT_EQ(client.getSocket(), ODSocket::kInvalidSocket);
    EXPECT_EQ(accepted.recv(buffer, sizeof(buffer)), 0); // the peer closed
}

TEST(ODSocketTest, FailuresAnswerFalseInsteadOfThrowing)
{
    ODSocket socket;
    EXPECT_EQ(socket.getSocket(), ODSocket::kInvalidSocket);
    EXPECT_FALSE(socket.connect("127.0.0.1", 1)); // no descriptor
    ASSERT_TRUE(socket.create(AF_INET, SOCK_STREAM));
    EXPECT_FALSE(socket.connect("not an address", 80));
    // A null buffer with a length of 3 must be answered with -1.
    EXPECT_EQ(socket.send(nullptr, 3), -1);
    EXPECT_TRUE(socket.close());
    EXPECT_TRUE(socket.close()); // nothing held
}

TEST(ODSocketTest, NameLookUpGivesADottedAddress)
{
    std::string ip;
    ASSERT_TRUE(ODSocket::dnsParse("localhost", ip));
    // Any 127.x address is accepted, since systems may map the name differently.
    EXPECT_EQ(ip.rfind("127.", 0), 0u) << ip;
    EXPECT_FALSE(ODSocket::dnsParse("", ip)); // resolves nothing, without asking a name server
}

} // namespace
