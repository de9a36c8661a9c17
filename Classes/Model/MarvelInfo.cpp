#include "Model/MarvelInfo.h"

MODEL_CLASS_DEFINE(MarvelInfo);

MarvelInfo::MarvelInfo() { setPropertys(); }

void MarvelInfo::setPropertys() { MARVEL_INFO_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
