#pragma once

#include "Sprite/ElementPickupSprite.h"

#include <string>

// A hero-card piece dropped by a boss: collecting it gives one piece of its hero (roleId) to the
// player and to the run's count.
class ElementEnemyDebrisSprite : public ElementPickupSprite {
public:
    static constexpr const char* CLAZZ = "ElementEnemyDebrisSprite_";

    // The creator of the start-up registration's "ElementEnemyDebrisSprite_<skeleton>" names: a set-up piece (one
    // reference, the caller's), or null when the key is not of that form or has no skeleton.
    static engine::Ref* create(const std::string& key);

    // CLAZZ followed by the skeleton name.
    std::string getClassName() const override;
    // The piece's reset also stops any sideways speed.
    void resetState(const DropElementVO& vo) override;
    virtual int getRoleId() const { return roleId; }
    virtual void setRoleId(int id) { roleId = id; }
    const std::string& getResName() const { return resName; }

protected:
    ElementEnemyDebrisSprite();
    int applyReward() override;

    int roleId = 0;
    std::string resName;
};
