// The battle's effects: hit splashes of gore pieces, dropped weapons and the end of the screen
// elements. Part of BattleService.
#include "Service/Game/BattleService.h"

#include "Dao/DictionaryDao.h"
#include "Service/Game/MapService.h"
#include "Sprite/DropElementSprite.h"
#include "Sprite/ElementBodySprite.h"
#include "Sprite/ElementWeaponSprite.h"
#include "Trigger/DropElementVO.h"
#include "Util/RefSnapshot.h"

#include "engine/base/EventTap.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

#include <string>

namespace {

// Spawns the pieces that fly off a hit and the weapon a body drops, both drawn from the drop
// element pool. showElementMove stores the point, kind and direction in members, and the piece
// makers read them back, so they must be set before a piece is made. Each piece or weapon made
// joins elementMoveSprites, which the battle's movement step walks, and goes onto the map if it
// has no parent yet. A floor splash also schedules the next turn and shakes the map.
enum SplashKind { SPLASH_HEAD_SHOT = 1, SPLASH_BODY_HIT = 2, SPLASH_FLOOR = 3, SPLASH_ARMOUR = 4 };
constexpr int kHeadShotPieces = 12;
constexpr int kBodyHitPieces = 8;
constexpr int kFloorPieces = 6;
constexpr int kArmourPieces = 6;
const engine::Color3B kArmourGrey(64, 64, 62);
constexpr int kFloorShake = 1;
constexpr int kGoreZOrder = 120;
constexpr int kWeaponZOrder = 75;
// A weapon dropped right of this x is thrown towards the left.
constexpr float kWeaponMidX = 360.0f;
const char* const kGoreResource = "xue";
const char* const kGoreAnimation = "wait_7_1";

} // namespace

void BattleService::showElementMove(const engine::Vec2& point, int kind, int direction)
{
    splashPoint = point;
    splashKind = kind;
    splashDirection = direction;
    ++splashCount;
    const int pieces = showElementMoveSch(0.0f);
    if (kind == SPLASH_FLOOR) {
        engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
        // Further floor splashes while the wait is pending neither restart it nor add a second
        // one, so several bullets striking the floor together bring one call of nextTurn.
        if (!scheduler->isScheduled(kSplashNextTurnKey, this)) {
            scheduler->schedule([this](float dt) { nextTurn(dt); }, this, 0.0f, 0, kSplashNextTurnDelay, false,
                                kSplashNextTurnKey);
        }
        mapService->runShakeAction(kFloorShake);
    }
    // The piece count is what was really made, which can be lower than the kind's constant when
    // the pool yields no usable piece.
    engine::EventTap::getInstance()->emit("splash", {{"kind", engine::Value(kind)},
                                                     {"point", engine::EventTap::pointValue(point)},
                                                     {"direction", engine::Value(direction)},
                                                     {"pieces", engine::Value(pieces)}});
}

// Works from the stored splash members, not from its argument, and returns the number of pieces
// made: at most 12 for a head shot, 8 for a body hit, 6 for floor or armour, and 0 for an unknown
// kind.
int BattleService::showElementMoveSch(float)
{
    switch (splashKind) {
    case SPLASH_HEAD_SHOT:
        return makeExplosive(kHeadShotPieces);
    case SPLASH_BODY_HIT:
        return makeExplosive(kBodyHitPieces);
    case SPLASH_FLOOR:
    case SPLASH_ARMOUR: {
        const int count = splashKind == SPLASH_FLOOR ? kFloorPieces : kArmourPieces;
        int made = 0;
        for (int i = 0; i < count; ++i) {
            ElementBodySprite* piece = addGorePiece();
            if (!piece) continue;
            ++made;
            if (splashKind == SPLASH_FLOOR)
                piece->setArmColor();
            else
                piece->setAnyColor(kArmourGrey);
        }
        return made;
    }
    default:
        return 0;
    }
}

int BattleService::makeExplosive(int count)
{
    int made = 0;
    for (int i = 0; i < count; ++i) {
        ElementBodySprite* piece = addGorePiece();
        if (!piece) continue;
        ++made;
        // Any value but 0 selects the alternative colour; the setting is read anew for each piece.
        if (DictionaryDao::getInstance()->findInfoIntValue("game_hexie_test") != 0)
            piece->sethexieColor();
        else
            piece->setRedColor();
    }
    return made;
}

// Returns a piece that is already listed and on the map, so callers only have to colour it, or
// null, which they skip without counting.
ElementBodySprite* BattleService::addGorePiece()
{
    // A direction of 0 counts as right; only negative values send the piece left.
    const ElementType type =
        splashDirection >= 0 ? DropElementVO::ELEMENT_TYPE_RIGHT : DropElementVO::ELEMENT_TYPE_LEFT;
    const DropElementVO vo(std::string(ElementBodySprite::CLAZZ) + kGoreResource, splashPoint.x, splashPoint.y, type, 1,
                           20, 8, 0.0f, kGoreAnimation, false, 0.0f);
    DropElementSprite* taken = DropElementSprite::getDropForPool(vo);
    auto* piece = dynamic_cast<ElementBodySprite*>(taken);
    if (!piece) {
        // An element of the wrong type goes back to the pool, as nothing else here keeps hold of
        // it.
        if (taken) DropElementSprite::putDropToPool(taken);
        SpriteBase::logOnce("splash:" + vo.className,
                            "no gore piece " + vo.className + " can be made: the splash skips it");
        return nullptr;
    }
    elementMoveSprites.pushBack(piece);
    // A pooled piece may still have its parent and is then not added a second time.
    if (!piece->getParent()) mapService->addChildToMap(piece);
    piece->setLocalZOrder(kGoreZOrder);
    return piece;
}

void BattleService::throwWeapon(const std::string& body, const engine::Vec2& point, bool headHit)
{
    if (body.empty()) return;
    const ElementType type =
        point.x > kWeaponMidX ? DropElementVO::ELEMENT_TYPE_LEFT : DropElementVO::ELEMENT_TYPE_RIGHT;
    // The head hit travels to the weapon as the first integer of its value object, 1 or 0.
    const DropElementVO vo(ElementWeaponSprite::CLAZZ, point.x, point.y, type, headHit ? 1 : 0, 0, 0, 0.0f, "", false,
                           0.0f);
    DropElementSprite* taken = DropElementSprite::getDropForPool(vo);
    auto* weapon = dynamic_cast<ElementWeaponSprite*>(taken);
    if (!weapon) {
        if (taken) DropElementSprite::putDropToPool(taken);
        SpriteBase::logOnce("weapon:" + body, "no weapon element can be made: " + body + " is not dropped");
        return;
    }
    weapon->addBody(body);
    elementMoveSprites.pushBack(weapon);
    if (!weapon->getParent()) mapService->addChildToMap(weapon);
    weapon->setVisible(true);
    weapon->setLocalZOrder(kWeaponZOrder);
}

void BattleService::destroyUIShell()
{
    // Walks a snapshot because destroying an element may change elementMoveSprites during the
    // loop.
    RefSnapshot<ElementMoveSprite> list(elementMoveSprites);
    for (ElementMoveSprite* element : list.get()) {
        if (element->getIsUI()) element->destroy(0.0f);
    }
}
