package com.dolvek.service;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * A short scripted session over real JNI: the JVM loads the game library, the native side calls the
 * host's static methods (with arguments and results both ways, UTF-8 text included), the host
 * reports advert and share results through the natives, and natives called from another Java
 * thread wait for the engine thread. Exits with 0 when every check passed.
 *
 * Properties: tower.gameLibrary and tower.driverLibrary, the absolute paths of the two libraries.
 */
public final class HostSessionTest {
    private static final String WIDE = "\u4e2d\u6587 \ud83d\ude00"; // CJK and a character beyond U+FFFF
    private static final List<String> failures = new ArrayList<>();
    private static int checks = 0;

    private HostSessionTest() {}

    public static void main(String[] args) throws Exception {
        System.load(requiredProperty("tower.gameLibrary"));
        System.load(requiredProperty("tower.driverLibrary"));

        natives();
        hostCallsWithResults();
        missingAndFailingMethods();
        rewardedVideo();
        shares();
        soundAndPause();
        threads();

        if (!failures.isEmpty()) {
            for (String failure : failures) System.err.println("FAILED: " + failure);
            System.err.println(failures.size() + " of " + checks + " checks failed");
            System.exit(1);
        }
        System.out.println("JVM host session: " + checks + " checks passed");
    }

    private static void natives() {
        HostSessionDriver.bindEngineThread();
        HostSessionDriver.installRecorders(true);
        check("the session thread is the engine thread", HostSessionDriver.onEngineThread());
        check("getUMengVersion before the database is read", JniService.getUMengVersion() == -1);
        HostSessionDriver.setDataBaseVersion(15);
        check("getUMengVersion answers the database version", JniService.getUMengVersion() == 15);

        JniService.updateNavicat();
        JniService.sendPushData("ignored");
        JniService.sendLocalCountry();
        JniService.setGyroscope();
        expectEvents("natives without an effect", new String[] {});

        JniService.sendLocalLanguage(3);
        JniService.fixKestro();
        JniService.httpResponseMsg("{\"responseMsg\":\"" + WIDE + "\"}");
        expectEvents("natives acting at once", "language 3", "fixKestro", "command {\"responseMsg\":\"" + WIDE + "\"}");
        JniService.takeCalls();
    }

    private static void hostCallsWithResults() {
        JniService.deviceId = "device&" + WIDE;
        check("device id with wide characters comes back intact", HostSessionDriver.deviceId().equals("device&" + WIDE));
        JniService.deviceId = "";
        check("an empty device id gives the default", HostSessionDriver.deviceId().equals("Dolvek"));
        JniService.sdkVersion = "31";
        check("SDK version is read as a number", HostSessionDriver.sdkVersion() == 31);
        check("remote configuration passes key and fallback",
              HostSessionDriver.remoteConfig("flag120", WIDE).equals("flag120|" + WIDE + "|A"));
        check("int remote configuration", HostSessionDriver.remoteConfigInt("flag121") == 42);
        check("network check at level 8 passes whatever the host says", HostSessionDriver.networkConnected(8));
        check("network check above level 8 takes the host's answer", !HostSessionDriver.networkConnected(9));
        expectCalls("host calls with results", "getMyDeviceId()", "getMyDeviceId()", "getSDKVersion()",
                    "findTeaABTestStringValue(flag120," + WIDE + ")", "getRemoteConfigIntValue(flag121)",
                    "checkNetWorkConnected()", "checkNetWorkConnected()");

        HostSessionDriver.submitScore(1, 500);
        HostSessionDriver.sendPush("room " + WIDE, -5_000_000_000L);
        HostSessionDriver.event(20002, "PlayVideo", WIDE, "", "");
        HostSessionDriver.exitGame();
        expectCalls("host calls with arguments", "submitScoreToGP(1,500)", "sendAdditionalPush(room " + WIDE + ",-5000000000)",
                    "onEventNew(20002,PlayVideo," + WIDE + ",,)", "exitGame()");
    }

    private static void missingAndFailingMethods() {
        HostSessionDriver.closeAD(2);
        HostSessionDriver.unlockAchievement(7);
        expectCalls("a missing method and a method of another signature are not called");
        HostSessionDriver.rate();
        HostSessionDriver.submitScore(2, 9);
        expectCalls("an exception in the host is cleared and the next call works", "rate()", "submitScoreToGP(2,9)");
    }

