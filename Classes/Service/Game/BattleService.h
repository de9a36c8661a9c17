#pragma once

#include "Util/RefVector.h"
#include "engine/base/Ref.h"

class SpriteBase;

// The battle controller. For now it holds the removal list through which battle sprites leave
// the battle's lists between frames (a sprite's destroy puts it there); the rest of the
// controller joins it with the battle loop.
//
// Singleton: created on first use and never destroyed (resetForTest excepted).
class BattleService : public engine::Ref {
public:
    static BattleService* getInstance();
    // Drops the instance and everything it holds; the next getInstance() starts fresh. Tests only.
    static void resetForTest();
    ~BattleService() override;

    // The objects that leave every battle list at the next merge; owned by the controller, which
    // retains each entry until the merge empties the list.
    RefVector<SpriteBase>* getRemoveArray() { return &_removeArray; }

private:
    BattleService() = default;
    static BattleService*& instance();

    RefVector<SpriteBase> _removeArray;
};
