/*
 * Turns touch and mouse callbacks into short text lines in one list, so a test can compare both
 * the order and the content of what arrived. Touch positions and the event objects are not kept.
 */
#pragma once

#include "GameUI/Layer/Battle/TouchesListener.h"

#include <string>
#include <vector>

namespace testsupport {

// A TouchesListener that writes down each notification: "began 1" (touch count), "moved 1 0"
// (touch count, moved flag), "ended 1 1", "scroll".
class RecordingTouchesListener : public TouchesListener {
public:
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) override
    {
        calls.push_back("began " + std::to_string(touches.size()));
    }
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*, int moved) override
    {
        calls.push_back("moved " + std::to_string(touches.size()) + " " + std::to_string(moved));
    }
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*, int moved) override
    {
        calls.push_back("ended " + std::to_string(touches.size()) + " " + std::to_string(moved));
    }
    void onMouseScroll(engine::EventMouse*) override { calls.push_back("scroll"); }

    // Lines stay in order of arrival across all callbacks and pile up until the test clears the
    // list.
    std::vector<std::string> calls;
};

} // namespace testsupport
