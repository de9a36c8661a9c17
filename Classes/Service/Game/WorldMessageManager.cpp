/*
 * Keeps two queues, world and player, and removes at most one entry per check; the check runs on a
 * timer once opened and also straight after a player message is added.
 */
#include "Service/Game/WorldMessageManager.h"

#include "Util/UtilMath.h"

namespace {
WorldMessageManager* instance = nullptr;
const char* const kCheckKey = "checkMessage";
} // namespace

WorldMessageManager* WorldMessageManager::getInstance()
{
    if (!instance) {
        instance = new WorldMessageManager();
        instance->initMessage();
        instance->onEnter();
    }
    return instance;
}

void WorldMessageManager::resetForTest()
{
    if (!instance) return;
    instance->onExit();
    instance->cleanup();
    engine::safeRelease(instance);
}

void WorldMessageManager::openWorldMessage()
{
    if (isScheduled(kCheckKey)) return;
    schedule([this](float dt) { checkMessage(dt); }, kCheckInterval, kCheckKey);
}

void WorldMessageManager::closeWorldMessage() { unschedule(kCheckKey); }

void WorldMessageManager::addPlayerMessage(EM_MESSAGE_TYPE kind, const std::string&, int, bool)
{
    if (kind != EM_MESSAGE_TYPE_PLAYER) return;
    _playerMessages.push_back("");
    checkMessage(0.0f);
}

void WorldMessageManager::checkItemAndShowMSG(EM_MESSAGE_TYPE kind, int number)
{
    addPlayerMessage(kind, "", number, false);
}

void WorldMessageManager::checkMessage(float dt)
{
    // Time builds up through checks that take a player message, find no world message or lose the
    // draw; only the timed branch resets it. Starting from 0, the eighth 15 s tick reaches 120 s
    // and takes a world message without a draw.
    _elapsed += dt;
    if (!_playerMessages.empty()) {
        _playerMessages.pop_front();
        return;
    }
    if (_worldMessages.empty()) return;
    if (_elapsed >= kWorldMessageInterval) {
        _elapsed = 0.0f;
    } else if (UtilMath::getRandNumber(10000, 0) > 4999) {
        return;
    }
    // The message taken is dropped: nothing shows world messages.
    _worldMessages.pop_front();
}
