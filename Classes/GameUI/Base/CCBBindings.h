#pragma once

#include "engine/layout/MemberVariableAssigner.h"
#include "engine/layout/SelectorResolver.h"

#include <string>

// The reader's member assigner and selector resolver of a screen, answered from the screen's
// table: Screen derives from CCBBindings<Screen> and declares
// `static const CCBMemberTable<Screen>& ccbMembers();`. Screens take no custom properties and bind
// no menu items.
template <typename Screen> class CCBBindings : public engine::SelectorResolver, public engine::MemberVariableAssigner {
public:
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& name, engine::Node* node) override
    {
        return Screen::ccbMembers().assign(self(), target, name, node);
    }
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target, const std::string& name) override
    {
        return Screen::ccbMembers().resolveControl(self(), target, name);
    }
    engine::CallFuncHandler onResolveCCBCCCallFuncSelector(engine::Ref* target, const std::string& name) override
    {
        return Screen::ccbMembers().resolveCallFunc(self(), target, name);
    }

private:
    Screen* self() { return static_cast<Screen*>(this); }
};
