package com.dolvek.service;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

/**
 * A scripted session over real JNI, started the way the activity starts the game: the JVM loads the
 * game library, the session calls its native entry and launches it on the sample assets with a fresh
 * writable folder, then runs frames, watches a rewarded video (once while the game plays, once while
 * an advert covers it), shares, switches the sound, pauses and resumes. It checks the host calls the
 * native side made (with arguments and results both ways, UTF-8 text included), what the natives'
 * effects reached, and that natives called from another Java thread wait for the engine thread.
 * Exits with 0 when every check passed.
 *
 * Properties: tower.gameLibrary and tower.driverLibrary, the absolute paths of the two libraries;
 * tower.assets, the packaged asset root.
 */
public final class HostSessionTest {
    private static final String WIDE = "\u4e2d\u6587 \ud83d\ude00"; // CJK and a character beyond U+FFFF
    private static final List<String> failures = new ArrayList<>();
    private static int checks = 0;

    private HostSessionTest() {}

    public static void main(String[] args) throws Exception {
        System.load(requiredProperty("tower.gameLibrary"));
        System.load(requiredProperty("tower.driverLibrary"));

        Path writable = Files.createTempDirectory("tower-jvm-session");
        try {
            launch(requiredProperty("tower.assets"), writable);
            natives();
            hostCallsWithResults();
            missingAndFailingMethods();
            frames();
            soundSwitches();
            rewardedVideo();
            videoWatchedInTheBackground();
            shares();
            pauseAndResume();
            threads();
        } finally {
            removeTree(writable);
        }

        if (!failures.isEmpty()) {
            for (String failure : failures) System.err.println("FAILED: " + failure);
            System.err.println(failures.size() + " of " + checks + " checks failed");
            System.exit(1);
        }
        System.out.println("JVM host session: " + checks + " checks passed");
    }

    private static void launch(String assets, Path writable) {
        check("no thread is the engine thread before the entry", !HostSessionDriver.onEngineThread());
        JniService.pauseGame();
        check("a native before the entry is queued", HostSessionDriver.pendingNatives() == 1);

        check("the game launches", HostSessionDriver.launch(assets, writable.toString(), 1080, 2340));
        check("the entry binds the launching thread as the engine thread", HostSessionDriver.onEngineThread());
        String expected = "design=720x1560 frame=1080x2340 paths=" + writable + "/ResourcesAES|ResourcesAES|res"
                          + " screen=LoadingLayer";
        String state = HostSessionDriver.launchState();
        check("launch fits the design to the surface, sets the search paths and shows the first screen: " + state,
              state.equals(expected));
        check("the player database is written to the writable folder", Files.isRegularFile(writable.resolve("Quarrand.db")));
        List<String> launchThreads = JniService.callThreads();
        List<String> launchCalls = JniService.takeCalls();
        check("the launch calls the host on the launching thread only: " + launchCalls + " " + launchThreads,
              launchThreads.stream().allMatch(name -> name.equals(Thread.currentThread().getName())));

        HostSessionDriver.installRecorders();
        expectEvents("nothing has run the early native yet", new String[] {});
        HostSessionDriver.runFrames(1);
        expectEvents("the native sent before the entry runs on the first frame", "pauseUI 0");
        check("the first frame ran the scheduler", HostSessionDriver.framesRun() == 1);
    }

