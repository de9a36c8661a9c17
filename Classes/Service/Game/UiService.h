#pragma once

#include "GameUI/Base/ScreenLinks.h"
#include "Service/Game/UiServiceLinks.h"
#include "Service/Net/HttpData.h"

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/widgets/ProgressTimer.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class ControlButton;
class Node;
class ParticleSystemQuad;
class Scale9Sprite;
class Sprite;
} // namespace engine

// The rewards a push reminder can announce (sendPushReward).
enum EM_PUSH_GOODS_ID {
    EM_PUSH_GOODS_1 = 1,
    EM_PUSH_GOODS_2 = 2,
    EM_PUSH_GOODS_ROLE = 3,
};

// The UI-side state that belongs to no single screen: the network date fetched from the game
// server (every daily reward is gated on it, not on the device clock), the once-a-day gates, the
// offline time, the honor-rank seeds, the festival currency, a word filter, the network-wait
// pop-up, navigation flags shared between screens, and the helpers that fit layout nodes to the
// real screen and dress them (greying, progress bars, button backgrounds, floating, light sweeps).
//
// Process-wide singleton: getInstance() creates it without starting anything, init() starts it
// (the loading screen does so once); it is never destroyed. Engine thread only. Nodes passed to the
// helpers are borrowed for the call; a null node does nothing.
class UiService : public engine::Ref {
public:
    // One quality colour as RGBA floats.
    struct LevelColor {
        float r;
        float g;
        float b;
        float a;
    };
    // White, green, blue, purple, gold.
    static const LevelColor SSLevelColor[5];

    static constexpr int kNetLoadingTag = 10086;
    static constexpr int kFloatActionTag = 1000;
    static constexpr float kNetRetrySeconds = 30.0f;
    static constexpr float kFixKestroRestartSeconds = 0.1f;

    static UiService* getInstance();
    // Points the host bridge's pauseUI, resumeUI and fixKestro entries here. Each entry reaches the
    // service only when it is called, so this may run before the service exists.
    static void installHostHooks();
    // Drops the instance (its schedules and cached pairs with it); the next getInstance starts afresh.
    static void resetForTest();

    ~UiService() override;

    // The class's own virtual operations, in their slot order. Despite its name, net millis holds
    // the server time in seconds (advanced each second once known); above 0 means it is known.
    virtual long long getNetMillis() { return _netMillis; }
    virtual void setNetMillis(long long value) { _netMillis = value; }
    virtual int getYear() { return _year; }
    virtual void setYear(int value) { _year = value; }
    virtual int getMonth() { return _month; }
    virtual void setMonth(int value) { _month = value; }
    virtual int getDay() { return _day; }
    virtual void setDay(int value) { _day = value; }
    virtual int getWOpenBid() { return _wOpenBid; }
    virtual void setWOpenBid(int value) { _wOpenBid = value; }
    virtual int getWOpenMid() { return _wOpenMid; }
    virtual void setWOpenMid(int value) { _wOpenMid = value; }
    virtual bool getEnhancement() { return _enhancement; }
    virtual void setEnhancement(bool value) { _enhancement = value; }
    virtual bool getIsShowTaskTalk() { return _showTaskTalk; }
    virtual void setIsShowTaskTalk(bool value) { _showTaskTalk = value; }
    virtual int getTempTime() { return _tempTime; }
    virtual void setTempTime(int value) { _tempTime = value; }
    virtual int getOffLineTimeCount() { return _offLineTimeCount; }
    virtual void setOffLineTimeCount(int value) { _offLineTimeCount = value; }
    virtual bool getCanShowInter() { return _canShowInter; }
    virtual void setCanShowInter(bool value) { _canShowInter = value; }
    virtual int getNowRoleChannel() { return _nowRoleChannel; }
    virtual void setNowRoleChannel(int value) { _nowRoleChannel = value; }
    virtual bool getHomeGotoRole() { return _homeGotoRole; }
    virtual void setHomeGotoRole(bool value) { _homeGotoRole = value; }
    virtual bool getPushGoods1() { return _pushGoods1; }
    virtual void setPushGoods1(bool value) { _pushGoods1 = value; }
    virtual bool getPushGoods2() { return _pushGoods2; }
    virtual void setPushGoods2(bool value) { _pushGoods2 = value; }

    // ---- start-up and the network time ----
    // Asks for the network time, ticks every second, makes sure the rooms exist, seeds the honor ranks.
    void init();
    // One "time" request now and one every 30 s until a reply with a positive time arrives.
    void checkNetTime();
    // Scheduler entry of the 30 s retry: timeComparison().
    void getNetToUpdate(float dt);
    // Sends one "time" request (no body, not queued, not asynchronous); a failure logs "time fail".
    void timeComparison();
    // True when the device's local date equals the network date. When the network date is not
    // known it sends a "time" request with these callbacks (copied) and `queue` as its queue flag.
    bool timeComparison(HttpData::SuccessFc successFc, HttpData::FailFc failFc, bool queue);
    // The "time" reply (an IntBaseNet, borrowed). A positive time sets the network time and date
    // and stops the retries; anything else changes nothing.
    void getTimeNetSuccess(void* reply);
    // Seconds since the previous launch last recorded its network second: 0 while the network
    // time or that record is unknown (0), else the network time minus the record, at least 0.
    long long offlineSeconds();
    // The once-a-second tick: advances the network time and records it under "offLineTime".
    void timeToSave(float dt);
    // The once-a-day gate of `key`: true when the stamp stored under it is not from the network
    // date's day or an earlier one; with `write` the new stamp is then stored at once.
    bool todayIsDo(const std::string& key, bool write);

