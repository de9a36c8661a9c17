/*
 * Checks the level maps against the stage, enemy and obstacle tables and collects each broken rule
 * as a line of text. checkSampleSet goes through the stages and the extra modes, and the maps it
 * needs come from load, which caches them by name and checks obstacles and stand points on first
 * use. checkWalks looks at cached maps only, so it finds nothing until other checks have loaded
 * some. Findings pass through problem, which drops repeated lines, and report returns them in the
 * order they were found.
 */
#include "support/game/LevelChecker.h"

#include "support/game/LevelWalk.h"

#include "Dao/CrossDao.h"
#include "Model/CrossInfo.h"
#include "Model/CrossmapInfo.h"
#include "Model/EnemyInfo.h"
#include "Model/ObstaclesInfo.h"
#include "Service/Game/MapEnemyRules.h"
#include "Model/ModelList.h"
#include "Service/DataBase/DataBaseService.h"
#include "engine/files/FileUtils.h"
#include "engine/tilemap/TMXMapInfo.h"
#include "engine/tilemap/TMXObjectGroup.h"

#include "rapidjson/document.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

namespace testsupport {

namespace {

// A missing key reads as 0, so an object without "group" counts in group 0, and a shape without
// "type" is neither a jump nor a landing shape.
int intOf(const engine::ValueMap& object, const char* key)
{
    const auto found = object.find(key);
    return found == object.end() ? 0 : found->second.asInt();
}

float floatOf(const engine::ValueMap& object, const char* key)
{
    const auto found = object.find(key);
    return found == object.end() ? 0.0f : found->second.asFloat();
}

std::string segmentName(const std::string& prefix, int kind, int variant)
{
    // With the prefix "add_1_", kind 2 and variant 3 this gives "add_1_2_3".
    return prefix + std::to_string(kind) + "_" + std::to_string(variant);
}

// The horizontal extent of a section's jump shapes (its platform).
struct PlatformSpan {
    float left = 0.0f;
    float right = 0.0f;
    // False until a first shape is taken in, so that the initial zeros are not mistaken for a real
    // edge.
    bool any = false;

