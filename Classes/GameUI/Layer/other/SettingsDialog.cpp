/*
 * Runs the settings screen: three stored switches for music, effects and haptics, and buttons that
 * open the rating, sharing and leaderboards. The dictionary holds the lasting state and the static
 * flags of SoundService and JniService the live one. A switch handler reads the stored value,
 * inverts it, updates the live flag and then calls turn(), which stores the value, changes the
 * picture and sends analytics. onNodeLoaded() draws the pictures from the stored values when the
 * layout has been read.
 */
#include "GameUI/Layer/other/SettingsDialog.h"

#include "Dao/DictionaryDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/other/DeveloperAccess.h"
#include "GameUI/Layer/other/Leaderboards.h"
#include "GameUI/Layer/other/ScoreDialog.h"
#include "GameUI/Layer/other/ShareDialog.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/SoundService.h"

#include <string>

// Each row gives the stored key, the pictures for on and off, the analytics id for on and the
// analytics name. The id for off is the next number, so music sends 70000 when turned on and 70001
// when turned off.
const SettingsDialog::Switch SettingsDialog::kMusic = {"SoundMute", "home_yinyue_1.png", "home_yinyue_2.png", 70000, "music"};
const SettingsDialog::Switch SettingsDialog::kSounds = {"EffectMute", "home_yinxiao_1.png", "home_yinxiao_2.png", 71000,
                                                        "sound"};
const SettingsDialog::Switch SettingsDialog::kHaptic = {"zhendong", "home_zhendong_1.png", "home_zhendong_2.png", 72000,
                                                        "zhendong"};

namespace {

bool endsInside(engine::Control::EventType event)
{
    // A switch inverts its stored value, so reacting to several phases of one press would flip it
    // more than once.
    return event == engine::Control::EventType::TOUCH_UP_INSIDE;
}

} // namespace

SettingsDialog* SettingsDialog::createInstance()
{
    // The cast gives null when no layer came back or when it is of another class, so callers test
    // the result.
    return dynamic_cast<SettingsDialog*>(SceneFactory::getLayer("SettingsDialog_A.ccbi", "SettingsDialog",
                                                                CCBBaseLoader<SettingsDialog>::loader()));
}

const CCBMemberTable<SettingsDialog>& SettingsDialog::ccbMembers()
{
    // Built on the first call and shared by all later ones. The strings must match the names used
    // in the layout, as they are what ties it to the members and handlers.
    static const auto table = CCBMemberTable<SettingsDialog>()
                                  .member("frameS9Sprite", &SettingsDialog::frameS9Sprite)
                                  .member("musicS9Sprite", &SettingsDialog::musicS9Sprite)
                                  .member("musicSprite", &SettingsDialog::musicSprite)
                                  .member("soundsS9Sprite", &SettingsDialog::soundsS9Sprite)
                                  .member("soundsSprite", &SettingsDialog::soundsSprite)
                                  .member("hapticS9Sprite", &SettingsDialog::hapticS9Sprite)
                                  .member("hapticSprite", &SettingsDialog::hapticSprite)
                                  .member("giftS9Sprite", &SettingsDialog::giftS9Sprite)
                                  .member("gift_1S9Sprite", &SettingsDialog::gift_1S9Sprite)
                                  .member("shareControl", &SettingsDialog::shareControl)
                                  .handler("onClose", &SettingsDialog::onClose)
                                  .handler("onMusic", &SettingsDialog::onMusic)
                                  .handler("onSounds", &SettingsDialog::onSounds)
                                  .handler("onHaptic", &SettingsDialog::onHaptic)
                                  .handler("onRate", &SettingsDialog::onRate)
                                  .handler("onRankings", &SettingsDialog::onRankings)
                                  .handler("onShare", &SettingsDialog::onShare)
                                  .handler("onGMTest", &SettingsDialog::onGMTest)
                                  .handler("onFeedback", &SettingsDialog::onFeedback);
    return table;
}

void SettingsDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    for (engine::Scale9Sprite* face :
         {frameS9Sprite.get(), musicS9Sprite.get(), soundsS9Sprite.get(), hapticS9Sprite.get(), giftS9Sprite.get(),
          gift_1S9Sprite.get()}) {
        if (face) face->setCapInsets(engine::Rect::ZERO);
    }
    showState(musicSprite, kMusic, isOn(kMusic));
    showState(soundsSprite, kSounds, isOn(kSounds));
    showState(hapticSprite, kHaptic, isOn(kHaptic));
    // The live haptic flag is set from the stored value here as well, so it agrees with the
    // dictionary before any tap.
    JniService::zhendong = DictionaryDao::getInstance()->findIntValue(kHaptic.setting) != 0;
    // The tap count for onGMTest() starts over with each loaded layout.
    _tapCount = 0;
    if (shareControl) shareControl->setVisible(false);
}

bool SettingsDialog::isOn(const Switch& which)
{
    // Despite the "Mute" in two of the keys, a stored 1 means on.
    return DictionaryDao::getInstance()->findIntValue(which.setting) == 1;
}

void SettingsDialog::showState(engine::Sprite* sprite, const Switch& which, bool on)
{
    if (sprite) sprite->setSpriteFrame(std::string(on ? which.onFrame : which.offFrame));
}

void SettingsDialog::turn(engine::Sprite* sprite, const Switch& which, bool on)
{
    // Turning music off stores "SoundMute" 0, shows "home_yinyue_2.png" and sends 70001 with
    // "music" and "1". A missing sprite skips only the picture.
    DictionaryDao::getInstance()->setValue(on ? 1 : 0, which.setting, true);
    showState(sprite, which, on);
    JniService::getInstance()->onEventOneByOne(on ? which.analyticsOn : which.analyticsOn + 1, which.analyticsName, "1",
                                               "", "");
}

void SettingsDialog::onClose(engine::Ref*, engine::Control::EventType)
{
    removeFromParent();
}

void SettingsDialog::onMusic(engine::Ref*, engine::Control::EventType event)
{
    if (!endsInside(event)) return;
    // Taken before turn() writes the new value; reading it afterwards would give the opposite.
    const bool on = !isOn(kMusic);
    // The flag receives the on state: true goes with resumed music, against what its name
    // suggests. effectMute in onSounds() follows the same sense.
    SoundService::mute = on;
    if (on) {
        SoundService::getInstance()->resumeSound();
    } else {
        SoundService::getInstance()->pauseSound();
    }
    turn(musicSprite, kMusic, on);
}

void SettingsDialog::onSounds(engine::Ref*, engine::Control::EventType event)
{
    if (!endsInside(event)) return;
    const bool on = !isOn(kSounds);
    SoundService::effectMute = on;
    // Effects already playing are cut off; turning the switch on starts none.
    if (!on) SoundService::getInstance()->stopAllEffect();
    turn(soundsSprite, kSounds, on);
}

void SettingsDialog::onHaptic(engine::Ref*, engine::Control::EventType)
{
    const bool on = !isOn(kHaptic);
    JniService::zhendong = on;
    if (!on) SoundService::getInstance()->stopAllEffect();
    turn(hapticSprite, kHaptic, on);
}

void SettingsDialog::onRate(engine::Ref*, engine::Control::EventType event)
{
    if (!endsInside(event)) return;
    // A rating dialog that cannot be made leaves the settings as they are.
    if (ScoreDialog* rating = ScoreDialog::createInstance()) SceneManager::getInstance()->addNodeToScene("ScoreDialog", rating);
}

void SettingsDialog::onRankings(engine::Ref*, engine::Control::EventType)
{
    // Nothing is sent or opened while isClick() holds. Otherwise the best scores are submitted
    // first, so that the request is made before the leaderboards open.
    if (isClick()) return;
    Leaderboards::submitBestScores();
    JniService::getInstance()->openGPLeaderboards();
}

void SettingsDialog::onShare(engine::Ref*, engine::Control::EventType)
{
    if (ShareDialog* share = ShareDialog::createInstance()) SceneManager::getInstance()->addNodeToScene("ShareDialog", share);
}

void SettingsDialog::onGMTest(engine::Ref*, engine::Control::EventType)
{
    ++_tapCount;
    // Counted before the call, so the first tap passes 1; what a given count leads to is decided
    // in DeveloperAccess.
    DeveloperAccess::knock(_tapCount);
}

void SettingsDialog::onFeedback(engine::Ref*, engine::Control::EventType) {}
