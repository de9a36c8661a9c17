/*
 * Turns a tile map into a cut-out shape once, when the node is created, and clips later content to
 * it. Creation loads the map, sizes the node from it, draws the wanted layers tile by tile into a
 * render texture and hands that texture to a clipping node. The map serves only as the source of
 * the drawing. Content added later goes into the clipper, which must exist by then.
 */
#include "GameUI/Base/TMXClippingNode.h"

#include "Service/DataBase/PropertiesService.h"

#include "engine/base/Log.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXLayer.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/tilemap/TMXTilesetInfo.h"
#include "engine/widgets/ClippingNode.h"
#include "engine/widgets/RenderTexture.h"

namespace {

// Picks the tileset with the highest firstGid that does not exceed the gid, whatever the order of
// the list. With tilesets starting at 1 and 101, gid 150 gives the second and gid 50 the first.
// Null when every tileset starts above the gid.
const engine::TMXTilesetInfo* tilesetOf(const engine::TMXTiledMap* map, uint32_t gid)
{
    const engine::TMXTilesetInfo* found = nullptr;
    for (const engine::TMXTilesetInfo* tileset : map->getTilesets()) {
        if (tileset->firstGid <= gid && (!found || tileset->firstGid > found->firstGid)) found = tileset;
    }
    return found;
}

} // namespace

TMXClippingNode* TMXClippingNode::create(const std::string& tmxFile)
{
    engine::TMXTiledMap* map = engine::TMXTiledMap::create(tmxFile);
    if (!map) {
        ENGINE_TRACE("TMXClippingNode::create cannot read the map \"%s\"", tmxFile.c_str());
        return nullptr;
    }
    auto* node = new TMXClippingNode();
    node->initWithMap(map);
    node->autorelease();
    return node;
}

bool TMXClippingNode::initWithMap(engine::TMXTiledMap* map)
{
    // Map size counts tiles, so 20 by 30 tiles of 32 by 32 give 640 by 960.
    const engine::Size size(map->getMapSize().width * map->getTileSize().width,
                            map->getMapSize().height * map->getTileSize().height);
    setContentSize(size);
    _stencil = engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    for (engine::Node* child : map->getChildren()) {
        auto* layer = dynamic_cast<engine::TMXLayer*>(child);
        if (layer && layer->getProperty("noClipping").asInt() == 0) drawLayer(map, layer);
    }
    _clipper = engine::ClippingNode::create(_stencil);
    _clipper->setAlphaThreshold(kAlphaThreshold);
    _clipper->setContentSize(size);
    addChild(_clipper);
    // Read once here, so changing the setting later does not affect a node already made.
    if (PropertiesService::getInstance()->getIntDataForKey("TMXClipping") != 0) {
        _overlay = engine::LayerColor::create(engine::Color4B(255, 255, 255, kOverlayOpacity), size.width, size.height);
        _clipper->addChild(_overlay);
    }
    return true;
}

void TMXClippingNode::drawLayer(engine::TMXTiledMap* map, engine::TMXLayer* layer)
{
    const engine::Size& tileSize = map->getTileSize();
    const engine::Size& layerSize = layer->getLayerSize();
    for (int row = 0; row < static_cast<int>(layerSize.height); ++row) {
        for (int column = 0; column < static_cast<int>(layerSize.width); ++column) {
            const engine::Vec2 coordinate(static_cast<float>(column), static_cast<float>(row));
            uint32_t flags = 0;
            const uint32_t gid = layer->getTileGIDAt(coordinate, &flags);
            // A gid of 0 marks an empty cell, which leaves a hole in the stencil.
            const engine::TMXTilesetInfo* tileset = gid == 0 ? nullptr : tilesetOf(map, gid);
            if (!tileset) continue;
            engine::Sprite* tile = engine::Sprite::create(tileset->imageSource, tileset->getRectForGID(gid));
            if (!tile) continue;
            // Flips and turns must pivot on the tile's centre to keep it in its cell, hence the
            // half-tile offset: a 32 by 32 cell at (64, 96) puts the sprite at (80, 112).
            tile->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            tile->setPosition(layer->getPositionAt(coordinate) +
                              engine::Vec2(tileSize.width / 2.0f, tileSize.height / 2.0f));
            applyTileFlags(tile, flags);
            _stencil->draw(tile);
        }
    }
}

void TMXClippingNode::applyTileFlags(engine::Sprite* sprite, uint32_t flags)
{
    const bool horizontal = (flags & engine::TMXLayer::kFlippedHorizontally) != 0;
    const bool vertical = (flags & engine::TMXLayer::kFlippedVertically) != 0;
    // Without the diagonal bit the two flips are independent and need no rotation.
    if ((flags & engine::TMXLayer::kFlippedDiagonally) == 0) {
        sprite->setFlippedX(horizontal);
        sprite->setFlippedY(vertical);
        return;
    }
    // A diagonal flip swaps the tile's axes: as a quarter turn (clockwise) with one flip.
    if (horizontal && vertical) {
        sprite->setRotation(90.0f);
        sprite->setFlippedX(true);
    } else if (horizontal) {
        sprite->setRotation(90.0f);
    } else if (vertical) {
        sprite->setRotation(270.0f);
    } else {
        sprite->setRotation(90.0f);
        sprite->setFlippedY(true);
    }
}

// The node goes under the clipper, since a direct child of this node would not be clipped. Null is
// ignored.
void TMXClippingNode::addObject(engine::Node* node)
{
    if (node) _clipper->addChild(node);
}
