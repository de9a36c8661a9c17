#pragma once

#include "GameUI/Base/CCBBase.h"

#include "engine/events/EventKeyboard.h"

namespace engine {
class EventListenerKeyboard;
}

// A full-screen layer screen (also the base of embedded sub-layouts): window-sized, and the back
// key on it asks the host to exit the game.
class CCBLayer : public CCBBase {
public:
    ~CCBLayer() override;

    // The back key (engine key code 6): JniService::exitGame, and the key goes no further.
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event) override;
    // Base exit, then the buttons' push-down switch is turned back on.
    void onExit() override;

    virtual int getIsPopScene() { return _isPopScene; }
    virtual void setIsPopScene(int popScene) { _isPopScene = popScene; }

protected:
    // Keypad on, plus a keyboard listener of its own over onKeyReleased (scene-graph priority).
    CCBLayer();

private:
    int _isPopScene = 1;
    engine::EventListenerKeyboard* _keyListener = nullptr; // retained
};
