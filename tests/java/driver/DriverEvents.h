#pragma once

#include <string>

// What the natives' effects, the stored callbacks and the game's sound reports did, one line each,
// kept for the Java session to take. Any thread may note; each line says when it was noted off the
// engine thread.
namespace driver {

void note(const std::string& text);
// The lines noted since the last take, each ended by "\n"; empties the list.
std::string takeNotes();

} // namespace driver
