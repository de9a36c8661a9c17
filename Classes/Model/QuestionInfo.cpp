/*
 * Expands the question's column list into registrations, run by the constructor.
 */
#include "Model/QuestionInfo.h"

MODEL_CLASS_DEFINE(QuestionInfo);

QuestionInfo::QuestionInfo() { setPropertys(); }

void QuestionInfo::setPropertys() { QUESTION_INFO_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
