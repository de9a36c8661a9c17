/*
 * Gives the screens shared services: the network date, once-a-day limits, honor ranks, pop-ups and
 * scaling to the window. init starts a one-second tick and a repeated time request; the first
 * usable reply fills the date fields and _netSeconds, and until then timeToSave and todayIsDo
 * return without effect. Ranks, stamps and currency are written through DictionaryDao, while flags
 * and click counts live in the object. Battle values and dialogs come through the entries of
 * _links, which may be empty and are checked before use. The scale functions turn the view's
 * scales into factor pairs that the node functions apply.
 */
#include "Service/Game/UiService.h"

#include "Dao/DictionaryDao.h"
#include "Model/HonorInfo.h"
#include "Model/IntBaseNet.h"
#include "Model/ModelList.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"
#include "Service/Net/CommandService.h"
#include "Util/TimeUtil.h"
#include "Util/UiNodeHelper.h"

#include "engine/base/Clock.h"
#include "engine/base/EventTap.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/widgets/Scale9Sprite.h"

#include <algorithm>
#include <cstdio>

namespace {

const char* const kTimeToSaveKey = "UiService::timeToSave";
const char* const kNetToUpdateKey = "UiService::getNetToUpdate";
const char* const kFixKestroPauseKey = "UiService::pauseUI";
const char* const kOffLineTimeKey = "offLineTime";
const char* const kWordFile = "filterword.txt";

engine::Scheduler* scheduler()
{
    return engine::Director::getInstance()->getScheduler();
}

DictionaryDao* settings()
{
    return DictionaryDao::getInstance();
}

std::string formatted(const char* format, int value)
{
    char text[64];
    // Cuts the text at 63 characters. The format needs exactly one int conversion: "honorLevel%d"
    // with 2 gives "honorLevel2".
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

// Minutes since the epoch of local midnight of a date.
int64_t midnightMinutes(int year, int month, int day)
{
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so year 2024 is stored as 124 and month 3
    // as 2.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    // By the C convention a negative value leaves it to the conversion to find out whether
    // daylight saving applies on that day.
    local.tm_isdst = -1;
    return engine::Clock::getInstance()->fromLocalTime(local) / 60;
}

// The words of the filter list: each ends with a carriage return, line feeds after it are skipped;
// an unterminated last word and empty words are not words.
std::vector<std::string> filterWords(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            word += text[i];
            continue;
        }
        // An empty word must not get in, since checkWord would find it in every text.
        // "ab\r\n\r\ncd" gives just "ab": the second carriage return meets an empty word, and "cd"
        // has no end.
        if (!word.empty()) words.push_back(word);
        word.clear();
        while (i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    return words;
}

int linkedInt(const std::function<int()>& entry)
{
    // An entry that is not linked counts as 0, so callers need no check of their own.
    return entry ? entry() : 0;
}

} // namespace

UiService* UiService::s_instance = nullptr;

// Five entries, so a valid index runs from 0 to 4.
const UiService::LevelColor UiService::SSLevelColor[5] = {
    {1.0f, 1.0f, 1.0f, 1.0f},  {0.39f, 1.0f, 0.0f, 1.0f}, {0.0f, 0.59f, 1.0f, 1.0f},
    {0.78f, 0.0f, 1.0f, 1.0f}, {1.0f, 0.9f, 0.0f, 1.0f},
};

UiService* UiService::getInstance()
{
    if (!s_instance) s_instance = new UiService();
    return s_instance;
}

void UiService::installHostHooks()
{
    // Each entry looks the service up when it runs, so the hooks still work after resetForTest and
    // then create a new instance.
    JniServiceHooks& hooks = JniService::getInstance()->hooks();
    hooks.fixKestro = [] { UiService::getInstance()->fixKestro(); };
    hooks.pauseUI = [](int kind) { UiService::getInstance()->pauseUI(static_cast<float>(kind)); };
    hooks.resumeUI = [](int kind) { UiService::getInstance()->resumeUI(static_cast<float>(kind)); };
}

void UiService::resetForTest()
{
    if (!s_instance) return;
    UiService* instance = s_instance;
    s_instance = nullptr;
    instance->release();
}

UiService::~UiService()
{
    // The timers capture this, so they have to be gone before the object is.
    scheduler()->unscheduleAllForTarget(this);
}

// ---- start-up and the network time

void UiService::init()
{
    checkNetTime();
    // The interval must stay at one second, because timeToSave adds exactly 1 to the clock for
    // each call.
    scheduler()->schedule([this](float dt) { timeToSave(dt); }, this, 1.0f, false, kTimeToSaveKey);
    if (_links.openClubDao) _links.openClubDao();
    seedHonor(1, 1999);
    seedHonor(2, 999);
    seedHonor(3, 999);
}

void UiService::seedHonor(int mode, int nextScore)
{
    const std::string levelKey = formatted("honorLevel%d", mode);
    // A non-zero level means this mode was seeded before. Its rank and threshold are then kept, so
    // init can run at each start without resetting progress.
    if (settings()->findIntValue(levelKey) != 0) return;
    settings()->setValue(1, levelKey, true);
    settings()->setValue(nextScore, formatted("nextHonorLevelScore%d", mode), true);
}

void UiService::checkNetTime()
{
    // The first request goes out at once; the timer below repeats it until getTimeNetSuccess
    // receives a usable time and removes the timer by the same key.
    timeComparison();
    scheduler()->schedule([this](float dt) { getNetToUpdate(dt); }, this, kNetRetrySeconds, false, kNetToUpdateKey);
}

void UiService::getNetToUpdate(float)
{
    timeComparison();
}

void UiService::timeComparison()
{
    auto* request = new HttpData(
        "time", nullptr, [](void* reply) { UiService::getInstance()->getTimeNetSuccess(reply); },
        [] { ENGINE_TRACE("time fail"); }, false, false);
    CommandService::getInstance()->httpCommand(request);
}

// With a network date known, the answer comes at once from comparing it with the current date, and
// neither callback is used. Before that the result is false, which then means "not known yet", and
// the reply goes to the caller's callbacks alone.
bool UiService::timeComparison(HttpData::SuccessFc successFc, HttpData::FailFc failFc, bool queue)
{
    if (_year != 0) {
        const std::tm today = TimeUtil::currentTime();
        return today.tm_year == _year && today.tm_mon == _month && today.tm_mday == _day;
    }
    CommandService::getInstance()->httpCommand(
        new HttpData("time", nullptr, std::move(successFc), std::move(failFc), queue, false));
    return false;
}

void UiService::getTimeNetSuccess(void* reply)
{
    auto* record = static_cast<IntBaseNet*>(reply);
    const int seconds = record ? record->getValue() : 0;
    // A zero, negative or missing time is no answer: the retries go on.
    if (seconds <= 0) {
        ENGINE_TRACE("time reply without a usable time (%d); asking again later", seconds);
        return;
    }
    storeNetTime(seconds);
    scheduler()->unschedule(kNetToUpdateKey, this);
}

void UiService::storeNetTime(int seconds)
{
    // Holds seconds in spite of its name, just like _netSeconds; timeToSave moves both on
    // together.
    _netMillis = seconds;
    const std::tm date = TimeUtil::currentNetTime(seconds);
    // The fields are taken as a full year and a month counted from 1, not in the usual std::tm
    // form. midnightMinutes depends on this when it subtracts 1900 and 1.
    _year = date.tm_year;
    _month = date.tm_mon;
    _day = date.tm_mday;
    _netSeconds = seconds;
    char text[32];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02d", _year, _month, _day);
    engine::EventTap::getInstance()->emit("net_time",
                                          {{"seconds", engine::Value(seconds)}, {"date", engine::Value(text)}});
}

void UiService::timeToSave(float)
{
    // Stays 0 until a network time is stored, so nothing is counted or saved before that.
    if (_netSeconds == 0) return;
    ++_netSeconds;
    ++_netMillis;
    // Read once, before the write below replaces the value the previous session left under the
    // same key. With nothing stored, the current time is taken and the offline time comes out near
    // 0.
    if (_offLineTimeCount == 0) {
        const int stored = settings()->findIntValue(kOffLineTimeKey);
        _offLineTimeCount = stored != 0 ? stored : _netSeconds;
    }
    settings()->setValue(std::to_string(_netSeconds), kOffLineTimeKey, true);
}

// ---- the once-a-day gate

std::string UiService::makeStamp() const
{
    const std::tm now = TimeUtil::currentTime();
    char text[96];
    // The date is the network's and the time of day is the current one. isLaterNetDay compares
    // just the date part.
    std::snprintf(text, sizeof(text), "%d/%d/%d %d:%d:%d", _year, _month, _day, now.tm_hour, now.tm_min, now.tm_sec);
    return text;
}

bool UiService::isLaterNetDay(const std::string& stamp) const
{
    // A stamp that does not parse reads as year 0, long before any network date.
    const std::tm stored = TimeUtil::convert_string_to_tm(stamp);
    if (stored.tm_year == _year && stored.tm_mon == _month && stored.tm_mday == _day) return false;
    if (stored.tm_year == 0) return true;
    // Compares midnights, so calendar days count and not 24 hours: a stamp from 23:59 is a day old
    // one minute later. A stamp dated after the network date gives a negative difference and
    // therefore false.
    return midnightMinutes(_year, _month, _day) - midnightMinutes(stored.tm_year, stored.tm_mon, stored.tm_mday) >= 1;
}

long long UiService::offlineSeconds()
{
    const long long now = getNetMillis();
    const long long recorded = getOffLineTimeCount();
    // A value of 0 or less on either side means that time is not known yet.
    if (now <= 0 || recorded <= 0) return 0;
    // A recorded second of 1000 and a current one of 4600 give 3600; a record ahead of the current
    // time gives 0.
    return std::max(0LL, now - recorded);
}

// True means that the action may still be done today, not that it has been done. With `write` the
// same call stores the stamp, so the next call on that day returns false; without it the call just
// asks.
bool UiService::todayIsDo(const std::string& key, bool write)
{
    // Without a network date a stamp can be neither judged nor written, so the action is refused.
    if (_year == 0 || _month == 0) return false;
    const std::string stamp = settings()->findStringValue(key);
    if (!stamp.empty() && !isLaterNetDay(stamp)) return false;
    if (write) settings()->setValue(makeStamp(), key, true);
    return true;
}

// ---- honor, world experience, festival currency

std::string UiService::getHonorSmallLevel(int n)
{
    switch (n) {
    case 1:
        return "I";
    case 2:
        return "II";
    case 3:
        return "III";
    default:
        return "";
    }
}

void UiService::checkHonorScore()
{
    // An A anywhere in the value, not just the value "A", turns the whole check off.
    if (settings()->findRemoteConfigStringValue("flag121", "A").find('A') != std::string::npos) return;
    const int mode = linkedInt(_links.gameMode);
    const int next = settings()->findIntValue(formatted("nextHonorLevelScore%d", mode));
    // init seeds modes 1 to 3, so the mode 0 of an unlinked gameMode normally stops here.
    if (next == 0) return;
    const int score = linkedInt(_links.gameScore);
    int level = settings()->findIntValue(formatted("honorLevel%d", mode));
    // The score has to beat the threshold, not just reach it: with 1999 stored, a score of 1999
    // changes nothing and 2000 goes on.
    if (next >= score) return;
    // `level` is passed by reference and comes back raised, so the dialog below shows the new
    // rank.
    const int reward = walkHonorRanks(mode, score, level);
    showLevelupDialog(reward, level);
}

// Raises `level` past every rank whose threshold the score beats; returns the gold of those ranks.
int UiService::walkHonorRanks(int mode, int score, int& level)
{
    ModelList* rows =
        DataBaseService::getInstance() ? DataBaseService::getInstance()->findAll(HonorInfo::CLAZZ) : nullptr;
    if (!rows) return 0;
    int reward = 0;
    // Row i belongs to rank i + 1, so level 3 starts at index 2 and levels 0 and 1 start at index
    // 0. The loop ends one row early because each step reads the following row; an empty list ends
    // it at once.
    for (std::size_t i = level > 1 ? static_cast<std::size_t>(level - 1) : 0; i + 1 < rows->size(); ++i) {
        auto* current = static_cast<HonorInfo*>(rows->at(i));
        auto* following = static_cast<HonorInfo*>(rows->at(i + 1));
        // With row scores 1999, 4999 and 9999, level 1 and a score of 5000, the first two rows pay
        // their rewards, the level becomes 3 and the next threshold 9999. A row that is not beaten
        // is passed over without ending the loop.
        if (current->getScoreOfMode(mode) >= score) continue;
        reward += current->getRewardNum();
        ++level;
        // Level and next threshold are written together for each rank gained, so the stored pair
        // stays in step.
        settings()->setValue(level, formatted("honorLevel%d", mode), true);
        settings()->setValue(following->getScoreOfMode(mode), formatted("nextHonorLevelScore%d", mode), true);
    }
    return reward;
}

void UiService::showLevelupDialog(int reward, int level)
{
    engine::Node* dialog = _links.createLevelupDialog ? _links.createLevelupDialog() : nullptr;
    if (!dialog) {
        ENGINE_TRACE("no LevelupDialog to show the honor reward %d", reward);
        return;
    }
    // Added before it is filled in, so with a running scene initLevelupDialog works on a node that
    // already has its parent.
    SceneManager::getInstance()->addNodeToScene("LevelupDialog", dialog);
    if (_links.initLevelupDialog) _links.initLevelupDialog(dialog, reward, level);
}

void UiService::addWorldExp(int n)
{
    settings()->setValue(settings()->findIntValue("worldExp") + n, "worldExp", true);
}

void UiService::consumeWorldExp(int n)
{
    settings()->setValue(settings()->findIntValue("worldExp") - n, "worldExp", true);
}

void UiService::addZongzi(int n)
{
    const int total = settings()->findIntValue("yuanbaoNum") + n;
    // Stored before the log event and "update_ui" go out, so an observer that reads the setting
    // gets the new total.
    settings()->setValue(total, "yuanbaoNum", true);
    const std::string amount = std::to_string(n);
    const std::string totalText = std::to_string(total);
    JniService::getInstance()->appLogOnEvent("get_activity_award", "activity_name", "2019Brelloq", "award_item",
                                             "yuanbao", "get_from", "BattleGetYuanbao", "award_amount", amount.c_str(),
                                             "award_total_amount", totalText.c_str());
    engine::NotificationCenter::getInstance()->postNotification("update_ui");
}

// ---- words, pop-ups, navigation flags

bool UiService::checkWord(const std::string& text)
{
    // Tested before the list is read, so a text with a space or a line break fails even when there
    // is no word list.
    if (text.find_first_of(" \r\n") != std::string::npos) return false;
    std::string list;
    // Without a word list every text passes.
    if (!engine::FileUtils::getInstance()->getStringFromFile(kWordFile, list)) return true;
    for (const std::string& word : filterWords(list)) {
        // A listed word counts anywhere in the text and case matters: with "bad" in the list,
        // "xbad1" fails and "Bad" passes.
        if (text.find(word) != std::string::npos) return false;
    }
    return true;
}

void UiService::showNetLoadingDialog()
{
    engine::Node* dialog = _links.createLoadingDialog ? _links.createLoadingDialog() : nullptr;
    if (!dialog) {
        ENGINE_TRACE("no LoadingDialog to show");
        return;
    }
    SceneManager::getInstance()->addNodeToScene("LoadingDialog", dialog);
    // hideNetLoadingDialog finds the dialog by this tag, so a dialog without it would stay on the
    // screen.
    dialog->setTag(kNetLoadingTag);
}

void UiService::hideNetLoadingDialog()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* dialog = scene ? scene->getChildByTag(kNetLoadingTag) : nullptr;
    // Removes one dialog per call; with no scene or no tagged child there is nothing to do.
    if (dialog) dialog->removeFromParent();
}

