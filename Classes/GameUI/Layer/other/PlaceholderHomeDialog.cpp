#include "GameUI/Layer/other/PlaceholderHomeDialog.h"

#include "engine/base/EventTap.h"

bool PlaceholderHomeDialog::init()
{
    if (!engine::Layer::init()) return false;
    setName("HomeDialog");
    return true;
}

void PlaceholderHomeDialog::onEnter()
{
    engine::Layer::onEnter();
    engine::Node* parent = getParent();
    engine::EventTap::getInstance()->emit("screen_added",
                                          {{"name", engine::Value(getName())},
                                           {"z", engine::Value(getLocalZOrder())},
                                           {"parent", engine::Value(parent ? parent->getName() : std::string())}});
}

void PlaceholderHomeDialog::onExit()
{
    engine::EventTap::getInstance()->emit("screen_removed", {{"name", engine::Value(getName())}});
    engine::Layer::onExit();
}
