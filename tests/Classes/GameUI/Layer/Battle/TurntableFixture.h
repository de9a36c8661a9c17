#pragma once

#include "RunEndFixture.h"

#include <functional>
#include <string>

class Turntable_1Dialog;

namespace testsupport {

// The run-end kit with sound effects on and the lucky wheel's ways in: the wheel opened as its openers do, the seed
// that makes the next draw what a test wants, spins run to their end, and the sample's gold heroes
// (channel 1) and piece heroes (channel 5) replaced by a table of the test's own.
class TurntableFixture : public RunEndFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // RunEndScreens::openWheel in `mode`; borrowed, asserted.
    Turntable_1Dialog* openWheel(int mode, bool giveGold = false);
    // Seeds the generator so that its next UtilMath::getRandNumber(max, min) satisfies `wanted`.
    void seedNextDraw(int max, int min, const std::function<bool(int)>& wanted);
    // Taps the spin with the outcome drawn as `outcome` (no gold re-draw), then runs the spin's
    // frames; the frames it took (400 when it never stopped).
    int spinTo(int outcome);
    // Runs frames while the wheel spins; how many ran.
    int untilSettled();
    // Channel-1 heroes of qualities 1 and 2 (ids 90101.. and 90201..), `owned1` / `free1` and
    // `owned2` / `free2` of them owned / not owned; the sample's other channel-1 heroes leave the
    // channel. Before anything reads the tables.
    void useGoldHeroes(int owned1, int free1, int owned2, int free2);
    // Every channel-5 hero owned but 10602: the only piece hero on offer.
    void onlyPieceHero10602();

    engine::Node* member(const std::string& name);

    Turntable_1Dialog* wheel = nullptr;
};

} // namespace testsupport
