#pragma once

#include "GameUI/Base/CCPageControl.h"
#include "GameUI/Base/CCPageControlCallback.h"
#include "GameUI/Base/CCPageIndicator.h"

#include "RunningSceneTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Records every report of a page control as "clicked 1", "changed 0", "start", and the last
// position reported for each page.
class RecordingPageCallback : public CCPageControlCallback {
public:
    void onPageClicked(CCPageControl*, int index, void* data) override { record("clicked", index, data); }
    void onPageChanged(CCPageControl*, int index, void* data) override { record("changed", index, data); }
    void onPageStartChanged(CCPageControl*, void* data) override { record("start", -1, data); }
    void onPagePositionChanged(CCPageControl*, engine::Node* page, float position, void*) override
    {
        lastPage = page;
        lastPosition = position;
        ++positionReports;
    }

    std::vector<std::string> reports;
    void* lastUserData = nullptr;
    engine::Node* lastPage = nullptr;
    float lastPosition = 0.0f;
    int positionReports = 0;

private:
    void record(const char* what, int index, void* data)
    {
        reports.push_back(index < 0 ? std::string(what) : std::string(what) + " " + std::to_string(index));
        lastUserData = data;
    }
};

// An indicator that writes down each hook it hears.
class RecordingIndicator : public CCPageIndicator {
public:
    static RecordingIndicator* create()
    {
        auto* indicator = new RecordingIndicator();
        indicator->autorelease();
        return indicator;
    }
    void setup(int count, int current) override { calls.push_back("setup " + std::to_string(count) + " " + std::to_string(current)); }
    void onPageInserted(int index) override { calls.push_back("inserted " + std::to_string(index)); }
    void onPageRemoved(engine::Node*, int index) override { calls.push_back("removed " + std::to_string(index)); }
    void onAllPagesRemoved() override { calls.push_back("all removed"); }
    void setCurrentIndex(int index) override { calls.push_back("current " + std::to_string(index)); }

    std::vector<std::string> calls;
};

// A control of 400 x 300 at the origin of a running 720 x 1280 scene, with a recording listener.
class PageControlTest : public RunningSceneTest {
protected:
    static constexpr float kWidth = 400.0f;
    static constexpr float kHeight = 300.0f;

    void SetUp() override
    {
        RunningSceneTest::SetUp();
        control = CCPageControl::make();
        control->setContentSize(engine::Size(kWidth, kHeight));
        control->setCallback(&listener, &userData);
        scene->addChild(control);
    }

    engine::Node* addPages(int count, float width, float height = 200.0f)
    {
        engine::Node* first = nullptr;
        for (int i = 0; i < count; ++i) {
            engine::Node* page = engine::Node::create();
            page->setContentSize(engine::Size(width, height));
            control->addPage(page);
            if (!first) first = page;
        }
        return first;
    }

    // One finger down at `from`, moved in `steps` equal steps to `to`, then lifted there.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 4, int id = 0)
    {
        input()->touchBegan(id, from);
        for (int i = 1; i <= steps; ++i) input()->touchMoved(id, from + (to - from) * (static_cast<float>(i) / steps));
        input()->touchEnded(id, to);
    }

    // Frames of 1/64 s (15.625 ms, exact in binary): the 700 ms point of a one-second page change
    // falls between the 44th (687.5 ms) and the 45th (703.125 ms).
    static constexpr float kFrame = 1.0f / 64.0f;
    void runFrames(int count) { testsupport::runFrames(count, kFrame); }

    float containerX() const { return control->getScoller()->getPositionX(); }
    float containerY() const { return control->getScoller()->getPositionY(); }

    CCPageControl* control = nullptr;
    RecordingPageCallback listener;
    int userData = 7;
};
