#pragma once

#include "Sprite/ElementPickupSprite.h"

#include <string>

// A piece pick-up named after its skeleton (the hero-card and pumpkin pieces): its key is the
// class's prefix followed by the skeleton name, its box that of the skeleton's "slot_body", and it
// carries the hero id it stands for.
class ElementPieceSprite : public ElementPickupSprite {
public:
    // The prefix followed by the skeleton name.
    std::string getClassName() const override;
    // The pick-up's reset; a piece also stops any sideways speed.
    void resetState(const DropElementVO& vo) override;
    virtual int getRoleId() const { return roleId; }
    virtual void setRoleId(int id) { roleId = id; }
    const std::string& getResName() const { return resName; }

protected:
    ElementPieceSprite(const Tuning& tuning, const char* prefix) : ElementPickupSprite(tuning), prefix(prefix) {}

    // Sets the piece up from `key` (see initPiece); deletes `piece` and returns null when that
    // fails. For the class registry's creators.
    static engine::Ref* setUp(ElementPieceSprite* piece, const std::string& key);

    const char* prefix;
    int roleId = 0;
    std::string resName;
};