void UiService::sendPushReward(EM_PUSH_GOODS_ID id)
{
    // Just raises a flag for later use; an id other than these three is ignored.
    switch (id) {
    case EM_PUSH_GOODS_1:
        _pushGoods1 = true;
        break;
    case EM_PUSH_GOODS_2:
        _pushGoods2 = true;
        break;
    case EM_PUSH_GOODS_ROLE:
        _homeGotoRole = true;
        break;
    default:
        break;
    }
}

void UiService::changeInterState(float)
{
    _canShowInter = true;
}

void UiService::checkForAdditionalPush(float)
{
    // An unlinked gameLevel counts as 0 and so stays below the limit of 46.
    if (linkedInt(_links.gameLevel) >= 46 && _links.checkClubPush) _links.checkClubPush();
}

void UiService::saveFunctionClickNum(int type)
{
    // Types outside 1 to 6 are not counted, so getFunctionClickNum answers 0 for them. Type 3 is
    // kept under "function3".
    if (type < 1 || type > 6) return;
    ++_functionClickNum[formatted("function%d", type)];
}

int UiService::getFunctionClickNum(int type) const
{
    // find instead of the index operator, so asking for a count adds no entry.
    auto found = _functionClickNum.find(formatted("function%d", type));
    return found == _functionClickNum.end() ? 0 : found->second;
}

