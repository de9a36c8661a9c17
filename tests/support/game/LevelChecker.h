#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {
class TMXMapInfo;
}

namespace testsupport {

// Checks a level set against the rules the map world relies on, as it reads the maps:
// - every map that carries collision shapes: each group (walked section) holds at least three
//   shapes, among them a landing shape of use type 2 and a jump shape of use type 1;
// - every front map (the stages' "front_ground", "base_1_1", "balloon_1_1") has a "role" object;
//   those of modes 1 to 3 carry shapes;
// - every stage has an "enemyNum" of at least 2;
// - a mode-1 level up to 11 reads "map_1_<level>", which holds at least enemyNum + 1 "monster"
//   objects (the stage's enemies and the boss); a later level draws six segments
//   "add_<chapter type>_<kind 1-3>_<variant 1-15>", and any six of them hold that many (above level
//   20 also the six elite slots); the segments of one prefix meet alike: each has the first
//   section (the climb from the floor below) and the top floor of the first one read, since any of
//   them may follow any other;
// - modes 2 and 3 draw segments "add_10<mode - 1>_<kind>_<variant>", each holding a monster;
// - an enemy of start type 4 (the bonus enemies 400111 and 400112 excepted) appears in place and
//   then moves by its movement kind, so every monster that can place it has a "moveType" of 4 to
//   8: a monster named after it, and any monster of a mode-1 segment that may draw it (the ids
//   "4<chapter type>1<1-2><1-3>"); each such enemy is reported once;
// - every obstacle a map places ("obstacles" objects, named by their ObstaclesInfo id) has its
//   row, the row names a resource whose skeleton "armature/obstacles/<r>/<r>_ske.json" is there,
//   and that skeleton holds the obstacle's idle animation ("wait_1_1", or "wait_<n>_1" for a
//   "specialWait" n above 0);
// - every map holds at most one "monster" object per section (group): the enemy queue takes one
//   stand point per section climbed, so a second one would put a later enemy on the section the
//   hero climbs to;
// - every map named is there and can be read ("map/<name>.tmx" through the file utilities).
// Problems are collected as lines "<map or stage>: <what>".
class LevelChecker {
public:
    static constexpr int kSegmentKinds = 3;
    static constexpr int kSegmentVariants = 15;
    static constexpr int kSegmentDraws = 6;
    static constexpr int kEliteSlots = 6;
    static constexpr int kLastSpecialLevel = 11;
    static constexpr int kFirstEliteLevel = 21;

    LevelChecker() = default;
    ~LevelChecker();
    LevelChecker(const LevelChecker&) = delete;
    LevelChecker& operator=(const LevelChecker&) = delete;

    // The whole set: every stage of the static tables (level n plays stage n), then modes 2 to 4.
    // The persistence service must be up.
    void checkSampleSet();

    // One stage as a mode-1 level.
    void checkStage(int level, int chapterType, int enemyNum, const std::vector<std::string>& frontMaps,
                    const std::vector<std::string>& middleMaps);
    void checkEnemyNum(const std::string& stage, int enemyNum);
    void checkFrontMap(const std::string& name, bool needsShapes);
    // The shape rules of one map; `needsShapes` makes a map without shapes a problem.
    void checkShapes(const std::string& name, const engine::TMXMapInfo& map, bool needsShapes);
    // The hero's climb (LevelWalk) to every section of one map: from the section below in the same
    // map, or, for a map's first section, from each floor 288 to 468 lower (the seams of the
    // sample's maps); from the side away from the section's platform, facing it; front maps ("role"
    // object) climb from their hero point.
    void checkWalk(const std::string& name, const engine::TMXMapInfo& map);
    // checkWalk over every map read so far that carries shapes, and checkReach over those with
    // monsters.
    void checkWalks();
    // The hero's shot from the section below reaches a section's enemy only over the near corner of
    // the enemy's platform (the end facing the screen's middle): the monster nearest that end stands
    // on the platform (its jump shapes' span) within kNearEndReach of it.
    void checkReach(const std::string& name, const engine::TMXMapInfo& map);
    static constexpr float kNearEndReach = 36.0f;
    // The number of "monster" objects (0 without the group).
    static int countMonsters(const engine::TMXMapInfo& map);
    // The start-type rule above for the monsters of one map; `chapterType` > 0: a mode-1 segment of
    // that chapter type, whose enemies are drawn.
    void checkEntrances(const std::string& name, const engine::TMXMapInfo& map, int chapterType);
    // The obstacle rule above for the obstacles of one map (every map read is checked).
    void checkObstacles(const std::string& name, const engine::TMXMapInfo& map);
    // The one-stand-point-per-section rule above for one map (every map read is checked).
    void checkStandPoints(const std::string& name, const engine::TMXMapInfo& map);

    bool passed() const { return _problems.empty(); }
    const std::vector<std::string>& problems() const { return _problems; }
    // Every problem on its own line.
    std::string report() const;

private:
    // The map "map/<name>.tmx", read once; null (a problem) when missing or unreadable.
    const engine::TMXMapInfo* load(const std::string& name);
    // Loads and shape-checks the segments of `prefix` (every kind and variant), each holding at
    // least `leastEach` monsters; the smallest monster count among them (-1 when none was read).
    int checkSegments(const std::string& prefix, int leastEach, int chapterType);
    void readInPlaceEnemies();
    void checkGasMode(int mode);
    void checkBalloonMode();
    void problem(const std::string& where, const std::string& what);
    // The animation names of the skeleton file (none when it is missing or unreadable: `readable`
    // false).
    const std::set<std::string>& skeletonAnimations(const std::string& file, bool& readable);

    std::map<std::string, engine::TMXMapInfo*> _maps;
    std::vector<std::string> _problems;
    // The EnemyInfo ids of start type 4, bonus enemies excepted.
    std::set<int> _inPlaceEnemies;
    std::set<int> _reportedInPlace;
    // Segments reported for their seams (a prefix is checked once per stage).
    std::set<std::string> _reportedSeams;
    // Skeleton files read so far: their animation names, or absent from `_readableSkeletons`.
    std::map<std::string, std::set<std::string>> _skeletons;
    std::set<std::string> _readableSkeletons;
};

} // namespace testsupport
