/*
 * Runs the slot machine as a frame counter: a watched video draws the multiplier and sets the
 * lever going, the lever's end notification sets _spinning, and update then counts frames through
 * spin, stop, payout and close. The multiplier is fixed before the reel stops, so the pictures
 * only display it. _spinning and _videoDone together lock both buttons from the video's reward
 * until finish. The layout must have been loaded first, as onNodeLoaded puts the reel into its
 * window and resets the counters.
 */
#include "GameUI/Layer/Battle/GamblingDialog.h"

#include "Dao/DictionaryDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/Battle/RunEndScreens.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/SoundService.h"

#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Sprite.h"

#include <cstdio>

namespace {

const char* const kPlace = "GamblingDialog";

BattleService* battle()
{
    return BattleService::getInstance();
}

std::string faceFrame(int face)
{
    char name[40];
    std::snprintf(name, sizeof(name), "game_labashuzi_%d.png", face);
    return name;
}

void sendId(int id)
{
    const std::string text = std::to_string(id);
    JniService::getInstance()->onEventOneByOne(id, "id", text.c_str(), "", "");
}

} // namespace

GamblingDialog* GamblingDialog::createInstance()
{
    return dynamic_cast<GamblingDialog*>(
        SceneFactory::getLayer("GamblingDialog", {{"GamblingDialog", CCBBaseLoader<GamblingDialog>::loader()},
                                                  {"GamblingLayer", CCBBaseLoader<GamblingLayer>::loader()}}));
}

const CCBMemberTable<GamblingDialog>& GamblingDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<GamblingDialog>()
                                  .member("goldLabel", &GamblingDialog::goldLabel)
                                  .member("multipleLayer", &GamblingDialog::multipleLayer)
                                  .member("JoystickCCB", &GamblingDialog::JoystickCCB)
                                  .member("videoS9Sprite", &GamblingDialog::videoS9Sprite)
                                  .member("flashS9Sprite", &GamblingDialog::flashS9Sprite)
                                  .handler("onVideo", &GamblingDialog::onVideo)
                                  .handler("onNothanks", &GamblingDialog::onNothanks);
    return table;
}

void GamblingDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    for (engine::Scale9Sprite* frame : {videoS9Sprite.get(), flashS9Sprite.get()}) {
        if (frame) frame->setCapInsets(engine::Rect::ZERO);
    }
    if (goldLabel) goldLabel->setString(std::to_string(battle()->getGoldGet()));
    _spinning = false;
    _videoDone = false;
    if (multipleLayer) {
        engine::Sprite* reel = engine::Sprite::createWithSpriteFrameName(faceFrame(kFaces));
        const engine::Size window = multipleLayer->getContentSize();
        reel->setPosition(window.width / 2, window.height / 2);
        reel->setTag(kReelTag);
        multipleLayer->addChild(reel);
    }
    _face = kFaces;
    _frameCount = 0;
    _multiplier = 0;
}

void GamblingDialog::onEnter()
{
    CCBDialog::onEnter();
    engine::NotificationCenter::getInstance()->addObserver(this, [this](engine::Ref*) { startGambling(); },
                                                           "start_gambling");
    scheduleUpdate();
}

void GamblingDialog::onExit()
{
    *_open = false;
    unscheduleUpdate();
    engine::NotificationCenter::getInstance()->removeObserver(this, "start_gambling");
    CCBDialog::onExit();
}

// Looked up by tag on each call, not kept in a field. It is null when the layout has no reel
// window, which the callers test for, so the frame counting and the payout go on without a
// picture.
engine::Sprite* GamblingDialog::getReel() const
{
    return multipleLayer ? dynamic_cast<engine::Sprite*>(multipleLayer->getChildByTag(kReelTag)) : nullptr;
}

