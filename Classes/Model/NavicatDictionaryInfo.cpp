/*
 * Registers four columns at construction, each name bound to its member's address.
 */
#include "Model/NavicatDictionaryInfo.h"

MODEL_CLASS_DEFINE(NavicatDictionaryInfo);

NavicatDictionaryInfo::NavicatDictionaryInfo() { setPropertys(); }

void NavicatDictionaryInfo::setPropertys() { NAVICAT_DICTIONARY_INFO_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
