/*
 * Registers the dialogue columns, the float showTime among them, on construction.
 */
#include "Model/TalkInfo.h"

MODEL_CLASS_DEFINE(TalkInfo);

TalkInfo::TalkInfo() { setPropertys(); }

void TalkInfo::setPropertys() { TALK_INFO_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
