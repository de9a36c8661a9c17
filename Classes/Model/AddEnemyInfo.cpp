/*
 * Registers the enemy placement columns when a record is constructed.
 */
#include "Model/AddEnemyInfo.h"

MODEL_CLASS_DEFINE(AddEnemyInfo);

AddEnemyInfo::AddEnemyInfo() { SetPropertys(); }

void AddEnemyInfo::SetPropertys() { ADD_ENEMY_INFO_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
