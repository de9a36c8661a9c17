#pragma once

#include "Classes/Sprite/HeroFixture.h"

#include "engine/base/Value.h"

#include <string>
#include <vector>

namespace engine {
class InputInjector;
class Scene;
} // namespace engine

namespace testsupport {

// The hero battle fixture with the sample layouts, fonts and skeletons, a 720 x 1280 window and,
// unless a test starts a battle, a plain running scene; sound effects on, the glow skeletons
// loaded and the notifications the pop-ups post counted.
class PopupFixture : public HeroFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::Scene* scene() const;
    engine::InputInjector* input() const;
    // Times the notification was posted since SetUp, and the int payloads of those posted with one.
    int posted(const std::string& name) const;
    const std::vector<std::pair<std::string, int>>& payloads() const { return _payloads; }
    // The names of the effects played, in order.
    std::vector<std::string> effectsPlayed() const;
    // The immediate writes of a setting, in order.
    std::vector<std::string> immediateWrites(const std::string& key) const;
    // Replaces a packaged layout for this test (before the screen is made).
    void writeLayout(const std::string& name, const std::string& json);

private:
    void observe(const std::string& name, bool withPayload);

    std::vector<std::string> _posted;
    std::vector<std::pair<std::string, int>> _payloads;
    engine::Ref* _observer = nullptr;
};

} // namespace testsupport
