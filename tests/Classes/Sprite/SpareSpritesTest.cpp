/*
 * Drives a damage number, a pooled dust puff and an enemy class through short lives, checking how
 * each shows itself and leaves its parent. The fixture's `layer` is the parent and runFrames moves
 * time on, so each expectation depends on the frames already run in that test. The number removes
 * itself when its actions end. The puff needs a registered factory function and a map link before
 * the pool can deliver it, and the enemy is made by class name and then placed by resetState.
 */
#include "EnemyFixture.h"

#include "GameUI/Layer/Battle/GameLayer.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Sprite/Enemy_10001.h"
#include "Sprite/GoneDigitalSprite.h"
#include "Sprite/GreySprite.h"
#include "Trigger/BattleLink.h"
#include "engine/widgets/LabelAtlas.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The damage number, the dust puff and the enemy class of its own, over the sample skeletons.
class SpareSpritesTest : public testsupport::EnemyFixture {
protected:
    std::string extraTestRows() const override
    {
        // Values match the column list by position, sixteen of each, so a column added to one list
        // needs its value at the same place in the other.
        return "INSERT INTO \"EnemyInfo\" (\"id\", \"name\", \"hp\", \"zOrder\", \"enemyType\", \"speed\", \"att\", "
               "\"armatureRes\", \"startType\", \"fireBullet_id\", \"armatureBodyRes\", \"armatureGunRes\", \"race\", "
               "\"pubRes\", \"debrisRes\", \"shieldRes\") VALUES "
               "(10001, 'own', 100, 50, 1, 3, 10, 'enemy_probe', 1, 2001, '', '', 2, '', '', '');";
    }
};

TEST_F(SpareSpritesTest, ADamageNumberGrowsRisesAndIsGoneAfterASecond)
{
    // firstScale is checked for the yellow type alone; the white row repeats 1.5 there just to
    // fill the field.
    struct Case {
        int type;
        float firstScale;
        float secondScale;
        engine::Color3B colour;
    } cases[] = {{GoneDigitalSprite::GONE_WHITE, 1.5f, 1.5f, engine::Color3B(255, 255, 255)},
                 {GoneDigitalSprite::GONE_YELLOW, 2.8f, 1.8f, engine::Color3B(255, 255, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        GoneDigitalSprite* number = GoneDigitalSprite::create(128, c.type);
        ASSERT_NE(number, nullptr);
        layer->addChild(number);
        engine::LabelAtlas* label = number->getLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), "128");
        EXPECT_EQ(label->getCharMapFile(), GoneDigitalSprite::kCharMap);
        EXPECT_EQ(label->getItemWidth(), 21);
        EXPECT_EQ(label->getStartCharMap(), '0');
        EXPECT_EQ(label->getColor(), c.colour);
        // The yellow number: 2.8 at 0.2 s, 1.8 at 0.3 s; the white one 1.5 at 0.3 s.
        runFrames(12);
        if (c.type == GoneDigitalSprite::GONE_YELLOW) {
            EXPECT_NEAR(label->getScaleX(), c.firstScale, 0.01f);
        }
        // 12 + 6 = 18 frames, which is 0.3 s at 60 frames a second, the moment both types reach
        // secondScale.
        runFrames(6);
        EXPECT_NEAR(label->getScaleX(), c.secondScale, 0.01f);
        runFrames(12);
        // By frame 30 the label has risen; one band of heights serves both types, so the exact
        // rise is not pinned.
        EXPECT_GE(label->getPositionY(), 50.0f);
        EXPECT_LE(label->getPositionY(), 79.0f);
        // 12 + 6 + 12 + 29 = 59 frames, one short of a second, so the number must still be there.
        // Two more make 61 and it must be gone. Changing an earlier runFrames call shifts both
        // checks.
        runFrames(29);
        EXPECT_EQ(number->getParent(), layer);
        runFrames(2);
        EXPECT_EQ(number->getParent(), nullptr);
    }
}

TEST_F(SpareSpritesTest, ANumberOfAnotherTypeOnlyShowsAndAShownOneCanBeShownAgain)
{
    // Type 5 is neither white nor yellow, so no action is started on the label. With no action to
    // end, nothing removes the number: it outlasts 90 frames, half as long again as a normal life.
    GoneDigitalSprite* number = GoneDigitalSprite::create(7, 5);
    ASSERT_NE(number, nullptr);
    layer->addChild(number);
    EXPECT_EQ(number->getLabel()->getNumberOfRunningActions(), 0u);
    runFrames(90);
    EXPECT_EQ(number->getParent(), layer);
    // A second init on the same object, still on the layer, swaps the text and starts the white
    // actions. It has to reuse the existing label, or the old text would stay as a second child.
    ASSERT_TRUE(number->init(42, GoneDigitalSprite::GONE_WHITE));
    EXPECT_EQ(number->getLabel()->getString(), "42");
    EXPECT_EQ(number->getChildren().size(), 1u) << "the label is made once";
    runFrames(61);
    EXPECT_EQ(number->getParent(), nullptr);
}