// ---- the frame loop

void UiService::pauseUI(float)
{
    // Stops the whole frame loop whatever the argument is.
    engine::Director::getInstance()->stopAnimation();
}

void UiService::resumeUI(float)
{
    engine::Director::getInstance()->startAnimation();
}

void UiService::fixKestro()
{
    engine::Director* director = engine::Director::getInstance();
    // The restart is the director's own timer, which runs while the frame loop is stopped; a
    // scheduler timer would never fire once the pause has stopped the scheduler.
    director->startAnimationAfter(kFixKestroRestartSeconds);
    // The delay of 0 leaves the pause to a scheduler run instead of stopping the loop inside this
    // call.
    scheduler()->scheduleOnce(
        [this](float dt) {
            pauseUI(dt);
            // A restart taken meanwhile (the loop was already stopped, or a resume cancelled it)
            // must not leave the loop stopped for good.
            engine::Director* frames = engine::Director::getInstance();
            if (!frames->hasPendingRestart()) frames->startAnimationAfter(kFixKestroRestartSeconds);
        },
        this, 0.0f, kFixKestroPauseKey);
}

// ---- scale pairs and node fitting

bool UiService::viewScales(float& sx, float& sy, float& width, float& height) const
{
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    // Callers divide by sx and sy, so a missing view or a scale of 0 or less is refused here. The
    // output arguments then keep the values the caller gave them.
    if (!view || view->getScaleX() <= 0.0f || view->getScaleY() <= 0.0f) return false;
    sx = view->getScaleX();
    sy = view->getScaleY();
    width = director->getWinSize().width;
    height = director->getWinSize().height;
    return true;
}

