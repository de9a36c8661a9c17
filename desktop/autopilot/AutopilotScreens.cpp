#include "AutopilotScreens.h"

#include "GameUI/Base/CCBBase.h"
#include "GameUI/Base/ScreenPath.h"
#include "GameUI/Layer/hero/Game_RoleDialog.h"
#include "GameUI/Layer/hero/Role_1Layer.h"
#include "GameUI/Layer/other/Get_HeroDialog.h"
#include "GameUI/Layer/other/HomeDialog.h"
#include "GameUI/Layer/other/PlaceholderDialog.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ControlButton.h"

#include <algorithm>
#include <cstring>

namespace {

const AutopilotScreens::Rule kRules[] = {
    {"HomeDialog", "onStart"},
    {"RoleDialog", "onStart"},
    {"Game_RoleDialog", "onStart"},
    {"ResurrectionDialog", "onNothanks"},
    {"GamblingDialog", "onNothanks"},
    {"Turntable_2Dialog", "onNothanks"},
    {"GoldDialog", "onNothanks"},
    {"Get_HeroDialog", "onNothanks"},
    {"TrialDialog", "onClose"},
    {"Turntable_1Dialog", "onReward"},
    {"Settlement_3Dialog", "onHome"},
    {"SettlementDialog", "onHome"},
    {"Settlement_2Dialog", "onNext"},
    {"ExplainDialog", "onOk"},
    {"Explain_HeroDialog", "onOk"},
    // The production rooms, should a run leave them open.
    {"AdditionalDialog", "onReturn"},
    // The rating prompt the lucky wheel may ask.
    {"ScoreDialog", "onThanks"},
    // The day's rewards and the festival's: each screen's paying way out.
    {"Time_RewardDialog", "onClaim"},
    {"DailyDialog", "onClaim"},
    {"ChristmasDialog", "onOk"},
    {"MarvelDialog", "onReturn"},
    {"Marvel_RewardDialog", "onClose"},
    {"ZongziDialog", "onReceive"},
    {"Zongzi_RewardDialog", "onClaim"},
    {"ZongziduihuanDialog", "onClose"},
    {"GetDialog", nullptr},
    {"PromptDialog", nullptr},
    {"VictoryDialog", nullptr},
    {"ReachDialog", nullptr},
    {"LoadingDialog", nullptr},
    // The first screen hands over to the battle by itself.
    {"LoadingLayer", nullptr},
};

// A guide hand: while it shows, in the parent of the button it points at, only that button answers.
struct Guide {
    const char* screen;
    int tag;
    const char* button;
};

const Guide kGuides[] = {
    {"HomeDialog", HomeDialog::kHeroGuideTag, "onHero"},
    {"HomeDialog", HomeDialog::kProduceGuideTag, "onProduce"},
    // The in-run hero tutorial's last step: its hand stands beside the return button.
    {"Game_RoleDialog", Game_RoleDialog::kReturnHandTag, "onReturn"},
};

// The cell of `screen` that shows the guide highlight, visible, or null.
Role_1Layer* highlightedCell(engine::Node* node)
{
    for (engine::Node* child : node->getChildren()) {
        if (!child->isVisible()) continue;
        auto* cell = dynamic_cast<Role_1Layer*>(child);
        if (cell && cell->getChildByTag(Role_1Layer::kGuideTag)) return cell;
        if (Role_1Layer* found = highlightedCell(child)) return found;
    }
    return nullptr;
}

// A screen whose state hides its row's button: the button pressed in that state instead (the gold
// pop-up's first gift has only "onOk").
struct StateButton {
    const char* screen;
    const char* button;
};

const StateButton kStateButtons[] = {
    {"GoldDialog", "onOk"},
    {"DailyDialog", "onOk"}, // a hero day; a gold day offers the row's "onClaim"
};

std::string screenName(engine::Node* node)
{
    // The lucky wheel shows its hero prize under the name of the plain reward screen, which is
    // waited out; the hero screen is left only by its button.
    if (dynamic_cast<Get_HeroDialog*>(node)) return "Get_HeroDialog";
    if (auto* screen = dynamic_cast<CCBBase*>(node)) return screen->getScreenEventName();
    return node->getName();
}

bool isScreen(engine::Node* node)
{
    if (!node->isVisible()) return false;
    // Layouts embedded in a screen are not screens of their own: only the factory's are.
    if (auto* screen = dynamic_cast<CCBBase*>(node)) return screen->isFactoryMade();
    if (dynamic_cast<PlaceholderDialog*>(node)) return true;
    return AutopilotScreens::findRule(node->getName()) != nullptr;
}

// The children, topmost first.
std::vector<engine::Node*> stacked(engine::Node* parent)
{
    std::vector<engine::Node*> children(parent->getChildren().begin(), parent->getChildren().end());
    std::stable_sort(children.begin(), children.end(), [](engine::Node* a, engine::Node* b) {
        if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() > b->getLocalZOrder();
        return a->getOrderOfArrival() > b->getOrderOfArrival();
    });
    return children;
}

void addScreen(std::vector<AutopilotScreens::Screen>& out, engine::Node* node)
{
    AutopilotScreens::Screen screen;
    screen.node = node;
    screen.name = screenName(node);
    screen.placeholder = dynamic_cast<PlaceholderDialog*>(node) != nullptr;
    out.push_back(screen);
}

} // namespace

