#pragma once

// What every screen's rewarded video reports alike: a watched video sends analytics 20002
// ("PlayVideo", the place, "", ""); a failed one shows the toast of the info text "videoFail" and
// sends 20001 with the same texts. The screen grants (or not) on its own.
class ScreenVideo {
public:
    ScreenVideo() = delete;

    static void reportWatched(const char* place);
    static void reportFailed(const char* place);
};
