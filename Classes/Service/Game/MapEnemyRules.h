#pragma once

#include "engine/base/Value.h"

#include <string>

// The rules by which the map world composes and rewrites the entries of the enemy queue: enemy
// ids, the segment kind draw, elite variants, boss upgrades, festival enemies and the move of the
// queue by one place. Each entry is a property map of a "monster" object. Random draws go through
// UtilMath::getRandNumber. Stateless.
class MapEnemyRules {
public:
    // "4%.2d%d%d%d": the digit 4, a two-digit chapter type and three digits.
    static std::string composeEnemyId(int chapterType, int a, int b, int c);
    // "5%.2d17": the upgraded boss of a chapter type.
    static std::string upgradedBossId(int chapterType);

    // The kind limits of a segment draw at `count` (the level in mode 1, the segments appended so
    // far in modes 2 and 3): A = 60 - count / 50, B = 40 - (count / 50) x 0.5, both lowered by 10
    // when `stageRule` and count is a multiple of 4.
    static void kindLimits(int count, bool stageRule, float& a, float& b);
    // Kind 1 for a draw r in 1..100 up to A, kind 2 up to A + B, else kind 3.
    static int kindForDraw(int r, float a, float b);
    // Draws r = getRandNumber(101, 1) and returns its kind.
    static int drawKind(float a, float b);

    // Elite rewrites of a level above 20: level mod 4, or 3 when that is 0; none up to level 20.
    static int eliteRewriteCount(int level);
    // Elite variants open at a level: 1 up to 24, 2 up to 28, ... 8 above 52.
    static int eliteVariantCount(int level);
    // The first-encounter setting of a level ("eliteEnemy1" at 21 ... "eliteEnemy8" at 53), or "".
    static std::string eliteFirstKey(int level);
    // Rewrites `entry` to elite variant `variant` (0 to 7) of the chapter type (capped at 6).
    static void applyEliteVariant(engine::ValueMap& entry, int variant, int chapterType);

    // Whether the boss of a level is upgraded.
    static bool bossUpgraded(int level);
    // The "bossEnemy%d" setting a level marks as seen, or "" (multiples of 4 above 40 up to 95).
    static std::string bossSeenKey(int level);
    static void applyBossUpgrade(engine::ValueMap& entry, int chapterType);

    // One elite rewrite of a level (the slot and variant drawn, or the variant just opened on the
    // first visit of its level, whose setting is then stored).
    static void randomElite(engine::ValueVector& queue, int level, int chapterType);
    // Marks the boss setting of the level as seen and upgrades the boss entry `bossIndex` when the
    // level upgrades its boss.
    static void randomBoss(engine::ValueVector& queue, int level, int chapterType, int bossIndex);
    // Festival enemies of a stage: with an odd stage id each entry up to enemyNum - 2 with a 20 %
    // chance (a draw for each entry the queue holds), with an even one two different entries
    // below enemyNum (none with fewer than two).
    static void festival(engine::ValueVector& queue, int stageId, int enemyNum);

    // Rewrites `entry` to a festival enemy with a drawn last digit 1 to 3.
    static void makeFestivalEnemy(engine::ValueMap& entry);

    // Each entry from the last down to the second takes the identity ("name", "isBoss", "formType",
    // "isElite", "moveType", "isMagicShield") of the one before; then the first is removed.
    static void reloadQueue(engine::ValueVector& queue);

    // The entry `index` of the queue as a property map, or null when out of range or not a map.
    static engine::ValueMap* entryAt(engine::ValueVector& queue, int index);
};
