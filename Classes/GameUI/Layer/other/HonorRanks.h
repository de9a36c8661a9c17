#pragma once

#include <set>
#include <string>

class HonorInfo;

namespace engine {
class Label;
class Sprite;
} // namespace engine

// The honor ranks as the honor screens read them: a game mode's rank from the settings, clamped to
// the table's 1 to 19 (a never-set rank reads 0, which has no row); the HonorInfo rows, a missing
// one logged once per reader; and the rank panel that several screens show (icon, name, sub-level).
// Each screen keeps its own reader.
class HonorRanks {
public:
    static constexpr int kFirstRank = 1;
    static constexpr int kTopRank = 19;

    static int clampRank(int rank);
    // "honorLevel%d" of the mode, clamped.
    static int rankOf(int mode);
    // "bestScoreMode%d" and "nextHonorLevelScore%d" of the mode.
    static int bestScoreOf(int mode);
    static int nextScoreOf(int mode);

    // The row of the rank (the row cache allowed; borrowed), or null: the first miss of each rank
    // logs one line naming `reader`.
    HonorInfo* row(int rank, const char* reader);

    // The icon shows the row's "iconRes" frame, the name its "desc", the level its sub-level text;
    // an absent node is skipped.
    static void showRank(const HonorInfo& row, engine::Sprite* icon, engine::Label* name, engine::Label* level);

private:
    std::set<int> _missingLogged;
};
