#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBLayer.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/widgets/EditBoxDelegate.h"
#include "engine/widgets/Scale9Sprite.h"

#include <string>
#include <vector>

class CCPageControl;
class UserRole;

// One page of a hero tab: six hero cells (sub-layouts "Role_1Layer" tagged 1 to 6) filled in
// list order; cells beyond the list stay empty and silent. The same layout also carries a
// feedback page (a text box and "onSend") that initFeedback sets up.
class Role_2Layer : public CCBLayer,
                    public CCBBindings<Role_2Layer>,
                    public engine::NodeLoaderListener,
                    public engine::EditBoxDelegate {
public:
    static constexpr int kCellsPerPage = 6;
    static constexpr int kFeedbackMaxLength = 50;

    ENGINE_CREATE_FUNC(Role_2Layer)
    // Autoreleased; null when the layout cannot be read.
    static Role_2Layer* createInstance();
    static const CCBMemberTable<Role_2Layer>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;

    // The first six heroes of `heroes` (borrowed) into the cells tagged 1 to 6.
    void initData(const std::vector<UserRole*>& heroes, CCPageControl* control);

    void initFeedback();
    void onSend(engine::Ref* sender, engine::Control::EventType event);
    void editBoxTextChanged(engine::EditBox* editBox, const std::string& text) override;
    void editBoxReturn(engine::EditBox*) override {}

    const std::string& getFeedbackText() const { return _feedbackText; }

private:
    Role_2Layer() = default;

    CCBMember<engine::Scale9Sprite> giftS9Sprite;
    CCBMember<engine::Scale9Sprite> inputS9Sprite;
    CCBMember<engine::Scale9Sprite> frame_1S9Sprite;
    CCBMember<engine::Scale9Sprite> frame_2S9Sprite;
    std::string _feedbackText;
};
