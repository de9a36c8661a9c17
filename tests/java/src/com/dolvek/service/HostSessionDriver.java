package com.dolvek.service;

/**
 * Test-only natives (from the driver library beside the game library) that make the native side do
 * what the game would: run frames, ask for adverts and shares, call the host, read what the
 * natives' effects reached.
 */
final class HostSessionDriver {
    private HostSessionDriver() {}

    static native void bindEngineThread();
    static native boolean onEngineThread();
    /** Fills the bridge's service entries with recorders; see takeEvents. */
    static native void installRecorders(boolean musicSwitch);
    /** What the natives' effects and the stored callbacks did since the last take, one per line. */
    static native String takeEvents();
    static native void runFrames(int count);
    static native int pendingNatives();
    static native void setDataBaseVersion(int version);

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
