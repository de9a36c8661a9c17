#pragma once

#include "engine/scene/Layer.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// A screen whose own class is not built yet (the hero try-out "TrialDialog", the mode rules
// "ExplainDialog", the run-end screens, the screens the home hub opens): a plain layer named after
// the screen it stands for, keeping what initData was given (a hero id, or the run-end screen's
// kind), the try-out-on-death flag, the timelines it was asked to run and the calls made on it. It
// is shown by name through the scene manager, which reports it to the host's event stream.
//
// A placeholder given ways out stands in for the screen's buttons: it swallows touches like a
// pop-up, a tap takes its first way, takeWay a named one. A way makes the calls the real screen
// would make on that button and says whether the screen then closes (it removes itself).
//
// Made by create(name) (autoreleased); its parent holds it.
class PlaceholderDialog : public engine::Layer {
public:
    // True: the placeholder removes itself after the way ran.
    using Way = std::function<bool()>;

    static PlaceholderDialog* create(const std::string& screenName);

    void initData(int heroId) { _heroId = heroId; }
    void runTimeline(const std::string& name) { _timelines.push_back(name); }
    void setDeadTryout(bool deadTryout) { _deadTryout = deadTryout; }
    // A call the real screen would have taken ("gotoSuperHeroPage", "initData(text, 2)").
    void recordCall(const std::string& call) { _calls.push_back(call); }

    int getHeroId() const { return _heroId; }
    bool getDeadTryout() const { return _deadTryout; }
    const std::vector<std::string>& getTimelines() const { return _timelines; }
    const std::vector<std::string>& getCalls() const { return _calls; }

    // Ways out in the order added; the first is the tap's. Adding one turns the touch on.
    void addWay(const std::string& name, Way way);
    // Runs the way of that name; false when there is none.
    bool takeWay(const std::string& name);
    std::vector<std::string> getWayNames() const;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    PlaceholderDialog() = default;

    int _heroId = 0;
    bool _deadTryout = false;
    std::vector<std::string> _timelines;
    std::vector<std::string> _calls;
    std::vector<std::pair<std::string, Way>> _ways;
};
