#include "GameUI/Layer/Battle/PlaceholderGameLayer.h"

#include "GameUI/Layer/other/PlaceholderHomeDialog.h"

bool PlaceholderGameLayer::init()
{
    if (!engine::Layer::init()) return false;
    setName("GameLayer");
    return true;
}

void PlaceholderGameLayer::addObjToMapNode(engine::Node* node)
{
    if (node) addChild(node, kMapZOrder);
}

engine::Node* PlaceholderGameLayer::addHomeLayer()
{
    PlaceholderHomeDialog* home = PlaceholderHomeDialog::create();
    if (!home) return nullptr;
    addChild(home, kHomeZOrder);
    ++_homeLayersAdded;
    return home;
}

void PlaceholderGameLayer::runContinueAnimation(int kind)
{
    _continueAnimations.push_back(kind);
}

void PlaceholderGameLayer::runTimeline(const std::string& name)
{
    _timelines.push_back(name);
}
