#include "Model/EnemyInfo.h"

MODEL_CLASS_DEFINE(EnemyInfo);

EnemyInfo::EnemyInfo()
{
    m_id = -1;
    setPropertys();
}

void EnemyInfo::setPropertys() { ENEMY_INFO_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
