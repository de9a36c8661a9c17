#pragma once

#include <string>

// The game-server client as the game runs it: a recording transport run inline, an in-process
// host without methods, the simulated clock, a base address, and one "time" request pending with
// callbacks that count how it ended. Made fresh for each input and torn down afterwards.
namespace fuzzsupport {

class FuzzServer {
public:
    FuzzServer();
    ~FuzzServer();
    FuzzServer(const FuzzServer&) = delete;
    FuzzServer& operator=(const FuzzServer&) = delete;

    // Answers one request with a good time reply, so that the process-wide objects made on first
    // use (host bridge service, reply handler, record registry) exist before inputs are counted.
    static void warmUp();

    // Sends the "time" request; the transport answers it with status 200 and `body`.
    void sendTimeRequest(const std::string& body);
    // Runs one frame of the engine.
    static void frame(float dt);
    // Runs past the client's time-out and aborts unless the request has ended exactly once and
    // nothing is left pending or queued.
    void finishAndCheck();

private:
    static void resetAll();

    int _successes = 0;
    int _failures = 0;
};

} // namespace fuzzsupport