std::vector<float> UiService::computeSmallScale() const
{
    float sx = 1.0f, sy = 1.0f, width = 0.0f, height = 0.0f;
    if (!viewScales(sx, sy, width, height)) return {};
    // The smaller view scale picks the axis. Dividing k by each view scale cancels the view's own
    // stretching, so both axes end up with the same factor. With sx 1, sy 1.25 and a width of 960,
    // k is 0.75 and the pair is {0.75, 0.6}; 0.6 * 1.25 is 0.75 again.
    const float k = sx <= sy ? sx * width / 1280.0f : sy * height / 720.0f;
    return {k / sx, k / sy};
}

std::vector<float> UiService::computeBigScale() const
{
    float sx = 1.0f, sy = 1.0f, width = 0.0f, height = 0.0f;
    if (!viewScales(sx, sy, width, height)) return {};
    float k = sx > sy ? sx * width / 1280.0f : sy * height / 720.0f;
    // Here the larger scale picks the axis, and then one of two lower limits may replace k. With
    // sx = sy = 1, width 900 and height 400, k starts as 400 / 720 = 0.556; 1280 * 0.556 = 711 is
    // below 800, so k becomes 900 / 1280 = 0.703.
    if (k / sx * 1280.0f < 800.0f) {
        k = sx * width / 1280.0f;
    } else if (k / sy * 720.0f < 480.0f) {
        k = sy * height / 720.0f;
    }
    return {k / sx, k / sy};
}

