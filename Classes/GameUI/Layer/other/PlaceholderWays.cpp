/*
 * Maps screen names to the choices that lead out of them. Both public functions search the same
 * static table by name, so what choicesOf lists is what take can run. An unknown name gives an
 * empty list or false.
 */
#include "GameUI/Layer/other/PlaceholderWays.h"

#include "GameUI/Layer/other/PlaceholderDialog.h"

#include <functional>

namespace {

using Call = std::function<void(PlaceholderDialog&)>;

struct Way {
    const char* choice;
    Call call;
};

// One row serves several screens that share the same ways; the order of the ways decides which one
// a tap takes.
struct Screen {
    std::vector<const char*> names;
    std::vector<Way> ways;
};

const std::vector<Screen>& screens()
{
    static const std::vector<Screen> table = {
        {{"Get_HeroDialog", "ExplainDialog", "Explain_HeroDialog"},
         {{"close", [](PlaceholderDialog& screen) { screen.close(); }}}},
    };
    return table;
}

const Screen* screenNamed(const std::string& name)
{
    for (const Screen& screen : screens()) {
        for (const char* each : screen.names) {
            if (name == each) return &screen;
        }
    }
    return nullptr;
}

} // namespace

namespace PlaceholderWays {

std::vector<std::string> choicesOf(const std::string& name)
{
    std::vector<std::string> choices;
    if (const Screen* screen = screenNamed(name)) {
        for (const Way& way : screen->ways) choices.emplace_back(way.choice);
    }
    return choices;
}

bool take(PlaceholderDialog& screen, const std::string& choice)
{
    const Screen* entry = screenNamed(screen.getName());
    if (!entry) return false;
    for (const Way& way : entry->ways) {
        if (choice == way.choice) {
            // For "ExplainDialog" and "close" this calls screen.close(), which may drop the
            // parent's reference, so the caller has to hold its own.
            way.call(screen);
            return true;
        }
    }
    return false;
}

} // namespace PlaceholderWays
