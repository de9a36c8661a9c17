#pragma once

#include <functional>

namespace engine {
class Node;
}

// What UiService reaches in screens and services that are built elsewhere: the network-wait and
// honor rank-up pop-ups, the battle's mode, score and level, and the production rooms. Each
// service fills its own entries when it starts; an empty entry is skipped (an int entry reads 0).
// Every entry runs on the engine thread.
struct UiServiceLinks {
    // LoadingDialog::createInstance(): the network-wait pop-up (autoreleased), or null.
    std::function<engine::Node*()> createLoadingDialog;
    // LevelupDialog::createInstance() (autoreleased) and LevelupDialog::initData(gold, honorLevel)
    // on the pop-up that was shown (borrowed for the call).
    std::function<engine::Node*()> createLevelupDialog;
    std::function<void(engine::Node* dialog, int gold, int honorLevel)> initLevelupDialog;
    // BattleService::getGameMode(), getGameScore(), getGameLevel().
    std::function<int()> gameMode;
    std::function<int()> gameScore;
    std::function<int()> gameLevel;
    // ClubDao::getInstance() (makes sure the production-room object exists) and
    // ClubDao::checkClubPush() (re-plans the production-room push reminders).
    std::function<void()> openClubDao;
    std::function<void()> checkClubPush;
};
