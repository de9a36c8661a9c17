/*
 * Describes an enemy placement row through one column list that is expanded several times. The
 * class expands it for accessors and for storage, and the source file expands it once more to
 * register the columns by name. Adding or removing a row in the list therefore changes all three
 * together, and they cannot drift apart. Positions x and y are floats; the other columns are ints.
 */
#pragma once

#include "Model/ModelColumns.h"

// A placement row for an enemy (static table "AddEnemyInfo"); enemies are placed from the tile
// maps, so nothing reads these rows.
#define ADD_ENEMY_INFO_COLUMNS(COLUMN, NESTED)                                                                         \
    COLUMN(int, id, Id)                                                                                                \
    COLUMN(int, enemyId, EnemyId)                                                                                      \
    COLUMN(float, x, X)                                                                                                \
    COLUMN(float, y, Y)                                                                                                \
    COLUMN(int, count, Count)                                                                                          \
    COLUMN(int, hp, Hp)                                                                                                \
    COLUMN(int, att, Att)                                                                                              \
    COLUMN(int, end, End)                                                                                              \
    COLUMN(int, wave, Wave)                                                                                            \
    COLUMN(int, move, Move)                                                                                            \
    COLUMN(int, warnRep, WarnRep)                                                                                      \
    COLUMN(int, moveRep, MoveRep)                                                                                      \
    COLUMN(int, appear, Appear)                                                                                        \
    COLUMN(int, nature, Nature)                                                                                        \
    COLUMN(int, type, Type)                                                                                            \
    COLUMN(int, pointType, PointType)                                                                                  \
    COLUMN(int, scaleX, ScaleX)                                                                                        \
    COLUMN(int, campType, CampType)

// C++ names are case-sensitive, so calling setPropertys through a ModelBase pointer does not reach
// SetPropertys here. The columns depend on the constructor's call alone.
class AddEnemyInfo : public ModelBase {
    MODEL_CLASS_DECLARE(AddEnemyInfo)

    AddEnemyInfo();

    // The list's third argument, such as EnemyId, serves the accessor names.
    ADD_ENEMY_INFO_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

    // The column registration, called by the constructor (setPropertys stays the empty one).
    virtual void SetPropertys();

private:
    // The second argument names the storage with an m_ prefix: the row (int, hp, Hp) yields an int
    // m_hp.
    ADD_ENEMY_INFO_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
