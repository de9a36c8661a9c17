/*
 * Sends both outcomes of a rewarded video through JniService under one event name, with the place
 * telling the screens apart.
 */
#include "GameUI/Layer/other/ScreenVideo.h"

#include "GameUI/Layer/other/PromptDialog.h"
#include "Service/Game/JniService.h"

void ScreenVideo::reportWatched(const char* place)
{
    JniService::getInstance()->onEventOneByOne(20002, "PlayVideo", place, "", "");
}

void ScreenVideo::reportFailed(const char* place)
{
    PromptDialog::showInfoText("videoFail");
    JniService::getInstance()->onEventOneByOne(20001, "PlayVideo", place, "", "");
}
