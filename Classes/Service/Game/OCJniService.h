#pragma once

#include "engine/base/Ref.h"

#include <string>

// The stand-by host bridge of the other mobile platform: every operation does nothing or answers a
// fixed value. Nothing in the game obtains it on this platform.
class OCJniService : public engine::Ref {
public:
    // Created on first use and never destroyed (resetForTest excepted); not retained for the caller.
    static OCJniService* getInstance();
    static void resetForTest();

    void initData() {}
    void share(int, const char*, const char*, const char*) {}
    void onEvent(int) {}
    void onEvent(const char*, const char*, int) {}
    void setPushTag(const char*) {}
    void setPushGift(int) {}
    void customerDial() {}
    // A static string.
    const char* getUUID() const { return "DolvekIOS"; }
    void playVideo(int) {}
    void showAndRemoveBrnner(bool, int) {}
    void showInterstitialAd(int) {}
    std::string getConfigParam(const std::string&) const { return "-1"; }
    void onEventNew(int, const std::string&, const std::string&, const std::string&, const std::string&) {}
    void onEventNewValue(int, int, const std::string&, const std::string&, const std::string&, const std::string&) {}
    void evaluate() {}
    void moreGame() {}
    void requestUmengOnlineConfig() {}
    bool isShowKT() const { return false; }
    void showKT() {}
    void closeKT() {}
    void loginKT() {}
    void reportDScore(long, const char*, const char*) {}
    void globaLeader(const char*, int, int) {}
    void showRedemptionView() {}
    void requestInterstitial(const std::string&) {}
    void showInterstitial(const std::string&) {}
    std::string getNickName() const { return ""; }
    std::string getVersionCode() const { return ""; }

private:
    OCJniService() = default;
};
