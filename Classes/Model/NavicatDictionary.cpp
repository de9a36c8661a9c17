/*
 * Registers three columns at construction, binding each name to its member's address.
 */
#include "Model/NavicatDictionary.h"

MODEL_CLASS_DEFINE(NavicatDictionary);

NavicatDictionary::NavicatDictionary() { setPropertys(); }

void NavicatDictionary::setPropertys() { NAVICAT_DICTIONARY_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
