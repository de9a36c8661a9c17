#include "GameUI/Layer/other/LevelDialog.h"

#include "GameUI/Base/ScreenShot.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SoundService.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "engine/layout/TimelineManager.h"

// The share card of the page: shown, captured on the next frame (once the card is drawn), then
// the white flash of a camera and its sound.

namespace {
const char* const kCaptureKey = "LevelDialog::captureCard";
} // namespace

void LevelDialog::onShare(engine::Ref*, engine::Control::EventType)
{
    if (_progressBar) _progressBar->setVisible(false);
    runTimeline("tlLevel_share");
    scheduleOnce([this](float) { captureCard(); }, 0.0f, kCaptureKey);
}

void LevelDialog::captureCard()
{
    ScreenShot::captureScene(kCaptureFile, [this](bool, const std::string&) { flash(); });
}

void LevelDialog::flash()
{
    if (_flashLayer) {
        _flashLayer->stopAllActions();
        _flashLayer->setOpacity(255);
        _flashLayer->runAction(engine::Sequence::create(engine::DelayTime::create(kFlashHoldSeconds),
                                                        engine::FadeOut::create(kFlashFadeSeconds)));
    }
    SoundService::getInstance()->playEffect("share", false);
}

void LevelDialog::onShare_2(engine::Ref*, engine::Control::EventType)
{
    if (isClick()) return;
    // The share may never answer (a host without it): the button stays usable, and only a result
    // that comes while the dialog is open runs the page timeline.
    auto [success, failure] = _share.start([this] { runTimeline("tlLevel"); }, [] {});
    JniService::getInstance()->share(1, "share title", "share content", "share url", success, failure);
    JniService::getInstance()->onEventOneByOne(10002, "id", "10002", "", "");
}
