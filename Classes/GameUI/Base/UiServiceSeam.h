#pragma once

#include <functional>
#include <vector>

namespace engine {
class Node;
}

// Where the screen framework reaches the UI-state service (UiService) until that service is
// built: the scaling of a pop-up's tagged children on its first entry and the small-screen scale
// pair used to test taps outside a pop-up. The UI-state service installs its operations here; with
// none installed nothing is scaled and the pair is (1, 1).
class UiServiceSeam {
public:
    using NodeScaleAdjust = std::function<void(engine::Node* node, bool small)>;
    using SmallScreenScale = std::function<std::vector<float>()>;

    UiServiceSeam() = delete;

    static void setNodeScaleAdjust(NodeScaleAdjust adjust);
    static void setSmallScreenScale(SmallScreenScale scale);

    // UiService::nodeScaleAdjust(node, small); `node` is not retained.
    static void nodeScaleAdjust(engine::Node* node, bool small);
    // UiService::getSmallScreenScale(): two factors, x then y.
    static std::vector<float> getSmallScreenScale();

    // Test hook: nothing installed.
    static void resetForTest();
};
