#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

class HttpData;

// The game-server client's dispatcher: the pending requests (at most one per command), the reply
// texts waiting for the next frame, and the batch queue. Every frame executeCommand hands each
// reply to the request of its command (success or failure callback, then the request ends) and
// ends requests pending for more than 10000 ms with their failure callback.
//
// Process-wide, created on first use, which schedules executeCommand every frame on the
// director's scheduler and fills the host bridge's reply entry. Engine thread only; callbacks
// run inside the dispatch and may send new requests.
class CommandService : public engine::Ref {
public:
    static constexpr long long kTimeoutMillis = 10000;
    // A reply text longer than this is dropped unread (one log line): parsed as JSON it would take
    // many times its size in memory. The same cap as StringUtil::ungzip's output.
    static constexpr std::size_t kMaxReplyBytes = 512 * 1024;
    // The error sequence: a reply text holding it anywhere is an error reply.
    static constexpr const char* kErrorSequence = "\"data\":{\"value\":\"error\"}";

    static CommandService* getInstance();

    // The callers' entry point; the same as addexecuteCommand(request).
    void httpCommand(HttpData* request);
    // Sends the request (or, with its queue flag, appends it to the batch queue). Takes over the
    // reference the request's constructor left for the client.
    void addexecuteCommand(HttpData* request);
    // Appends a reply text (a server reply or one the host handed in), handled on the next frame.
    void addexecuteCommand(const std::string& text);
    // Registers the request when its command has none pending; true in every case.
    bool commandCheck(HttpData* request);
    // When `request` itself is the pending one of its command: forgets it and releases it.
    void removeCommand(HttpData* request);
    // Ends every request pending for more than 10000 ms (failure callback, then removal).
    void commandCheckAll();
    // The per-frame dispatch of the reply texts, then the time-out walk.
    void executeCommand(float dt);
    // True when the text parses and its "responseMsg" is an array.
    bool checkIsArray(const std::string& text) const;
    // The pending request answered by a single-object reply (its reply record read), or null.
    // Borrowed from the pending table.
    HttpData* getHttpDateFromList(const std::string& text);
    // The pending requests answered by an array reply, each once, in reply order (reply records
    // read); empty for a reply that does not parse or has an element without a command.
    // Borrowed from the pending table.
    std::vector<HttpData*> getHttpDateArrayFromList(const std::string& text);
    // Sends the batch queue as one "findInfos" request (nothing in the game queues requests).
    void executeCommandQueue(float dt);

    // The pending request of that command (borrowed), or null.
    HttpData* getPendingCommand(const std::string& command) const;
    std::size_t getPendingCount() const { return _pending.size(); }
    std::size_t getQueuedReplyCount() const { return _replies.size(); }
    std::size_t getBatchQueueSize() const { return _batch.size(); }

    // Drops the instance with everything it holds (pending and queued requests are released
    // without callbacks) and its schedule; the next getInstance starts afresh.
    static void resetForTest();

private:
    CommandService();
    ~CommandService() override;
    void init();
    void dispatchText(const std::string& text);
    void dispatchError(const std::string& text);
    void dispatchReply(const std::string& text);
    // Forgets the request (when pending), runs the callback, then drops the client's reference.
    void finishRequest(HttpData* request, bool succeeded);
    static void emitReply(const std::string& command, bool ok);

    std::vector<std::string> _replies;
    std::map<std::string, HttpData*> _pending; // one reference each
    std::deque<HttpData*> _batch;              // one reference each
};
