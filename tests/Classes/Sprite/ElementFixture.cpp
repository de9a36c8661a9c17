/*
 * Prepares a battle in which physics elements can be dropped and stepped by hand. SetUp puts the
 * shapes, skeletons and blood textures in place, then registers the classes, installs the battle
 * link and adds the hero. A test builds a description, the drop template passes it to takeDrop,
 * and the piece that comes back is on both the battle's element list and the layer, ready for
 * step.
 */
#include "ElementFixture.h"

#include "GameUI/Layer/Battle/GameLayer.h"
#include "Reflect/ClassFactory.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/RegisterSevice.h"
#include "Sprite/DropElementSprite.h"
#include "Sprite/ElementBloodSprite.h"
#include "Sprite/ElementMoveSprite.h"
#include "engine/files/FileUtils.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "support/game/TestRoleDouble.h"

#include <filesystem>

namespace testsupport {

void ElementFixture::SetUp()
{
    EnemyFixture::SetUp();
    // The cache is asked for the shapes by bare file name, so the file must already be under this
    // test's asset root. Overwriting keeps copy_file from failing on a copy that is already there.
    std::filesystem::copy_file(std::filesystem::path(sampleAssetsRoot()) / "res/box1.plist",
                               std::filesystem::path(assetRoot()) / "res/box1.plist",
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(engine::PhysicsShapeCache::getInstance()->addShapesWithFile("box1.plist"));
    DragonBoneManager* bones = DragonBoneManager::getInstance();
    const char* const skeletons[][2] = {{"effect/xue/xue", "xue"},
                                        {"danke_ui/danke_ui", "danke_ui"},
                                        {"debris/debris_enemy_1/debris_enemy_1", "debris_enemy_1"},
                                        {"effect/balloon_1/balloon_1", "balloon_1"},
                                        {"effect/siwnag/siwnag", "siwnag"},
                                        {"gun/gun_1034/gun_1034", "gun_1034"},
                                        {"gun/gun_1036/gun_1036", "gun_1036"},
                                        {"gun/gun_1046/gun_1046", "gun_1046"}};
    for (const auto& entry : skeletons)
        bones->loadRes(entry[0], entry[1]);
    ElementBloodSprite::loadTex("danke");
    RegisterSevice::getInstance()->registerClass();
    BattleService::installBattleLink();
    heroDouble = addHero(engine::Vec2(5000.0f, 5000.0f));
}

DropElementVO ElementFixture::describe(const std::string& key, float x, float y, int type, int animationIndex,
                                       int power, float angle, const std::string& animation, bool headShot,
                                       float impulseScale)
{
    return DropElementVO(key, x, y, type, animationIndex, 20, power, angle, animation, headShot, impulseScale);
}

ElementMoveSprite* ElementFixture::takeDrop(const DropElementVO& vo)
{
    DropElementSprite* taken = DropElementSprite::getDropForPool(vo);
    auto* element = dynamic_cast<ElementMoveSprite*>(taken);
    if (!element) {
        // A piece of another class goes back to the pool before null is returned, so it is not
        // left in use without an owner. The drop template turns the null into a test failure.
        if (taken) DropElementSprite::putDropToPool(taken);
        return nullptr;
    }
    BattleService::getInstance()->getElementMoveSprites()->pushBack(element);
    // Only a piece without a parent is added, so one that already hangs in the scene is not added
    // twice.
    if (!element->getParent()) layer->addChild(element);
    return element;
}

void ElementFixture::step(ElementMoveSprite* element, int frames)
{
    for (int i = 0; i < frames; ++i)
        element->move(1.0f / 60.0f);
}

} // namespace testsupport
