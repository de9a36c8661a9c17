#pragma once

#include <string>
#include <vector>

class PlaceholderDialog;

// The ways out of the screens around a run while they stand in as placeholders, by screen name,
// each a named choice with the calls of the screen's button (a way closes the screen itself):
//
//   "Get_HeroDialog", "ExplainDialog", "Explain_HeroDialog"   "close"
//
// Stateless.
namespace PlaceholderWays {

// The choices of screen `name`, the tap's first; empty for a screen without ways.
std::vector<std::string> choicesOf(const std::string& name);
// Takes the way `choice` of `screen` (by its name); false when it has no such way.
bool take(PlaceholderDialog& screen, const std::string& choice);

} // namespace PlaceholderWays
