#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/widgets/Scale9Sprite.h"

namespace skeleton {
class Armature;
class EventObject;
} // namespace skeleton

// The festival welcome gift: 300 festival currency ("yuanbaoNum"), taken once ("SignInFirst3" 1),
// beside the festival hero (the UserRole row 80). The only way out is taking it.
//
// Made by createInstance() (autoreleased); shown as "ZongziDialog".
class ZongziDialog : public CCBDialog, public CCBBindings<ZongziDialog>, public engine::NodeLoaderListener {
public:
    static constexpr int kGift = 300;
    static constexpr int kHeroRow = 80;

    ENGINE_CREATE_FUNC(ZongziDialog)
    // Autoreleased; null when the layout cannot be read.
    static ZongziDialog* createInstance();
    static const CCBMemberTable<ZongziDialog>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void armatureComplete(const skeleton::EventObject& event);
    void onReceive(engine::Ref* sender, engine::Control::EventType event);

    skeleton::Armature* getRoleArmature() const { return _roleArmature; }

private:
    ZongziDialog() = default;

    CCBMember<engine::Node> roleNode;
    CCBMember<engine::Scale9Sprite> buyS9Sprite;
    // Owned by its display under roleNode.
    skeleton::Armature* _roleArmature = nullptr;
    bool _paid = false;
};
