/*
 * Decides which enemies the queue holds by rewriting the property maps of its entries in place.
 * Plain functions of the level or a count give limits, variants and setting names; randomElite,
 * randomBoss and festival combine them with random draws or settings, reach an entry through
 * entryAt and overwrite its properties. An enemy is identified by the digit string under "name",
 * so changing that string changes the enemy. Nothing is kept between calls except the
 * first-encounter settings written to DictionaryDao.
 */
#include "Service/Game/MapEnemyRules.h"

#include "Dao/DictionaryDao.h"
#include "Util/UtilMath.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cstdio>

namespace {

const char* const kIdentityKeys[] = {"name", "isBoss", "formType", "isElite", "moveType", "isMagicShield"};

int cappedChapter(int chapterType)
{
    return std::min(chapterType, 6);
}

} // namespace

std::string MapEnemyRules::composeEnemyId(int chapterType, int a, int b, int c)
{
    // Chapter 2 with the digits 1, 3 and 1 gives "402131". The last three numbers are neither
    // padded nor checked, so each must be 0 to 9 for the id to keep its six-digit layout.
    char text[32];
    std::snprintf(text, sizeof(text), "4%.2d%d%d%d", chapterType, a, b, c);
    return text;
}

std::string MapEnemyRules::upgradedBossId(int chapterType)
{
    char text[32];
    std::snprintf(text, sizeof(text), "5%.2d17", chapterType);
    return text;
}

void MapEnemyRules::kindLimits(int count, bool stageRule, float& a, float& b)
{
    // The integer division moves the limits in steps: at count 100, a is 58 and b is 39, and the
    // stage rule lowers them to 48 and 29. Draws 78 to 100 then give kind 3, against 98 to 100
    // without the rule.
    const int fifties = count / 50;
    a = 60.0f - static_cast<float>(fifties);
    b = 40.0f - static_cast<float>(fifties) * 0.5f;
    if (stageRule && count % 4 == 0) {
        a -= 10.0f;
        b -= 10.0f;
    }
}

int MapEnemyRules::kindForDraw(int r, float a, float b)
{
    const float draw = static_cast<float>(r);
    if (draw <= a) return 1;
    if (draw <= a + b) return 2;
    return 3;
}

int MapEnemyRules::drawKind(float a, float b)
{
    return kindForDraw(UtilMath::getRandNumber(101, 1), a, b);
}

int MapEnemyRules::eliteRewriteCount(int level)
{
    if (level <= 20) return 0;
    const int rest = level % 4;
    return rest == 0 ? 3 : rest;
}

int MapEnemyRules::eliteVariantCount(int level)
{
    // Each number is the last level at which its count of variants holds: level 30 passes 24 and
    // 28 and stops at 32 with three open.
    static const int kLastLevels[] = {24, 28, 32, 36, 44, 48, 52};
    int open = 1;
    for (int last : kLastLevels) {
        if (level <= last) return open;
        ++open;
    }
    return open;
}

std::string MapEnemyRules::eliteFirstKey(int level)
{
    static const int kFirstLevels[] = {21, 25, 29, 33, 41, 45, 49, 53};
    for (int i = 0; i < 8; ++i) {
        if (kFirstLevels[i] == level) return "eliteEnemy" + std::to_string(i + 1);
    }
    return "";
}

void MapEnemyRules::applyEliteVariant(engine::ValueMap& entry, int variant, int chapterType)
{
    const int c = cappedChapter(chapterType);
    // Variants 0, 1 and 4 to 7 change the enemy; 2 to 7 change how it moves.
    const bool secondKind = variant == 1 || variant == 6 || variant == 7;
    const bool newEnemy = variant == 0 || variant == 1 || variant >= 4;
    if (newEnemy) {
        // In chapter 2, variant 6 becomes "402124" with formType 2 and moveType 1, while variant 3
        // keeps its name and gets only moveType 2 and the elite mark.
        entry["name"] = engine::Value(composeEnemyId(c, 1, secondKind ? 2 : 1, 4));
        entry["formType"] = engine::Value(2);
    }
    if (variant >= 2) {
        const bool firstMove = variant == 2 || variant == 4 || variant == 6;
        entry["moveType"] = engine::Value(firstMove ? 1 : 2);
    }
    entry["isElite"] = engine::Value(1);
}

bool MapEnemyRules::bossUpgraded(int level)
{
    // The conditions add up as levels rise: 24 is upgraded, 63 by its rest of 3 and 82 by its rest
    // of 2. Above 80 only levels with rest 1 are left out.
    const int rest = level % 4;
    return (level > 20 && rest == 0) || (level > 60 && rest == 3) || (level > 80 && rest == 2);
}

std::string MapEnemyRules::bossSeenKey(int level)
{
    if (level % 4 != 0 || level <= 40 || level > 95) return "";
    return "bossEnemy" + std::to_string((level - 40) / 4);
}

