#pragma once

// The best scores as the screens hand them to the host's leaderboards. Stateless; engine thread.
class Leaderboards {
public:
    Leaderboards() = delete;

    // Board 1 "bestScoreMode1", board 2 the battle's level, board 4 "bestScoreMode2", board 3
    // "bestScoreMode3", in this order.
    static void submitBestScores();
};
