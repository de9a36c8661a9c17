#pragma once

namespace skeleton {

// Which playing states a fade-in fades out. The numbers are the codes game code passes.
enum class FadeOutMode {
    None = 0,
    SameLayer = 1,
    SameGroup = 2,
    SameLayerAndGroup = 3,
    All = 4,
};

} // namespace skeleton