    // ---- honor, world experience, festival currency ----
    static std::string getHonorSmallLevel(int n);
    void checkHonorScore();
    void addWorldExp(int n);
    void consumeWorldExp(int n);
    // Credits festival currency at once, reports it and posts "update_ui".
    void addZongzi(int n);

    // ---- words, pop-ups, navigation flags ----
    // False for a text with a blank or a line break or one that holds a word of "filterword.txt".
    bool checkWord(const std::string& text);
    void showNetLoadingDialog();
    // Removes the running scene's child with tag 10086; nothing when there is none.
    void hideNetLoadingDialog();
    void sendPushReward(EM_PUSH_GOODS_ID id);
    void changeInterState(float dt);
    void checkForAdditionalPush(float dt);
    void saveFunctionClickNum(int type);
    // The in-memory count of that feature type (1 to 6), 0 otherwise.
    int getFunctionClickNum(int type) const;

    // ---- the frame loop ----
    void pauseUI(float dt);
    void resumeUI(float dt);
    // Stops the frame loop on the next scheduler tick and restarts it 0.1 s after this call; the
    // restart fires although the loop is stopped.
    void fixKestro();

    // ---- scale pairs and node fitting ----
    // Two factors (x, y), computed on first use from the view's scale and the window size; (1, 1)
    // (not kept) while there is no view.
    std::vector<float> getSmallScreenScale();
    std::vector<float> getBigScreenScale();
    void cleanSmallScale();
    void nodeScaleAdjust(engine::Node* node, bool small);
    void nodeScaleAdjustWithWidth(engine::Node* node);
    void nodeScaleAdjustWithHeight(engine::Node* node);
    void nodeScaleAdjustWithCustom(engine::Node* node, float width, float height, bool both);
    void battleScaleAdjust(engine::Node* node);
    void nodeScaleToFullHeight(engine::Node* node);
    void nodeScaleToFullHeight(engine::Scale9Sprite* sprite);
    void setNodeScale(engine::Node* node, float scale);

    // ---- node utilities (UiNodeHelper) ----
    static void setNodeToGray(engine::Node* node, bool normal);
    // The new timer (autoreleased, added to the sprite's parent in its place), or null for no sprite.
    static engine::ProgressTimer* createProgressTimerWithCCBSprite(engine::Sprite* sprite,
                                                                   engine::ProgressTimer::Type type,
                                                                   const engine::Vec2& midpoint,
                                                                   const engine::Vec2& barChangeRate, float percentage);
    static void setBackImageButton(engine::ControlButton* button, const std::string& image, bool frames,
                                   const std::string& image2);
    static void setControlButtonBG(engine::ControlButton* button, const std::string& file);
    static void setLabelOutLine(engine::ControlButton* button);
    static void runFloatAction(engine::Node* node);
    static void showLight(engine::Node* node, const std::string& light, const std::string& mask);
    static void resetParticles(engine::ParticleSystemQuad* system);
    static void playUIControlSound(const std::string& name, bool flag);

    // Entries filled by the screens and services this one reaches.
    UiServiceLinks& links() { return _links; }
    // Entries of the screens built elsewhere that the home hub opens (ScreenOpener reads them).
    ScreenLinks& screens() { return _screens; }

private:
    UiService() = default;
    void storeNetTime(int seconds);
    void seedHonor(int mode, int nextScore);
    int walkHonorRanks(int mode, int score, int& level);
    void showLevelupDialog(int reward, int level);
    bool isLaterNetDay(const std::string& stamp) const;
    std::string makeStamp() const;
    bool viewScales(float& sx, float& sy, float& width, float& height) const;
    std::vector<float> computeSmallScale() const;
    std::vector<float> computeBigScale() const;

    static UiService* s_instance;

    std::vector<float> _smallScreenScale;
    std::vector<float> _bigScreenScale;
    std::unordered_map<std::string, int> _functionClickNum{10};
    int _netSeconds = 0;
    long long _netMillis = 0;
    int _year = 0;
    int _month = 0;
    int _day = 0;
    int _wOpenBid = 0;
    int _wOpenMid = 0;
    bool _enhancement = false;
    bool _showTaskTalk = true;
    int _tempTime = 0;
    int _offLineTimeCount = 0;
    bool _canShowInter = true;
    int _nowRoleChannel = 0;
    bool _homeGotoRole = false;
    bool _pushGoods1 = false;
    bool _pushGoods2 = false;
    UiServiceLinks _links;
    ScreenLinks _screens;
};
