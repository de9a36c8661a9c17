/*
 * Checks the hero shown on menu screens and its answers to skeleton events. Each test shows a
 * sample hero under a holder node, then fires events at its display by hand instead of waiting for
 * the animation to reach them. Particles become children of the display and are told apart by tag,
 * shells go under the holder and into the battle service's list, and sounds go to the audio
 * engine. The preview remembers the id of the last sound it started.
 */
#include "support/game/ScreenKit.h"

#include "Dao/RoleDao.h"
#include "GameUI/Layer/other/ScreenHeroPreview.h"
#include "Model/RoleInfo.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/SoundService.h"
#include "Sprite/ElementShellUISprite.h"

#include "engine/audio/AudioEngine.h"
#include "engine/widgets/ParticleSystemQuad.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "skeleton/event/EventObject.h"

#include <memory>

namespace {

using skeleton::EventObject;

class ScreenHeroPreviewTest : public testsupport::ScreenKit {
protected:
    void SetUp() override
    {
        ScreenKit::SetUp();
        DragonBoneManager::getInstance()->loadRes("danke_ui/danke_ui", "danke_ui");
        SoundService::getInstance();
        // The second switch is on for these tests only; TearDown turns both off again so that the
        // setting does not leak into the next test.
        SoundService::setSwitches(false, true);
        holder = engine::Node::create();
        scene()->addChild(holder);
    }
    void TearDown() override
    {
        // The preview goes first, while the scene and the holder its display hangs on still exist.
        preview.reset();
        SoundService::setSwitches(false, false);
        ScreenKit::TearDown();
    }

    // The sample hero 10001 ("hero_101") shown with the given 1020 tag.
    void showHero(int tag1020 = ScreenHeroPreview::kWheel1020Tag)
    {
        // The assignment destroys the preview of an earlier call, so every case of a loop starts
        // with a new display that carries no particles.
        preview = std::make_unique<ScreenHeroPreview>(tag1020);
        ASSERT_TRUE(preview->show(RoleDao::getInstance()->getRoleInfoById(10001), holder));
        ASSERT_NE(preview->getDisplay(), nullptr);
    }
    void fire(const std::string& type, const std::string& name = "")
    {
        fireSkeletonEvent(preview->getDisplay(), type, name);
    }
    // Looks at direct children of the display only, and returns every match so that tests can tell
    // one particle from several.
    std::vector<engine::Node*> tagged(int tag) const
    {
        std::vector<engine::Node*> found;
        for (engine::Node* child : preview->getDisplay()->getChildren()) {
            if (child->getTag() == tag) found.push_back(child);
        }
        return found;
    }
    engine::Vec2 bone(const char* name) const
    {
        skeleton::Bone* bone = preview->getArmature()->getBone(name);
        EXPECT_NE(bone, nullptr) << "the sample skin has the bone " << name;
        // The position is in the armature's own space, before the display's scale of 2. A missing
        // bone is reported above and gives zero, so the test can go on to its other checks.
        return bone ? bone->getGlobalPosition() : engine::Vec2::ZERO;
    }

