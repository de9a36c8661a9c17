#pragma once

#include "Model/ModelBase.h"

// A timed operation: a record without columns (no table, no class-registry name). Nothing uses it.
class GuildOpration : public ModelBase {
public:
    // Puts the new object into the release pool; the caller retains it to keep it.
    GuildOpration(int type, float startTime, float runDuration);

    virtual int getOprationType() const { return m_oprationType; }
    virtual void setOprationType(int value) { m_oprationType = value; }
    virtual float getStartTime() const { return m_startTime; }
    virtual void setStartTime(float value) { m_startTime = value; }
    virtual float getRunDuration() const { return m_runDuration; }
    virtual void setRunDuration(float value) { m_runDuration = value; }

private:
    int m_oprationType = 0;
    float m_startTime = 0.0f;
    float m_runDuration = 0.0f;
};
