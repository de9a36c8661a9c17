#pragma once

#include "engine/network/HttpTransport.h"

#include <deque>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// A transport that touches no network, for tests and deterministic hosts: it records every
// transfer and answers with the queued replies in order, then with a handler if one is set,
// else with a transfer failure ("no reply queued"). Safe to use from any thread.
class RecordingHttpTransport : public HttpTransport {
public:
    using Handler = std::function<HttpTransferResult(const HttpTransfer&)>;

    HttpTransferResult perform(const HttpTransfer& transfer) override;

    // Queues a reply with that status and body.
    void queueReply(long code, const std::string& body);
    // Queues a transfer failure with that error text.
    void queueFailure(const std::string& error);
    void queueResult(HttpTransferResult result);
    void setHandler(Handler handler);

    // Copies of the transfers performed so far, in order.
    std::vector<HttpTransfer> transfers() const;
    std::size_t transferCount() const;

private:
    mutable std::mutex _mutex;
    std::deque<HttpTransferResult> _replies;
    Handler _handler;
    std::vector<HttpTransfer> _transfers;
};

} // namespace engine