    engine::Node* holder = nullptr;
    std::unique_ptr<ScreenHeroPreview> preview;
};

TEST_F(ScreenHeroPreviewTest, StandsAtScaleTwoOnTheHeroClockIdling)
{
    showHero();
    skeleton::ArmatureDisplay* display = preview->getDisplay();
    EXPECT_EQ(display->getParent(), holder);
    EXPECT_FLOAT_EQ(display->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(display->getScaleY(), 2.0f);
    EXPECT_EQ(DragonBoneManager::getInstance()->getArmatureKind(preview->getArmature()), DragonBoneManager::CLOCK_ROLE);
    EXPECT_EQ(preview->getArmature()->getAnimation()->getLastAnimationName(), "wait_ui_1");
    // The end of one idle animation starts the next, so the name moves from wait_ui_1 to
    // wait_ui_2.
    fire(EventObject::COMPLETE);
    EXPECT_EQ(preview->getArmature()->getAnimation()->getLastAnimationName(), "wait_ui_2");

    preview->leaveClock();
    // A kind of -1 means that the armature is on no clock. It can still be asked for here because
    // leaveClock keeps the display; release is what empties the holder.
    EXPECT_EQ(DragonBoneManager::getInstance()->getArmatureKind(preview->getArmature()), -1);
    preview->release();
    EXPECT_EQ(holder->getChildrenCount(), 0u);
}

TEST_F(ScreenHeroPreviewTest, NoHeroNoHolderOrNoArmatureShowNothing)
{
    ScreenHeroPreview none;
    EXPECT_FALSE(none.show(nullptr, holder));
    EXPECT_FALSE(none.show(RoleDao::getInstance()->getRoleInfoById(10001), nullptr));
    RoleInfo* unknown = RoleDao::getInstance()->getRoleInfoById(10002);
    ASSERT_NE(unknown, nullptr);
    // The row itself is valid and only its armature name is wrong, so show gets past its null
    // checks and fails at building the armature.
    unknown->setArmatureUIRes("no_such_armature");
    EXPECT_FALSE(none.show(unknown, holder));
    EXPECT_EQ(none.getDisplay(), nullptr);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
}

struct ParticleCase {
    const char* event;
    int tag1020; // the preview's 1020 tag
    const char* file;
    int tag;
    int z;
};

TEST_F(ScreenHeroPreviewTest, FrameEventsPlaceTheirParticleAtTheBone)
{
    // Event 1020 appears twice because its tag is the one given to the constructor, 90 or 100,
    // while the others have a fixed tag. With 100 it shares the tag of 1028, 1023 and 1047.
    const ParticleCase cases[] = {
        {"playParticle1028", 90, "armature/effect/roleui_1028.plist", 100, 1000},
        {"playParticle1023", 90, "armature/effect/roleui_1023.plist", 100, 1000},
        {"playParticle1047", 90, "armature/effect/roleui_1047.plist", 100, 1000},
        {"playParticle1020", 90, "armature/effect/roleui_1020.plist", 90, -1},
        {"playParticle1020", 100, "armature/effect/roleui_1020.plist", 100, -1},
        {"playParticle1066", 90, "armature/effect/roleui_1066.plist", 1066, -1},
    };
    for (const ParticleCase& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " with the 1020 tag " + std::to_string(c.tag1020));
        // A new preview for each case keeps the count at one; on a shared display the particles
        // with tag 100 would add up.
        showHero(c.tag1020);
        fire(EventObject::FRAME_EVENT, c.event);
        const std::vector<engine::Node*> found = tagged(c.tag);
        ASSERT_EQ(found.size(), 1u);
        auto* particles = dynamic_cast<engine::ParticleSystemQuad*>(found.front());
        ASSERT_NE(particles, nullptr);
        EXPECT_EQ(particles->getFile(), c.file);
        EXPECT_TRUE(particles->isLoadedFromFile()) << "the sample holds the file";
        EXPECT_EQ(particles->getLocalZOrder(), c.z);
        // The particle is a child of the display, so the bone's position is used as it is and the
        // display's scale applies to it later.
        EXPECT_EQ(particles->getPosition(), bone("particleBone"));
    }
}

struct RemovalCase {
    const char* play;
    const char* remove; // a frame event, or empty for the event type below
    const char* type;
    int tag1020;
    int tag;
};

TEST_F(ScreenHeroPreviewTest, RemovalsTakeEveryParticleOfTheirTagOnly)
{
    // The first two rows remove by event type alone, with an empty name; the others need a named
    // frame event. The 1020 rows check that removal uses the same constructor tag as placing did.
    const RemovalCase cases[] = {
        {"playParticle1028", "", EventObject::COMPLETE, 90, 100},
        {"playParticle1023", "", EventObject::LOOP_COMPLETE, 90, 100},
        {"playParticle1020", "removeParticle1020", EventObject::FRAME_EVENT, 90, 90},
        {"playParticle1020", "removeParticle1020", EventObject::FRAME_EVENT, 100, 100},
        {"playParticle1066", "removeParticle1066", EventObject::FRAME_EVENT, 90, 1066},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(std::string(c.play) + " then " + c.remove + c.type);
        showHero(c.tag1020);
        fire(EventObject::FRAME_EVENT, c.play);
        // Played twice on purpose: a removal that stopped at the first match would leave one
        // behind. The 1035 event then adds a particle with tag 11 that has to survive.
        fire(EventObject::FRAME_EVENT, c.play);
        fire(EventObject::FRAME_EVENT, "playParticle1035");
        ASSERT_EQ(tagged(c.tag).size(), 2u);
        fire(c.type, c.remove);
        EXPECT_TRUE(tagged(c.tag).empty());
        EXPECT_EQ(tagged(11).size(), 1u) << "another tag stays";
    }
}

TEST_F(ScreenHeroPreviewTest, TheParticlePairStandsOnceTenAboveTheBone)
{
    showHero();
    fire(EventObject::FRAME_EVENT, "playParticle1035");
    // The second event must find the pair standing and add nothing, unlike the particles above,
    // which pile up when they are played twice.
    fire(EventObject::FRAME_EVENT, "playParticle1035");
    const std::pair<int, const char*> pair[] = {{11, "armature/effect/roleui_1035.plist"},
                                                {12, "armature/effect/roleui_1035_2.plist"}};
    for (const auto& [tag, file] : pair) {
        SCOPED_TRACE(file);
        const std::vector<engine::Node*> found = tagged(tag);
        ASSERT_EQ(found.size(), 1u) << "a standing pair is not doubled";
        auto* particles = dynamic_cast<engine::ParticleSystemQuad*>(found.front());
        ASSERT_NE(particles, nullptr);
        EXPECT_EQ(particles->getFile(), file);
        EXPECT_FLOAT_EQ(particles->getScaleX(), 0.3f);
        EXPECT_EQ(particles->getPositionType(), engine::ParticleSystem::PositionType::RELATIVE);
        EXPECT_EQ(particles->getLocalZOrder(), -1);
        // The 10 is added in the display's own units, the same space as the bone's position.
        EXPECT_EQ(particles->getPosition(), bone("particleBone") + engine::Vec2(0.0f, 10.0f));
    }
    // One event takes away both halves of the pair, although they have different tags.
    fire(EventObject::FRAME_EVENT, "removeParticle1035");
    EXPECT_TRUE(tagged(11).empty());
    EXPECT_TRUE(tagged(12).empty());
}

TEST_F(ScreenHeroPreviewTest, ShellsJoinTheElementListAndGoWithTheUIShells)
{
    showHero();
    BattleService* battle = BattleService::getInstance();
    // The element list belongs to the battle service and may already hold entries, so the test
    // compares with the size before and takes the new shell from the back.
    const std::size_t before = battle->getElementMoveSprites()->size();
    // A shell hangs under the holder and not under the scaled display, so the scale of 2 has to be
    // applied by hand: a bone at (3, 4) puts the shell at (6, 8).
    const engine::Vec2 expected = bone("addBulletBone") * 2.0f;
    fire(EventObject::FRAME_EVENT, "addBullet");
    ASSERT_EQ(battle->getElementMoveSprites()->size(), before + 1);
    auto* shell = dynamic_cast<ElementShellUISprite*>(battle->getElementMoveSprites()->back());
    ASSERT_NE(shell, nullptr);
    EXPECT_FLOAT_EQ(shell->getPositionX(), expected.x);
    EXPECT_FLOAT_EQ(shell->getPositionY(), expected.y);
    EXPECT_EQ(shell->getParent(), holder);
    EXPECT_EQ(shell->getLocalZOrder(), ScreenHeroPreview::kShellZOrder);
    EXPECT_TRUE(shell->isVisible());

    battle->destroyUIShell();
    EXPECT_FALSE(shell->isVisible());
    // The shell is hidden at once but not yet destroyed, which is why it can still be read here. A
    // count of one shows that it was queued a single time.
    EXPECT_EQ(battle->getRemoveArray()->count(shell), 1u) << "handed to the battle's removal";
}

TEST_F(ScreenHeroPreviewTest, SoundEventsPlayTheRestOfTheirNameAndTheLastStops)
{
    showHero();
    EXPECT_EQ(preview->getSoundId(), -1);
    preview->stopSound(); // nothing started: nothing to stop
    // What follows "sound_" is the name to play, so this one plays "attack_10001". The frame event
    // below carries the same prefix and is handled alike.
    fire(EventObject::SOUND_EVENT, "sound_attack_10001");
    const int first = preview->getSoundId();
    fire(EventObject::FRAME_EVENT, "sound_hit_1");
    const int last = preview->getSoundId();
    ASSERT_NE(first, -1);
    ASSERT_NE(last, first);
    std::vector<std::string> played;
    for (const engine::EventFields& fields : eventsNamed("sound")) {
        if (field(fields, "kind").asString() == "effect") played.push_back(field(fields, "name").asString());
    }
    EXPECT_EQ(played, (std::vector<std::string>{"attack_10001", "hit_1"}));

    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    EXPECT_EQ(audio->getState(last), engine::AudioEngine::AudioState::PLAYING);
    preview->stopSound();
    EXPECT_NE(audio->getState(last), engine::AudioEngine::AudioState::PLAYING);
    // A new sound overwrites the stored id without stopping the one before, so stopSound reaches
    // the last sound and the first plays on.
    EXPECT_EQ(audio->getState(first), engine::AudioEngine::AudioState::PLAYING) << "only the last is the preview's";
}

} // namespace
