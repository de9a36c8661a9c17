#pragma once

#include "GameUI/Base/CCBBase.h"

// A screen base for list cells; it adds nothing to CCBBase and no screen derives from it yet.
class CCBCell : public CCBBase {
public:
    ENGINE_CREATE_FUNC(CCBCell)

protected:
    CCBCell() = default;
};
