/*
 * Chooses at most one tap per frame: the topmost screen is dealt with if there is one, otherwise
 * the battle. Both ways end in tap(), which reports the tap, sends it through the input injector
 * and notes the frame. Taps that count as answered move _lastAnsweredFrame on, and the patience
 * checks compare that frame and the start of _waiting with the current one to decide when to
 * report being stuck. All intervals are differences of frame numbers, so beforeFrame must be
 * called with rising frames.
 */
#include "Autopilot.h"

#include "AutopilotAim.h"
#include "AutopilotScreens.h"

#include "GameUI/Layer/Battle/GameLayer.h"
#include "GameUI/Layer/other/PlaceholderDialog.h"
#include "Service/Game/BattleService.h"
#include "Sprite/RoleBaseSprite.h"

#include "engine/events/InputInjector.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ControlButton.h"

#include <utility>

const engine::Vec2 Autopilot::kBattlePoint(360.0f, 640.0f);

void Autopilot::beforeFrame(long frame)
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    BattleService* battle = BattleService::getInstance();
    const std::vector<AutopilotScreens::Screen> screens =
        AutopilotScreens::topmostFirst(scene, static_cast<engine::Node*>(battle->getBattleLayer()));
    if (!screens.empty()) {
        const AutopilotScreens::Screen& top = screens.front();
        onScreen(top.node, top.name, top.placeholder, frame);
    } else {
        // Forgetting the screen here makes one that comes back after some battle frames start a
        // fresh period of patience.
        _waiting = Waiting();
        onBattle(frame);
    }
    // Checked on frames without a tap too. With no answered tap since the start, it first holds at
    // frame 3600; it then holds on each later frame until a tap is answered, and stuck() drops the
    // repeats.
    if (frame - _lastAnsweredFrame >= kTapPatience) stuck("", "", "no tap");
}

void Autopilot::onScreen(engine::Node* node, const std::string& name, bool placeholder, long frame)
{
    // The count is tied to the name, not the node. A screen first seen topmost at frame 100 can be
    // reported from frame 400 on.
    if (_waiting.screen != name) _waiting = Waiting{name, frame};
    // A different node may be tapped at once, while the same one waits: after a tap at frame 100
    // the next comes at 130 at the earliest.
    const bool rested = node != _lastTapped || frame - _lastTapFrame >= kScreenTapInterval;
    if (placeholder) {
        const std::vector<std::string> ways = static_cast<PlaceholderDialog*>(node)->getWayNames();
        if (ways.empty()) return waitOn(name, "", "no way", frame);
        if (rested) tapScreen(frame, node, name, ways.front(), AutopilotScreens::centreOf(node));
        return;
    }
    engine::Vec2 cell;
    // A guided cell comes before the table: while there is one, the screen's rule is not looked
    // up.
    if (AutopilotScreens::guidedCell(node, name, cell)) {
        if (rested) tapScreen(frame, node, name, "cell", cell);
        return;
    }
    const AutopilotScreens::Rule* rule = AutopilotScreens::findRule(name);
    if (!rule) return waitOn(name, "", "no row", frame);
    // A row without a button means waiting the screen out. waitOn is skipped on purpose, so only
    // the general limit on unanswered taps still runs.
    if (!rule->button) return;
    const char* handler = AutopilotScreens::buttonFor(node, name, *rule);
    engine::Node* button = AutopilotScreens::findButton(node, handler);
    if (!button) return waitOn(name, handler, "no button", frame);
    if (rested) tapScreen(frame, node, name, handler, AutopilotScreens::centreOf(button));
}

void Autopilot::tapScreen(long frame, const engine::Node* node, const std::string& name, const std::string& button,
                          const engine::Vec2& point)
{
    if (tap(frame, "screen", name, button, point)) _lastAnsweredFrame = frame;
    // Set even when the tap was refused, so a refused tap also has to wait out the interval before
    // the next try.
    _lastTapped = node;
}

void Autopilot::waitOn(const std::string& screen, const std::string& button, const char* reason, long frame)
{
    if (frame - _waiting.since >= kScreenPatience) stuck(screen, button, reason);
}

