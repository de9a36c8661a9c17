#pragma once

#include "engine/network/HttpTransport.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class HttpRequest;
struct HttpDelivery;

// The engine's HTTP client. Transfers run one at a time on a worker thread through the installed
// transport (libcurl by default); each completion is posted to EngineThreadQueue and runs on the
// engine thread when the director next drains it, at the start of a frame: never inside send and
// never on the worker. A request that cannot be sent (empty URL, a scheme other than http or
// https) also completes that way, as a failure. Every sent request gets exactly one completion
// (unless resetForTest drops it first). Call everything but the transport on the engine thread.
class HttpClient {
public:
    static constexpr int kDefaultConnectTimeoutMs = 10000;
    static constexpr int kDefaultTimeoutMs = 30000;

    static HttpClient* getInstance();

    // Queues the request after those waiting. Retains it until its completion has run.
    void send(HttpRequest* request);
    // Queues the request ahead of those waiting; a transfer in progress is not interrupted.
    void sendImmediate(HttpRequest* request);

    // Limits applied to every transfer, in milliseconds; 0 means no limit of ours. A request's
    // own time-out replaces the whole-transfer limit.
    void setTimeoutForConnect(int ms) { _connectTimeoutMs = ms; }
    int getTimeoutForConnect() const { return _connectTimeoutMs; }
    void setTimeoutForRead(int ms) { _timeoutMs = ms; }
    int getTimeoutForRead() const { return _timeoutMs; }

    // Installs the transport used for transfers sent from now on (shared with the worker);
    // null restores the libcurl transport.
    void setTransport(std::shared_ptr<HttpTransport> transport);
    // When on, send performs the transfer at once on the calling thread; the completion still
    // waits for the next drain. Deterministic runs (tests, a host with a fake transport) use it.
    void setRunTransfersInline(bool inlineTransfers) { _inline = inlineTransfers; }

    // Requests sent whose transfer has not finished yet (queued or in progress).
    std::size_t getTransfersInProgress() const;
    // Blocks until no transfer is queued or in progress, or the time passed; true when idle.
    bool waitForIdleForTest(int timeoutMs);
    // Stops the worker (waiting for a transfer in progress), drops queued requests without a
    // completion, and restores the libcurl transport, the default limits and worker mode.
    // Completions already posted stay in EngineThreadQueue.
    void resetForTest();

private:
    struct Job {
        std::shared_ptr<HttpDelivery> delivery;
        HttpTransfer transfer;
        std::shared_ptr<HttpTransport> transport;
    };

    HttpClient();
    void enqueue(HttpRequest* request, bool front);
    static std::string refusalReason(const std::string& url);
    HttpTransfer makeTransfer(const HttpRequest* request) const;
    static void postCompletion(std::shared_ptr<HttpDelivery> delivery, HttpTransferResult result);
    void deliver(HttpDelivery& delivery, const HttpTransferResult& result);
    void startWorkerLocked();
    void workerLoop();

    int _connectTimeoutMs = kDefaultConnectTimeoutMs;
    int _timeoutMs = kDefaultTimeoutMs;
    bool _inline = false;
    std::shared_ptr<HttpTransport> _transport;

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Job> _jobs;
    std::size_t _busy = 0;
    bool _stopping = false;
    std::thread _worker;
};

} // namespace engine
