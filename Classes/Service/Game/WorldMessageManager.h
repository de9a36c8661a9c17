#pragma once

#include "engine/scene/Node.h"

#include <deque>
#include <map>
#include <string>

// Kinds of messages; only the player message is acted on.
enum EM_MESSAGE_TYPE { EM_MESSAGE_TYPE_PLAYER = 100 };

// A timed picker of broadcast (world) and player messages that shows nothing: each check takes a
// player message first, else a world message after 120 s or on an even draw. Nothing in the game
// obtains it.
class WorldMessageManager : public engine::Node {
public:
    static constexpr float kCheckInterval = 15.0f;
    static constexpr float kWorldMessageInterval = 120.0f;

    // Created on first use, set up and entered, so its schedules run outside any scene; never
    // destroyed (resetForTest excepted). Not retained for the caller.
    static WorldMessageManager* getInstance();
    static void resetForTest();

    void initMessage() {}
    // Checks every 15 s, unless already scheduled.
    void openWorldMessage();
    void closeWorldMessage();
    // A player message (kind 100) queues an empty entry and checks at once; other kinds do nothing.
    void addPlayerMessage(EM_MESSAGE_TYPE kind, const std::string& text, int number, bool flag);
    void checkItemAndShowMSG(EM_MESSAGE_TYPE kind, int number);
    void checkItemAndShowMSG(EM_MESSAGE_TYPE kind, const std::map<int, int>& items) {}
    void checkMessage(float dt);
    bool isMessageOver() const { return true; }
    void continueAction() {}
    void continueAction(float) {}
    void resetMessageLayer() { continueAction(); }

    // Queues a world message; no game code sends any.
    void addWorldMessage(const std::string& text) { _worldMessages.push_back(text); }
    std::size_t getWorldMessageCount() const { return _worldMessages.size(); }
    std::size_t getPlayerMessageCount() const { return _playerMessages.size(); }
    float getElapsedTime() const { return _elapsed; }

private:
    WorldMessageManager() = default;

    std::deque<std::string> _worldMessages;
    std::deque<std::string> _playerMessages;
    float _elapsed = 0.0f;
    // Kept as the message layer had them; nothing reads or writes them.
    std::string _text1, _text2, _text3, _text4, _text5;
    int _number = 0;
};