void Autopilot::onBattle(long frame)
{
    BattleService* battle = BattleService::getInstance();
    GameLayer* layer = battle->getBattleLayer();
    RoleBaseSprite* hero = battle->getUserRole();
    if (!layer || !hero || !layer->getCanTouch()) return;
    // The hero guide's hand points at the battle's hero button, the only control that answers
    // meanwhile (the battle ignores taps): the button is pressed as a screen's would be.
    if (layer->getHeroGuideShown()) {
        engine::Node* button = layer->getHeroControl();
        // There is no screen node to compare here, so the interval counts from the last tap of
        // whatever kind.
        if (!button || frame - _lastTapFrame < kScreenTapInterval) return;
        if (tap(frame, "screen", "GameLayer", "onHero", AutopilotScreens::centreOf(button))) _lastAnsweredFrame = frame;
        return;
    }
    const int state = hero->getRoleState();
    if (layer->getWaitStart() || state == SpriteBase::ROLE_STATE_WALK_IN) {
        battleTap(frame, layer, "start", {});
        return;
    }
    // The battle layer's own gate: in balloon mode it fires without asking the battle.
    const bool mayAttack = battle->getCanAttack() || battle->getGameMode() == GAME_MODE_BALLOON;
    // A shot needs the hero in the aiming state, leave to attack and a battle that is not paused;
    // otherwise this frame passes without a tap.
    if (state != SpriteBase::ROLE_STATE_AIM || !mayAttack || battle->getPause()) return;
    const AutopilotAim::Shot shot = AutopilotAim::decide(battle);
    if (!shot.fire) return;
    battleTap(frame, layer, "fire", {{"angle", engine::Value(shot.angle)}, {"target", engine::Value(shot.target)}});
}

void Autopilot::battleTap(long frame, const GameLayer* layer, const char* action, engine::EventFields extra)
{
    const bool accepted = tap(frame, action, "", "", kBattlePoint, std::move(extra));
    // The battle answers a tap by closing its touch until the answer has played out; a tap it
    // ignores leaves the touch open and is no way on.
    const GameLayer* after = BattleService::getInstance()->getBattleLayer();
    // The layer is fetched again because the tap may have replaced or removed it. A changed layer
    // counts as an answer, and testing that first keeps a null `after` from being used, since
    // `layer` is not null here.
    if (accepted && (after != layer || !after->getCanTouch())) _lastAnsweredFrame = frame;
}

bool Autopilot::tap(long frame, const char* action, const std::string& screen, const std::string& button,
                    const engine::Vec2& point, engine::EventFields extra)
{
    engine::EventFields fields{{"do", engine::Value(action)},
                               {"screen", engine::Value(screen)},
                               {"button", engine::Value(button)},
                               {"x", engine::Value(point.x)},
                               {"y", engine::Value(point.y)}};
    // The extra fields follow the five common ones, so a "fire" line ends with its angle and
    // target.
    for (auto& field : extra) fields.push_back(std::move(field));
    engine::EventTap::getInstance()->emit("autopilot", fields);
    const bool accepted = engine::Director::getInstance()->getInputInjector()->tap(point, 0);
    engine::EventTap::getInstance()->emit("input", {{"action", engine::Value("tap")},
                                                    {"id", engine::Value(0)},
                                                    {"x", engine::Value(point.x)},
                                                    {"y", engine::Value(point.y)},
                                                    {"accepted", engine::Value(accepted)}});
    // Noted whether or not the tap was accepted, as the interval spaces out attempts, not
    // successes.
    _lastTapFrame = frame;
    return accepted;
}

void Autopilot::stuck(const std::string& screen, const std::string& button, const char* reason)
{
    // The cause is the reason and the screen, such as "no tap|" for the general limit. The button
    // is left out, so a screen missing first one button and then another is reported once. The
    // set's size is what getStuckCount returns.
    if (!_stuckCauses.insert(std::string(reason) + "|" + screen).second) return;
    engine::EventTap::getInstance()->emit("autopilot", {{"do", engine::Value("stuck")},
                                                        {"screen", engine::Value(screen)},
                                                        {"button", engine::Value(button)},
                                                        {"x", engine::Value(0.0f)},
                                                        {"y", engine::Value(0.0f)},
                                                        {"reason", engine::Value(reason)}});
}
