/*
 * Passes a tap through the switch, then the count and date in opensAt, then the making of the
 * panel; knock returns true only when all three succeed.
 */
#include "GameUI/Layer/other/DeveloperAccess.h"

#include "GameUI/Layer/other/GMDialog.h"
#include "Service/Game/SceneManager.h"
#include "Util/TimeUtil.h"

#include "engine/base/Log.h"

#ifndef TOWER_DEVELOPER_PANEL
#define TOWER_DEVELOPER_PANEL 0
#endif

bool DeveloperAccess::enabled = TOWER_DEVELOPER_PANEL != 0;

int DeveloperAccess::today()
{
    const std::tm now = TimeUtil::currentTime();
    return now.tm_year * 10000 + now.tm_mon * 100 + now.tm_mday;
}

bool DeveloperAccess::opensAt(int tapCount)
{
    // The count has to exceed 8, so the ninth tap is the first that can open a panel.
    if (tapCount <= kTapsToPass) return false;
    const int day = today();
    return day >= kFirstDay && day <= kLastDay;
}

bool DeveloperAccess::knock(int tapCount)
{
    if (!enabled) {
        ENGINE_TRACE("DeveloperAccess: tap %d, the developer panel is switched off", tapCount);
        return false;
    }
    if (!opensAt(tapCount)) return false;
    GMDialog* panel = GMDialog::createInstance();
    if (!panel) return false;
    SceneManager::getInstance()->addNodeToScene("GMDialog", panel);
    return true;
}
