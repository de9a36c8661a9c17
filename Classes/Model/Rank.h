/*
 * Builds a record from three column lists joined into one. The joined list drives the members and
 * the registration, while the accessors expand the three parts separately so that two hand-written
 * pairs can sit between them. Those two values live in the object alone: they start at 0 and
 * change through their setters, since the registration never sees them.
 */
#pragma once

#include "Model/ModelColumns.h"

// A leaderboard row (table "Rank" of the rank database, which the game never opens). "rank" and
// "worldBossRank" are no columns; their accessors sit after those of "name" and "worldBossScore".
#define RANK_HEAD(COLUMN, NESTED)                                                                                      \
    COLUMN(int, id, Id)                                                                                                \
    COLUMN(std::string, name, Name)
#define RANK_SCORES(COLUMN, NESTED)                                                                                    \
    COLUMN(int, score, Score)                                                                                          \
    COLUMN(int, vipLevel, VipLevel)                                                                                    \
    COLUMN(int, endlessScore, EndlessScore)                                                                            \
    COLUMN(int, endlessOldScore, EndlessOldScore)                                                                      \
    COLUMN(int, endlessNum, EndlessNum)                                                                                \
    COLUMN(int, PVPOldRank, PVPOldRank)                                                                                \
    COLUMN(int, PVPValue, PVPValue)                                                                                    \
    COLUMN(int, skinId, SkinId)                                                                                        \
    COLUMN(int, worldBossValue, WorldBossValue)                                                                        \
    COLUMN(int, worldBossScore, WorldBossScore)
// Accessor names are built from the third argument, which starts in lower case for the last entry,
// so its setter is spelled setprotectTime.
#define RANK_TAIL(COLUMN, NESTED)                                                                                      \
    COLUMN(int, buildingId, BuildingId)                                                                                \
    COLUMN(int, strongholdPower, StrongholdPower)                                                                      \
    COLUMN(int, protectTime, protectTime)
// The order here is the order of registration and of the members; a part left out would lose its
// registration and its storage while its accessors remained.
#define RANK_COLUMNS(COLUMN, NESTED) RANK_HEAD(COLUMN, NESTED) RANK_SCORES(COLUMN, NESTED) RANK_TAIL(COLUMN, NESTED)

class Rank : public ModelBase {
    MODEL_CLASS_DECLARE(Rank)

    Rank();

    RANK_HEAD(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)
    virtual int getRank() const { return m_rank; }
    virtual void setRank(int value) { m_rank = value; }
    // The three accessor expansions must together cover the same parts as RANK_COLUMNS, or a
    // registered column would have no accessor.
    RANK_SCORES(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)
    virtual int getWorldBossRank() const { return m_worldBossRank; }
    virtual void setWorldBossRank(int value) { m_worldBossRank = value; }
    RANK_TAIL(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

    // The column registration, called by the constructor (setPropertys stays the empty one).
    virtual void SetPropertys();

private:
    RANK_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
    int m_rank = 0;
    // Starts at 0, so a row whose place was never set reads as 0.
    int m_worldBossRank = 0;
};