    private static void natives() {
        HostSessionDriver.setDataBaseVersion(15);
        check("getUMengVersion answers the published database version", JniService.getUMengVersion() == 15);
        JniService.updateNavicat();
        JniService.sendPushData("ignored");
        JniService.sendLocalCountry();
        JniService.setGyroscope();
        expectEvents("natives without an effect", new String[] {});

        JniService.sendLocalLanguage(3);
        JniService.fixKestro();
        JniService.httpResponseMsg("{\"responseMsg\":\"" + WIDE + "\"}");
        expectEvents("natives acting at once", "language 3", "fixKestro", "command {\"responseMsg\":\"" + WIDE + "\"}");
        expectCalls("natives call nothing on the host");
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

    private static void frames() {
        int framesBefore = HostSessionDriver.framesRun();
        long millisBefore = HostSessionDriver.elapsedMillis();
        HostSessionDriver.runFrames(60);
        check("sixty frames run the scheduler sixty times", HostSessionDriver.framesRun() == framesBefore + 60);
        long moved = HostSessionDriver.elapsedMillis() - millisBefore;
        check("sixty frames move the clock by a second, not " + moved, moved >= 999 && moved <= 1001);
        expectEvents("quiet frames reach no service", new String[] {});
        expectCalls("quiet frames call nothing on the host");
    }

    private static void soundSwitches() {
        HostSessionDriver.startSound();
        JniService.setSound(false, true);
        HostSessionDriver.takeEvents();
        expectSound("both switches off", "music= switches=00 volume=0");

        JniService.setSound(true, false);
        expectEvents("a volume change alone plays nothing", new String[] {});
        expectSound("the volume follows, the switches stay", "music= switches=00 volume=100");

        JniService.setSound(true, true);
        expectEvents("switching sound on starts the music", "sound music bgm_1");
        expectSound("music on", "music=bgm_1 switches=11 volume=100");
        JniService.resumeSound();
        expectEvents("resumeSound with the music playing restarts nothing", new String[] {});

        JniService.setSound(false, true);
        expectEvents("switching sound off stops everything", "sound stopMusic bgm_1", "sound stopAll");
        expectSound("music off", "music= switches=00 volume=0");
        JniService.resumeSound();
        expectEvents("resumeSound with the music off keeps it silent", "sound stopAll");

        JniService.setSound(true, true);
        expectEvents("switching back on restarts the music", "sound music bgm_1");
        expectCalls("sound switches call nothing on the host");
    }

    private static void rewardedVideo() {
        HostSessionDriver.requestVideo("HuDun");
        expectCalls("a rewarded video request", "onEventNew(20000,type,4,placeID,HuDun)", "showAD(4,HuDun)");
        expectEvents("the battle timer is set on request", "timeCount 25");

        JniService.onVideoAdReward(1);
        expectEvents("the reward does not run before the next frame", new String[] {});
        HostSessionDriver.runFrames(1);
        expectEvents("the reward runs on the next frame", "video success HuDun");
        expectSound("the reward resumes the music that plays", "music=bgm_1 switches=11 volume=100");
        JniService.playVideoFail();
        HostSessionDriver.runFrames(1);
        expectEvents("a late failure finds nothing stored", new String[] {});

        JniService.onShowAd = JniService::playVideoFail;
        HostSessionDriver.requestVideo("RoleDialog_GetZongzi");
        JniService.onShowAd = () -> {};
        expectEvents("a failure reported from inside showAD runs at once", "timeCount 25", "video fail RoleDialog_GetZongzi");
        JniService.takeCalls();
    }

    // The advert's activity covers the game: the game goes to the background, the advert reports the
    // reward from the UI thread while the frame loop is stopped, and the game comes back.
    private static void videoWatchedInTheBackground() throws InterruptedException {
        HostSessionDriver.requestVideo("GamblingDialog");
        expectCalls("the video is asked for", "onEventNew(20000,type,4,placeID,GamblingDialog)", "showAD(4,GamblingDialog)");
        HostSessionDriver.takeEvents();

        HostSessionDriver.enterBackground();
        expectEvents("going to the background stops the sound", "sound stopMusic bgm_1", "sound stopAll");
        check("the frame loop stops in the background", !HostSessionDriver.isAnimating());
        check("the background time is kept", HostSessionDriver.backgroundMillis() == HostSessionDriver.elapsedMillis());

        Thread ui = new Thread(() -> JniService.onVideoAdReward(1), "ui");
        ui.start();
        ui.join();
        check("the reward from the UI thread is queued", HostSessionDriver.pendingNatives() == 1);
        int framesBefore = HostSessionDriver.framesRun();
        long millisBefore = HostSessionDriver.elapsedMillis();
        HostSessionDriver.runFrames(30);
        check("the stopped loop still hands the native over", HostSessionDriver.pendingNatives() == 0);
        check("the stopped loop runs no scheduler step", HostSessionDriver.framesRun() == framesBefore);
        long moved = HostSessionDriver.elapsedMillis() - millisBefore;
        check("the clock moves in the background, by " + moved, moved >= 499 && moved <= 501);
        expectEvents("the reward waits for the frame loop", new String[] {});

        HostSessionDriver.enterForeground();
        expectEvents("coming back restarts the music", "sound music bgm_1");
        check("the frame loop runs again", HostSessionDriver.isAnimating());
        HostSessionDriver.runFrames(1);
        expectEvents("the reward runs on the first frame back", "video success GamblingDialog");
        expectCalls("the background and the reward call nothing on the host");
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
        expectEvents("recording share failure at once", "recording share fail");
        HostSessionDriver.requestRecordingShare();
        JniService.shareVideoSuccess();
        HostSessionDriver.runFrames(1);
        expectEvents("recording share success on the next frame", "recording share success");
        expectCalls("two recording shares", "shareReCorder()", "shareReCorder()");
        expectSound("the shares leave the music playing", "music=bgm_1 switches=11 volume=100");
    }

    private static void pauseAndResume() {
        JniService.pauseGame();
        JniService.resumeGame();
        expectEvents("pause and resume", "pauseUI 0", "resumeUI 0");
        check("the game's pause leaves the frame loop running", HostSessionDriver.isAnimating());
    }

    private static void threads() throws InterruptedException {
        HostSessionDriver.requestVideo("LuckyWheel");
        HostSessionDriver.takeEvents();
        Thread ui = new Thread(() -> {
            JniService.pauseGame();
            JniService.sendLocalLanguage(2);
            JniService.setSound(false, true);
            JniService.setSound(true, true);
            JniService.onVideoAdReward(0);
            JniService.resumeGame();
            check("getUMengVersion answers at once off the engine thread", JniService.getUMengVersion() == 15);
        }, "ui");
        ui.start();
        ui.join();
        expectEvents("natives from another thread wait for the engine thread", new String[] {});
        check("six natives queued", HostSessionDriver.pendingNatives() == 6);
        HostSessionDriver.runFrames(1);
        expectEvents("queued natives run in order on the engine thread", "pauseUI 0", "language 2", "sound stopMusic bgm_1",
                     "sound stopAll", "sound music bgm_1", "video fail LuckyWheel", "resumeUI 0");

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

    private static void removeTree(Path root) throws IOException {
        try (Stream<Path> paths = Files.walk(root)) {
            for (Path path : (Iterable<Path>) paths.sorted(Comparator.reverseOrder())::iterator) Files.deleteIfExists(path);
        }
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

    private static void expectSound(String what, String expected) {
        String state = HostSessionDriver.soundState();
        ++checks;
        if (!state.equals(expected)) failures.add(what + ": expected " + expected + ", got " + state);
    }
}
