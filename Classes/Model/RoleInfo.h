/*
 * Describes a hero as a flat record with one nested bullet record, built from four column lists.
 * Registration and members use the four parts in one fixed order, and the accessors use the same
 * parts with the middle two swapped. That swap is the reason the two single-column lists stand
 * apart. The constructor runs the registration, so the columns are registered before a caller can
 * touch the object. A new column goes into one of the parts and then reaches members, accessors
 * and registration together.
 */
#pragma once

#include "Model/ActionFiredBulletsInfo.h"
#include "Model/ModelColumns.h"

// One hero (static table "RoleInfo"). "armatureRes" is the battle skeleton (files under "role/"),
// "armatureUIRes" the display skeleton of the screens, "levelUpArmatureRes" the skin worn after the
// level-up, "gunArmatureRes" the gun (files under "gun/"), "pubRes" comma-separated shared atlases.
// The attack per bullet is (att + hero level x roleAttRatio) / attackCount; "getChannel" is the
// obtain channel (1 to 7) and "pageIndex" the place in that channel's list; "fireBullet" is the
// first volley of the attack cycle. Accessor order: "pubRes" before "attackTypeCount".
#define ROLE_INFO_HEAD(COLUMN, NESTED)                                                                                 \
    COLUMN(int, id, Id)                                                                                                \
    COLUMN(std::string, name, Name)                                                                                    \
    COLUMN(std::string, desc, Desc)                                                                                    \
    COLUMN(int, quality, Quality)                                                                                      \
    COLUMN(std::string, armatureRes, ArmatureRes)                                                                      \
    COLUMN(float, moveSpeed, MoveSpeed)                                                                                \
    NESTED(ActionFiredBulletsInfo, fireBullet, ActionFiredBulletsInfo, REREGISTER)                                     \
    COLUMN(int, att, Att)                                                                                              \
    COLUMN(std::string, gunArmatureRes, GunArmatureRes)                                                                \
    COLUMN(int, unLockPlayAdNum, UnLockPlayAdNum)                                                                      \
    COLUMN(int, shake, Shake)                                                                                          \
    COLUMN(int, attackType, AttackType)                                                                                \
    COLUMN(int, attackHeadType, AttackHeadType)                                                                        \
    COLUMN(int, specialAttackPercent, SpecialAttackPercent)                                                            \
    COLUMN(int, buyId, BuyId)                                                                                          \
    COLUMN(std::string, armatureUIRes, ArmatureUIRes)                                                                  \
    COLUMN(int, dankeType, DankeType)                                                                                  \
    COLUMN(int, hurt, Hurt)                                                                                            \
    COLUMN(int, attackCount, AttackCount)                                                                              \
    COLUMN(std::string, bulletArmatureRes, BulletArmatureRes)                                                          \
    COLUMN(std::string, attackSound, AttackSound)                                                                      \
    COLUMN(std::string, hitSound, HitSound)                                                                            \
    COLUMN(std::string, attackDialogueSound, AttackDialogueSound)                                                      \
    COLUMN(std::string, specialKillSound, SpecialKillSound)                                                            \
    COLUMN(int, getChannel, GetChannel)                                                                                \
    COLUMN(std::string, floorSound, FloorSound)                                                                        \
    COLUMN(std::string, hitFloorSound, HitFloorSound)
// Kept apart from its neighbours because its place differs: ahead of pubRes in ROLE_INFO_COLUMNS,
// after it among the accessors.
#define ROLE_INFO_ATTACK_TYPE_COUNT(COLUMN, NESTED)                                                                    \
    COLUMN(int, attackTypeCount, AttackTypeCount)
// A list of one entry, so it can trade places with the list above without touching the rest. The
// comma-separated names are held as one string; splitting them is left to the code that reads the
// value.
#define ROLE_INFO_PUB_RES(COLUMN, NESTED)                                                                              \
    COLUMN(std::string, pubRes, PubRes)
// Mixes number types: levelUpRatio is a float while roleAttRatio is an int, so a fraction can be
// kept in the first but not in the second.
#define ROLE_INFO_TAIL(COLUMN, NESTED)                                                                                 \
    COLUMN(int, debrisNum, DebrisNum)                                                                                  \
    COLUMN(int, debrisEnemyId, DebrisEnemyId)                                                                          \
    COLUMN(int, pageIndex, PageIndex)                                                                                  \
    COLUMN(std::string, levelUpArmatureRes, LevelUpArmatureRes)                                                        \
    COLUMN(float, levelUpRatio, LevelUpRatio)                                                                          \
    COLUMN(int, roleAttRatio, RoleAttRatio)                                                                            \
    COLUMN(std::string, mzxSound, MzxSound)
// Fixes the order for registration and members as head, attackTypeCount, pubRes, tail. A part
// missing here would still have accessors from the class body but no member behind them.
#define ROLE_INFO_COLUMNS(COLUMN, NESTED)                                                                              \
    ROLE_INFO_HEAD(COLUMN, NESTED)                                                                                     \
    ROLE_INFO_ATTACK_TYPE_COUNT(COLUMN, NESTED)                                                                        \
    ROLE_INFO_PUB_RES(COLUMN, NESTED)                                                                                  \
    ROLE_INFO_TAIL(COLUMN, NESTED)

class RoleInfo : public ModelBase {
    MODEL_CLASS_DECLARE(RoleInfo)

    RoleInfo();

    // Runs inside the constructor, where a virtual call stops at this class: an override in a
    // derived class would not be reached from there.
    void setPropertys() override;

    // These four expansions must name each part exactly once. A part listed twice would declare
    // the same functions again and fail to compile; a part left out would leave its columns
    // registered but without accessors.
    ROLE_INFO_HEAD(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)
    ROLE_INFO_PUB_RES(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)
    ROLE_INFO_ATTACK_TYPE_COUNT(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)
    ROLE_INFO_TAIL(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

private:
    // Uses the joined list, so the members are constructed in registration order, with fireBullet
    // between moveSpeed and att, and they already exist when the constructor body registers them.
    ROLE_INFO_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
