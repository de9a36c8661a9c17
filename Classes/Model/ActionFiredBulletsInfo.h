#pragma once

#include "Model/ModelColumns.h"

// One volley (static table "ActionFiredBulletsInfo"): how many bullets of which kind leave at
// which angles (degrees) and delays (milliseconds), and which volley follows ("triggerFiredBulletsId",
// 0 or less for none). A hero's shot n uses the row whose id is its first volley's id + n - 1.
#define ACTION_FIRED_BULLETS_INFO_COLUMNS(COLUMN, NESTED)                                                              \
    COLUMN(int, id, Id)                                                                                                \
    COLUMN(int, bulletId, BulletId)                                                                                    \
    COLUMN(float, flightSpeed, FlightSpeed)                                                                            \
    COLUMN(int, impact, Impact)                                                                                        \
    COLUMN(int, triggerFiredBulletsId, TriggerFiredBulletsId)                                                          \
    COLUMN(int, bulletCount, BulletCount)                                                                              \
    COLUMN(int, attackAngle, AttackAngle)                                                                              \
    COLUMN(int, bulletAngle, BulletAngle)                                                                              \
    COLUMN(int, attackDelay, AttackDelay)                                                                              \
    COLUMN(int, bulletDelay, BulletDelay)                                                                              \
    COLUMN(int, bulletScale, BulletScale)                                                                              \
    COLUMN(int, randomOffsetAngle, RandomOffsetAngle)                                                                  \
    COLUMN(int, pointType, PointType)                                                                                  \
    COLUMN(std::string, sound, Sound)                                                                                  \
    COLUMN(int, attRatio, AttRatio)                                                                                    \
    COLUMN(int, maxOffestY, MaxOffestY)                                                                                \
    COLUMN(int, offsetY, OffsetY)

class ActionFiredBulletsInfo : public ModelBase {
    MODEL_CLASS_DECLARE(ActionFiredBulletsInfo)

    ActionFiredBulletsInfo();
    // A new record (one reference, the caller's) holding the column values of `other`. Its
    // property map views the values of `other` (of the record `other` was copied from, for a copy
    // of a copy), so a column read by name gives that record's value while the accessors give
    // the copy's own; the copy holds a reference on that record for as long as it lives.
    ActionFiredBulletsInfo(const ActionFiredBulletsInfo& other);
    ~ActionFiredBulletsInfo() override;
    ActionFiredBulletsInfo& operator=(const ActionFiredBulletsInfo&) = delete;

    void setPropertys() override;

    ACTION_FIRED_BULLETS_INFO_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

private:
    ACTION_FIRED_BULLETS_INFO_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
    // The record whose values the property map of a copy views; null for a record of its own.
    ActionFiredBulletsInfo* m_valuesOwner = nullptr;
};
