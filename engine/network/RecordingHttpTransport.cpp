/*
 * Answers transfers from memory and keeps a copy of each one. perform records the transfer, then
 * takes the oldest queued result, and only when the queue is empty turns to the handler. One mutex
 * guards the queue, the handler and the record, so a test can queue replies while a worker is
 * performing transfers.
 */
#include "engine/network/RecordingHttpTransport.h"

namespace engine {

HttpTransferResult RecordingHttpTransport::perform(const HttpTransfer& transfer)
{
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _transfers.push_back(transfer);
        if (!_replies.empty()) {
            HttpTransferResult result = std::move(_replies.front());
            _replies.pop_front();
            return result;
        }
        // Copied so that it can run after the lock is gone: a handler that calls queueReply or
        // transfers would otherwise deadlock on the non-recursive mutex.
        handler = _handler;
    }
    if (handler) return handler(transfer);
    HttpTransferResult failure;
    failure.error = "no reply queued";
    return failure;
}

void RecordingHttpTransport::queueReply(long code, const std::string& body)
{
    HttpTransferResult result;
    result.transferred = true;
    result.code = code;
    result.body.assign(body.begin(), body.end());
    queueResult(std::move(result));
}

void RecordingHttpTransport::queueFailure(const std::string& error)
{
    HttpTransferResult result;
    result.error = error;
    queueResult(std::move(result));
}

void RecordingHttpTransport::queueResult(HttpTransferResult result)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _replies.push_back(std::move(result));
}

void RecordingHttpTransport::setHandler(Handler handler)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _handler = std::move(handler);
}

std::vector<HttpTransfer> RecordingHttpTransport::transfers() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _transfers;
}

std::size_t RecordingHttpTransport::transferCount() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _transfers.size();
}

} // namespace engine
