#include "GameUI/Layer/other/PlaceholderLoadingLayer.h"

bool PlaceholderLoadingLayer::init()
{
    if (!engine::Layer::init()) return false;
    setName("PlaceholderLoadingLayer");
    return true;
}