std::vector<float> UiService::getSmallScreenScale()
{
    if (_smallScreenScale.empty()) _smallScreenScale = computeSmallScale();
    // A failed computation leaves the cache empty, so {1, 1} is returned but not kept and the next
    // call tries again. Callers can therefore index both elements without a check.
    return _smallScreenScale.empty() ? std::vector<float>{1.0f, 1.0f} : _smallScreenScale;
}

std::vector<float> UiService::getBigScreenScale()
{
    if (_bigScreenScale.empty()) _bigScreenScale = computeBigScale();
    return _bigScreenScale.empty() ? std::vector<float>{1.0f, 1.0f} : _bigScreenScale;
}

// Makes the next getSmallScreenScale compute from the current view; the cached big pair is kept.
void UiService::cleanSmallScale()
{
    _smallScreenScale.clear();
}

void UiService::nodeScaleAdjust(engine::Node* node, bool small)
{
    if (!node) return;
    const std::vector<float> pair = small ? getSmallScreenScale() : getBigScreenScale();
    // Multiplies the current scale, so a second call on the same node scales it again.
    // nodeScaleAdjustWithWidth and nodeScaleAdjustWithHeight set the scale outright and can be
    // repeated.
    node->setScale(node->getScaleX() * pair[0], node->getScaleY() * pair[1]);
}

