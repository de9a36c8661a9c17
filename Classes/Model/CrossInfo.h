#pragma once

#include "Model/ModelColumns.h"

#include <vector>

class TriggerInfo;

// One stage (static table "CrossInfo"); the id is the level number. "bcrossId" is the chapter and
// "mcrossId" the stage within it; "chapterType" is the theme the map world composes enemy ids and
// picks colours, resources and the level-change sound from; "bossId" the boss's EnemyInfo id,
// "bossHp" its hit points in stage mode.
#define CROSS_INFO_COLUMNS(COLUMN, NESTED)                                                                             \
    COLUMN(int, id, Id)                                                                                                \
    COLUMN(int, bcrossId, BcrossId)                                                                                    \
    COLUMN(int, mcrossId, McrossId)                                                                                    \
    COLUMN(std::string, name, Name)                                                                                    \
    COLUMN(int, chapterType, ChapterType)                                                                              \
    COLUMN(int, crossType, CrossType)                                                                                  \
    COLUMN(int, enemyType, EnemyType)                                                                                  \
    COLUMN(int, enemyNum, EnemyNum)                                                                                    \
    COLUMN(int, bossId, BossId)                                                                                        \
    COLUMN(int, bossHp, BossHp)

class CrossInfo : public ModelBase {
    MODEL_CLASS_DECLARE(CrossInfo)

    CrossInfo();

    void setPropertys() override;

    CROSS_INFO_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)
    // Not a column; nothing calls these.
    virtual float getScoreCoefficient() const { return m_scoreCoefficient; }
    virtual void setScoreCoefficient(float value) { m_scoreCoefficient = value; }

    // The stage's own triggers: always an empty list (the stage rows carry none).
    std::vector<TriggerInfo*> getTiggers() const { return {}; }

private:
    CROSS_INFO_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
    float m_scoreCoefficient = 0.0f;
};
