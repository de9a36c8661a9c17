#pragma once

#include <string>
#include <vector>

// Options of tower_sim that choose what runs on screen and take pictures of it.
struct CaptureRequest {
    long frame = 0;   // at the end of this frame (0: right after the launch)
    std::string file; // the PNG to write, as given (relative: to the working folder)
};

struct ViewOptions {
    std::vector<CaptureRequest> captures; // in the order given
    std::string scene;                    // "" (the game's own) or "stress"
};

// Whether `name` is one of the options below (each takes one value).
bool isViewOption(const std::string& name);
// "--capture N:FILE.png" (repeatable) and "--scene NAME"; false with a message on a bad value.
bool parseViewOption(const std::string& name, const std::string& value, ViewOptions& view, std::string& error);
