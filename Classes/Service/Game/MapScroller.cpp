/*
 * Turns elapsed time into steps of at most 1/60 s that lower the front container of a MapService
 * toward the height its hero calls for. One call first extends a tower whose top is near, then
 * derives target and limits from the resulting size, runs the steps, and last re-seats the middle
 * copies and culls shapes at the new height. Lasting state such as scroll speed stays in the
 * MapService, so a scroller can be made per call.
 */
#include "Service/Game/MapScroller.h"

#include "Service/Game/BattleService.h"
#include "Service/Game/MapService.h"
#include "Sprite/RoleBaseSprite.h"

#include "engine/base/EventTap.h"
#include "engine/scene/Layer.h"
#include "engine/tilemap/TMXTiledMap.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Shapes below the screen are dropped only once the view has climbed this far.
const float kCullBelow = 300.0f;

BattleService* battle()
{
    return BattleService::getInstance();
}

} // namespace

void MapScroller::move(float dt)
{
    RoleBaseSprite* role = battle()->getUserRole();
    if (!role || role->getDeadth() || !map.frontLayer || !map.frontGround) return;
    const bool single = dt < 0.0f;
    float frames = single ? 1.0f : dt / MapService::kFrameSeconds;
    float y = map.frontLayer->getPositionY();
    // Appending comes first because the target and limits below read the front map's size; taken
    // earlier, they would clamp to the old top.
    appendWhileScrolling(y);
    const float target = MapService::kHeroScreenY - map.getRealPositionInFrontLayer(role->getPosition()).y;
    const float height = map.frontGround->getContentSize().height;
    const float anchorY = map.frontGround->getAnchorPoint().y;
    const float upper = -height * anchorY * (1.0f - map.cameraScaleValue) * map.mapScale;
    // With all scales at 1 and a height of 3000, upper is 0 and lower is -3000 + 1280 = -1720,
    // which puts the tower's top at the top of the view.
    const float lower = upper - height * map.cameraScaleValue * map.mapScale + MapService::kViewHeight / map.battleAdjustScaleY;
    while (frames > 0.0f) {
        // A dt of 0.025 s makes 1.5 frames: one full step, then one of half a frame.
        y = scrollStep(y, target, std::min(frames, 1.0f));
        if (y < lower) {
            y = lower;
        } else if (y > upper) {
            y = upper;
        }
        // At a map end the steps still update scrollSpeed, but the layers stay put.
        if (!map.mapEndY || single) setLayersY(y);
        frames -= 1.0f;
        if (single) break;
    }
    updateTMXLayer();
    dropShapesBelowScreen();
}

float MapScroller::scrollStep(float y, float target, float frames)
{
    if (y == target) return y;
    const float distance = target - y;
    // The snap test uses the speed left by the previous step. Beyond its reach, a distance of -12
    // sets the speed to sqrt(4) = 2, and from 27 on the limit of 3 holds.
    if (std::fabs(distance) - std::fabs(frames * map.scrollSpeed) > 0.0f) {
        map.scrollSpeed = std::min(std::sqrt(std::fabs(distance) / 3.0f), MapService::kMaxScrollSpeed);
    } else {
        map.scrollSpeed = 0.0f;
        y = target;
    }
    // The view follows the hero up by moving the tower down; a higher target is only reached by
    // the snap above.
    const float sign = distance > 0.0f ? 1.0f : -1.0f;
    return y + std::min(sign * map.scrollSpeed * frames, 0.0f);
}

void MapScroller::setLayersY(float y)
{
    map.frontLayer->setPositionY(y);
    if (map.frontMiddleLayer) map.frontMiddleLayer->setPositionY(y * 0.6f);
    if (map.backMiddleLayer) map.backMiddleLayer->setPositionY(y * 0.3f);
}

void MapScroller::appendWhileScrolling(float y)
{
    if (y + map.frontGround->getContentSize().height >= MapService::kAppendBelow) return;
    const int mode = battle()->getGameMode();
    std::string file;
    // Stage levels up to kLastLevelMapLevel get no file, so they leave below without an event.
    if (mode == GAME_MODE_STAGE && battle()->getGameLevel() > MapService::kLastLevelMapLevel) {
        file = map.addNormalMap();
    } else if (mode == GAME_MODE_SAW || mode == GAME_MODE_HEADSHOT) {
        file = map.addGasMap();
    }
    if (file.empty()) return;
    engine::EventTap::getInstance()->emit(
        "map_append", {{"file", engine::Value(file)},
                       {"height", engine::Value(static_cast<int>(map.frontGround->getContentSize().height))},
                       {"enemies", engine::Value(static_cast<int>(map.monsters.size()))}});
}

bool MapScroller::heroFacingRight() const
{
    RoleBaseSprite* role = battle()->getUserRole();
    return !role || role->getScaleX() > 0.0f;
}

void MapScroller::updateTMXLayer()
{
    const bool facingRight = heroFacingRight();
    placeMiddleCopies(map.frontMiddleLayer, map.frontMiddleMaps, facingRight);
    placeMiddleCopies(map.backMiddleLayer, map.backMiddleMaps, facingRight);
}

void MapScroller::placeMiddleCopies(engine::Layer* container, engine::TMXTiledMap* (&copies)[2], bool facingRight)
{
    if (!container || !copies[0] || !copies[1]) return;
    const float h = copies[0]->getContentSize().height;
    if (h <= 0.0f) return;
    // With h = 1000 and the container at -2500, n is 2: facing right, copy 0 sits at 2000 and copy
    // 1 at 3000. At -3000 only copy 0 moves, to 4000, so the copy in view stays put.
    const int n = static_cast<int>(std::fabs(container->getPositionY()) / h);
    const int evenSlot = n % 2 == 0 ? n : n + 1;
    const int oddSlot = n % 2 == 0 ? n + 1 : n;
    copies[0]->setPositionY(static_cast<float>(facingRight ? evenSlot : oddSlot) * h);
    copies[1]->setPositionY(static_cast<float>(facingRight ? oddSlot : evenSlot) * h);
}

void MapScroller::dropShapesBelowScreen()
{
    const float frontY = map.frontLayer->getPositionY();
    if (frontY >= -kCullBelow) return;
    // Collected first, since erasing inside the loop would upset the iteration.
    std::vector<CollisionShape*> gone;
    for (CollisionShape* shape : map.collisionShapeArray) {
        if (shape->getY() + shape->getHeight() + frontY < 0.0f) gone.push_back(shape);
    }
    for (CollisionShape* shape : gone) map.collisionShapeArray.eraseObject(shape);
}

