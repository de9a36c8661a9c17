#pragma once

#include "Model/ModelColumns.h"

// One bullet kind (static table "BulletInfo"); its sprite and pool key is "Bullet_" + id. "res"
// names the skeleton (files "bullet/%s/%s"), "streakImg" the motion streak and "particle" the
// particle file ("" none); "gravity" and "acceleration" act per frame of 1/60 s. The special death
// ("attackType" body, "attackHeadType" head) applies when a draw of 1 to 100 is below
// "specialAttackPercent".
#define BULLET_INFO_COLUMNS(COLUMN, NESTED)                                                                            \
    COLUMN(int, id, Id)                                                                                                \
    COLUMN(float, gravity, Gravity)                                                                                    \
    COLUMN(int, weaponType, WeaponType)                                                                                \
    COLUMN(int, natureType, NatureType)                                                                                \
    COLUMN(std::string, placementAnm, PlacementAnm)                                                                    \
    COLUMN(std::string, res, Res)                                                                                      \
    COLUMN(std::string, c_desc, CDesc)                                                                                 \
    COLUMN(std::string, streakImg, StreakImg)                                                                          \
    COLUMN(int, outScene, OutScene)                                                                                    \
    COLUMN(std::string, pubRes, PubRes)                                                                                \
    COLUMN(int, needTurn, NeedTurn)                                                                                    \
    COLUMN(int, bulletType, BulletType)                                                                                \
    COLUMN(float, acceleration, Acceleration)                                                                          \
    COLUMN(int, disappear, Disappear)                                                                                  \
    COLUMN(int, curve, Curve)                                                                                          \
    COLUMN(std::string, normalHitSound, NormalHitSound)                                                                \
    COLUMN(std::string, specialHitSound, SpecialHitSound)                                                              \
    COLUMN(std::string, floorHitSound, FloorHitSound)                                                                  \
    COLUMN(std::string, attackSound, AttackSound)                                                                      \
    COLUMN(int, attackType, AttackType)                                                                                \
    COLUMN(int, attackHeadType, AttackHeadType)                                                                        \
    COLUMN(int, specialAttackPercent, SpecialAttackPercent)                                                            \
    COLUMN(std::string, particle, Particle)

class BulletInfo : public ModelBase {
    MODEL_CLASS_DECLARE(BulletInfo)

    BulletInfo();

    // Does nothing: a release made through a BulletInfo pointer leaves the count as it is, so
    // the bullet descriptions that release their row this way never free a row the cache
    // keeps. Releases through engine::Ref (the cache, the release pool) count as usual.
    void release() {}

    void setPropertys() override;

    BULLET_INFO_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

private:
    BULLET_INFO_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
