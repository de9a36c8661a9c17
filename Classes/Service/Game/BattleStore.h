#pragma once

#include <string>

class CrossInfo;
class ModelList;
class UserRole;

// What the battle controller and the map world read and write of the game's data: player
// settings, info values, the remote configuration, stages and their map rows, and heroes. One
// place, with the data-access objects' names, so that the battle code does not care which layer
// answers; lookups that find nothing give 0, "", null or an empty list. Records are borrowed from
// the row cache and lists come from the release pool. Stateless; engine thread only.
class BattleStore {
public:
    // Player settings (an absent key reads as 0 and gets its row); writes are immediate.
    static int findIntValue(const std::string& key);
    static bool setValue(int value, const std::string& key);
    // Info values (static table); an absent key reads as 0.
    static int findInfoIntValue(const std::string& key);
    static float findInfoFloatValue(const std::string& key);
    // The host's remote-configuration text of the key ("" when the host lacks the method).
    static std::string findRemoteConfigStringValue(const std::string& key, const std::string& fallback);

    // The stage of a level (its id), or null.
    static CrossInfo* getCrossInfoByLevel(int level);
    // The stages of a chapter, in table order.
    static ModelList* getCrossInfoById(int chapter);
    // The map rows of a stage, in table order.
    static ModelList* getCrossmapInfoByIndex(int stage);
    static void setCurMapIndex(int index);

    static int getUsedRoleId();
    // The enemy rows of a race, in table order.
    static ModelList* getEnemyByRace(int race);
    // The player's row of a hero, or null.
    static UserRole* getUserRoleByRoleId(int heroId);
    // The heroes of an obtain channel that the player does not own, in table order.
    static ModelList* getNoOwnUserRoleByChannel(int channel);
    // Credits `count` hero-card pieces to a hero.
    static void addKillRoleNum(int heroId, int count);
};
