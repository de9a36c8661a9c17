#pragma once

#include "Model/ActionFiredBulletsInfo.h"
#include "Model/ModelColumns.h"

// One enemy kind (static table "EnemyInfo"); the only record whose id starts at -1. The map world
// composes the ids it places from a stage's chapter type ("4%.2d%d%d%d", bosses "5%.2d17").
// "armatureRes" is the skeleton (files under "enemys/"), "armatureBodyRes" the body pieces and
// "armatureGunRes" the gun ("0": none), "race" the family (4 drops festival currency, 9 explodes),
// "debrisRes" the hero-piece id it drops ("" none), "c_desc" a boss's shown name.
#define ENEMY_INFO_COLUMNS(COLUMN, NESTED)                                                                             \
    COLUMN(int, id, Id)                                                                                                \
    COLUMN(std::string, name, Name)                                                                                    \
    COLUMN(std::string, c_desc, C_desc)                                                                                \
    COLUMN(int, hp, Hp)                                                                                                \
    COLUMN(int, zOrder, ZOrder)                                                                                        \
    COLUMN(int, isFly, IsFly)                                                                                          \
    COLUMN(int, enemyType, EnemyType)                                                                                  \
    COLUMN(int, speed, Speed)                                                                                          \
    COLUMN(int, att, Att)                                                                                              \
    COLUMN(std::string, sound, Sound)                                                                                  \
    COLUMN(std::string, armatureRes, ArmatureRes)                                                                      \
    COLUMN(int, startType, StartType)                                                                                  \
    NESTED(ActionFiredBulletsInfo, fireBullet, ActionFiredBulletsInfo, REREGISTER)                                     \
    COLUMN(std::string, armatureBodyRes, ArmatureBodyRes)                                                              \
    COLUMN(std::string, armatureGunRes, ArmatureGunRes)                                                                \
    COLUMN(std::string, armatureUIRes, ArmatureUIRes)                                                                  \
    COLUMN(int, race, Race)                                                                                            \
    COLUMN(std::string, attackSound, AttackSound)                                                                      \
    COLUMN(std::string, hitSound, HitSound)                                                                            \
    COLUMN(std::string, floorSound, FloorSound)                                                                        \
    COLUMN(std::string, underAttackSound, UnderAttackSound)                                                            \
    COLUMN(std::string, pubRes, PubRes)                                                                                \
    COLUMN(int, balloonDeadType, BalloonDeadType)                                                                      \
    COLUMN(std::string, debrisRes, DebrisRes)                                                                          \
    COLUMN(std::string, shieldRes, ShieldRes)

class EnemyInfo : public ModelBase {
    MODEL_CLASS_DECLARE(EnemyInfo)

    EnemyInfo();

    void setPropertys() override;

    ENEMY_INFO_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

private:
    ENEMY_INFO_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