TEST_F(SpareSpritesTest, ADustPuffPlaysOnTheMapAndGoesBackToThePoolWhenItEnds)
{
    // Nothing registers the class: the pool makes none.
    EXPECT_EQ(GreySprite::getForPool(0, 10.0f, 20.0f), nullptr);

    DragonBoneManager::getInstance()->setIsRemoveUnusedRes(false);
    GreySprite::loadTex();
    // getForPool gave null above because no maker was known under CLAZZ; this has to run before
    // the next call for the pool to build a puff.
    ClassFactory::getInstance()->registClass(
        GreySprite::CLAZZ, [](const std::string& name) -> engine::Ref* { return GreySprite::create(name); });
    // The puff joins the map through this link, not through a parent passed in. Here the link
    // leads to `layer`, which is why getParent gives `layer` below.
    BattleLink::get().addChildToMap = [this](engine::Node* node) {
        layer->addChild(node);
        return true;
    };
    GreySprite* puff = GreySprite::getForPool(1, 10.0f, 20.0f);
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->getParent(), layer);
    EXPECT_EQ(puff->getPosition(), engine::Vec2(10.0f, 20.0f));
    EXPECT_EQ(puff->getLocalZOrder(), 200);
    EXPECT_EQ(puff->getArmature()->getAnimation()->getLastAnimationName(), "wait_1_2");
    EXPECT_EQ(DragonBoneManager::getInstance()->getArmatureKind(puff->getArmature()), DragonBoneManager::CLOCK_UI);
    // No destroy call is made here: the end of the animation alone takes the puff off the layer
    // and out of play.
    runFrames(40);
    EXPECT_EQ(puff->getParent(), nullptr);
    EXPECT_TRUE(puff->isOutOfPlay());
    // Taken again with an index outside the list: placed, playing nothing.
    GreySprite* again = GreySprite::getForPool(9, 0.0f, 0.0f);
    // The same pointer comes back, so the pool reused the finished puff instead of making a second
    // one.
    EXPECT_EQ(again, puff);
    EXPECT_EQ(again->getParent(), layer);
    // With index 9 nothing plays, so no animation end would remove the puff; it is taken off by
    // hand.
    again->destroy(0.0f);
}

TEST_F(SpareSpritesTest, TheEnemyOfItsOwnRegistersItselfHasNoAIAndTakesEveryHit)
{
    EnemyBaseSprite::loadTex(10001);
    Enemy_10001* enemy = Enemy_10001::create(10001, props({}));
    EXPECT_EQ(enemy, nullptr) << "the key makes a shared enemy";

    // Creating by class name gives the real type, which the cast confirms; creating by id with
    // properties gave null above.
    auto* own = dynamic_cast<Enemy_10001*>(Enemy_10001::create(std::string("enemy_10001")));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->getClassName(), "enemy_10001");
    EXPECT_EQ(own->getLocalX(), 0.0f);
    EXPECT_EQ(own->getLocalY(), 0.0f);
    // The id becomes part of the registry name, 7 giving "enemy_7", while x and y become the
    // position the box below is built on.
    own->resetState(props({{"x", 200}, {"y", 300}, {"id", 7}}));
    EXPECT_EQ(SpriteBase::getObjByName("enemy_7"), own);
    // The box is centred on x and stands on y: it starts half a width left of 200 and its bottom
    // is at 300.
    EXPECT_EQ(own->getShapeBoundingBox(), engine::Rect(200.0f - own->getContentSize().width * 0.5f, 300.0f,
                                                       own->getContentSize().width, own->getContentSize().height));
    own->setUnderAttacking(true);
    // The position is taken while the enemy is marked as under attack, so the move that follows
    // must leave it unchanged.
    const engine::Vec2 at = own->getPosition();
    own->move(1.0f / 60.0f);
    EXPECT_EQ(own->getPosition(), at);
    own->setUnderAttacking(false);
    // Nothing is expected of this call except that it returns; the hit after it counts as 1 even
    // with a null bullet.
    own->enemyAI(1.0f);
    EXPECT_EQ(own->underAttack(nullptr), 1);
    own->destroy(SpriteBase::kTearDownReason);
}

} // namespace
