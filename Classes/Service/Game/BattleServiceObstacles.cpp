// The battle controller's side of the obstacles: the tints of the map's colours and the chasing
// saw's stop and go as the host's event stream reports them.
#include "Service/Game/BattleService.h"

#include "Service/Game/MapService.h"
#include "Sprite/ObstaclesBase.h"

#include "engine/base/EventTap.h"

#include <string>

namespace {

// Chooses the tints of the map's parts and switches and reports the chasing saw. Colours come from
// one table by stage colour and kind, unless a challenge mode puts its own palette first. Stopping
// or releasing the saw goes through setSawStopped, which reports real changes through reportSaw to
// the event stream.
constexpr int kColorIndexCount = 21;
constexpr int kKindCount = 3;

using engine::Color3B;

// By colour index 1 to 21: body pieces, obstacles, moderated gore.
const Color3B kStageColors[kColorIndexCount][kKindCount] = {
    {{155, 142, 222}, {20, 24, 38}, {73, 77, 134}},   {{103, 190, 198}, {4, 37, 38}, {30, 114, 116}},
    {{204, 142, 130}, {43, 5, 16}, {129, 65, 52}},    {{224, 125, 78}, {64, 20, 8}, {112, 60, 34}},
    {{158, 133, 215}, {41, 28, 34}, {103, 70, 92}},   {{116, 131, 196}, {12, 21, 61}, {36, 50, 114}},
    {{186, 125, 59}, {44, 6, 15}, {129, 83, 57}},     {{57, 146, 154}, {13, 29, 22}, {37, 94, 84}},
    {{113, 86, 161}, {13, 13, 29}, {51, 38, 92}},     {{71, 182, 149}, {0, 22, 44}, {44, 114, 142}},
    {{107, 124, 186}, {22, 0, 42}, {74, 58, 129}},    {{161, 103, 198}, {42, 0, 28}, {106, 44, 116}},
    {{117, 131, 178}, {14, 18, 47}, {35, 43, 101}},   {{131, 113, 168}, {36, 6, 41}, {92, 25, 103}},
    {{110, 144, 114}, {21, 32, 17}, {67, 103, 54}},   {{196, 128, 201}, {41, 1, 35}, {107, 29, 96}},
    {{186, 142, 111}, {38, 16, 4}, {110, 66, 35}},    {{107, 145, 217}, {34, 15, 58}, {66, 40, 120}},
    {{112, 143, 206}, {32, 16, 54}, {50, 84, 151}},   {{204, 114, 115}, {53, 43, 17}, {144, 45, 43}},
    {{150, 112, 206}, {54, 16, 48}, {107, 50, 136}},
};

// The challenge modes have one palette each, whatever the map.
const Color3B kSawColors[kKindCount] = {{42, 131, 130}, {0, 39, 55}, {22, 80, 88}};
const Color3B kHeadshotColors[kKindCount] = {{28, 100, 152}, {3, 14, 26}, {10, 42, 75}};
// Obstacles and moderated gore share one colour in this mode.
const Color3B kBalloonColors[kKindCount] = {{121, 110, 174}, {14, 9, 39}, {14, 9, 39}};

} // namespace

// Both indices count from 1: colour 2 with kind 3 reads row 1, column 2, which is (30, 114, 116).
// A kind outside 1 to 3 gives black in every mode.
engine::Color3B BattleService::getObstacleColor(int colorIndex, int kind) const
{
    if (kind < 1 || kind > kKindCount) return Color3B(0, 0, 0);
    const int k = kind - 1;
    switch (gameMode) {
    case GAME_MODE_SAW:
        return kSawColors[k];
    case GAME_MODE_HEADSHOT:
        return kHeadshotColors[k];
    case GAME_MODE_BALLOON:
        return kBalloonColors[k];
    default:
        break;
    }
    // Checked only after the modes, since their palettes ignore the colour index.
    if (colorIndex < 1 || colorIndex > kColorIndexCount) return Color3B(0, 0, 0);
    return kStageColors[colorIndex - 1][k];
}

void BattleService::setSawStopped(bool stopped)
{
    if (!sawObs) return;
    // Compared before the flag is set, so asking twice for the same state reports once.
    const bool changed = sawObs->getStopMove() != stopped;
    sawObs->setStopMove(stopped);
    if (changed) reportSaw(stopped ? "stopped" : "released");
}

void BattleService::reportSaw(const char* action, int enemyId) const
{
    engine::EventTap* tap = engine::EventTap::getInstance();
    // Leaves before the fields are built when nobody listens, and without a saw there is nothing
    // to read.
    if (!tap->hasSink() || !sawObs) return;
    // The y sent is the height on the screen, the saw's map position plus the map's offset.
    engine::EventFields fields = {{"action", engine::Value(std::string(action))},
                                  {"elevation", engine::Value(sawObs->getSawElevation())},
                                  {"y", engine::Value(sawObs->getPositionY() + mapService->getMapPosition().y)},
                                  {"speed", engine::Value(sawObs->getSawSpeed())},
                                  {"turn", engine::Value(gameTurn)}};
    // Sent only with an id other than 0, as for a kill; stop, release and lift have no enemy.
    if (enemyId != 0) fields.push_back({"enemy", engine::Value(enemyId)});
    tap->emit("saw", fields);
}
