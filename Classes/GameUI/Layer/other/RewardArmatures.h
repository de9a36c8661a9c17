#pragma once

namespace engine {
class Node;
}
namespace skeleton {
class Armature;
}
class RoleInfo;

// What the two reward pop-ups build alike: the glow behind the reward and the granted hero's screen
// armature. Each armature is owned by its display, which is added to the given parent.
class RewardArmatures {
public:
    static constexpr float kHeroScale = 1.5f;
    static constexpr int kHeroZOrder = 100;

    RewardArmatures() = delete;

    // The glow armature `name` on the UI clock playing "wait_1" (its own play count), its display
    // added to `parent` at `z`. Null when `parent` is missing or (after a log line) when it cannot
    // be built.
    static skeleton::Armature* addGlow(const char* name, engine::Node* parent, int z);
    // Queues the hero's screen resources, then builds its screen armature at scale 1.5 on the hero
    // clock playing "wait_ui_3", added to `parent` at z-order 100. Null as addGlow.
    static skeleton::Armature* addHero(RoleInfo* hero, engine::Node* parent);
    // The same pose for any screen: the hero's screen resources queued, its screen armature on the
    // clock of that kind (DragonBoneManager::EM_CLOCK_TYPE) playing "wait_ui_3", its display scaled
    // (scaleX, scaleY) and added to `parent` at `z`. Null for a null hero, else as addGlow.
    static skeleton::Armature* addHeroPose(RoleInfo* hero, engine::Node* parent, int clock, float scaleX, float scaleY,
                                           int z = 0);
    // The hero's screen resources queued, its screen armature on the hero clock playing `animation`
    // (its own play count), its display scaled by `scale` and added to `parent`. Null as addHeroPose.
    static skeleton::Armature* addHeroPlaying(RoleInfo* hero, engine::Node* parent, const char* animation, float scale);
    // On the display's animation-complete event the armature plays "wait_ui_2" without end; null
    // does nothing.
    static void loopWaitAfterFirst(skeleton::Armature* armature);
    // The hero's table row, or null after one log line naming `grant`: nothing is granted then.
    static RoleInfo* heroRow(int heroId, const char* grant);
};
