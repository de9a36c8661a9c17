package com.dolvek.service;

import java.util.ArrayList;
import java.util.List;

/**
 * The host class the game library talks to, as a test double: it declares the natives the library
 * exports and implements the static methods the library calls, recording every call as
 * "name(arg,arg)". A few methods are left out or made to fail on purpose, so that the library's
 * missing-method and exception paths run over real JNI.
 */
public final class JniService {
    private JniService() {}

    // ---- natives exported by the game library
    public static native int getUMengVersion();
    public static native void updateNavicat();
    public static native void httpResponseMsg(String message);
    public static native void playVideoSuccess();
    public static native void shareVideoSuccess();
    public static native void shareSuccess();
    public static native void resumeSound();
    public static native void setSound(boolean on, boolean persist);
    public static native void sendPushData(String data);
    public static native void sendLocalLanguage(int language);
    public static native void sendLocalCountry();
    public static native void setGyroscope();
    public static native void fixKestro();
    public static native void pauseGame();
    public static native void resumeGame();
    public static native void shareFail();
    public static native void onVideoAdReward(int result);
    public static native void playVideoFail();
    public static native void shareVideoFail();

    // ---- what the host answers, set by the session
    static String deviceId = "";
    static String sdkVersion = "";
    /** What the host does when asked to show an advert (nothing by default: the session reports later). */
    static Runnable onShowAd = () -> {};

    private static final List<String> calls = new ArrayList<>();
    private static final List<String> threads = new ArrayList<>();

    private static synchronized void record(String name, Object... args) {
        StringBuilder text = new StringBuilder(name).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) text.append(',');
            text.append(args[i]);
        }
        calls.add(text.append(')').toString());
        threads.add(Thread.currentThread().getName());
    }

    /** The calls recorded since the last take, oldest first. */
    static synchronized List<String> takeCalls() {
        List<String> taken = new ArrayList<>(calls);
        calls.clear();
        threads.clear();
        return taken;
    }

    static synchronized List<String> callThreads() {
        return new ArrayList<>(threads);
    }

    // ---- static methods the game library calls
    public static void openGPLeaderboards() { record("openGPLeaderboards"); }
    public static void submitScoreToGP(int board, int score) { record("submitScoreToGP", board, score); }
    public static void vibrate(int ms) { record("vibrate", ms); }
    public static void noticeCloseLogo() { record("noticeCloseLogo"); }
    public static void sendAdditionalPush(String text, long delay) { record("sendAdditionalPush", text, delay); }
    public static void cancelAdditionalPush() { record("cancelAdditionalPush"); }
    public static String getMyDeviceId() { record("getMyDeviceId"); return deviceId; }
    public static String getSDKVersion() { record("getSDKVersion"); return sdkVersion; }
    public static void exitGame() { record("exitGame"); }
    public static String findTeaABTestStringValue(String key, String fallback) {
        record("findTeaABTestStringValue", key, fallback);
        return key + "|" + fallback + "|A";
    }
    public static void startReCorder() { record("startReCorder"); }
    public static void stopReCorder() { record("stopReCorder"); }
    public static void share(int type, String title, String content, String url) {
        record("share", type, title, content, url);
    }
    public static void shareReCorder() { record("shareReCorder"); }
    public static void showAD(int type, String place) {
        record("showAD", type, place);
        onShowAd.run();
    }
    public static void onEventNew(int id, String text) { record("onEventNew", id, text); }
    public static void onEventNewValue(int id, int value, String text) { record("onEventNewValue", id, value, text); }
    public static void onEvent(int id, String value, int kind) { record("onEvent", id, value, kind); }
    public static int getRemoteConfigIntValue(String key) { record("getRemoteConfigIntValue", key); return 42; }
    public static boolean checkNetWorkConnected() { record("checkNetWorkConnected"); return false; }

    /** Raises an exception: the library must clear it and carry on. */
    public static void rate() {
        record("rate");
        throw new IllegalStateException("rating page unavailable");
    }

    /** The library looks for unlockAchievement(int); this one has another signature, so it is missing. */
    public static void unlockAchievement(long id) { record("unlockAchievement(long)", id); }

    // closeAD(int) is left out: the library's missing-method default applies.
}
