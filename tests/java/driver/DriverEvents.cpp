/*
 * Collects notes from any thread in one mutex-guarded list until takeNotes joins and empties it.
 */
#include "DriverEvents.h"

#include "Service/Game/JniService.h"

#include <mutex>
#include <vector>

namespace driver {
namespace {

std::mutex& notesMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<std::string>& notes()
{
    static std::vector<std::string> lines;
    return lines;
}

} // namespace

void note(const std::string& text)
{
    // Worked out on the calling thread, before the lock is taken.
    const std::string where = JniService::isEngineThread() ? "" : " [off the engine thread]";
    std::lock_guard<std::mutex> lock(notesMutex());
    notes().push_back(text + where);
}

std::string takeNotes()
{
    std::string joined;
    // One lock spans reading and clearing, so no note is lost between them.
    std::lock_guard<std::mutex> lock(notesMutex());
    for (const std::string& line : notes())
        joined += line + "\n";
    notes().clear();
    return joined;
}

} // namespace driver
