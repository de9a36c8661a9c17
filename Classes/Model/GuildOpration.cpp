#include "Model/GuildOpration.h"

GuildOpration::GuildOpration(int type, float startTime, float runDuration)
    : m_oprationType(type), m_startTime(startTime), m_runDuration(runDuration)
{
    autorelease();
}
