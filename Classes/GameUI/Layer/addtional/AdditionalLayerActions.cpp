// The room row's buttons: collecting with its fly-in effect, and unlocking by gold or video.
#include "GameUI/Layer/addtional/AdditionalLayer.h"

#include "Dao/ClubDao.h"
#include "Dao/DictionaryDao.h"
#include "GameUI/Layer/other/PromptDialog.h"
#include "GameUI/Layer/other/ScreenVideo.h"
#include "Model/ClubFloorInfo.h"
#include "Model/UserClub.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SoundService.h"
#include "Util/NotificationPayload.h"
#include "Util/UtilMath.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ParticleSystemQuad.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <cmath>

namespace {

const char* const kVideoPlace = "AdditionalUnlock";
const char* const kVideoReport = "AdditionalRoomUnlock";
constexpr int kFlyZOrder = 100000;
constexpr int kSprites = 8;
// In points per second: flyExp divides the length of the homeward leg by it, so 1080 points take
// 1.2 s.
constexpr float kFlySpeed = 900.0f;
constexpr float kDegrees = 0.017453292f;

// The end of one experience sprite's flight: the burst, the sound and the bar's refresh.
void arrive(engine::Node* sprite)
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene) {
        if (engine::ParticleSystemQuad* burst = engine::ParticleSystemQuad::create("armature/effect/UI_fankui.plist")) {
            // The sprite's position is relative to its parent, so it goes through world space
            // before it is expressed in the scene's. This needs the sprite to be still attached,
            // which holds because RemoveSelf is the last step of its sequence.
            burst->setPosition(scene->convertToNodeSpace(sprite->getParent()->convertToWorldSpace(sprite->getPosition())));
            scene->addChild(burst, kFlyZOrder);
        }
    }
    // Hidden but not removed here, since this runs inside the sprite's own action sequence. The
    // steps after the callback remove it half a second later.
    sprite->setVisible(false);
    SoundService::getInstance()->checkAndPlayEffect("getExp_2");
    NotificationPayload::post("additional_dialog_update_exp");
}

} // namespace

// Hands the waiting amount to the room's data at once and treats the flight as decoration, so the
// reward does not depend on the sprites arriving. With nothing waiting it only shows a prompt.
void AdditionalLayer::onExp(engine::Ref*, engine::Control::EventType)
{
    if (_shownExp <= 0) {
        PromptDialog::showInfoText("expWorking");
        return;
    }
    // World coordinates, because the label sits deep inside a table row while the sprites are
    // children of the scene; flyExp does the conversion. Without a label the flight starts at the
    // world origin.
    const engine::Vec2 start =
        expLabel && expLabel->getParent() ? expLabel->getParent()->convertToWorldSpace(expLabel->getPosition()) : engine::Vec2();
    const engine::Vec2 target(150.0f, engine::Director::getInstance()->getWinSize().height - 90.0f);
    const int amount = _shownExp;
    ClubDao::getInstance()->rewardClub(_indexNum, amount);
    // Zeroed after the copy in `amount` has been credited, so a second tap before the next
    // production ends in the prompt above.
    _shownExp = 0;
    flyExp(start, target);
    SoundService::getInstance()->playEffect("getExp_1", false);
}

void AdditionalLayer::flyExp(const engine::Vec2& start, const engine::Vec2& target)
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // One random start angle serves all eight sprites, and steps of 45 degrees complete the
    // circle: 10 gives 10, 55, 100 and so on up to 325.
    const int first = UtilMath::getRandInRange(0, 359);
    for (int k = 0; k < kSprites; ++k) {
        const float angle = static_cast<float>(first + 45 * k) * kDegrees;
        // Separate radii for x and y make the ring uneven. At angle 0 with r1 = 80 the sprite
        // first moves 80 points to the right.
        const float r1 = static_cast<float>(UtilMath::getRandInRange(50, 99));
        const float r2 = static_cast<float>(UtilMath::getRandInRange(50, 99));
        const engine::Vec2 mid(start.x + std::cos(angle) * r1, start.y + std::sin(angle) * r2);
        engine::Sprite* sprite = engine::Sprite::create("ui_CH/explizi.png");
        if (!sprite) continue;
        sprite->setScale(static_cast<float>(UtilMath::getRandInRange(50, 99)) / 100.0f);
        sprite->setPosition(scene->convertToNodeSpace(start));
        scene->addChild(sprite, kFlyZOrder);
        // The duration follows the distance, so the speed is equal for all sprites and those that
        // start nearer arrive sooner: 450 points take 0.5 s.
        const float home = mid.distance(target) / kFlySpeed;
        // Out to the ring in 0.2 s, a rest of 0.3 s, the flight home, then arrive() and the
        // removal. The callback holds a plain pointer to the sprite; it is valid there because the
        // sprite itself runs this sequence.
        sprite->runAction(engine::Sequence::create(
            engine::MoveTo::create(0.2f, scene->convertToNodeSpace(mid)), engine::DelayTime::create(0.3f),
            engine::MoveTo::create(home, scene->convertToNodeSpace(target)),
            engine::CallFunc::create([sprite] { arrive(sprite); }), engine::DelayTime::create(0.5f),
            engine::RemoveSelf::create()));
    }
}