void MapEnemyRules::applyBossUpgrade(engine::ValueMap& entry, int chapterType)
{
    entry["name"] = engine::Value(upgradedBossId(cappedChapter(chapterType)));
    entry["isElite"] = engine::Value(1);
    entry["formType"] = engine::Value(3);
}

void MapEnemyRules::makeFestivalEnemy(engine::ValueMap& entry)
{
    entry["name"] = engine::Value(composeEnemyId(11, 1, 1, UtilMath::getRandNumber(4, 1)));
    entry["moveType"] = engine::Value(0);
    entry["isElite"] = engine::Value(0);
    entry["formType"] = engine::Value(0);
}

void MapEnemyRules::reloadQueue(engine::ValueVector& queue)
{
    if (queue.empty()) return;
    // Runs back to front so that each source still holds its own identity when it is copied.
    // Identities A, B, C become A, A, B, and removing the first entry leaves A and B at the second
    // and third places; C is dropped. A queue of one entry skips the loop and ends empty.
    for (std::size_t k = queue.size() - 1; k >= 1; --k) {
        engine::ValueMap& to = queue[k].asValueMap();
        const engine::ValueMap& from = queue[k - 1].asValueMap();
        for (const char* key : kIdentityKeys) {
            const auto found = from.find(key);
            if (found == from.end()) {
                // A key the source lacks must go, or an entry that was a boss would keep "isBoss"
                // under its new identity.
                to.erase(key);
            } else {
                to[key] = found->second;
            }
        }
    }
    queue.erase(queue.begin());
}

engine::ValueMap* MapEnemyRules::entryAt(engine::ValueVector& queue, int index)
{
    // The pointer returned leads into the queue itself, so it must not be used after entries are
    // added or removed.
    if (index < 0 || static_cast<std::size_t>(index) >= queue.size()) return nullptr;
    engine::Value& entry = queue[static_cast<std::size_t>(index)];
    if (entry.getType() != engine::Value::Type::MAP) return nullptr;
    return &entry.asValueMap();
}

void MapEnemyRules::randomElite(engine::ValueVector& queue, int level, int chapterType)
{
    int slot = UtilMath::getRandNumber(6, 0);
    bool first = false;
    const std::string firstKey = eliteFirstKey(level);
    if (!firstKey.empty() && DictionaryDao::getInstance()->findIntValue(firstKey) == 0) {
        DictionaryDao::getInstance()->setValue(1, firstKey, true);
        slot = 0;
        first = true;
    }
    const int open = eliteVariantCount(level);
    int variant = UtilMath::getRandNumber(open, 0);
    // On a first encounter the newest variant goes to the front entry: at level 29 three are open,
    // so variant 2 replaces the draw.
    if (first) variant = open - 1;
    engine::ValueMap* entry = entryAt(queue, slot);
    if (!entry) {
        ENGINE_TRACE("the enemy queue has no entry %d to make elite", slot);
        return;
    }
    applyEliteVariant(*entry, variant, chapterType);
}

void MapEnemyRules::randomBoss(engine::ValueVector& queue, int level, int chapterType, int bossIndex)
{
    const std::string seenKey = bossSeenKey(level);
    if (!seenKey.empty() && DictionaryDao::getInstance()->findIntValue(seenKey) == 0) DictionaryDao::getInstance()->setValue(1, seenKey, true);
    if (!bossUpgraded(level)) return;
    engine::ValueMap* entry = entryAt(queue, bossIndex);
    if (!entry) {
        ENGINE_TRACE("the enemy queue has no boss entry %d to upgrade", bossIndex);
        return;
    }
    applyBossUpgrade(*entry, chapterType);
}

void MapEnemyRules::festival(engine::ValueVector& queue, int stageId, int enemyNum)
{
    auto rewrite = [&queue](int index) {
        if (engine::ValueMap* entry = entryAt(queue, index)) makeFestivalEnemy(*entry);
    };
    if (stageId % 2 != 0) {
        // Only the entries the queue holds are drawn for, so no stage row makes this loop long.
        const int last = std::min(enemyNum - 2, static_cast<int>(queue.size()) - 1);
        for (int i = 0; i <= last; ++i) {
            if (UtilMath::getRandNumber(100, 0) < 20) rewrite(i);
        }
        return;
    }
    // With fewer than two enemies there is no second entry to draw: redrawing would never end.
    if (enemyNum < 2) {
        ENGINE_TRACE("the stage has %d enemies: no two festival enemies to draw", enemyNum);
        return;
    }
    const int a = UtilMath::getRandNumber(enemyNum, 0);
    int b = UtilMath::getRandNumber(enemyNum, 0);
    while (b == a) b = UtilMath::getRandNumber(enemyNum, 0);
    rewrite(a);
    rewrite(b);
}
