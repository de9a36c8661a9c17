/*
 * Keeps a room's saved state next to a nested AdditionalInfo record. The one list supplies
 * members, accessors and the registration, which the constructor runs. Both times are text
 * columns, so code that subtracts them has to convert them to numbers first. The five places are
 * five separate columns rather than an array, so going through them takes one accessor per place.
 */
#pragma once

#include "Model/AdditionalInfo.h"
#include "Model/ModelColumns.h"

// One extra room (player table "UserAdditional"): unlock videos, the production clock (seconds
// as text), the heroes in its five places, and the gold and hero piece of the last cycle.
#define USER_ADDITIONAL_COLUMNS(COLUMN, NESTED)                                                                        \
    COLUMN(int, id, Id)                                                                                                \
    NESTED(AdditionalInfo, AdditionalInfo, AdditionalInfo, KEEP)                                                       \
    COLUMN(int, videoNum, VideoNum)                                                                                    \
    COLUMN(int, isUnlock, IsUnlock)                                                                                    \
    COLUMN(std::string, startTime, StartTime)                                                                          \
    COLUMN(int, isComplete, IsComplete)                                                                                \
    COLUMN(int, role1id, Role1id)                                                                                      \
    COLUMN(int, role2id, Role2id)                                                                                      \
    COLUMN(int, role3id, Role3id)                                                                                      \
    COLUMN(int, role4id, Role4id)                                                                                      \
    COLUMN(int, role5id, Role5id)                                                                                      \
    COLUMN(int, roleNum, RoleNum)                                                                                      \
    COLUMN(int, debrisId, DebrisId)                                                                                    \
    COLUMN(int, goldNum, GoldNum)                                                                                      \
    COLUMN(std::string, debrisEndTime, DebrisEndTime)

class UserAdditional : public ModelBase {
    MODEL_CLASS_DECLARE(UserAdditional)

    UserAdditional();

    // In the nested entry the name AdditionalInfo stands for type, column and accessor alike, so a
    // rename has to tell the three apart.
    USER_ADDITIONAL_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

    // The column registration, called by the constructor (setPropertys stays the empty one).
    virtual void SetPropertys();

private:
    // Expands the same list as the accessors. In that list a backslash must end each line but the
    // last, and a // comment inside it would swallow the entries that follow.
    USER_ADDITIONAL_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
