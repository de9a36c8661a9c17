/*
 * Registers the obstacle placement columns when a record is constructed.
 */
#include "Model/AddObstaclesInfo.h"

MODEL_CLASS_DEFINE(AddObstaclesInfo);

AddObstaclesInfo::AddObstaclesInfo() { SetPropertys(); }

void AddObstaclesInfo::SetPropertys() { ADD_OBSTACLES_INFO_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
