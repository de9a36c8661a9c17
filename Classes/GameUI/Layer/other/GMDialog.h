#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/EditBoxDelegate.h"

#include <string>

// The developer panel, for testing only (reached through DeveloperAccess): a stage jump from a
// typed level, heroes granted by a typed name or all at once, and a full wallet. It stays open
// after each action.
//
// Made by createInstance() (autoreleased) from "GMDialog"; shown as "GMDialog".
class GMDialog : public CCBDialog,
                 public CCBBindings<GMDialog>,
                 public engine::NodeLoaderListener,
                 public engine::EditBoxDelegate {
public:
    static constexpr int kBoxWidth = 250;
    static constexpr int kBoxHeight = 40;
    static constexpr int kBoxZOrder = 100;
    static constexpr int kGold = 1000000;
    static constexpr int kWorldExp = 100000000;
    static constexpr int kFestivalCoins = 10000;

    ENGINE_CREATE_FUNC(GMDialog)
    ~GMDialog() override;
    // Autoreleased; null when the layout cannot be read.
    static GMDialog* createInstance();
    static const CCBMemberTable<GMDialog>& ccbMembers();

    // Makes the two edit boxes into their holders.
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    // The boxes' typing needs no answer.
    void editBoxReturn(engine::EditBox*) override {}

    // The level at the start of the level box; below 1 or past an int does nothing (one log line).
    void onLevel(engine::Ref* sender, engine::Control::EventType event);
    // Every hero whose name equals the name box's text exactly, each with its own pop-up.
    void onRoleById(engine::Ref* sender, engine::Control::EventType event);
    void onAllRole(engine::Ref* sender, engine::Control::EventType event);
    void onAddMoney(engine::Ref* sender, engine::Control::EventType event);
    void onClose(engine::Ref* sender, engine::Control::EventType event);

    // The integer at the start of `text` (leading blanks and a sign allowed); 0 when there is none
    // or it does not fit an int.
    static int leadingInt(const std::string& text);

    // Not retained for the caller; null until loaded.
    engine::EditBox* getM_editBox() const { return m_editBox; }
    void setM_editBox(engine::EditBox* box);
    engine::EditBox* getM_editBox2() const { return m_editBox2; }
    void setM_editBox2(engine::EditBox* box);

private:
    GMDialog() = default;

    // A box of the panel's look with `placeholder`, added to `holder` (when bound); retained.
    engine::EditBox* makeBox(const char* placeholder, engine::Node* holder);

    CCBMember<engine::Node> InputLevelNode;
    CCBMember<engine::Node> InputRoleNode;
    engine::EditBox* m_editBox = nullptr;  // retained
    engine::EditBox* m_editBox2 = nullptr; // retained
};