    private static void rewardedVideo() {
        HostSessionDriver.requestVideo("HuDun");
        expectCalls("a rewarded video request", "onEventNew(20000,type,4,placeID,HuDun)", "showAD(4,HuDun)");
        expectEvents("the battle timer is set on request", "timeCount 25");

        JniService.onVideoAdReward(1);
        expectEvents("the reward does not run before the next frame", new String[] {});
        HostSessionDriver.runFrames(1);
        expectEvents("the reward runs on the next frame", "video success HuDun", "resumeSound");
        JniService.playVideoFail();
        HostSessionDriver.runFrames(1);
        expectEvents("a late failure finds nothing stored", "resumeSound");

        JniService.onShowAd = JniService::playVideoFail;
        HostSessionDriver.requestVideo("RoleDialog_GetZongzi");
        JniService.onShowAd = () -> {};
        expectEvents("a failure reported from inside showAD runs at once", "timeCount 25",
                     "video fail RoleDialog_GetZongzi", "resumeSound");
        JniService.takeCalls();
    }

    private static void shares() {
        HostSessionDriver.requestShare(1, "title", WIDE, "https://example.org/?a=1&b=2");
        expectCalls("a share passes its texts", "share(1,title," + WIDE + ",https://example.org/?a=1&b=2)");
        JniService.shareSuccess();
        expectEvents("share success waits for the frame", new String[] {});
        HostSessionDriver.runFrames(1);
        expectEvents("share success on the next frame", "share success");

        HostSessionDriver.requestRecordingShare();
        JniService.shareVideoFail();
        expectEvents("recording share failure at once", "recording share fail", "resumeSound");
        HostSessionDriver.requestRecordingShare();
        JniService.shareVideoSuccess();
        HostSessionDriver.runFrames(1);
        expectEvents("recording share success on the next frame", "recording share success", "resumeSound");
        expectCalls("two recording shares", "shareReCorder()", "shareReCorder()");
    }

    private static void soundAndPause() {
        JniService.resumeSound();
        expectEvents("resumeSound with music on", "volume 1", "resumeSound");
        JniService.setSound(false, true);
        JniService.setSound(true, false);
        expectEvents("sound switches", "volume 0", "switches 00", "pauseSound", "volume 1");
        JniService.pauseGame();
        JniService.resumeGame();
        expectEvents("pause and resume", "pauseUI 0", "resumeUI 0");
    }

    private static void threads() throws InterruptedException {
        HostSessionDriver.requestVideo("GamblingDialog");
        HostSessionDriver.takeEvents();
        Thread ui = new Thread(() -> {
            JniService.pauseGame();
            JniService.sendLocalLanguage(2);
            JniService.setSound(true, true);
            JniService.onVideoAdReward(0);
            JniService.resumeGame();
            check("getUMengVersion answers at once off the engine thread", JniService.getUMengVersion() == 15);
        }, "ui");
        ui.start();
        ui.join();
        expectEvents("natives from another thread wait for the engine thread", new String[] {});
        check("five natives queued", HostSessionDriver.pendingNatives() == 5);
        HostSessionDriver.runFrames(1);
        expectEvents("queued natives run in order on the engine thread", "pauseUI 0", "language 2", "volume 1",
                     "switches 11", "resumeSound", "video fail GamblingDialog", "resumeSound", "resumeUI 0");

        JniService.takeCalls();
        HostSessionDriver.submitScoreFromNativeThread(3, 77);
        HostSessionDriver.submitScoreFromNativeThread(3, 78);
        List<String> threadNames = JniService.callThreads();
        expectCalls("a native thread is attached to call the host", "submitScoreToGP(3,77)", "submitScoreToGP(3,78)");
        check("the attached thread is named", threadNames.equals(Arrays.asList("engine", "engine")));
    }

    // ---- checks

    private static String requiredProperty(String name) {
        String value = System.getProperty(name);
        if (value == null || value.isEmpty()) throw new IllegalArgumentException("missing -D" + name);
        return value;
    }

    private static synchronized void check(String what, boolean ok) {
        ++checks;
        if (!ok) failures.add(what);
    }

    private static void expectCalls(String what, String... expected) {
        List<String> calls = JniService.takeCalls();
        ++checks;
        if (!calls.equals(Arrays.asList(expected))) failures.add(what + ": expected " + Arrays.asList(expected) + ", got " + calls);
    }

    private static void expectEvents(String what, String... expected) {
        String text = HostSessionDriver.takeEvents();
        List<String> events = text.isEmpty() ? new ArrayList<>() : Arrays.asList(text.split("\n"));
        ++checks;
        if (!events.equals(Arrays.asList(expected))) failures.add(what + ": expected " + Arrays.asList(expected) + ", got " + events);
    }
}
