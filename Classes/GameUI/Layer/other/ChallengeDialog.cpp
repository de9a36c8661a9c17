/*
 * Offers two game modes on two buttons and swaps the tapped one with the current mode. The modes
 * are read from the settings at load; reloadMode then derives the open state, picture, text and
 * badge of both, and runs again on each "reload_challenge" notification while the dialog is in a
 * scene. A tap goes through choose, which either explains the lock or posts "change_challenge",
 * stores the old mode for that button and reloads.
 */
#include "GameUI/Layer/other/ChallengeDialog.h"

#include "Dao/DictionaryDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/other/PromptDialog.h"
#include "GameUI/Layer/other/PromptLayer.h"
#include "Service/Game/BattleService.h"
#include "Util/NotificationPayload.h"

#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/NotificationCenter.h"
#include "engine/layout/TimelineManager.h"

namespace {

const char* const kOpenFrame = "public_fenanniu_1.png";
const char* const kLockedFrame = "public_huianniu_1.png";

// One row ties a mode to its picture frame and to the settings key of its description.
struct ModeLook {
    int mode;
    const char* frame;
    const char* text;
};

const ModeLook kLooks[] = {
    {1, "home_tiaozhanputong_1.png", "game_mode_desc_1"},
    {2, "home_tiaozhantaotuo_1.png", "game_mode_desc_2"},
    {3, "home_tiaozhanbaotou_1.png", "game_mode_desc_3"},
};

// Reads the settings afresh at each call, so a reload sees unlocks and plays stored since the last
// one.
int setting(const std::string& key)
{
    return DictionaryDao::getInstance()->findIntValue(key);
}

// The key is built from the mode number: mode 2 is open when "unLockMode2" is not 0.
bool modeOpen(int mode)
{
    return setting("unLockMode" + std::to_string(mode)) != 0;
}

void showButton(engine::Scale9Sprite* button, bool open)
{
    if (!button) return;
    // The size is taken before the frame changes and put back after, so the button keeps its
    // layout size with either picture.
    const engine::Size size = button->getPreferredSize();
    button->setSpriteFrame(open ? kOpenFrame : kLockedFrame);
    button->setPreferredSize(size);
}

// The badge marks a mode that is open but not yet played: for mode 2, "unLockMode2" set and
// "playMode2" still 0.
void showBadge(PromptLayer* badge, int mode, bool open)
{
    if (badge) badge->setVisible(open && setting("playMode" + std::to_string(mode)) == 0);
}

} // namespace

ChallengeDialog* ChallengeDialog::createInstance()
{
    // The badges inside the layout are PromptLayer nodes, so their loader is registered beside the
    // dialog's own.
    return dynamic_cast<ChallengeDialog*>(SceneFactory::getLayer(
        "ChallengeDialog", {{"ChallengeDialog", CCBBaseLoader<ChallengeDialog>::loader()},
                            {"PromptLayer", CCBBaseLoader<PromptLayer>::loader()}}));
}

const CCBMemberTable<ChallengeDialog>& ChallengeDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<ChallengeDialog>()
                                  .member("challenge_1Sprite", &ChallengeDialog::challenge_1Sprite)
                                  .member("challenge_2Sprite", &ChallengeDialog::challenge_2Sprite)
                                  .member("challenge_1Label", &ChallengeDialog::challenge_1Label)
                                  .member("challenge_2Label", &ChallengeDialog::challenge_2Label)
                                  .member("bgS9Sprite", &ChallengeDialog::bgS9Sprite)
                                  .member("challenge_1S9Sprite", &ChallengeDialog::challenge_1S9Sprite)
                                  .member("challenge_2S9Sprite", &ChallengeDialog::challenge_2S9Sprite)
                                  .member("duelCCB", &ChallengeDialog::duelCCB)
                                  .member("escapeCCB", &ChallengeDialog::escapeCCB)
                                  .member("headshotCCB", &ChallengeDialog::headshotCCB)
                                  .handler("onChallenge_1", &ChallengeDialog::onChallenge_1)
                                  .handler("onChallenge_2", &ChallengeDialog::onChallenge_2);
    return table;
}

void ChallengeDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    for (engine::Scale9Sprite* sprite : {bgS9Sprite.get(), challenge_1S9Sprite.get(), challenge_2S9Sprite.get()}) {
        if (sprite) sprite->setCapInsets(engine::Rect::ZERO);
    }
    // Both modes have to be known before reloadMode, which works from these fields and does not
    // read the button settings again. Later changes come from choose, which updates field and
    // setting together.
    _mode1 = setting("ChanllengeButton1");
    _mode2 = setting("ChanllengeButton2");
    reloadMode();
    if (engine::EventListenerTouchOneByOne* listener = getTouchListener()) listener->setSwallowTouches(false);
}

void ChallengeDialog::onEnter()
{
    // Set ahead of the base onEnter, so the base runs with the flag already in place.
    setIsPrompt(true);
    CCBDialog::onEnter();
    // The callback captures the dialog, so onExit has to remove it under the same name before the
    // dialog can go.
    engine::NotificationCenter::getInstance()->addObserver(this, [this](engine::Ref*) { reloadMode(); },
                                                           "reload_challenge");
}

void ChallengeDialog::onExit()
{
    engine::NotificationCenter::getInstance()->removeObserver(this, "reload_challenge");
    CCBDialog::onExit();
}

void ChallengeDialog::reloadMode()
{
    _open1 = modeOpen(_mode1);
    _open2 = modeOpen(_mode2);
    showButton(challenge_1S9Sprite, _open1);
    showButton(challenge_2S9Sprite, _open2);
    changeImage(_mode1, challenge_1Sprite, challenge_1Label);
    changeImage(_mode2, challenge_2Sprite, challenge_2Label);
    showBadge(headshotCCB, _mode1, _open1);
    showBadge(escapeCCB, _mode2, _open2);
}

// A mode without a row in kLooks, such as 0, leaves the picture and text as they were. The enemy
// hold-kill value is reset to 0 on each call, whether or not a row matched.
void ChallengeDialog::changeImage(int mode, engine::Sprite* sprite, engine::Label* label)
{
    for (const ModeLook& look : kLooks) {
        if (look.mode != mode) continue;
        if (sprite) sprite->setSpriteFrame(look.frame);
        if (label) label->setString(DictionaryDao::getInstance()->findInfoStringValue(look.text));
    }
    BattleService::getInstance()->setEnemyHoldKill(0);
}

void ChallengeDialog::onChallenge_1(engine::Ref*, engine::Control::EventType)
{
    choose(1);
}

void ChallengeDialog::onChallenge_2(engine::Ref*, engine::Control::EventType)
{
    choose(2);
}

// With gameMode 1 and mode 3 on button 1, a tap posts 3, and button 1 then holds and stores 1. A
// locked button shows the text "lockMode3" and changes nothing.
void ChallengeDialog::choose(int button)
{
    const int mode = getButtonMode(button);
    if (!isButtonOpen(button)) {
        PromptDialog::showInfoText("lockMode" + std::to_string(mode));
        return;
    }
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->runAnimationsForSequenceNamed("tlChallenge_out");
    // Read before the notification is posted, while the setting still names the mode being left.
    const int old = setting("gameMode");
    // The hub switches to the button's mode; the button takes the old one.
    NotificationPayload::post("change_challenge", mode);
    (button == 1 ? _mode1 : _mode2) = old;
    DictionaryDao::getInstance()->setValue(old, button == 1 ? "ChanllengeButton1" : "ChanllengeButton2", true);
    changeImage(old, button == 1 ? challenge_1Sprite.get() : challenge_2Sprite.get(),
                button == 1 ? challenge_1Label.get() : challenge_2Label.get());
    // Refreshes the open state and badges too, which still describe the mode the button held
    // before the swap.
    reloadMode();
}
