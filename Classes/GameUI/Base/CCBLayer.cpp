/*
 * Ties a screen to the back key: the constructor switches the keypad on and registers a listener
 * whose lambda forwards key releases to the virtual onKeyReleased, so a subclass's override is the
 * one that runs.
 */
#include "GameUI/Base/CCBLayer.h"

#include "Service/Game/JniService.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/widgets/ControlButton.h"

CCBLayer::CCBLayer()
{
    setKeypadEnabled(true);
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) {
        onKeyReleased(key, event);
    };
    engine::assignRetained(_keyListener, listener);
    _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}

CCBLayer::~CCBLayer()
{
    engine::safeRelease(_keyListener);
}

void CCBLayer::onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event)
{
    if (key != engine::EventKeyboard::KeyCode::KEY_BACK) return;
    JniService::getInstance()->exitGame();
    if (event) event->stopPropagation();
}

void CCBLayer::onExit()
{
    CCBBase::onExit();
    // The switch is static and so outlives this screen; left off, it would stay off for whatever
    // comes next.
    engine::ControlButton::setPushDownEnabled(true);
}
