#include "GameUI/Layer/other/PlaceholderDialog.h"

#include "GameUI/Layer/Battle/PlaceholderGameLayer.h"
#include "GameUI/Layer/other/PlaceholderWays.h"
#include "Service/Game/BattleService.h"

#include "engine/base/EventTap.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

PlaceholderDialog* PlaceholderDialog::create(const std::string& screenName)
{
    auto* dialog = new PlaceholderDialog();
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->setName(screenName);
    dialog->autorelease();
    return dialog;
}

PlaceholderDialog* PlaceholderDialog::findShown(const std::string& name)
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* found = scene ? scene->getChildByName(name) : nullptr;
    if (!found) {
        engine::Node* layer = BattleService::getInstance()->getBattleLayer();
        found = layer ? layer->getChildByName(name) : nullptr;
    }
    return dynamic_cast<PlaceholderDialog*>(found);
}

bool PlaceholderDialog::init()
{
    if (!engine::Layer::init()) return false;
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { takeFirstWay(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void PlaceholderDialog::onExit()
{
    engine::EventTap::getInstance()->emit("screen_removed", {{"name", engine::Value(getName())}});
    engine::Layer::onExit();
}

bool PlaceholderDialog::onTouchBegan(engine::Touch*, engine::Event*)
{
    return isVisible();
}

std::vector<std::string> PlaceholderDialog::getChoices() const
{
    return PlaceholderWays::choicesOf(getName());
}

bool PlaceholderDialog::choose(const std::string& choice)
{
    // A way may take the screen off its parent, which may hold its last reference.
    retain();
    const bool taken = PlaceholderWays::take(*this, choice);
    release();
    return taken;
}

bool PlaceholderDialog::takeFirstWay()
{
    const std::vector<std::string> choices = getChoices();
    return !choices.empty() && choose(choices.front());
}

void PlaceholderDialog::close()
{
    if (getParent()) removeFromParentAndCleanup(true);
}