void GamblingDialog::onVideo(engine::Ref*, engine::Control::EventType)
{
    if (_spinning || _videoDone) return;
    // The answer to the video can come after the dialog has left the stage. The callback therefore
    // holds its own share of the flag that onExit sets to false, and tests it before it touches a
    // member of the dialog.
    std::shared_ptr<bool> open = _open;
    _video.request(kPlace, [this, open] {
        if (!*open || _spinning || _videoDone) return;
        SoundService::getInstance()->playEffect("ui_draw_3", false);
        // A lever that pulls starts the reel later, through "start_gambling". Without one,
        // startGambling is called here, or the drawn multiplier would not be paid.
        if (!JoystickCCB || !JoystickCCB->pull()) {
            ENGINE_TRACE("the slot machine's lever cannot pull: the reel starts at once");
            startGambling();
        }
        playVideoSuc();
        const int mode = battle()->getGameMode();
        const int id = mode == GAME_MODE_STAGE ? 40012 : mode == GAME_MODE_SAW ? 40013 : mode == GAME_MODE_HEADSHOT ? 40019 : 0;
        if (id != 0) JniService::getInstance()->onEventOneByOne(id, "Gambling", kPlace, "", "");
    });
}

void GamblingDialog::playVideoSuc()
{
    const int mode = battle()->getGameMode();
    sendId(mode == GAME_MODE_STAGE ? 40012 : mode == GAME_MODE_SAW ? 40013 : 40019);
    // Needed besides _spinning: while the lever is still moving the reel has not started, and this
    // flag alone keeps onVideo and onNothanks from acting.
    _videoDone = true;
    _multiplier = RunEndScreens::drawMultiplier(kPlace);
}

void GamblingDialog::startGambling()
{
    _spinning = true;
}

void GamblingDialog::update(float)
{
    if (!_spinning) return;
    // Counts 0 to 149 move the reel, which makes 150 steps. The counts between the stop, payout
    // and close frames do nothing but leave the result in view.
    if (_frameCount < kStopFrame) {
        spinStep();
    } else if (_frameCount == kStopFrame) {
        // Multipliers run from 2 to 10 and faces from 1 to 9, hence the minus one: a multiplier of
        // 5 shows face 4. The reel is then put back in the middle, wherever its last step left it.
        showFace(_multiplier - 1);
        if (engine::Sprite* reel = getReel()) reel->setPositionY(multipleLayer->getContentSize().height / 2);
    } else if (_frameCount == kPayFrame) {
        if (GetDialog* reward = GetDialog::createInstance()) {
            reward->getGoldBling(battle()->getGoldGet() * _multiplier);
            SceneManager::getInstance()->addNodeToScene("GetDialog", reward);
        }
    } else if (_frameCount == kCloseFrame) {
        finish();
        // Leaves before the increment, so the counter stays at the 0 that finish has just set.
        return;
    }
    ++_frameCount;
}

void GamblingDialog::spinStep()
{
    engine::Sprite* reel = getReel();
    if (!reel) return;
    reel->setPositionY(reel->getPositionY() - kReelStep);
    if (reel->getPositionY() >= 0.0f) return;
    // Below the lower edge the reel jumps to the top with the next lower face, and after face 1
    // comes 9 again. In a window 100 high it goes 50, 30, 10, then -10 becomes 100 and face 9
    // turns to 8.
    reel->setPositionY(multipleLayer->getContentSize().height);
    _face = _face <= 1 ? kFaces : _face - 1;
    showFace(_face);
}

void GamblingDialog::showFace(int face)
{
    if (engine::Sprite* reel = getReel()) reel->setSpriteFrame(faceFrame(face));
}

void GamblingDialog::finish()
{
    _spinning = false;
    _videoDone = false;
    _frameCount = 0;
    DictionaryDao::getInstance()->setValue(battle()->getGameLevel(), "gameLevel", true);
    // The parent may hold the last reference. This one keeps the object alive after
    // removeFromParent until the release at the end.
    retain();
    removeFromParent();
    const int mode = battle()->getGameMode();
    if (mode == GAME_MODE_SAW || mode == GAME_MODE_HEADSHOT) {
        RunEndScreens::openSettlement(true);
    } else {
        battle()->initWithNextCrossMap(false);
    }
    release();
}

void GamblingDialog::onNothanks(engine::Ref*, engine::Control::EventType)
{
    if (_spinning || _videoDone || isClick()) return;
    // Set before anything else happens, so a second tap on the button cannot open the next screen
    // twice.
    setIsClick(true);
    JniService::getInstance()->appLogOnEvent("cancel_award", "type", "gambling", "", "", "", "", "", "", "", "");
    retain();
    if (!battle()->getIsWin()) {
        RunEndScreens::openSettlement(false);
    } else {
        RunEndScreens::goNextLevel();
    }
    removeFromParent();
    release();
}
