/*
 * Checks the values of --capture and --scene and stores them in a ViewOptions only after the whole
 * value has passed, so a refused option leaves the view as it was.
 */
#include "ViewOptions.h"

#include <cerrno>
#include <cstdlib>

namespace {

bool parseFrame(const std::string& text, long& frame)
{
    // Only digits get through, so the sign or leading space that strtoll would accept is refused
    // here.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno != 0 || value > 100000000) return false;
    frame = static_cast<long>(value);
    return true;
}

bool parseCapture(const std::string& value, ViewOptions& view, std::string& error)
{
    const auto colon = value.find(':');
    CaptureRequest request;
    // "350:battle.png" gives frame 350 and file "battle.png". The split is at the first colon, so
    // the file name may contain others, but it may not be empty.
    if (colon == std::string::npos || !parseFrame(value.substr(0, colon), request.frame) || colon + 1 == value.size()) {
        error = "--capture needs FRAME:FILE.png, e.g. 350:battle.png";
        return false;
    }
    request.file = value.substr(colon + 1);
    view.captures.push_back(request);
    return true;
}

} // namespace

bool isViewOption(const std::string& name) { return name == "--capture" || name == "--scene"; }

bool parseViewOption(const std::string& name, const std::string& value, ViewOptions& view, std::string& error)
{
    if (name == "--capture") return parseCapture(value, view, error);
    if (value != "stress") {
        error = "--scene knows only \"stress\"";
        return false;
    }
    view.scene = value;
    return true;
}
