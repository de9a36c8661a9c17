#include "Model/LanguageStringInfo.h"

MODEL_CLASS_DEFINE(LanguageStringInfo);

LanguageStringInfo::LanguageStringInfo() { setPropertys(); }

void LanguageStringInfo::setPropertys() { LANGUAGE_STRING_INFO_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