// ---- unlocking

void AdditionalLayer::onGoldUnLock(engine::Ref*, engine::Control::EventType)
{
    const ClubFloorInfo* row = floor();
    DictionaryDao* settings = DictionaryDao::getInstance();
    // Only the room next in line, and only while the rooms are open: the gold pays for its unlock.
    if (!row || !_userClub || _userClub->getIsUnlock() != 0 || settings->findIntValue("unLockClub") == 0) return;
    // Gold equal to the price is enough: 500 against a price of 500 goes through and leaves 0,
    // while 499 ends in the prompt.
    const int gold = settings->findIntValue("moneyNum");
    if (gold < row->getUnlockConsume()) {
        PromptDialog::showInfoText("needMoney");
        return;
    }
    // The reduced gold is stored before the notice goes out, so an observer that reads "moneyNum"
    // in response gets the new value.
    settings->setValue(gold - row->getUnlockConsume(), "moneyNum", true);
    NotificationPayload::post("update_ui");
    ClubDao::getInstance()->unlockRoomByGold(_indexNum);
}

void AdditionalLayer::onVideo(engine::Ref*, engine::Control::EventType)
{
    // The click flag stays set from the tap until one of the two callbacks clears it, so further
    // taps cannot request a second video meanwhile.
    if (isClick()) return;
    setIsClick(true);
    // Copied because the table may rebind this row to another room while the video plays; the
    // watched video must count for the room that was tapped.
    const int room = _indexNum;
    const ScreenLife::Watch watch = _life.watch();
    JniService::getInstance()->showAD(
        4, kVideoPlace,
        [this, watch, room] {
            // Outside the alive check on purpose: it uses only the copied room number, so the
            // video counts even when the row has been destroyed. Anything that touches the row's
            // members has to stay behind that check.
            ClubDao::getInstance()->unlockRoomByVideo(room);
            if (ScreenLife::alive(watch)) {
                // A row that now shows another room skips the redraw but still has its click flag
                // cleared.
                if (_indexNum == room) {
                    showUnlockPrice();
                    playVideoCount();
                }
                setIsClick(false);
            }
            ScreenVideo::reportWatched(kVideoReport);
        },
        [this, watch] {
            ScreenVideo::reportFailed(kVideoReport);
            if (ScreenLife::alive(watch)) setIsClick(false);
        });
}

void AdditionalLayer::playVideoCount()
{
    if (!videoControl) return;
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    // An effect added earlier is found by its tag and replayed, which keeps repeated videos from
    // stacking effects on the button. A missing child gives null here and leads to the build
    // below.
    auto* shown = dynamic_cast<skeleton::ArmatureDisplay*>(videoControl->getChildByTag(kVideoEffectTag));
    if (shown && shown->getArmature()) {
        shown->getArmature()->getAnimation()->play("wait_2", -1);
        return;
    }
    skeleton::Armature* effect = skeletons->buildArmature("suipianshu");
    skeleton::ArmatureDisplay* display = skeletons->getDisplay(effect);
    if (!display) return;
    skeletons->addClock(effect, DragonBoneManager::CLOCK_UI);
    effect->getAnimation()->play("wait_2", -1);
    videoControl->addChild(display, 99, kVideoEffectTag);
}
