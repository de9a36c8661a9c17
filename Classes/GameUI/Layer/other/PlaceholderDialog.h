#pragma once

#include "engine/scene/Layer.h"

#include <string>
#include <vector>

// A screen the battle opens whose own class is not built yet (the hero try-out "TrialDialog",
// the mode rules "ExplainDialog", the run-end screens): a plain layer named after the screen it
// stands for, keeping what initData was given (a hero id, or the run-end screen's kind), the
// try-out-on-death flag and the timelines it was asked to run. It is shown by name through the
// scene manager, which reports it to the host's event stream.
//
// Made by create(name) (autoreleased); its parent holds it.
class PlaceholderDialog : public engine::Layer {
public:
    static PlaceholderDialog* create(const std::string& screenName);

    void initData(int heroId) { _heroId = heroId; }
    void runTimeline(const std::string& name) { _timelines.push_back(name); }
    void setDeadTryout(bool deadTryout) { _deadTryout = deadTryout; }

    int getHeroId() const { return _heroId; }
    bool getDeadTryout() const { return _deadTryout; }
    const std::vector<std::string>& getTimelines() const { return _timelines; }

private:
    PlaceholderDialog() = default;

    int _heroId = 0;
    bool _deadTryout = false;
    std::vector<std::string> _timelines;
};