const AutopilotScreens::Rule* AutopilotScreens::findRule(const std::string& screen)
{
    for (const Rule& rule : kRules) {
        if (screen == rule.screen) return &rule;
    }
    return nullptr;
}

const char* AutopilotScreens::buttonFor(engine::Node* screen, const std::string& name, const Rule& rule)
{
    for (const Guide& guide : kGuides) {
        if (name != guide.screen) continue;
        engine::Node* button = findButton(screen, guide.button);
        if (button && button->getParent()->getChildByTag(guide.tag)) return guide.button;
    }
    if (!rule.button || findButton(screen, rule.button)) return rule.button;
    for (const StateButton& state : kStateButtons) {
        if (name == state.screen && findButton(screen, state.button)) return state.button;
    }
    return rule.button;
}

bool AutopilotScreens::guidedCell(engine::Node* screen, const std::string& name, engine::Vec2& point)
{
    // The in-run hero tutorial's choosing step: its hand waits for a tap on the new hero's cell.
    if (name != "Game_RoleDialog") return false;
    engine::Node* anchor = ScreenPath::findBelow(screen, "guide_1Node").node;
    if (!anchor || !anchor->getChildByTag(Game_RoleDialog::kTutorialHandTag)) return false;
    Role_1Layer* cell = highlightedCell(screen);
    engine::Node* frame = cell ? ScreenPath::findBelow(cell, "frameS9Sprite").node : nullptr;
    if (!frame) return false;
    point = centreOf(frame);
    return true;
}

std::vector<AutopilotScreens::Screen> AutopilotScreens::topmostFirst(engine::Scene* scene, engine::Node* battleLayer)
{
    std::vector<Screen> screens;
    if (!scene) return screens;
    for (engine::Node* child : stacked(scene)) {
        if (child == battleLayer) {
            for (engine::Node* inner : stacked(child)) {
                if (isScreen(inner)) addScreen(screens, inner);
            }
        } else if (isScreen(child)) {
            addScreen(screens, child);
        }
    }
    return screens;
}

engine::Node* AutopilotScreens::findButton(engine::Node* screen, const std::string& handler)
{
    if (!screen || !screen->isVisible()) return nullptr;
    for (engine::Node* child : screen->getChildren()) {
        auto* button = dynamic_cast<engine::ControlButton*>(child);
        if (button && button->isVisible() && button->isEnabled() && child->getLayoutSelector() == handler) return child;
        if (engine::Node* found = findButton(child, handler)) return found;
    }
    return nullptr;
}

engine::Vec2 AutopilotScreens::centreOf(engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}
