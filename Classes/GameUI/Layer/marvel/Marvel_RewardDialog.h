#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"
#include "GameUI/Layer/marvel/MarvelRoleLayer.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/Scale9Sprite.h"

#include <array>

// The seven-day lucky draw: once all seven days' task rewards were taken, "onLuck" draws one of
// eight heroes by fixed weights, once ever; a roulette of highlights runs over the eight cells
// for 152 frames, then the drawn cell lights up and pays the hero, or 1000 gold when it is owned.
//
// The prize is stored under "marvelRolePending" the moment it is drawn, and payPendingPrize is
// the one way it is paid: by the winning cell at the end of the roulette, by the dialog at that
// frame when no cell has the row, when the dialog goes while the roulette runs, and when an
// opening finds a prize still stored (a process ended mid-roulette). Every draw of a number is
// reported as a "draw" line of the event stream.
//
// Made by createInstance() (autoreleased); shown as "Marvel_RewardDialog".
class Marvel_RewardDialog : public CCBDialog,
                            public CCBBindings<Marvel_RewardDialog>,
                            public engine::NodeLoaderListener {
public:
    static constexpr int kPrizes = 8;
    static constexpr int kDays = 7;
    static constexpr int kStep = 8;
    static constexpr int kResultFrame = 152;
    static constexpr int kOwnedHeroGold = 1000;
    static constexpr std::array<int, kPrizes> kPrizeRowIds = {60, 31, 70, 49, 71, 68, 48, 76};
    static constexpr std::array<int, kPrizes> kPrizeWeights = {10, 8, 16, 30, 18, 16, 2, 1};

    ENGINE_CREATE_FUNC(Marvel_RewardDialog)
    // Autoreleased; null when the layout cannot be read.
    static Marvel_RewardDialog* createInstance();
    static const CCBMemberTable<Marvel_RewardDialog>& ccbMembers();
    // The prize row of the roll r (0 to 100): the first prize whose running weight exceeds r.
    static int prizeOfRoll(int roll);
    // Pays the prize stored under "marvelRolePending", if any: clears it first, then grants the
    // hero (Get_HeroDialog) or, for an owned one, 1000 gold (GetDialog), stores "marvelRoleId"
    // and checks the hero achievement. True when a prize was pending.
    static bool payPendingPrize();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void onLuck(engine::Ref* sender, engine::Control::EventType event);
    void onClose(engine::Ref* sender, engine::Control::EventType event);

    bool isRolling() const { return _rolling; }
    int getFrameCount() const { return _frameCount; }
    int getCollectedDays() const { return _collectedDays; }
    int getChosenRowId() const { return _chosenRowId; }
    MarvelRoleLayer* getCell(int k) const;

private:
    Marvel_RewardDialog() = default;

    int countCollectedDays() const;
    void rouletteStep();

    std::array<CCBMember<MarvelRoleLayer>, kPrizes> _cells;
    CCBMember<engine::ControlButton> luckControl;
    CCBMember<engine::Scale9Sprite> videoS9Sprite;
    CCBMember<engine::Scale9Sprite> frameS9Sprite;

    int _collectedDays = 0;
    bool _rolling = false;
    int _frameCount = 0;
    int _chosenRowId = 0;
};
