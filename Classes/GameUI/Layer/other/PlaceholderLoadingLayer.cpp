#include "GameUI/Layer/other/PlaceholderLoadingLayer.h"

#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/UiService.h"

#include "engine/base/Log.h"

bool PlaceholderLoadingLayer::init()
{
    if (!engine::Layer::init()) return false;
    setName("PlaceholderLoadingLayer");
    scheduleUpdate();
    // The first screen brings the player database up to date before anything reads it.
    DataBaseService* database = DataBaseService::getInstance();
    if (!database) {
        ENGINE_TRACE("the databases could not be opened; the game cannot start");
        return true;
    }
    database->upDateVersion();
    return true;
}

void PlaceholderLoadingLayer::update(float)
{
    if (++_frames == kUiServiceFrame) UiService::getInstance()->init();
}
