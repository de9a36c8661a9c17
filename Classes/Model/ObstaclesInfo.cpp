/*
 * The constructor registers the columns through SetPropertys, not the inherited setPropertys.
 */
#include "Model/ObstaclesInfo.h"

MODEL_CLASS_DEFINE(ObstaclesInfo);

ObstaclesInfo::ObstaclesInfo() { SetPropertys(); }

void ObstaclesInfo::SetPropertys() { OBSTACLES_INFO_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
