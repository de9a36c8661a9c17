#pragma once

#include "engine/scene/Layer.h"

#include <string>
#include <vector>

// A screen the battle opens whose own class is not built yet (the hero try-out "TrialDialog",
// the mode rules "ExplainDialog"): a plain layer named after the screen it stands for, keeping
// the hero it was given and the timelines it was asked to run. It is shown by name through the
// scene manager, which reports it to the host's event stream.
//
// Made by create(name) (autoreleased); its parent holds it.
class PlaceholderDialog : public engine::Layer {
public:
    static PlaceholderDialog* create(const std::string& screenName);

    void initData(int heroId) { _heroId = heroId; }
    void runTimeline(const std::string& name) { _timelines.push_back(name); }

    int getHeroId() const { return _heroId; }
    const std::vector<std::string>& getTimelines() const { return _timelines; }

private:
    PlaceholderDialog() = default;

    int _heroId = 0;
    std::vector<std::string> _timelines;
};
