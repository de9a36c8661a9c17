#pragma once

#include "Service/Game/JniServiceHooks.h"

#include "engine/base/Ref.h"
#include "platform/HostResult.h"
#include "platform/HostValue.h"

#include <functional>
#include <string>
#include <vector>

// The bridge to the Java host: every call goes to a static method of "com/dolvek/service/JniService"
// found by name and signature at each call; when the host lacks the method the documented default
// applies. The host reports back through the exported natives (JniNatives.cpp), whose effects are
// the native* operations below. Everything here runs on the engine thread except
// bindEngineThread/isEngineThread/handleFromHost and getUMengVersion, which any thread may call.
// Process-wide singleton, created on first use and never destroyed.
class JniService : public engine::Ref {
public:
    using Callback = std::function<void()>;

    static JniService* getInstance();
    ~JniService() override;

    // The class's own virtual operations: the edition flag (nothing sets it, so 0).
    virtual int getMobilType();
    virtual void setMobilType(int type);

    // Vibration switch; result callbacks of the last rewarded video and the last recording share.
    static bool zhendong;
    static Callback videoSuccess;
    static Callback videoFail;
    static Callback shareVideoSuccess;
    static Callback shareVideoFail;

    // Host calls (names of the Java methods in JniService.cpp). Text arguments are borrowed for the
    // call; a null text is sent as "".
    void openGPLeaderboards();
    void submitScoreToGP(int board, int score);
    void vibrate(int ms);
    void rate();
    void noticeCloseLogo();
    void sendAdditionalPush(const char* text, long delay);
    void cancelAdditionalPush();
    void unlockAchievement(int id);
    std::string getMyDeviceId();
    int getSDKVersion();
    void exitGame();
    std::string getRemoteConfigStringValue(const char* key, const char* fallback);
    void startReCorder();
    void stopReCorder();
    // The callbacks are copied into the bridge before the host is asked.
    void share(int type, const char* a, const char* b, const char* c, Callback success, Callback failure);
    void shareReCorder(Callback success, Callback failure);
    void showAD(int type, const char* place, Callback success, Callback failure);
    void closeAD(int type);
    // Whether a rewarded video can be offered: the host has no such query, so always true unless
    // a test turned it off (setRewardReadyForTest; resetForTest turns it on again).
    bool isRewardReady();
    void setRewardReadyForTest(bool ready) { _rewardReady = ready; }

    // Analytics, fire and forget. The four texts are joined "%s,%s,%s,%s" into at most 255 bytes.
    void onEventOneByOne(int id, const char* a, const char* b, const char* c, const char* d);
    void onEventNum(int id, int value, const char* a, const char* b, const char* c, const char* d);
    void onEventLevel(float id, int level);
    void onEventCross(float id, int level);
    void onEventDiamond(float id, int value, int kind);
    void onEventDiamondByCost(int id, int value);
    void onEventDiamondByOther(int source, int amount);
    void appLogOnEvent(const char* a, const char* b, const char* c, const char* d, const char* e, const char* f,
                       const char* g, const char* h, const char* i, const char* j, const char* k);
    // The analytics text: the four texts joined by commas, cut to 255 bytes at a UTF-8 boundary.
    static std::string joinEventTexts(const char* a, const char* b, const char* c, const char* d);

    // Result callbacks: each runs its stored function once. Running either of a pair empties both,
    // so a late report of the other outcome runs nothing. The video ones then resume the sound.
    void videoSuccessCallback(float dt);
    void videoFailCallback();
    void shareVideoSuccessCallback(float dt);
    void shareVideoFailCallback();
    void shareSuccessCallback(float dt);
    void shareFailCallback();

    // Kept with their host calls; nothing in the game calls them.
    bool checkNetWorkConnected();
    bool checkForceNetWork();
    void signInSilently();
    void playAD();
    void openGoogleAchievement();
    void queryIsTodayVideoOver();
    void httpUrl(const char* url);
    void bbs();
    void moreGame();
    void customerDial();
    void getLanguage();
    void getNation();
    int getRemoteConfigIntValue(const char* key);
    std::string getVersionCode();
    void showBanner();
    void removeBanner();

    void setTodayVideoOver(bool over) { _todayVideoOver = over; }
    bool isTodayVideoOver() const { return _todayVideoOver; }

    // The natives' effects, on the engine thread.
    void nativeHttpResponseMsg(const std::string& message);
    void nativePlayVideoSuccess();
    void nativeOnVideoAdReward(int result);
    void nativePlayVideoFail();
    void nativeShareVideoSuccess();
    void nativeShareVideoFail();
    void nativeShareSuccess();
    void nativeShareFail();
    void nativeResumeSound();
    void nativeSetSound(bool on, bool persist);
    void nativeSendLocalLanguage(int language);
    void nativeFixKestro();
    void nativePauseGame();
    void nativeResumeGame();

    // getUMengVersion: the version of the player database's "DataBase" row with id 0, or -1. The
    // first screen publishes it (setDataBaseVersion) once the database is up to date, so the native
    // answers at once on any thread without touching the database.
    static int getUMengVersion();
    static void setDataBaseVersion(int version);

    // The engine thread is the one that runs the frames (Director::mainLoop); the native entry binds
    // it at launch. Until then no thread counts as the engine thread.
    static void bindEngineThread();
    static bool isEngineThread();
    // Runs `effect` at once on the engine thread; from any other thread (and before the engine
    // thread is bound) it is queued and runs at the start of the next frame, also while the frame
    // loop is stopped.
    static void handleFromHost(std::function<void()> effect);

    // Entries filled by the services the natives reach.
    JniServiceHooks& hooks() { return _hooks; }

    // Test hook: empties every callback and hook, restores the switches, the engine-thread binding
    // and the published database version.
    static void resetForTest();

private:
    JniService() = default;
    platform::HostResult callHost(const char* method, const char* signature, std::vector<platform::HostValue> args);
    bool callVoid(const char* method, const char* signature, std::vector<platform::HostValue> args = {});
    std::string callText(const char* method, const char* signature, std::vector<platform::HostValue> args = {});
    void sendEvent(int id, const std::string& text, int kind);
    // Registers `callback` on the engine's scheduler for the next frame step (this object is the
    // target; no interval, no repeat, no delay).
    void scheduleOnce(void (JniService::*callback)(float), const char* key);
    static void runPair(Callback& chosen, Callback& other);
    void resumeSoundHook();

    Callback _shareSuccess;
    Callback _shareFail;
    bool _todayVideoOver = false;
    bool _rewardReady = true;
    int _mobilType = 0;
    JniServiceHooks _hooks;
};
