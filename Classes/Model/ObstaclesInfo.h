/*
 * Turns one column list into the members, accessors and property registrations of a row record, so
 * the three stay in step. An entry's type picks the member type, the accessor signatures and the
 * DataType together: moveSpeed becomes a float m_moveSpeed registered as DataType::FLOAT.
 * Construction first zeroes or empties the members, then hands their addresses to the property
 * map, after which a value written by column name lands in the same storage that the getters read.
 * An entry whose type has no ModelColumnKind specialisation, such as bool, does not compile.
 */
#pragma once

#include "Model/ModelColumns.h"

// One obstacle kind (static table "ObstaclesInfo"). "resName" names the skeleton under
// "armature/obstacles/" ("" none); of the rest the game reads only "zorder" and "type" (the
// behaviour comes from the tile map's object). 9001 is the chasing saw.
#define OBSTACLES_INFO_COLUMNS(COLUMN, NESTED)                                                                         \
    COLUMN(int, id, Id)                                                                                                \
    COLUMN(std::string, resName, ResName)                                                                              \
    COLUMN(int, hp, Hp)                                                                                                \
    COLUMN(int, range, Range)                                                                                          \
    COLUMN(int, rangeY, RangeY)                                                                                        \
    COLUMN(int, att, Att)                                                                                              \
    COLUMN(int, zorder, Zorder)                                                                                        \
    COLUMN(int, isConveyer, IsConveyer)                                                                                \
    COLUMN(float, gravity, Gravity)                                                                                    \
    COLUMN(int, pauseMove, PauseMove)                                                                                  \
    COLUMN(int, grab, IsGrab)                                                                                          \
    COLUMN(int, crossX, CrossX)                                                                                        \
    COLUMN(int, jump, Jump)                                                                                            \
    COLUMN(int, climb, Climb)                                                                                          \
    COLUMN(int, move, Move)                                                                                            \
    COLUMN(int, canConveyer, CanConveyer)                                                                              \
    COLUMN(int, noCollision, NoCollision)                                                                              \
    COLUMN(int, obsCrossX, ObsCrossX)                                                                                  \
    COLUMN(int, leftEdge, LeftEdge)                                                                                    \
    COLUMN(int, rightEdge, RightEdge)                                                                                  \
    COLUMN(int, obsCrossDownY, ObsCrossDownY)                                                                          \
    COLUMN(int, type, Type)                                                                                            \
    COLUMN(float, moveSpeed, MoveSpeed)                                                                                \
    COLUMN(float, runSpeed, RunSpeed)                                                                                  \
    COLUMN(int, campType, CampType)                                                                                    \
    COLUMN(int, attackType, AttackType)                                                                                \
    COLUMN(int, skillAttackType, SkillAttackType)

// An override of SetPropertys in a subclass is not reached from this constructor, since a virtual
// call made during base construction runs this class's version; such a subclass has to register
// its added columns from its own constructor.
class ObstaclesInfo : public ModelBase {
    // The class name becomes both table name and factory name through CLAZZ, so renaming the class
    // changes both. The macro ends in public:, which exposes the constructor below.
    MODEL_CLASS_DECLARE(ObstaclesInfo)

    ObstaclesInfo();

    // Column and accessor names may differ: COLUMN(int, grab, IsGrab) yields getIsGrab and
    // setIsGrab over m_grab, while the property stays "grab".
    OBSTACLES_INFO_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

    // The column registration, called by the constructor (setPropertys stays the empty one).
    virtual void SetPropertys();

private:
    // The list has no NESTED entries, so this record holds no references to release.
    OBSTACLES_INFO_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