void UiService::nodeScaleAdjustWithWidth(engine::Node* node)
{
    float sx = 1.0f, sy = 1.0f, width = 0.0f, height = 0.0f;
    if (!node || !viewScales(sx, sy, width, height)) return;
    // Fits the width whichever view scale is smaller, and reads the view anew instead of using a
    // cached pair.
    const float k = sx * width / 1280.0f;
    node->setScale(k / sx, k / sy);
}

void UiService::nodeScaleAdjustWithHeight(engine::Node* node)
{
    float sx = 1.0f, sy = 1.0f, width = 0.0f, height = 0.0f;
    if (!node || !viewScales(sx, sy, width, height)) return;
    const float k = sy * height / 720.0f;
    node->setScale(k / sx, k / sy);
}

void UiService::nodeScaleAdjustWithCustom(engine::Node* node, float width, float height, bool both)
{
    if (!node) return;
    const engine::Size& size = node->getContentSize();
    float added = 0.0f;
    bool alongX = true;
    // The arguments are amounts to add in content units: 20 on a content width of 200 adds 0.1, so
    // a scale of 1 becomes 1.1. `height` counts just when `width` is 0, and a content size of 0 on
    // the chosen axis changes nothing, as it would be the divisor.
    if (width != 0.0f && size.width != 0.0f) {
        added = width / size.width;
    } else if (width == 0.0f && height != 0.0f && size.height != 0.0f) {
        added = height / size.height;
        alongX = false;
    } else {
        return;
    }
    // With `both`, the other axis gets the same increase, so a node with equal scales keeps its
    // proportions.
    if (both || alongX) node->setScaleX(node->getScaleX() + added);
    if (both || !alongX) node->setScaleY(node->getScaleY() + added);
}

