/*
 * Creates autoreleased layer records; whoever keeps one must retain it.
 */
#include "engine/tilemap/TMXLayerInfo.h"

namespace engine {

TMXLayerInfo* TMXLayerInfo::create()
{
    auto* info = new TMXLayerInfo();
    info->autorelease();
    return info;
}

} // namespace engine
