/*
 * Keeps a screen to one rewarded video at a time through a shared flag that is set before the host
 * is asked and cleared first thing by either callback.
 */
#include "GameUI/Layer/Battle/RunEndVideo.h"

#include "GameUI/Layer/other/ScreenVideo.h"
#include "Service/Game/JniService.h"

bool RunEndVideo::request(const std::string& showPlace, Step ok, Step failed, const std::string& reportPlace,
                          bool reportFirst)
{
    if (*_pending) return false;
    *_pending = true;
    std::shared_ptr<bool> pending = _pending;
    const std::string place = reportPlace.empty() ? showPlace : reportPlace;
    // With the flag already cleared, ok may itself request another video; the host may also answer
    // inside showAD.
    auto success = [pending, place, ok = std::move(ok), reportFirst] {
        *pending = false;
        if (reportFirst) ScreenVideo::reportWatched(place.c_str());
        if (ok) ok();
        if (!reportFirst) ScreenVideo::reportWatched(place.c_str());
    };
    auto failure = [pending, place, failed = std::move(failed)] {
        *pending = false;
        ScreenVideo::reportFailed(place.c_str());
        if (failed) failed();
    };
    JniService::getInstance()->showAD(4, showPlace.c_str(), std::move(success), std::move(failure));
    return true;
}
