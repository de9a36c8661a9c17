/*
 * Holds a dialogue line as an icon, a text and a display time. The single list feeds the members,
 * the accessors and the registration run by the constructor. showTime is a float, so it can carry
 * fractions, unlike the integer id.
 */
#pragma once

#include "Model/ModelColumns.h"

// One dialogue line (static table "TalkInfo").
#define TALK_INFO_COLUMNS(COLUMN, NESTED)                                                                              \
    COLUMN(int, id, Id)                                                                                                \
    COLUMN(std::string, icon, Icon)                                                                                    \
    COLUMN(std::string, content, Content)                                                                              \
    COLUMN(float, showTime, ShowTime)

class TalkInfo : public ModelBase {
    MODEL_CLASS_DECLARE(TalkInfo)

    TalkInfo();

    void setPropertys() override;

    TALK_INFO_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

private:
    TALK_INFO_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
