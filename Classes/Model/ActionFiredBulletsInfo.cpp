#include "Model/ActionFiredBulletsInfo.h"

MODEL_CLASS_DEFINE(ActionFiredBulletsInfo);

ActionFiredBulletsInfo::ActionFiredBulletsInfo() { setPropertys(); }

#define COPY_COLUMN(Type, column, Accessor) m_##column = other.m_##column;
#define REGISTER_SHARED(Type, column, Accessor) \
    setProperty(#column, ModelColumnKind<Type>::kind, &m_valuesOwner->m_##column);

// A copy of a copy views the record the first copy was made from.
ActionFiredBulletsInfo::ActionFiredBulletsInfo(const ActionFiredBulletsInfo& other)
    : ModelBase(),
      m_valuesOwner(other.m_valuesOwner ? other.m_valuesOwner : const_cast<ActionFiredBulletsInfo*>(&other))
{
    ACTION_FIRED_BULLETS_INFO_COLUMNS(COPY_COLUMN, MODEL_NO_NESTED)
    m_valuesOwner->retain();
    ACTION_FIRED_BULLETS_INFO_COLUMNS(REGISTER_SHARED, MODEL_NO_NESTED)
}

#undef COPY_COLUMN
#undef REGISTER_SHARED

// The property map only views the owner's values, so the owner may go first.
ActionFiredBulletsInfo::~ActionFiredBulletsInfo() { engine::safeRelease(m_valuesOwner); }

void ActionFiredBulletsInfo::setPropertys()
{
    ACTION_FIRED_BULLETS_INFO_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER)
}
