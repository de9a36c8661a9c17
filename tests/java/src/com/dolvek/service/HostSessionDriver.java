package com.dolvek.service;

/**
 * Test-only natives (from the driver library beside the game library) that do what the activity
 * does around the library (start it, run its frames, send it to the background and back) and what
 * the game's screens ask of the bridge (adverts, shares, host calls), and read what the natives'
 * effects reached.
 */
final class HostSessionDriver {
    private HostSessionDriver() {}

    // ---- the activity
    /** Sets the packaged and writable folders and the surface, calls the native entry and launches. */
    static native boolean launch(String assets, String writable, int width, int height);
    /** "design=WxH frame=WxH paths=a|b|c screen=Name" after the launch. */
    static native String launchState();
    static native void runFrames(int count);
    /** Frames in which the game's scheduler ran. */
    static native int framesRun();
    /** How far the simulated clock has moved since the session's epoch, in milliseconds. */
    static native long elapsedMillis();
    static native boolean isAnimating();
    static native void enterBackground();
    static native void enterForeground();
    /** When the game last went to the background, in ms after the session's epoch; -1: never. */
    static native long backgroundMillis();
    static native boolean onEngineThread();
    static native int pendingNatives();

    // ---- what the natives reach
    /** Fills the bridge's non-sound service entries with recorders; see takeEvents. */
    static native void installRecorders();
    /** Creates the game's sound service, which takes the bridge's sound entries. */
    static native void startSound();
    /** Publishes the version getUMengVersion answers, as the persistence service does. */
    static native void setDataBaseVersion(int version);
    /** "music=<track> switches=<music><effects> volume=<percent>". */
    static native String soundState();
    /** What the recorders, the stored callbacks and the sound service did since the last take, one per line. */
    static native String takeEvents();

    // ---- what the game's screens ask of the bridge
    static native void submitScore(int board, int score);
    static native void requestVideo(String place);
    static native void requestShare(int type, String title, String content, String url);
    static native void requestRecordingShare();
    static native String deviceId();
    static native int sdkVersion();
    static native String remoteConfig(String key, String fallback);
    static native int remoteConfigInt(String key);
    static native void event(int id, String a, String b, String c, String d);
    static native void sendPush(String text, long delay);
    static native void unlockAchievement(int id);
    static native void closeAD(int type);
    static native void rate();
    static native void exitGame();
    static native boolean networkConnected(int gameLevel);
    /** Calls submitScoreToGP(board, score) from a new native thread, which the library attaches to the VM. */
    static native void submitScoreFromNativeThread(int board, int score);
}
