// A skeleton file "<name>_ske.json": parsed through the factory; every armature it holds is
// built, each of its animations played and advanced over a few frames and one long step, its
// slots' boxes read, and the armature disposed. The factory is emptied after each input.
#include "support/FuzzEnvironment.h"
#include "support/LiveObjectGuard.h"

#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Slot.h"
#include "skeleton/data/SkeletonData.h"
#include "skeleton/factory/Factory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Enough to reach every part of the runtime; an input holding more only repeats the same work.
constexpr std::size_t kArmaturesPlayed = 4;
constexpr std::size_t kAnimationsPlayed = 6;

void play(skeleton::Armature& armature)
{
    const std::vector<std::string> names = armature.getAnimation()->getAnimationNames();
    for (std::size_t i = 0; i < std::min(names.size(), kAnimationsPlayed); ++i) {
        armature.getAnimation()->play(names[i]);
        for (int frame = 0; frame < 3; ++frame) armature.advanceTime(1.0f / 60.0f);
        armature.advanceTime(2.5f);
    }
    armature.getAnimation()->fadeIn(names.empty() ? std::string() : names.front(), 0.2f, 0);
    armature.advanceTime(0.1f);
    for (const auto& slot : armature.getSlots()) (void)armature.getBoundingBox(slot->getName());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzzsupport::LiveObjectGuard guard;
    skeleton::Factory* factory = skeleton::Factory::getInstance();
    if (skeleton::SkeletonData* skeletonData = factory->parseSkeletonData(fuzzsupport::textOf(data, size), "fuzz")) {
        const std::vector<std::string> names = skeletonData->getArmatureNames();
        for (std::size_t i = 0; i < std::min(names.size(), kArmaturesPlayed); ++i) {
            skeleton::Armature* armature = factory->buildArmature(names[i], "fuzz");
            if (!armature) continue;
            play(*armature);
            armature->dispose();
        }
    }
    factory->resetForTest();
    return 0;
}
