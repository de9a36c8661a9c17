/*
 * Shows the logo layout and gives way to the loading screen. While on stage the layer is the
 * delegate of its layout's timeline manager, so a finished timeline reports here and replaces the
 * scene, once only. The callback cb1, bound by name, runs the start-up steps.
 */
#include "GameUI/Layer/other/LogoLayer.h"

#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/other/LoadingLayer.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/UiService.h"

#include "engine/layout/TimelineManager.h"

LogoLayer* LogoLayer::createInstance()
{
    return dynamic_cast<LogoLayer*>(
        SceneFactory::getLayer("LogoLayer.ccbi", "LogoLayer", CCBBaseLoader<LogoLayer>::loader()));
}

const CCBMemberTable<LogoLayer>& LogoLayer::ccbMembers()
{
    static const auto table = CCBMemberTable<LogoLayer>().callback("cb1", &LogoLayer::cb1);
    return table;
}

void LogoLayer::onEnter()
{
    CCBLayer::onEnter();
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(this);
}

void LogoLayer::onExit()
{
    // Cleared before the base exit, so the manager keeps no pointer to a layer that has left.
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(nullptr);
    CCBLayer::onExit();
}

void LogoLayer::cb1(engine::Node*)
{
    // Failed steps leave _startedUp false and skip the service, but the timeline's end still opens
    // the loading screen.
    _startedUp = LoadingLayer::runStartUpSteps();
    if (_startedUp) UiService::getInstance();
}

void LogoLayer::completedAnimationSequenceNamed(const std::string&)
{
    // The loading screen takes over once, whichever timeline ended first.
    if (_opened) return;
    _opened = true;
    SceneManager::getInstance()->replaceScene(LoadingLayer::createInstance());
}
