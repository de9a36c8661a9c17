/*
 * Wires a two-button pop-up whose buttons lead to two exclusive endings. ccbMembers() binds the
 * layout's names, so clicks arrive at onVideo or onNothanks; each tests the pending request,
 * _declining and _videoDone before it starts anything. The request ends in onVideoSuc through a
 * callback guarded by the shared flag _open, the decline in delayNothanks through a one-off timer,
 * and either ending takes the pop-up off its parent.
 */
#include "GameUI/Layer/Battle/Turntable_2Dialog.h"

#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/Battle/RunEndScreens.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/JniService.h"

#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

BattleService* battle()
{
    return BattleService::getInstance();
}

} // namespace

Turntable_2Dialog* Turntable_2Dialog::createInstance()
{
    return dynamic_cast<Turntable_2Dialog*>(
        SceneFactory::getLayer("Turntable_2Dialog.ccbi", "Turntable_2Dialog", CCBBaseLoader<Turntable_2Dialog>::loader()));
}

const CCBMemberTable<Turntable_2Dialog>& Turntable_2Dialog::ccbMembers()
{
    static const auto table = CCBMemberTable<Turntable_2Dialog>()
                                  .member("videoS9Sprite", &Turntable_2Dialog::videoS9Sprite)
                                  .member("flashS9Sprite", &Turntable_2Dialog::flashS9Sprite)
                                  .handler("onVideo", &Turntable_2Dialog::onVideo)
                                  .handler("onNothanks", &Turntable_2Dialog::onNothanks);
    return table;
}

void Turntable_2Dialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    for (engine::Scale9Sprite* frame : {videoS9Sprite.get(), flashS9Sprite.get()}) {
        if (frame) frame->setCapInsets(engine::Rect::ZERO);
    }
    _videoDone = false;
}

// The flag can outlive the pop-up, because the video callback holds its own reference to it; false
// here turns a late success into a no-op.
void Turntable_2Dialog::onExit()
{
    *_open = false;
    CCBDialog::onExit();
}

void Turntable_2Dialog::onVideo(engine::Ref*, engine::Control::EventType)
{
    if (_video.pending() || _declining || _videoDone) return;
    battle()->setClickCrossVideo(1);
    // Captured by value, so the callback can test the flag before it touches this, which may be
    // gone by then.
    std::shared_ptr<bool> open = _open;
    _video.request(kPlace, [this, open] {
        if (*open) onVideoSuc();
    });
}

void Turntable_2Dialog::onVideoSuc()
{
    _videoDone = true;
    // removeFromParent() can drop the last reference; the extra one keeps the object alive until
    // release(), which must stay the last statement.
    retain();
    removeFromParent();
    engine::NotificationCenter::getInstance()->postNotification("play_video_suc");
    const int mode = battle()->getGameMode();
    if (mode == GAME_MODE_SAW) JniService::getInstance()->onEventOneByOne(40020, "id", "40020", "", "");
    if (mode == GAME_MODE_HEADSHOT) JniService::getInstance()->onEventOneByOne(40014, "id", "40014", "", "");
    release();
}

void Turntable_2Dialog::onNothanks(engine::Ref*, engine::Control::EventType)
{
    if (_declining || _video.pending() || _videoDone) return;
    _declining = true;
    scheduleOnce([this](float) { delayNothanks(); }, kDeclineDelay, "Turntable_2Dialog::delayNothanks");
}

void Turntable_2Dialog::delayNothanks()
{
    JniService::getInstance()->appLogOnEvent("cancel_award", "type", "turntable", "", "", "", "", "", "", "", "");
    if (battle()->getGameMode() == GAME_MODE_STAGE) {
        battle()->initWithNextCrossMap(false);
    } else {
        RunEndScreens::openSettlement(true);
    }
    engine::NotificationCenter::getInstance()->postNotification("turntable_close");
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        scene->removeChildByTag(RunEndScreens::kWheelTag, true);
    }
    // Comes last, since the removal can destroy this pop-up.
    removeFromParent();
}
