#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Ref;

// A handler gets the payload of the post (may be null; not retained for the handler beyond the call).
using NotificationHandler = std::function<void(Ref* payload)>;

// The engine's notification centre: named notifications delivered synchronously, inside the posting
// call, to the observers of that name in registration order.
//
// Observers are not retained while registered: an observer removes itself (usually in onExit or its
// destructor) before it dies; a Node that forgets is removed by Node's destructor. A post works on a copy of the name's observer list, so a handler may
// post again (delivered at once, nested), add observers (they get the next post of the name, not the
// current one) or remove observers (removed ones that have not been called yet are skipped). Each
// observer's target is retained for the length of its callback, so a handler may remove its own node.
// Every post, observed or not, is reported to the event tap as "notification" (name, and the int
// of an int post as payload; null for any other payload).
class NotificationCenter {
public:
    static NotificationCenter* getInstance();

    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // Registers handler for name on target (not retained; may be null). A second registration of the
    // same target and name is refused with a log line and returns false.
    bool addObserver(Ref* target, NotificationHandler handler, const std::string& name);
    // Removes the target's observer of name; false when there was none.
    bool removeObserver(Ref* target, const std::string& name);
    // Removes every observer of the target; returns how many were removed.
    std::size_t removeAllObservers(Ref* target);

    // Delivers name to its observers; the payload (may be null) is retained for the whole post.
    void postNotification(const std::string& name, Ref* payload = nullptr);
    // Posts an EventCustom of that name carrying userData (not owned; valid only during the post).
    void postNotificationWithData(const std::string& name, void* userData);
    // Posts an EventCustom of that name whose user data points to an int holding `value` (valid
    // only during the post).
    void postNotificationWithInt(const std::string& name, int value);

    std::size_t getObserverCount(const std::string& name) const;
    bool hasObserver(const Ref* target, const std::string& name) const;
    // The names the target observes, sorted.
    std::vector<std::string> getObservedNames(const Ref* target) const;

    // Test hook: forgets every observer.
    void resetForTest();

private:
    struct Observer {
        Ref* target = nullptr;
        NotificationHandler handler;
        bool removed = false;
    };
    using ObserverList = std::vector<std::shared_ptr<Observer>>;
    using ObserverMap = std::unordered_map<std::string, ObserverList>;

    NotificationCenter() = default;
    static void reportPost(const std::string& name, Ref* payload);
    // Drops the removed entries of one name (and the name when none is left); returns the next name.
    ObserverMap::iterator eraseRemoved(ObserverMap::iterator it);

    ObserverMap _observers;
};

} // namespace engine
