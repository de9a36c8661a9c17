/*
 * Passes calls from the game to static methods of the host's Java class and brings the host's
 * events back in. Outgoing calls go through callHost, and the result's status decides what happens
 * when a method is missing or throws. Requests with an outcome store a success and a failure
 * callback first; runPair later runs one of them and clears both. Host events enter through the
 * native methods, which run or schedule a callback or use a hook if it is set. handleFromHost
 * moves such work to the engine thread, which bindEngineThread must have named before.
 */
#include "Service/Game/JniService.h"

#include "engine/base/EngineThreadQueue.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "platform/HostBridge.h"

#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <thread>

using platform::HostBridge;
using platform::HostCall;
using platform::HostResult;
using platform::HostStatus;
using platform::HostValue;

namespace {

// The source name the missing-method lines carry, as the host's log readers expect it.
const char* const kLogSource = "jni/../../Classes/Service/Game/JniService";
const char* const kDefaultDeviceId = "Dolvek";
constexpr std::size_t kEventTextRoom = 255;

HostValue text(const char* value)
{
    // Null is replaced because building a std::string from a null pointer is undefined.
    return HostValue::ofString(value ? value : "");
}
HostValue number(int value)
{
    return HostValue::ofInt(value);
}
const char* orEmpty(const char* value)
{
    return value ? value : "";
}

// atoi's reading (leading blanks, a sign, digits up to the first other character, 0 when there are
// none) without its undefined overflow: out-of-range values are clamped.
int leadingInt(const std::string& value)
{
    // strtol already limits its result to the range of long. Where long has 64 bits the
    // comparisons below do the clamping to int; where it has 32 bits the limits are the same and
    // they never apply. "12abc" gives 12.
    const long parsed = std::strtol(value.c_str(), nullptr, 10);
    if (parsed > INT_MAX) return INT_MAX;
    if (parsed < INT_MIN) return INT_MIN;
    return static_cast<int>(parsed);
}

// The id truncated towards zero as a C cast does, with NaN and out-of-range values made safe.
int truncatedId(float id)
{
    // NaN has to be caught first: it fails both comparisons below and would reach the cast, which
    // is undefined for it.
    if (std::isnan(id)) return 0;
    // The constant rounds to 2147483648 as a float, the first value that does not fit an int. The
    // largest float below it is 2147483520, which casts without overflow.
    if (id >= 2147483647.0f) return INT_MAX;
    if (id <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(id);
}

std::atomic<std::thread::id>& engineThread()
{
    // A default-constructed id stands for no thread, so the engine thread counts as unbound until
    // bindEngineThread stores one. It is atomic because host threads read it through
    // isEngineThread.
    static std::atomic<std::thread::id> thread{std::thread::id()};
    return thread;
}

std::atomic<int>& publishedDataBaseVersion()
{
    // Atomic so that getUMengVersion can read it on one thread while another stores a new version.
    // It starts at -1, the value for no known version.
    static std::atomic<int> version{-1};
    return version;
}

} // namespace

bool JniService::zhendong = true;
// There is one slot per outcome, so a new request overwrites callbacks that are still waiting, and
// those are then never run.
JniService::Callback JniService::videoSuccess;
JniService::Callback JniService::videoFail;
JniService::Callback JniService::shareVideoSuccess;
JniService::Callback JniService::shareVideoFail;

JniService* JniService::getInstance()
{
    // The object is never deleted, so the raw this held by scheduled callbacks stays valid.
    static JniService* instance = new JniService();
    return instance;
}

JniService::~JniService() = default;

int JniService::getMobilType()
{
    return _mobilType;
}

void JniService::setMobilType(int type)
{
    _mobilType = type;
}

// ---- host calls

HostResult JniService::callHost(const char* method, const char* signature, std::vector<HostValue> args)
{
    // The signature is a JNI descriptor: "(II)V" takes two ints and returns nothing. The values in
    // args must match it in number, order and type.
    return HostBridge::getCurrent()->callStatic(
        HostCall{platform::kHostServiceClass, method, signature, std::move(args)});
}

bool JniService::callVoid(const char* method, const char* signature, std::vector<HostValue> args)
{
    // Only a missing method gives false. One that was found and threw counts as called, so the
    // callers' missing-method lines are not logged for it.
    return callHost(method, signature, std::move(args)).status != HostStatus::Missing;
}

std::string JniService::callText(const char* method, const char* signature, std::vector<HostValue> args)
{
    const HostResult result = callHost(method, signature, std::move(args));
    // A call without an answer gives "", which the caller cannot tell from a host that answered
    // with empty text.
    return result.isAnswered() ? result.value.asString() : std::string();
}

void JniService::openGPLeaderboards()
{
    callVoid("openGPLeaderboards", "()V");
}

void JniService::submitScoreToGP(int board, int score)
{
    callVoid("submitScoreToGP", "(II)V", {number(board), number(score)});
}

void JniService::vibrate(int ms)
{
    if (zhendong) callVoid("vibrate", "(I)V", {number(ms)});
}

void JniService::rate()
{
    callVoid("rate", "()V");
}

void JniService::noticeCloseLogo()
{
    callVoid("noticeCloseLogo", "()V");
}

void JniService::sendAdditionalPush(const char* message, long delay)
{
    // J is a 64-bit Java long, while the C++ long can have 32 bits, hence the widening cast.
    callVoid("sendAdditionalPush", "(Ljava/lang/String;J)V",
             {text(message), HostValue::ofLong(static_cast<std::int64_t>(delay))});
}

void JniService::cancelAdditionalPush()
{
    callVoid("cancelAdditionalPush", "()V");
}

void JniService::unlockAchievement(int id)
{
    if (!callVoid("unlockAchievement", "(I)V", {number(id)})) {
        engine::logTrace(kLogSource, "unlockAchievement", 565, "unlockAchievement not hava");
    }
}

std::string JniService::getMyDeviceId()
{
    const std::string id = callText("getMyDeviceId", "()Ljava/lang/String;");
    // An empty answer and no answer are treated alike, so callers always get a non-empty id.
    return id.empty() ? kDefaultDeviceId : id;
}

int JniService::getSDKVersion()
{
    const HostResult result = callHost("getSDKVersion", "()Ljava/lang/String;", {});
    // The host answers with text, of which the leading number counts: "12.3" gives 12. No answer
    // gives 0.
    return leadingInt(result.isAnswered() ? result.value.asString() : "0");
}

void JniService::exitGame()
{
    // The method is looked up first only to log which case applies; the closing line is logged in
    // both.
    if (HostBridge::getCurrent()->hasStaticMethod(platform::kHostServiceClass, "exitGame", "()V")) {
        engine::log("jni:has method");
        callVoid("exitGame", "()V");
    } else {
        engine::log("jni:no method");
    }
    engine::log("jni-javamethod finish");
}

std::string JniService::getRemoteConfigStringValue(const char* key, const char* fallback)
{
    // The fallback is only passed on to the host. When the call is not answered the result is ""
    // and not the fallback.
    return callText("findTeaABTestStringValue", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                    {text(key), text(fallback)});
}

void JniService::startReCorder()
{
    callVoid("startReCorder", "()V");
}

void JniService::stopReCorder()
{
    callVoid("stopReCorder", "()V");
}

void JniService::share(int type, const char* a, const char* b, const char* c, Callback success, Callback failure)
{
    // Stored before the host is called, so that an answer arriving during the call finds them.
    _shareSuccess = std::move(success);
    _shareFail = std::move(failure);
    const HostResult result = callHost("share", "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                       {number(type), text(a), text(b), text(c)});
    // A host that raised an exception shared nothing; a missing method leaves the callbacks stored.
    if (result.status == HostStatus::Threw) shareFailCallback();
}

void JniService::shareReCorder(Callback success, Callback failure)
{
    // This pair is static, unlike the one share uses, so the two kinds of request can wait side by
    // side. A missing method leaves the pair stored, since only an exception counts as a failure
    // here.
    shareVideoSuccess = std::move(success);
    shareVideoFail = std::move(failure);
    if (callHost("shareReCorder", "()V", {}).status == HostStatus::Threw) shareVideoFailCallback();
}

void JniService::showAD(int type, const char* place, Callback success, Callback failure)
{
    // Only type 4 uses the callbacks. Types above 5 are passed to the host and theirs are dropped
    // without being run; type 5 and types below 4 do nothing at all.
    if (type == 4) {
        onEventOneByOne(20000, "type", "4", "placeID", place);
        if (_hooks.setTimeCount) _hooks.setTimeCount(25);
        appLogOnEvent("ad_button_click", "ad_position", place, "", "", "", "", "", "", "", "");
        // Both must be in place before the host call, because the two fallbacks below run one of
        // them before showAD returns. A caller must therefore be ready for its callback to run
        // inside this call.
        videoSuccess = std::move(success);
        videoFail = std::move(failure);
        const HostResult result = callHost("showAD", "(ILjava/lang/String;)V", {number(4), text(place)});
        // Without the method the reward is granted at once; a host that raised an exception showed
        // no video, which is a failure, not a success.
        if (result.status == HostStatus::Missing) {
            videoSuccessCallback(0.0f);
        } else if (result.status == HostStatus::Threw) {
            videoFailCallback();
        }
        return;
    }
    if (type > 5) callVoid("showAD", "(ILjava/lang/String;)V", {number(type), text(place)});
}

void JniService::closeAD(int type)
{
    if (!callVoid("closeAD", "(I)V", {number(type)})) {
        engine::logTrace(kLogSource, "closeAD", 549, "closeAD not hava");
    }
}

bool JniService::isRewardReady()
{
    return _rewardReady;
}

// ---- analytics

std::string JniService::joinEventTexts(const char* a, const char* b, const char* c, const char* d)
{
    // Null parts become empty but keep their commas, so the text has at least three: "id", "7", ""
    // and "" give "id,7,,".
    std::string joined = std::string(orEmpty(a)) + "," + orEmpty(b) + "," + orEmpty(c) + "," + orEmpty(d);
    if (joined.size() <= kEventTextRoom) return joined;
    // The limit counts bytes, not characters. UTF-8 continuation bytes have the top bits 10, which
    // the mask 0xC0 tests. If a three-byte character takes bytes 254 to 256, byte 255 is a
    // continuation and byte 254 is its start, so the cut moves to 254 and the whole character is
    // dropped.
    std::size_t cut = kEventTextRoom;
    // Back off to the start of the character that would be split.
    while (cut > 0 && (static_cast<unsigned char>(joined[cut]) & 0xC0) == 0x80)
        --cut;
    joined.resize(cut);
    return joined;
}

void JniService::onEventOneByOne(int id, const char* a, const char* b, const char* c, const char* d)
{
    callVoid("onEventNew", "(ILjava/lang/String;)V", {number(id), HostValue::ofString(joinEventTexts(a, b, c, d))});
}

void JniService::onEventNum(int id, int value, const char* a, const char* b, const char* c, const char* d)
{
    callVoid("onEventNewValue", "(IILjava/lang/String;)V",
             {number(id), number(value), HostValue::ofString(joinEventTexts(a, b, c, d))});
}

void JniService::sendEvent(int id, const std::string& value, int kind)
{
    callVoid("onEvent", "(ILjava/lang/String;I)V", {number(id), HostValue::ofString(value), number(kind)});
}

void JniService::onEventLevel(float id, int level)
{
    // The fraction of the id is dropped, so 101.9 is sent as 101. The last argument tells the
    // kinds of event apart: 5 here, 0 in onEventCross.
    sendEvent(truncatedId(id), std::to_string(level), 5);
}

void JniService::onEventCross(float id, int level)
{
    sendEvent(truncatedId(id), std::to_string(level), 0);
}

void JniService::onEventDiamond(float id, int value, int kind)
{
    sendEvent(truncatedId(id), std::to_string(value), kind);
}

void JniService::onEventDiamondByCost(int id, int value)
{
    // The id passes through a float and is cut back to an int there; ids up to 16777216 come
    // through unchanged.
    onEventDiamond(static_cast<float>(id), value, 3);
}

void JniService::onEventDiamondByOther(int source, int amount)
{
    const std::string sourceText = std::to_string(source);
    // A positive amount is sent as the value of an event whose id is the source. Zero or less goes
    // out as event 17004, which carries the source but not the amount.
    if (amount > 0) {
        const std::string amountText = std::to_string(amount);
        appLogOnEvent("get_coins", "coin_amount", amountText.c_str(), "get_from", sourceText.c_str(), "", "", "", "",
                      "", "");
        sendEvent(source, amountText, 2);
    } else {
        onEventOneByOne(17004, "id", sourceText.c_str(), "", "");
    }
}

void JniService::appLogOnEvent(const char*, const char*, const char*, const char*, const char*, const char*,
                               const char*, const char*, const char*, const char*, const char*)
{
}

// ---- result callbacks

void JniService::runPair(Callback& chosen, Callback& other)
{
    // Taken out first: the callback may ask for a new video or share and store new callbacks.
    Callback run = std::move(chosen);
    // A moved-from std::function has an unspecified content, so the slot is emptied explicitly.
    // Emptying the other one too means a late second answer to the same request runs nothing.
    chosen = nullptr;
    other = nullptr;
    if (run) run();
}

void JniService::resumeSoundHook()
{
    if (_hooks.resumeSound) _hooks.resumeSound();
}

// The unused float gives the method the form scheduleOnce needs. The sound is resumed after the
// callback, and also when no callback was stored.
void JniService::videoSuccessCallback(float)
{
    runPair(videoSuccess, videoFail);
    resumeSoundHook();
}

void JniService::videoFailCallback()
{
    runPair(videoFail, videoSuccess);
    resumeSoundHook();
}

void JniService::shareVideoSuccessCallback(float)
{
    runPair(shareVideoSuccess, shareVideoFail);
    resumeSoundHook();
}

void JniService::shareVideoFailCallback()
{
    runPair(shareVideoFail, shareVideoSuccess);
    resumeSoundHook();
}

// Unlike the video outcomes, a plain share does not touch the sound.
void JniService::shareSuccessCallback(float)
{
    runPair(_shareSuccess, _shareFail);
}

void JniService::shareFailCallback()
{
    runPair(_shareFail, _shareSuccess);
}

// ---- calls nothing in the game makes

bool JniService::checkNetWorkConnected()
{
    const HostResult result = callHost("checkNetWorkConnected", "()Z", {});
    // A host that does not answer counts as connected, so a missing method never blocks the
    // player.
    const bool connected = result.isAnswered() ? result.value.asBool() : true;
    const int level = _hooks.gameLevel ? _hooks.gameLevel() : 0;
    // Without a connection the check still passes up to level 8: level 8 gives true and level 9
    // false. With no gameLevel hook the level is 0 and the result is always true.
    return connected || level <= 8;
}

bool JniService::checkForceNetWork()
{
    const HostResult result = callHost("checkForceNetWork", "()Z", {});
    // As above, no answer counts as yes.
    return result.isAnswered() ? result.value.asBool() : true;
}

void JniService::signInSilently()
{
    callVoid("signInSilently", "()V");
}

void JniService::playAD()
{
    callVoid("playAd", "()V");
}

void JniService::openGoogleAchievement()
{
    if (!callVoid("openGoogleAchievement", "()V")) {
        engine::logTrace(kLogSource, "openGoogleAchievement", 581, "openGoogleAchievement not hava");
    }
}

void JniService::queryIsTodayVideoOver()
{
    callVoid("isTodayVideoOver", "()V");
}

void JniService::httpUrl(const char* url)
{
    callVoid("httpUrl", "(Ljava/lang/String;)V", {text(url)});
}

void JniService::bbs()
{
    callVoid("bbs", "()V");
}

void JniService::moreGame()
{
    callVoid("moreGame", "()V");
}

void JniService::customerDial()
{
    callVoid("customerDial", "()V");
}

void JniService::getLanguage()
{
    // The host method returns nothing, so the language is not known when this call ends;
    // nativeSendLocalLanguage is the entry that takes a language number.
    callVoid("getLocalLanguage", "()V");
}

void JniService::getNation()
{
    callVoid("getLocalCountry", "()V");
}

int JniService::getRemoteConfigIntValue(const char* key)
{
    const HostResult result = callHost("getRemoteConfigIntValue", "(Ljava/lang/String;)I", {text(key)});
    // 0 is returned both for a real 0 and for a call without an answer.
    return result.isAnswered() ? result.value.asInt() : 0;
}

std::string JniService::getVersionCode()
{
    return "";
}

void JniService::showBanner() {}

void JniService::removeBanner() {}

// ---- the natives' effects

void JniService::scheduleOnce(void (JniService::*callback)(float), const char* key)
{
    // The callback runs from the scheduler, not inside the host's event. The instance is the
    // target, which lets resetForTest cancel whatever is pending, and each callback has its own
    // key so that they are scheduled separately.
    engine::Director::getInstance()->getScheduler()->scheduleOnce([this, callback](float dt) { (this->*callback)(dt); },
                                                                  this, 0.0f, key);
}

void JniService::nativeHttpResponseMsg(const std::string& message)
{
    if (_hooks.addexecuteCommand) _hooks.addexecuteCommand(message);
}

void JniService::nativePlayVideoSuccess()
{
    // Success is deferred to the scheduler, whereas the failure entries run their callback
    // directly.
    scheduleOnce(&JniService::videoSuccessCallback, "JniService::videoSuccessCallback");
}

void JniService::nativeOnVideoAdReward(int result)
{
    // Only 1 means the reward was earned; every other number, such as 0 or 2, takes the failure
    // path.
    if (result == 1) {
        nativePlayVideoSuccess();
    } else {
        videoFailCallback();
    }
}

void JniService::nativePlayVideoFail()
{
    videoFailCallback();
}

void JniService::nativeShareVideoSuccess()
{
    scheduleOnce(&JniService::shareVideoSuccessCallback, "JniService::shareVideoSuccessCallback");
}

void JniService::nativeShareVideoFail()
{
    shareVideoFailCallback();
}

void JniService::nativeShareSuccess()
{
    scheduleOnce(&JniService::shareSuccessCallback, "JniService::shareSuccessCallback");
}

void JniService::nativeShareFail()
{
    shareFailCallback();
}

void JniService::nativeResumeSound()
{
    // An unset switch hook counts as music off, which gives volume 0 and a pause.
    const bool musicOn = _hooks.isMusicSwitchOn && _hooks.isMusicSwitchOn();
    if (_hooks.setSoundVolume) _hooks.setSoundVolume(musicOn ? 1.0f : 0.0f);
    if (musicOn) {
        resumeSoundHook();
    } else if (_hooks.pauseSound) {
        _hooks.pauseSound();
    }
}

void JniService::nativeSetSound(bool on, bool persist)
{
    if (_hooks.setSoundVolume) _hooks.setSoundVolume(on ? 1.0f : 0.0f);
    // Without persist only the volume changes. With it, both switches are stored and the sound is
    // resumed or paused to match.
    if (!persist) return;
    if (_hooks.setSoundSwitches) _hooks.setSoundSwitches(on, on);
    if (on) {
        resumeSoundHook();
    } else if (_hooks.pauseSound) {
        _hooks.pauseSound();
    }
}

void JniService::nativeSendLocalLanguage(int language)
{
    if (_hooks.setLanguage) _hooks.setLanguage(language);
}

void JniService::nativeFixKestro()
{
    if (_hooks.fixKestro) _hooks.fixKestro();
}

void JniService::nativePauseGame()
{
    if (_hooks.pauseUI) _hooks.pauseUI(0);
}

void JniService::nativeResumeGame()
{
    if (_hooks.resumeUI) _hooks.resumeUI(0);
}

// ---- threads

int JniService::getUMengVersion()
{
    return publishedDataBaseVersion().load();
}

void JniService::setDataBaseVersion(int version)
{
    // All negative versions are stored as -1, so readers have one value to test for.
    publishedDataBaseVersion().store(version < 0 ? -1 : version);
}

void JniService::bindEngineThread()
{
    // Must be called on the engine thread itself, since it stores the id of the calling thread.
    // Until then isEngineThread is false everywhere and handleFromHost queues each effect.
    engineThread().store(std::this_thread::get_id());
}

bool JniService::isEngineThread()
{
    const std::thread::id bound = engineThread().load();
    return bound != std::thread::id() && bound == std::this_thread::get_id();
}

void JniService::handleFromHost(std::function<void()> effect)
{
    // On the engine thread the effect has finished when this returns; from another thread it is
    // only queued, so the caller must not rely on its result. Whatever it captures has to stay
    // valid until the queue runs it.
    if (isEngineThread()) {
        effect();
    } else {
        engine::EngineThreadQueue::getInstance()->post(std::move(effect));
    }
}

void JniService::resetForTest()
{
    zhendong = true;
    videoSuccess = nullptr;
    videoFail = nullptr;
    shareVideoSuccess = nullptr;
    shareVideoFail = nullptr;
    JniService* instance = getInstance();
    instance->_shareSuccess = nullptr;
    instance->_shareFail = nullptr;
    instance->_todayVideoOver = false;
    instance->_rewardReady = true;
    instance->_mobilType = 0;
    instance->_hooks = JniServiceHooks();
    // The thread becomes unbound again, so a test that expects effects to run directly has to call
    // bindEngineThread anew.
    engineThread().store(std::thread::id());
    publishedDataBaseVersion().store(-1);
    // Cancels success callbacks that were scheduled but have not run, so they cannot reach into
    // the next test.
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(instance);
}