void UiService::battleScaleAdjust(engine::Node* node)
{
    float sx = 1.0f, sy = 1.0f, width = 0.0f, height = 0.0f;
    if (!node || !viewScales(sx, sy, width, height)) return;
    // The view multiplies y by sy, and sy * (sx / sy) is sx, so a node with an x scale of 1 is
    // stretched equally on both axes.
    node->setScaleY(sx / sy);
}

void UiService::nodeScaleToFullHeight(engine::Node* node)
{
    if (!node) return;
    const float smallY = getSmallScreenScale()[1];
    const engine::Size& size = node->getContentSize();
    const float height = engine::Director::getInstance()->getWinSize().height;
    // smallY * 720 is the height that 720 units have after the small pair is applied. With smallY
    // 0.8 and a window height of 720 the factor is 720 / 576 = 1.25: a height of 720 grows to 900,
    // and 900 * 0.8 fills the window again.
    node->setContentSize(engine::Size(size.width, size.height * height / (smallY * 720.0f)));
}

void UiService::nodeScaleToFullHeight(engine::Scale9Sprite* sprite)
{
    if (!sprite) return;
    const float smallY = getSmallScreenScale()[1];
    const engine::Size& size = sprite->getPreferredSize();
    const float height = engine::Director::getInstance()->getWinSize().height;
    // Resized through the preferred size instead of the content size. The pointer's declared type
    // picks the overload, so a Scale9Sprite passed as engine::Node* takes the other one.
    sprite->setPreferredSize(engine::Size(size.width, size.height * height / (smallY * 720.0f)));
}

void UiService::setNodeScale(engine::Node*, float) {}

// ---- node utilities

void UiService::setNodeToGray(engine::Node* node, bool normal)
{
    // This method and those after it pass their arguments on unchanged and touch no state of the
    // service, so how null or a missing image is treated is decided in UiNodeHelper.
    UiNodeHelper::setNodeToGray(node, normal);
}

engine::ProgressTimer* UiService::createProgressTimerWithCCBSprite(engine::Sprite* sprite,
                                                                   engine::ProgressTimer::Type type,
                                                                   const engine::Vec2& midpoint,
                                                                   const engine::Vec2& barChangeRate, float percentage)
{
    // The helper's timer is returned as it comes; no reference is added here.
    return UiNodeHelper::createProgressTimerWithCCBSprite(sprite, type, midpoint, barChangeRate, percentage);
}

void UiService::setBackImageButton(engine::ControlButton* button, const std::string& image, bool frames,
                                   const std::string& image2)
{
    UiNodeHelper::setBackImageButton(button, image, frames, image2);
}

void UiService::setControlButtonBG(engine::ControlButton* button, const std::string& file)
{
    UiNodeHelper::setControlButtonBG(button, file);
}

void UiService::setLabelOutLine(engine::ControlButton* button)
{
    UiNodeHelper::setLabelOutLine(button);
}

void UiService::runFloatAction(engine::Node* node)
{
    UiNodeHelper::runFloatAction(node);
}

void UiService::showLight(engine::Node* node, const std::string& light, const std::string& mask)
{
    UiNodeHelper::showLight(node, light, mask);
}

void UiService::resetParticles(engine::ParticleSystemQuad* system)
{
    UiNodeHelper::resetParticles(system);
}

void UiService::playUIControlSound(const std::string& name, bool flag)
{
    UiNodeHelper::playUIControlSound(name, flag);
}