    // The end facing the screen's middle, where the climb from the section below arrives.
    float nearEnd() const { return (left + right) / 2.0f > 360.0f ? left : right; }
};

// Where a segment meets its neighbours: the shapes of its first section (the climb from the floor
// below, "x,y,width,height,type" in map order) and the top of its last section's jump shapes (the
// floor of the next segment's climb). Empty without shapes.
std::string seamOf(const engine::TMXMapInfo& map)
{
    const engine::TMXObjectGroup* shapes = map.getObjectGroup("collisionShape");
    if (!shapes || shapes->getObjects().empty()) return "";
    int first = 0;
    int last = 0;
    bool any = false;
    for (const engine::Value& value : shapes->getObjects()) {
        const int group = intOf(value.asValueMap(), "group");
        // The first shape sets both bounds. Starting from 0 instead would give a wrong first
        // section in a map whose groups begin at 1.
        first = any ? std::min(first, group) : group;
        last = any ? std::max(last, group) : group;
        any = true;
    }
    std::ostringstream seam;
    float floor = 0.0f;
    for (const engine::Value& value : shapes->getObjects()) {
        const engine::ValueMap& shape = value.asValueMap();
        const int group = intOf(shape, "group");
        // The shapes are written in map order and the result is compared as text, so the same
        // shapes in another order make a different seam.
        if (group == first) {
            seam << floatOf(shape, "x") << "," << floatOf(shape, "y") << "," << floatOf(shape, "width") << ","
                 << floatOf(shape, "height") << "," << intOf(shape, "type") << ";";
        }
        // The highest upper edge counts: jump shapes with y 900 and height 40, and y 880 and
        // height 30, give a floor of 940.
        if (group == last && intOf(shape, "type") == 1) floor = std::max(floor, floatOf(shape, "y") + floatOf(shape, "height"));
    }
    seam << "floor " << floor;
    return seam.str();
}

} // namespace

LevelChecker::~LevelChecker()
{
    for (auto& entry : _maps) {
        // Balances the retain in load; a map that could not be read is cached as null.
        if (entry.second) entry.second->release();
    }
}

void LevelChecker::checkSampleSet()
{
    DataBaseService* service = DataBaseService::getInstance();
    ModelList* stages = service ? service->findAll(CrossInfo::CLAZZ) : nullptr;
    if (!stages || stages->empty()) {
        problem("CrossInfo", "no stages");
        return;
    }
    // Has to come before the stage and mode checks, because checkEntrances reports nothing while
    // the set of these enemies is empty.
    readInPlaceEnemies();
    for (ModelBase* row : *stages) {
        auto* stage = dynamic_cast<CrossInfo*>(row);
        if (!stage) continue;
        std::vector<std::string> fronts;
        std::vector<std::string> middles;
        ModelList* mapRows = CrossDao::getInstance()->getCrossmapInfoByIndex(stage->getId());
        for (ModelBase* mapRow : *mapRows) {
            auto* maps = dynamic_cast<CrossmapInfo*>(mapRow);
            if (!maps) continue;
            fronts.push_back(maps->getFrontGround());
            for (const std::string& middle : {maps->getFrontMiddleMap(), maps->getBackMiddleMap()}) {
                // An empty name means that the row has no such layer.
                if (!middle.empty()) middles.push_back(middle);
            }
        }
        checkStage(stage->getId(), stage->getChapterType(), stage->getEnemyNum(), fronts, middles);
    }
    checkGasMode(2);
    checkGasMode(3);
    checkBalloonMode();
}

void LevelChecker::checkStage(int level, int chapterType, int enemyNum, const std::vector<std::string>& frontMaps,
                              const std::vector<std::string>& middleMaps)
{
    const std::string stage = "stage " + std::to_string(level);
    checkEnemyNum(stage, enemyNum);
    if (frontMaps.empty()) problem(stage, "no CrossmapInfo row");
    for (const std::string& front : frontMaps) checkFrontMap(front, true);
    // Middle maps need neither a role nor shapes; loading them reports a missing file and runs the
    // checks that load makes itself.
    for (const std::string& middle : middleMaps) load(middle);

    // The maps must offer one monster more than the stage's enemy number, so 5 enemies need 6, and
    // from kFirstEliteLevel on at least kEliteSlots.
    int needed = enemyNum + 1;
    if (level >= kFirstEliteLevel) needed = std::max(needed, kEliteSlots);
    // Levels up to kLastSpecialLevel have one segment map of their own, so its monsters alone must
    // be enough and the segment pool is not looked at.
    if (level <= kLastSpecialLevel) {
        const std::string name = "map_1_" + std::to_string(level);
        const engine::TMXMapInfo* segment = load(name);
        // load has already reported the missing map.
        if (!segment) return;
        checkShapes(name, *segment, true);
        // Chapter type 0 adds no drawn enemies, so only those the map names are checked.
        checkEntrances(name, *segment, 0);
        const int monsters = countMonsters(*segment);
        if (monsters < needed) {
            problem(name, std::to_string(monsters) + " monsters for " + std::to_string(needed) + " enemies");
        }
        return;
    }
    // The worst case is that each draw picks the segment with the fewest monsters: with six draws
    // and 1 monster that makes 6, too few when 7 are needed. A result of -1 means that no segment
    // could be loaded, which load has reported.
    const int fewest = checkSegments("add_" + std::to_string(chapterType) + "_", 0, chapterType);
    if (fewest >= 0 && fewest * kSegmentDraws < needed) {
        problem(stage, "six segments may hold only " + std::to_string(fewest * kSegmentDraws) + " monsters for " +
                           std::to_string(needed) + " enemies");
    }
}

void LevelChecker::checkEnemyNum(const std::string& stage, int enemyNum)
{
    if (enemyNum < 2) problem(stage, "enemyNum " + std::to_string(enemyNum) + " is below 2");
}

void LevelChecker::checkFrontMap(const std::string& name, bool needsShapes)
{
    const engine::TMXMapInfo* map = load(name);
    if (!map) return;
    const engine::TMXObjectGroup* role = map->getObjectGroup("role");
    if (!role || role->getObjects().empty()) problem(name, "no role object");
    checkShapes(name, *map, needsShapes);
}

void LevelChecker::checkShapes(const std::string& name, const engine::TMXMapInfo& map, bool needsShapes)
{
    const engine::TMXObjectGroup* shapes = map.getObjectGroup("collisionShape");
    if (!shapes || shapes->getObjects().empty()) {
        // Missing shapes are a problem only where the caller needs them, but shapes that do exist
        // are checked in either case.
        if (needsShapes) problem(name, "no collision shapes");
        return;
    }
    struct Section {
        int count = 0;
        bool jump = false;
        bool landing = false;
    };
    // Shapes are gathered by group first, so their order in the map does not matter. A group
    // number that no shape uses makes no section and is not reported.
    std::map<int, Section> sections;
    for (const engine::Value& value : shapes->getObjects()) {
        const engine::ValueMap& shape = value.asValueMap();
        Section& section = sections[intOf(shape, "group")];
        ++section.count;
        const int useType = intOf(shape, "type");
        section.jump = section.jump || useType == 1;
        section.landing = section.landing || useType == 2;
    }
    for (const auto& [group, section] : sections) {
        const std::string where = name + " group " + std::to_string(group);
        // The three rules are tested separately, so one section can give up to three lines.
        if (section.count < 3) problem(where, std::to_string(section.count) + " shapes, fewer than 3");
        if (!section.landing) problem(where, "no landing shape of use type 2");
        if (!section.jump) problem(where, "no jump shape of use type 1");
    }
}

void LevelChecker::checkWalks()
{
    for (const auto& [name, map] : _maps) {
        if (!map) continue;
        checkWalk(name, *map);
        checkReach(name, *map);
    }
}

void LevelChecker::checkReach(const std::string& name, const engine::TMXMapInfo& map)
{
    const engine::TMXObjectGroup* shapes = map.getObjectGroup("collisionShape");
    const engine::TMXObjectGroup* monsters = map.getObjectGroup("monster");
    // A map without shapes or without monsters, such as a plain background, has nothing to reach.
    if (!shapes || !monsters) return;
    std::map<int, PlatformSpan> platforms;
    for (const engine::Value& value : shapes->getObjects()) {
        const engine::ValueMap& shape = value.asValueMap();
        // Only jump shapes form the platform. A group without one gets no entry here, and its
        // monsters are skipped below.
        if (intOf(shape, "type") != 1) continue;
        PlatformSpan& span = platforms[intOf(shape, "group")];
        const float left = floatOf(shape, "x");
        const float right = left + floatOf(shape, "width");
        span.left = span.any ? std::min(span.left, left) : left;
        span.right = span.any ? std::max(span.right, right) : right;
        span.any = true;
    }
    // Per group, the monster x nearest the platform's near end.
    std::map<int, float> nearest;
    for (const engine::Value& value : monsters->getObjects()) {
        const engine::ValueMap& monster = value.asValueMap();
        const int group = intOf(monster, "group");
        const auto platform = platforms.find(group);
        if (platform == platforms.end()) continue;
        // A platform from 400 to 700 has its centre at 550, right of 360, so its near end is 400;
        // one from 50 to 300 has its near end at 300.
        const float nearEnd = platform->second.nearEnd();
        const float x = floatOf(monster, "x");
        const auto found = nearest.find(group);
        // At equal distance the monster that comes first in the map is kept.
        if (found == nearest.end() || std::fabs(x - nearEnd) < std::fabs(found->second - nearEnd)) nearest[group] = x;
    }
    for (const auto& [group, x] : nearest) {
        // This lookup adds no entry, since `nearest` holds only groups that were found in
        // `platforms`.
        const PlatformSpan& span = platforms[group];
        const float nearEnd = span.nearEnd();
        // The nearest monster must pass both tests. With a platform from 400 to 700, one at 390
        // fails because it is off the platform, and one at 430 passes if kNearEndReach is at least
        // 30.
        if (x >= span.left && x <= span.right && std::fabs(x - nearEnd) <= kNearEndReach) continue;
        problem(name + " group " + std::to_string(group),
                "no monster within " + std::to_string(static_cast<int>(kNearEndReach)) +
                    " of the platform's near end " + std::to_string(static_cast<int>(nearEnd)) +
                    " on the platform (nearest at " + std::to_string(static_cast<int>(x)) + ")");
    }
}

// Tries the climb to each section's platform with LevelWalk::climbs. The floor it starts from is
// the platform of the group one lower or, where the map has no such group, a range of assumed
// floors.
void LevelChecker::checkWalk(const std::string& name, const engine::TMXMapInfo& map)
{
    const engine::TMXObjectGroup* shapes = map.getObjectGroup("collisionShape");
    if (!shapes) return;
    std::map<int, std::vector<LevelWalk::Shape>> sections;
    for (const engine::Value& value : shapes->getObjects()) {
        const engine::ValueMap& shape = value.asValueMap();
        sections[intOf(shape, "group")].push_back(
            {engine::Rect(floatOf(shape, "x"), floatOf(shape, "y"), floatOf(shape, "width"), floatOf(shape, "height")),
             intOf(shape, "type")});
    }
    const engine::TMXObjectGroup* role = map.getObjectGroup("role");
    // A role object marks a front map, whose lowest section is the ground and needs no climb.
    const bool front = role && !role->getObjects().empty();
    for (const auto& [group, section] : sections) {
        float top = 0.0f;
        float platformX = 0.0f;
        for (const LevelWalk::Shape& shape : section) {
            // The highest jump shape decides both the target height and the side of the platform;
            // of two equally high ones the later wins.
            if (shape.useType != 1 || shape.box.getMaxY() < top) continue;
            top = shape.box.getMaxY();
            platformX = shape.box.getMidX();
        }
        const auto below = sections.find(group - 1);
        if (front && below == sections.end()) continue; // the start floor
        const bool right = platformX > 360.0f;
        // The climb starts on the side opposite the platform: 155 and 565 lie equally far, 205,
        // from the middle at 360.
        float x = right ? 155.0f : 565.0f;
        // The first climb of a front map starts where the map places the role.
        if (front && group == 1) x = floatOf(role->getObjects().front().asValueMap(), "x");
        std::vector<float> floors;
        if (below != sections.end()) {
            float floorTop = 0.0f;
            for (const LevelWalk::Shape& shape : below->second) {
                if (shape.useType == 1) floorTop = std::max(floorTop, shape.box.getMaxY());
            }
            floors.push_back(floorTop);
        } else {
            // The floor below the lowest section belongs to another map, so six gaps from 288 to
            // 468 in steps of 36 are tried. With a top of 900 the floors run from 612 down to 432.
            for (float gap = 288.0f; gap <= 468.0f; gap += 36.0f) floors.push_back(top - gap);
        }
        for (float floor : floors) {
            std::string why;
            if (LevelWalk::climbs(section, x, floor, right, why)) continue;
            problem(name + " group " + std::to_string(group),
                    "no climb from the floor " + std::to_string(static_cast<int>(top - floor)) + " below: " + why);
            // One failing floor is enough, so a section is reported once, with the first gap that
            // fails.
            break;
        }
    }
}

int LevelChecker::countMonsters(const engine::TMXMapInfo& map)
{
    const engine::TMXObjectGroup* monsters = map.getObjectGroup("monster");
    return monsters ? static_cast<int>(monsters->getObjects().size()) : 0;
}

// Fills the set that checkEntrances uses with the enemies of start type 4, apart from two ids
// exempt by number. Without a service or rows the set stays as it is.
void LevelChecker::readInPlaceEnemies()
{
    DataBaseService* service = DataBaseService::getInstance();
    ModelList* rows = service ? service->findAll(EnemyInfo::CLAZZ) : nullptr;
    if (!rows) return;
    for (ModelBase* row : *rows) {
        const auto* enemy = dynamic_cast<EnemyInfo*>(row);
        if (!enemy || enemy->getStartType() != 4 || enemy->getId() == 400111 || enemy->getId() == 400112) continue;
        _inPlaceEnemies.insert(enemy->getId());
    }
}

void LevelChecker::checkEntrances(const std::string& name, const engine::TMXMapInfo& map, int chapterType)
{
    const engine::TMXObjectGroup* monsters = map.getObjectGroup("monster");
    if (!monsters || _inPlaceEnemies.empty()) return;
    std::set<int> drawn;
    // Composes the six ids the chapter can draw, from two second parts and three third parts. With
    // chapter type 0 the loop does not run. std::stoi needs each composed id to begin with a
    // number.
    for (int second = 1; second <= 2 && chapterType > 0; ++second) {
        for (int third = 1; third <= 3; ++third) {
            drawn.insert(std::stoi(MapEnemyRules::composeEnemyId(chapterType, 1, second, third)));
        }
    }
    for (const engine::Value& value : monsters->getObjects()) {
        const engine::ValueMap& object = value.asValueMap();
        const int kind = intOf(object, "moveType");
        if (kind >= 4 && kind <= 8) continue;
        const int named = intOf(object, "name");
        for (const int id : _inPlaceEnemies) {
            // An enemy can appear at this monster if the map names it or the chapter may draw it.
            if (id != named && !drawn.count(id)) continue;
            // An id is marked as reported only after it matched, and then stays silent for later
            // monsters and maps, so it gives one line for the whole run.
            if (!_reportedInPlace.insert(id).second) continue;
            problem(name, "enemy " + std::to_string(id) + " of start type 4 may stand on a monster of movement kind " +
                              std::to_string(kind) + " (it needs 4 to 8)");
        }
    }
}

// Gives an empty string when no rule was broken, so a test can compare the result with "".
std::string LevelChecker::report() const
{
    std::ostringstream out;
    for (const std::string& line : _problems) out << line << "\n";
    return out.str();
}

// Returns the map, or null when it cannot be read. The null is cached as well, so a missing file
// is looked for and reported once, however many stages name it.
const engine::TMXMapInfo* LevelChecker::load(const std::string& name)
{
    const auto found = _maps.find(name);
    if (found != _maps.end()) return found->second;
    engine::TMXMapInfo* map = engine::TMXMapInfo::create("map/" + name + ".tmx");
    if (map) {
        // The cache keeps the pointer across calls, so it holds its own reference until the
        // destructor releases it.
        map->retain();
        checkObstacles(name, *map);
        checkStandPoints(name, *map);
    } else {
        problem(name, "missing or unreadable");
    }
    _maps[name] = map;
    return map;
}

// Checks all kinds and variants under the prefix and returns the smallest monster count among
// those that load, or -1 if none does. A leastEach of 0 switches the minimum per segment off.
int LevelChecker::checkSegments(const std::string& prefix, int leastEach, int chapterType)
{
    int fewest = -1;
    std::string firstName;
    std::string firstSeam;
    for (int kind = 1; kind <= kSegmentKinds; ++kind) {
        for (int variant = 1; variant <= kSegmentVariants; ++variant) {
            const std::string name = segmentName(prefix, kind, variant);
            const engine::TMXMapInfo* segment = load(name);
            if (!segment) continue;
            const std::size_t problemsBefore = _problems.size();
            checkShapes(name, *segment, true);
            // A segment whose sections break the shape rules is reported for that alone.
            const std::string seam = _problems.size() == problemsBefore ? seamOf(*segment) : "";
            // The first segment with a seam becomes the reference and the others must match it,
            // because any segment may follow any other.
            if (!seam.empty() && firstName.empty()) {
                firstName = name;
                // A name enters _reportedSeams at its first mismatch, so later calls with the same
                // prefix do not report it again.
                firstSeam = seam;
            } else if (!seam.empty() && seam != firstSeam && _reportedSeams.insert(name).second) {
                problem(name, "its first climb or its top floor differs from " + firstName +
                                  "'s: where the two meet, an enemy that walks on climbs off the steps");
            }
            checkEntrances(name, *segment, chapterType);
            const int monsters = countMonsters(*segment);
            if (monsters < leastEach) problem(name, std::to_string(monsters) + " monsters, fewer than " +
                                                        std::to_string(leastEach));
            // The value -1 stands for "none yet", so a first segment without monsters correctly
            // sets the minimum to 0.
            fewest = fewest < 0 ? monsters : std::min(fewest, monsters);
        }
    }
    return fewest;
}

void LevelChecker::checkStandPoints(const std::string& name, const engine::TMXMapInfo& map)
{
    const engine::TMXObjectGroup* monsters = map.getObjectGroup("monster");
    if (!monsters) return;
    std::map<int, int> perGroup;
    // Monsters without a "group" key are counted together in group 0.
    for (const engine::Value& value : monsters->getObjects()) ++perGroup[intOf(value.asValueMap(), "group")];
    for (const auto& [group, count] : perGroup) {
        if (count < 2) continue;
        problem(name + " group " + std::to_string(group),
                std::to_string(count) + " monsters; the enemy queue takes one stand point per section");
    }
}

// Follows each obstacle from its map object to its table row, then to its skeleton file and its
// idle animation. The first broken link is reported and ends the check of that obstacle, since the
// later steps depend on it.
void LevelChecker::checkObstacles(const std::string& name, const engine::TMXMapInfo& map)
{
    const engine::TMXObjectGroup* obstacles = map.getObjectGroup("obstacles");
    DataBaseService* service = DataBaseService::getInstance();
    if (!obstacles || !service) return;
    for (const engine::Value& value : obstacles->getObjects()) {
        const engine::ValueMap& object = value.asValueMap();
        const int id = intOf(object, "name");
        const std::string where = name + " obstacle " + std::to_string(id);
        // The object's "name" holds the row id. The cast gives null when the lookup finds no row.
        const auto* row =
            dynamic_cast<ObstaclesInfo*>(service->findUniqueByProperty(ObstaclesInfo::CLAZZ, "id", id, nullptr, true));
        if (!row) {
            problem(where, "no ObstaclesInfo row");
            continue;
        }
        const std::string& res = row->getResName();
        if (res.empty()) {
            problem(where, "its row names no resource");
            continue;
        }
        // A resource called "box" is expected at "armature/obstacles/box/box_ske.json".
        const std::string file = "armature/obstacles/" + res + "/" + res + "_ske.json";
        bool readable = false;
        const std::set<std::string>& animations = skeletonAnimations(file, readable);
        if (!readable) {
            problem(where, file + " missing or unreadable");
            continue;
        }
        const int wait = intOf(object, "specialWait");
        // A missing, zero or negative "specialWait" asks for "wait_1_1", and a value of 3 asks for
        // "wait_3_1".
        const std::string idle = "wait_" + std::to_string(wait > 0 ? wait : 1) + "_1";
        if (!animations.count(idle)) problem(where, res + " has no idle animation " + idle);
    }
}

// Returns the animation names from a cache keyed by file, so that a skeleton shared by many
// obstacles is parsed once. `readable` is set on both paths and tells a broken file from one
// without animations.
const std::set<std::string>& LevelChecker::skeletonAnimations(const std::string& file, bool& readable)
{
    const auto found = _skeletons.find(file);
    if (found != _skeletons.end()) {
        readable = _readableSkeletons.count(file) > 0;
        return found->second;
    }
    // The entry is made before the file is read, so a failed read is remembered too, as an empty
    // set that is missing from _readableSkeletons.
    std::set<std::string>& animations = _skeletons[file];
    std::string text;
    rapidjson::Document json;
    // The order matters: the text is parsed only if it was read, and members are looked up only
    // once the document is known to be an object, as RapidJSON requires.
    readable = engine::FileUtils::getInstance()->getStringFromFile(file, text) && !json.Parse(text.c_str()).HasParseError() &&
               json.IsObject() && json.HasMember("armature") && json["armature"].IsArray();
    if (!readable) return animations;
    _readableSkeletons.insert(file);
    for (const auto& armature : json["armature"].GetArray()) {
        // Names from all armatures go into one set, so an animation counts as present whichever
        // armature holds it.
        if (!armature.IsObject() || !armature.HasMember("animation") || !armature["animation"].IsArray()) continue;
        for (const auto& animation : armature["animation"].GetArray()) {
            if (animation.IsObject() && animation.HasMember("name") && animation["name"].IsString())
                animations.insert(animation["name"].GetString());
        }
    }
    return animations;
}

void LevelChecker::checkGasMode(int mode)
{
    // Mode 2 gives "101" and mode 3 gives "102", so the first segment of mode 2 is "add_101_1_1".
    const std::string suffix = std::to_string(100 + mode - 1);
    checkFrontMap("base_1_1", true);
    load("zg_" + suffix + "_1");
    load("bg_" + suffix + "_1");
    // Each segment must hold at least one monster, and chapter type 0 limits the entrance check to
    // enemies the maps name.
    checkSegments("add_" + suffix + "_", 1, 0);
}

void LevelChecker::checkBalloonMode()
{
    // This map may lack collision shapes but still needs a role object.
    checkFrontMap("balloon_1_1", false);
}

void LevelChecker::problem(const std::string& where, const std::string& what)
{
    const std::string line = where + ": " + what;
    // The same map can be checked for several stages, so an identical line is kept once, at its
    // first position.
    if (std::find(_problems.begin(), _problems.end(), line) == _problems.end()) _problems.push_back(line);
}

} // namespace testsupport
