/*
 * Queues HTTP requests, performs them one after another on a single worker thread and reports each
 * on the engine thread. enqueue copies what the transfer needs out of the request, so the worker
 * does not read the request object itself. Results go through postCompletion to the engine thread
 * queue, where deliver builds the response and calls the callback. The mutex guards the queue, the
 * busy count, the stop flag and the transport.
 */
#include "engine/network/HttpClient.h"

#include "engine/base/EngineThreadQueue.h"
#include "engine/base/Log.h"
#include "engine/network/CurlHttpTransport.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"

#include <chrono>

namespace engine {

// The request between send and its completion. Its reference is dropped on the engine thread:
// by the completion, or by whoever destroys an undelivered job there (resetForTest, or
// EngineThreadQueue::resetForTest destroying a posted completion).
struct HttpDelivery {
    HttpRequest* request = nullptr;
    explicit HttpDelivery(HttpRequest* r) { assignRetained(request, r); }
    ~HttpDelivery() { safeRelease(request); }
    HttpDelivery(const HttpDelivery&) = delete;
    HttpDelivery& operator=(const HttpDelivery&) = delete;
};

namespace {

bool startsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

} // namespace

HttpClient* HttpClient::getInstance()
{
    // Created on first use and not deleted, so no destructor runs at exit while the worker may be
    // waiting.
    static HttpClient* client = new HttpClient();
    return client;
}

HttpClient::HttpClient() : _transport(std::make_shared<CurlHttpTransport>()) {}

void HttpClient::send(HttpRequest* request)
{
    enqueue(request, false);
}

void HttpClient::sendImmediate(HttpRequest* request)
{
    // Goes to the head of the queue but does not interrupt a running transfer. Of two immediate
    // requests waiting together, the later one runs first.
    enqueue(request, true);
}

void HttpClient::setTransport(std::shared_ptr<HttpTransport> transport)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _transport = transport ? std::move(transport) : std::make_shared<CurlHttpTransport>();
}

std::string HttpClient::refusalReason(const std::string& url)
{
    if (url.empty()) return "empty URL";
    if (!startsWith(url, "http://") && !startsWith(url, "https://")) return "unsupported URL: " + url;
    return {};
}

HttpTransfer HttpClient::makeTransfer(const HttpRequest* request) const
{
    HttpTransfer transfer;
    transfer.method =
        request->getRequestType() == HttpRequest::Type::POST ? HttpTransfer::Method::POST : HttpTransfer::Method::GET;
    transfer.url = request->getUrl();
    transfer.headers = request->getHeaders();
    transfer.body = request->getRequestData();
    transfer.connectTimeoutMs = _connectTimeoutMs;
    // A request timeout of 0 or less means the client's own value.
    transfer.timeoutMs = request->getTimeoutMs() > 0 ? request->getTimeoutMs() : _timeoutMs;
    return transfer;
}

void HttpClient::enqueue(HttpRequest* request, bool front)
{
    if (!request) {
        ENGINE_TRACE("HttpClient: send without a request");
        return;
    }
    auto delivery = std::make_shared<HttpDelivery>(request);
    const std::string refusal = refusalReason(request->getUrl());
    if (!refusal.empty()) {
        HttpTransferResult result;
        result.error = refusal;
        // A refused request is reported through the same queue as a finished one, so its callback
        // does not run inside send.
        postCompletion(std::move(delivery), std::move(result));
        return;
    }
    Job job{std::move(delivery), makeTransfer(request), nullptr};
    std::unique_lock<std::mutex> lock(_mutex);
    // Each job keeps the transport current when it was queued; setTransport affects later sends
    // only.
    job.transport = _transport;
    if (_inline) {
        // Inline mode blocks the caller for the transfer, without the lock, and still posts the
        // completion instead of calling back directly.
        lock.unlock();
        HttpTransferResult result = job.transport->perform(job.transfer);
        postCompletion(std::move(job.delivery), std::move(result));
        return;
    }
    if (front) {
        _jobs.push_front(std::move(job));
    } else {
        _jobs.push_back(std::move(job));
    }
    startWorkerLocked();
    _wake.notify_one();
}

void HttpClient::postCompletion(std::shared_ptr<HttpDelivery> delivery, HttpTransferResult result)
{
    // Sharing the result keeps the closure copyable without copying the body.
    auto shared = std::make_shared<HttpTransferResult>(std::move(result));
    EngineThreadQueue::getInstance()->post(
        [delivery = std::move(delivery), shared] { HttpClient::getInstance()->deliver(*delivery, *shared); });
}

void HttpClient::deliver(HttpDelivery& delivery, const HttpTransferResult& result)
{
    HttpRequest* request = delivery.request;
    if (!request) return;
    auto* response = new HttpResponse(request);
    // 204 succeeds; 404 fails with "HTTP status 404" but still carries its body and headers; a
    // failed transfer carries the transport's error text.
    const bool statusOk = result.transferred && result.code >= 200 && result.code <= 299;
    response->setSucceed(statusOk);
    response->setResponseCode(result.code);
    response->setResponseData(result.body);
    response->setResponseHeaders(result.headers);
    if (!statusOk) {
        const std::string error = result.transferred ? "HTTP status " + std::to_string(result.code) : result.error;
        response->setErrorBuffer(error);
        ENGINE_TRACE("HttpClient: request to \"%s\" failed: %s", request->getUrl().c_str(), error.c_str());
    }
    if (request->getResponseCallback()) request->getResponseCallback()(this, response);
    response->release();
    // The request is held until after the callback, so the callback may drop its own reference.
    safeRelease(delivery.request);
}

void HttpClient::startWorkerLocked()
{
    // The caller holds the mutex. A joined thread is no longer joinable, so the first send after a
    // reset starts a new worker.
    if (!_worker.joinable()) _worker = std::thread([this] { workerLoop(); });
}

void HttpClient::workerLoop()
{
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        // Stopping takes precedence over jobs still in the queue.
        if (_stopping) return;
        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        // Raised under the same lock as the pop, so a job is at all times counted as either queued
        // or busy.
        ++_busy;
        lock.unlock();
        HttpTransferResult result = job.transport->perform(job.transfer);
        // Moving the delivery leaves the worker no share in it, so the request's reference is not
        // dropped on this thread. Posting before the busy count falls means that idle implies
        // posted, though not yet delivered.
        postCompletion(std::move(job.delivery), std::move(result));
        job.transport.reset();
        lock.lock();
        --_busy;
        if (_jobs.empty() && _busy == 0) _idle.notify_all();
    }
}

std::size_t HttpClient::getTransfersInProgress() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _jobs.size() + _busy;
}

bool HttpClient::waitForIdleForTest(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(_mutex);
    return _idle.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return _jobs.empty() && _busy == 0; });
}

void HttpClient::resetForTest()
{
    std::deque<Job> dropped;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
        dropped.swap(_jobs);
    }
    _wake.notify_all();
    // Joined without the mutex, which the worker needs to leave its loop. A transfer already
    // running is waited for, and its completion is still posted.
    if (_worker.joinable()) _worker.join();
    dropped.clear(); // releases the dropped requests here, on the engine thread
    std::lock_guard<std::mutex> lock(_mutex);
    _stopping = false;
    _busy = 0;
    _transport = std::make_shared<CurlHttpTransport>();
    _connectTimeoutMs = kDefaultConnectTimeoutMs;
    _timeoutMs = kDefaultTimeoutMs;
    _inline = false;
}

} // namespace engine
