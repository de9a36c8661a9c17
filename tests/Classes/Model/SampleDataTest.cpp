// The sample game's data is small but coherent: what one table names, another holds.

#include "SampleTablesFixture.h"

#include "Model/AchievementInfo.h"
#include "Model/ActionFiredBulletsInfo.h"
#include "Model/CrossInfo.h"
#include "Model/CrossmapInfo.h"
#include "Model/EnemyInfo.h"
#include "Model/MarvelInfo.h"
#include "Model/ModelList.h"
#include "Model/NavicatDictionary.h"
#include "Model/NavicatDictionaryInfo.h"
#include "Model/PartnerInfo.h"
#include "Model/RoleInfo.h"
#include "Model/TaskInfo.h"
#include "Model/TriggerInfo.h"
#include "Model/UserRole.h"
#include "Service/DataBase/DataBaseService.h"

#include "skeleton/data/AnimationData.h"
#include "skeleton/data/ArmatureData.h"
#include "skeleton/data/SkeletonData.h"
#include "skeleton/factory/Factory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::sampleAssetsRoot;

// Collects the records of a class as typed pointers; the records themselves are not copied. The
// cast is unchecked, so T has to be the class that className names, or a base of it such as
// ModelBase. A null database or list gives an empty vector, over which a caller's loop checks
// nothing; tests that depend on rows therefore also assert on the size.
template <typename T> std::vector<T*> rowsOf(DataBaseService* database, const std::string& className)
{
    std::vector<T*> rows;
    ModelList* list = database ? database->findAll(className) : nullptr;
    if (!list) return rows;
    for (ModelBase* record : *list)
        rows.push_back(static_cast<T*>(record));
    return rows;
}

// The root is joined to "res/" without a separator, so it has to end in a slash itself.
bool sampleFileExists(const std::string& relative)
{
    return std::filesystem::exists(sampleAssetsRoot() + "res/" + relative);
}

// The name serves as both directory and file prefix: "role" and "hero_marvel" give
// "armature/role/hero_marvel/hero_marvel_ske.json".
std::string skeletonFile(const std::string& folder, const std::string& name)
{
    return "armature/" + folder + "/" + name + "/" + name + "_ske.json";
}

// A file that cannot be opened yields an empty string and no error, so its absence shows up in the
// caller, as a text search that finds nothing or as data that does not parse.
std::string sampleText(const std::string& relative)
{
    std::ifstream in(sampleAssetsRoot() + "res/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The skeleton data of a hero skin of the sample, parsed under its own name (null when missing).
const skeleton::ArmatureData* heroSkin(const std::string& name)
{
    // The one name picks the file, labels the parsed data and selects the armature, so a skin
    // whose armature is named differently from its folder is not found.
    skeleton::SkeletonData* data =
        skeleton::Factory::getInstance()->parseSkeletonData(sampleText(skeletonFile("role", name)), name);
    return data ? data->getArmature(name) : nullptr;
}

// Builds an enemy id from a printf pattern. %.2d pads to two digits, so "4%.2d%d%d%d" with 1, 1,
// 2, 3 gives "401123". A pattern with fewer conversions ignores the remaining arguments: "5%.2d17"
// with 3 gives "50317". The buffer holds 15 characters, and snprintf cuts anything longer.
std::string composedEnemy(const char* format, int a, int b = 0, int c = 0, int d = 0)
{
    char text[16];
    std::snprintf(text, sizeof(text), format, a, b, c, d);
    return text;
}

class SampleDataTest : public testsupport::SampleTablesFixture {
protected:
    // Typed form of the fixture's row lookup. A null result stays null through the cast, so
    // callers can compare it with nullptr; T has to match className, since nothing checks it.
    template <typename T> T* find(const std::string& className, int id) { return static_cast<T*>(row(className, id)); }
};

TEST_F(SampleDataTest, TheFirstStartUpgradesThePlayerDataBaseToTheCurrentVersion)
{
    DataBaseService* database = service();
    ASSERT_NE(database, nullptr);
    database->upDateVersion();
    EXPECT_FALSE(database->checkVersion());
    // The service is closed before the file is queried by path, so the checks below read what was
    // stored on disk and not the state of an open connection.
    closeService();
    const std::string player = writablePath(DataBaseService::kPlayerDataBase);
    EXPECT_EQ(testsupport::queryInt(player, "SELECT version FROM \"DataBase\" WHERE id = 1"), 15);
    // Three log rows go with the three steps from the packaged version 12 to version 15.
    EXPECT_EQ(testsupport::queryInt(player, "SELECT count(*) FROM \"DataBaseLog\""), 3);
    EXPECT_EQ(testsupport::queryInt(player, "SELECT count(*) FROM \"UserRole\""), 43);
    EXPECT_FALSE(std::filesystem::exists(player + ".backup"));
    // The packaged file itself still starts at the older version.
    EXPECT_EQ(testsupport::queryInt(packagedPath(DataBaseService::kPlayerDataBase),
                                    "SELECT version FROM \"DataBase\" WHERE id = 1"),
              12);
}

TEST_F(SampleDataTest, HeroesCoverEveryObtainChannelAndNameShippedSkeletons)
{
    const std::vector<RoleInfo*> heroes = rowsOf<RoleInfo>(service(), RoleInfo::CLAZZ);
    ASSERT_GE(heroes.size(), 6u);
    // A set, compared as a whole at the end: a channel without a hero fails the test, and so does
    // a hero with a channel outside 1 to 7.
    std::set<int> channels;
    for (RoleInfo* hero : heroes) {
        SCOPED_TRACE(hero->getId());
        channels.insert(hero->getGetChannel());
        EXPECT_GE(hero->getId(), 10000);
        EXPECT_LE(hero->getId(), 99999);
        EXPECT_FALSE(hero->getDesc().empty());
        EXPECT_TRUE(sampleFileExists(skeletonFile("role", hero->getArmatureRes()))) << hero->getArmatureRes();
        EXPECT_TRUE(sampleFileExists(skeletonFile("role", hero->getArmatureUIRes()))) << hero->getArmatureUIRes();
        EXPECT_TRUE(sampleFileExists(skeletonFile("role", hero->getLevelUpArmatureRes())))
            << hero->getLevelUpArmatureRes();
        EXPECT_TRUE(sampleFileExists("armature/public/" + hero->getPubRes() + "_tex.json")) << hero->getPubRes();
        EXPECT_GE(hero->getAttackCount(), 1);
        EXPECT_GE(hero->getAttackTypeCount(), 1);
        // Every step of the attack cycle has its volley row.
        const int firstVolley = hero->getActionFiredBulletsInfo()->getId();
        EXPECT_GT(firstVolley, 0);
        // The volley rows of a hero have consecutive ids from the first one on. With a first id of
        // 20 and three attack types, rows 20, 21 and 22 must exist.
        for (int step = 0; step < hero->getAttackTypeCount(); ++step) {
            EXPECT_NE(row(ActionFiredBulletsInfo::CLAZZ, firstVolley + step), nullptr) << "volley step " << step;
        }
        const int channel = hero->getGetChannel();
        // Heroes of these two channels need a video count above zero; for the others the count is
        // not checked.
        if (channel == 2 || channel == 5) {
            EXPECT_GT(hero->getUnLockPlayAdNum(), 0);
        }
        if (channel == 5) {
            // The hero's pieces drop from an enemy whose piece id is the hero's id.
            auto* dropper = find<EnemyInfo>(EnemyInfo::CLAZZ, hero->getDebrisEnemyId());
            ASSERT_NE(dropper, nullptr);
            // The link is checked in both directions: the hero names the enemy by id, and the
            // enemy names the hero by the same number held as text.
            EXPECT_EQ(dropper->getDebrisRes(), std::to_string(hero->getId()));
        }
    }
    EXPECT_EQ(channels, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
}

// The hero screens show channels 1 to 6, a page per quality up to the channel list's qualities
// (heroes / 6 rounded up) and six cells a page: no hero of a tab is left without a cell. Every
// hero has its cell picture and its piece picture in the sheets the screens load.
TEST_F(SampleDataTest, EveryHeroOfTheTabsHasACellAndItsPictures)
{
    // The page limit of each channel, indexed by the channel number itself; entry 0 is only a
    // filler. Channel 1 may fill seven pages, which is 42 heroes.
    const int pageCount[] = {0, 7, 4, 1, 1, 1, 1};
    std::map<int, std::map<int, int>> byChannel; // channel -> quality -> heroes
    // The sheets are searched as plain text, without parsing the plist. A sheet that is missing
    // reads as empty, so the search then fails for each hero.
    const std::string cellSheets[] = {sampleText("ui_CH/addtional/addtional.plist"),
                                      sampleText("ui_CH/reward/reward.plist")};
    const std::string pieceSheets[] = {sampleText("ui_CH/game/game.plist"), sampleText("ui_CH/reward/reward.plist")};
    for (RoleInfo* hero : rowsOf<RoleInfo>(service(), RoleInfo::CLAZZ)) {
        SCOPED_TRACE(hero->getId());
        ++byChannel[hero->getGetChannel()][hero->getQuality()];
        const std::string id = std::to_string(hero->getId());
        // The search text includes the key tags on both sides, so a longer picture name that
        // merely contains this one does not count. The picture has to be in both sheets, not in
        // either one.
        for (const std::string& sheet : cellSheets)
            EXPECT_NE(sheet.find("<key>role_" + id + ".png</key>"), std::string::npos);
        for (const std::string& sheet : pieceSheets)
            EXPECT_NE(sheet.find("<key>game_suipian_" + id + ".png</key>"), std::string::npos);
    }
    for (int channel = 1; channel <= 6; ++channel) {
        SCOPED_TRACE(channel);
        int heroes = 0;
        // Indexing the map creates an empty entry for a channel without heroes; that channel then
        // has zero heroes and zero pages and passes here.
        for (const auto& quality : byChannel[channel]) heroes += quality.second;
        // Integer division rounded up: 6 heroes give 11 / 6 = 1 page, 7 give 12 / 6 = 2, and none
        // give 0.
        const int pages = (heroes + 5) / 6;
        EXPECT_LE(pages, pageCount[channel]);
        for (const auto& quality : byChannel[channel]) {
            // Each quality has its own page, so the highest quality of a tab may not exceed the
            // page count. A tab whose single hero has quality 2 gets one page and fails here.
            EXPECT_LE(quality.first, pages) << "quality " << quality.first << " has no page";
            EXPECT_LE(quality.second, 6) << "quality " << quality.first << " has more heroes than cells";
        }
    }
    // The gold tab: six of quality 1 fill a page; qualities 2 to 4 for the draws and offers above it.
    EXPECT_EQ(byChannel[1][1], 6);
    for (int quality = 2; quality <= 4; ++quality) EXPECT_GE(byChannel[1][quality], 2) << quality;
    EXPECT_GE(byChannel[1][3], 3) << "three owned of quality 3 open quality 4";
    EXPECT_GE(byChannel[5][1], 2) << "the piece mode has heroes to offer";
}

// What one player row is expected to hold. A zero in heroId or channel switches that check off,
// while status is compared for each row, with 0 as an ordinary value.
struct NamedRow {
    int rowId;
    int heroId; // 0: any hero
    int channel; // 0: any channel
    int status;
};

// Rows the screens look up by id: the festival heroes 80 to 82, the seven-day draw's prizes (76 its
// event hero 11401), a slot not yet available, the video hero offered one video from its unlock.
TEST_F(SampleDataTest, TheRowsTheScreensNameHoldTheirHeroes)
{
    const NamedRow rows[] = {
        {80, 11101, 6, 0}, {81, 0, 6, 0}, {82, 0, 6, 0}, {9, 0, 6, -1}, {60, 0, 0, 0}, {31, 0, 0, 0},
        {70, 0, 0, 0},     {49, 0, 0, 0}, {71, 0, 0, 0}, {68, 0, 0, 0}, {48, 0, 0, 0}, {76, 11401, 0, 0},
        {3, 10206, 2, 0},
    };
    // Holds hero ids, not row ids, so two prize rows that lead to the same hero make the set
    // smaller and fail the count of eight.
    std::set<int> prizes;
    for (const NamedRow& named : rows) {
        SCOPED_TRACE(named.rowId);
        auto* role = find<UserRole>(UserRole::CLAZZ, named.rowId);
        ASSERT_NE(role, nullptr);
        ASSERT_NE(role->getRoleInfo(), nullptr);
        // The player row's nested hero supplies just the id here; quality and channel facts are
        // then read from the hero table's own row.
        RoleInfo* hero = find<RoleInfo>(RoleInfo::CLAZZ, role->getRoleInfo()->getId());
        ASSERT_NE(hero, nullptr);
        if (named.heroId) {
            EXPECT_EQ(hero->getId(), named.heroId);
        }
        if (named.channel) {
            EXPECT_EQ(hero->getGetChannel(), named.channel);
        }
        EXPECT_EQ(role->getStatus(), named.status);
        // The prize rows are recognised by their channel of 0 in the table above, which eight
        // entries have. Giving one of them a channel, or adding another entry with channel 0,
        // changes the expected count below.
        if (named.channel == 0) prizes.insert(hero->getId());
    }
    EXPECT_EQ(prizes.size(), 8u) << "eight different prizes";
    EXPECT_EQ(find<RoleInfo>(RoleInfo::CLAZZ, 10206)->getUnLockPlayAdNum(), 3);
}

// The screens build a hero's armature from its "armatureUIRes", play "wait_ui_1" to "wait_ui_3"
// and "dead_ui_1", dress it in the level-up skin and place particles and shells at two bones; the
// sample's skins together raise every event the previews answer.
TEST_F(SampleDataTest, HeroScreenSkinsCarryTheBonesAndEventsThePreviewsUse)
{
    std::set<std::string> skins;
    // Heroes may share a skin; the set makes sure each one is parsed and checked once.
    for (RoleInfo* hero : rowsOf<RoleInfo>(service(), RoleInfo::CLAZZ)) skins.insert(hero->getArmatureUIRes());
    std::set<std::string> frameEvents;
    bool sound = false;
    const std::string eventHeroSkin = find<RoleInfo>(RoleInfo::CLAZZ, 11401)->getArmatureUIRes();
    for (const std::string& name : skins) {
        SCOPED_TRACE(name);
        const skeleton::ArmatureData* skin = heroSkin(name);
        ASSERT_NE(skin, nullptr);
        for (const char* bone : {"particleBone", "addBulletBone"}) EXPECT_GE(skin->getBoneIndex(bone), 0) << bone;
        for (const char* slot : {"tou01", "shenti01", "gun01", "cz-tou", "cz-body", "cz-gun"})
            EXPECT_GE(skin->getSlotIndex(slot), 0) << "the level-up skin replaces " << slot;
        // Events are kept per skin first, because the event hero's skin is checked on its own, and
        // are then merged into the set for all skins.
        std::set<std::string> ownEvents;
        for (const char* animation : {"wait_ui_1", "wait_ui_2", "wait_ui_3", "dead_ui_1"}) {
            const skeleton::AnimationData* played = skin->getAnimation(animation);
            ASSERT_NE(played, nullptr) << animation;
            for (const skeleton::EventFrameData& event : played->getEvents()) {
                // Sound events are folded into the single entry "sound_", whatever follows the
                // prefix, because only their presence matters. An event of another kind that
                // starts with "sound_" keeps its full name and does not count as a sound.
                const bool isSound = event.kind == skeleton::EventFrameKind::Sound && event.name.rfind("sound_", 0) == 0;
                ownEvents.insert(isSound ? "sound_" : event.name);
            }
        }
        if (name == eventHeroSkin) {
            // The seven-day screen answers "playParticle" and the sound events of its hero.
            EXPECT_EQ(ownEvents.count("playParticle"), 1u);
            EXPECT_EQ(ownEvents.count("sound_"), 1u);
        }
        sound = sound || ownEvents.count("sound_") > 0;
        frameEvents.insert(ownEvents.begin(), ownEvents.end());
    }
    // Each of these events has to occur in at least one skin; no single skin needs them all.
    for (const char* event : {"playParticle1020", "playParticle1023", "playParticle1028", "playParticle1035",
                              "playParticle1047", "playParticle1066", "playParticle1072", "removeParticle1020",
                              "removeParticle1035", "removeParticle1066", "removeParticle1072", "addBullet",
                              "playParticle"}) {
        EXPECT_EQ(frameEvents.count(event), 1u) << event;
    }
    EXPECT_TRUE(sound);
    EXPECT_EQ(eventHeroSkin, "hero_marvel") << "the event hero's own skin";
}

TEST_F(SampleDataTest, EveryEnemyIdTheMapWorldComposesExists)
{
    // The chapter types come from the stage rows, so a new type in that table automatically
    // demands its own enemy rows below.
    std::set<int> chapterTypes;
    for (CrossInfo* stage : rowsOf<CrossInfo>(service(), CrossInfo::CLAZZ)) {
        chapterTypes.insert(stage->getChapterType());
        EXPECT_NE(row(EnemyInfo::CLAZZ, stage->getBossId()), nullptr) << "boss of stage " << stage->getId();
    }
    ASSERT_FALSE(chapterTypes.empty());
    std::vector<std::string> ids = {"400111", "400112"};
    // Yields 411111, 411112 and 411113, whose leading 4 is followed by the fixed type 11 and not
    // by a type read from the stages.
    for (int x = 1; x <= 3; ++x)
        ids.push_back(composedEnemy("4%.2d%d%d%d", 11, 1, 1, x));
    for (int type : chapterTypes) {
        // Only the fourth variant and the ids starting with 5 use the capped type. For type 8 and
        // second 2 the ids are 408121, 408122 and 408123, but the fourth is 406124, and the last
        // id is 50617.
        const int capped = std::min(type, 6);
        for (int second = 1; second <= 2; ++second) {
            for (int third = 1; third <= 3; ++third)
                ids.push_back(composedEnemy("4%.2d%d%d%d", type, 1, second, third));
            ids.push_back(composedEnemy("4%.2d%d%d%d", capped, 1, second, 4));
        }
        ids.push_back(composedEnemy("5%.2d17", capped));
    }
    // Capped types can put the same id in the list more than once, which merely repeats a lookup.
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        auto* enemy = find<EnemyInfo>(EnemyInfo::CLAZZ, std::stoi(id));
        ASSERT_NE(enemy, nullptr);
        EXPECT_TRUE(sampleFileExists(skeletonFile("enemys", enemy->getArmatureRes()))) << enemy->getArmatureRes();
        EXPECT_NE(row(ActionFiredBulletsInfo::CLAZZ, enemy->getActionFiredBulletsInfo()->getId()), nullptr);
    }
    EXPECT_EQ(find<EnemyInfo>(EnemyInfo::CLAZZ, 411111)->getRace(), 4); // festival enemies drop festival coins
    // The rows the gas and head-shot modes draw from by race.
    EXPECT_FALSE(service()->findByPropetry(EnemyInfo::CLAZZ, "race", 1)->empty());
    EXPECT_FALSE(service()->findByPropetry(EnemyInfo::CLAZZ, "race", 2)->empty());
}

TEST_F(SampleDataTest, VolleysNameBulletsAndTheirChainsEnd)
{
    const std::vector<ActionFiredBulletsInfo*> volleys =
        rowsOf<ActionFiredBulletsInfo>(service(), ActionFiredBulletsInfo::CLAZZ);
    ASSERT_FALSE(volleys.empty());
    bool chained = false;
    for (ActionFiredBulletsInfo* volley : volleys) {
        SCOPED_TRACE(volley->getId());
        // The ids met on the walk from this volley. Without them a chain such as 5, 8, 5 would
        // loop forever; here the second 5 is refused by the set and ends the test.
        std::set<int> seen;
        for (auto* step = volley; step;) {
            ASSERT_TRUE(seen.insert(step->getId()).second) << "the chain returns to " << step->getId();
            EXPECT_NE(row("BulletInfo", step->getBulletId()), nullptr);
            EXPECT_GE(step->getBulletCount(), 1);
            const int next = step->getTriggerFiredBulletsId();
            chained = chained || next > 0;
            // A follow-up id of zero or below ends the chain normally. A positive id has to lead
            // to a row, otherwise the null would look like a proper end, which the assertion below
            // prevents.
            step = next > 0 ? find<ActionFiredBulletsInfo>(ActionFiredBulletsInfo::CLAZZ, next) : nullptr;
            if (next > 0) {
                ASSERT_NE(step, nullptr) << "missing follow-up " << next;
            }
        }
    }
    // At least one volley must have a follow-up, or the walk above would pass without having
    // followed any chain.
    EXPECT_TRUE(chained);
    ModelList* behaviours = service()->findAll("BulletHaveActionInfo");
    ASSERT_NE(behaviours, nullptr);
    for (ModelBase* behaviour : *behaviours) {
        // These records are read by property name through the base class, so a misspelt name here
        // is not caught when compiling.
        EXPECT_NE(row("BulletInfo", behaviour->getPropertyValue<int>("bulletId")), nullptr);
        // actionId is looked up in BulletCollisionInfo only for this action name; for other names
        // no table is checked.
        if (behaviour->getPropertyValue<std::string>("bulletActionName") == "BulletCollisionAction") {
            EXPECT_NE(row("BulletCollisionInfo", behaviour->getPropertyValue<int>("actionId")), nullptr);
        }
    }
}

TEST_F(SampleDataTest, ShotsReachTheVolleyActionThroughATrigger)
{
    const std::vector<TriggerInfo*> triggers = rowsOf<TriggerInfo>(service(), TriggerInfo::CLAZZ);
    const auto shot = std::find_if(triggers.begin(), triggers.end(), [](TriggerInfo* t) {
        return t->getEventType() == 121 && t->getActionName() == "FiredBullets";
    });
    // The lines below dereference the iterator, so the test has to stop when no trigger matches
    // both conditions.
    ASSERT_NE(shot, triggers.end());
    EXPECT_EQ((*shot)->getTargetId(), -1);
    EXPECT_EQ((*shot)->getConditionLambda(), "1");
    EXPECT_LE((*shot)->getCount(), 1);
    EXPECT_GE((*shot)->getPriority(), 0);
    EXPECT_NE(row(ActionFiredBulletsInfo::CLAZZ, (*shot)->getActionId()), nullptr);
}

TEST_F(SampleDataTest, StagesOneTo288HaveMapsBossesAndEnoughEnemies)
{
    for (int level = 1; level <= 288; ++level) {
        SCOPED_TRACE(level);
        auto* stage = find<CrossInfo>(CrossInfo::CLAZZ, level);
        ASSERT_NE(stage, nullptr);
        EXPECT_GE(stage->getEnemyNum(), 2); // the festival draw of an even stage needs two slots
        EXPECT_GE(stage->getChapterType(), 1);
        // Chapters of six stages: the battle counts a chapter's stages as its bosses.
        EXPECT_EQ(stage->getBcrossId(), (level - 1) / 6 + 1);
        EXPECT_EQ(stage->getMcrossId(), (level - 1) % 6 + 1);
        ModelList* maps = service()->findByPropetry(CrossmapInfo::CLAZZ, "cross", level);
        ASSERT_NE(maps, nullptr);
        ASSERT_FALSE(maps->empty());
        // A stage may have several map rows; only the first in the list is checked for its
        // pictures, after the assertion that there is one.
        auto* first = static_cast<CrossmapInfo*>(maps->at(0));
        EXPECT_FALSE(first->getFrontGround().empty());
        EXPECT_FALSE(first->getFrontMiddleMap().empty()); // the balloon mode builds both middle maps
        EXPECT_FALSE(first->getBackMiddleMap().empty());
    }
    EXPECT_EQ(row(CrossInfo::CLAZZ, 289), nullptr) << "levels above 288 wrap into the last 48 stages";
    EXPECT_NE(row("ObstaclesInfo", 9001), nullptr); // the chasing saw
}

TEST_F(SampleDataTest, ProgressTablesAreComplete)
{
    // Tier numbers by achievement type, in the order in which the rows come back.
    std::map<int, std::vector<int>> tiers;
    for (AchievementInfo* tier : rowsOf<AchievementInfo>(service(), AchievementInfo::CLAZZ)) {
        tiers[tier->getType()].push_back(tier->getIndex());
        EXPECT_GT(tier->getTarget(), 0);
        EXPECT_GT(tier->getGoldNum(), 0);
    }
    std::set<std::size_t> chainLengths;
    for (int type = 1; type <= 12; ++type) {
        SCOPED_TRACE(type);
        ASSERT_GE(tiers[type].size(), 1u);
        chainLengths.insert(tiers[type].size());
        // Expects 1, 2, 3 and so on in row order, so a gap, a duplicate or a swapped pair such as
        // 1, 3, 2 fails.
        for (std::size_t i = 0; i < tiers[type].size(); ++i)
            EXPECT_EQ(tiers[type][i], static_cast<int>(i) + 1);
    }
    // The whole set is compared: each of the three lengths must occur, and a chain of four tiers
    // would fail.
    EXPECT_EQ(chainLengths, (std::set<std::size_t>{1, 2, 3})) << "chains of one, two and three tiers";
    for (int level = 1; level <= 50; ++level)
        EXPECT_NE(row("HeroLevelupInfo", level), nullptr) << level;
    const auto ranks = rowsOf<ModelBase>(service(), "HonorInfo");
    ASSERT_EQ(ranks.size(), 19u);
    for (std::size_t i = 0; i < ranks.size(); ++i)
        EXPECT_EQ(ranks[i]->getPropertyValue<int>("id"), static_cast<int>(i) + 1) << "ranks 1 to 19 in order";
    for (ModelBase* day : rowsOf<ModelBase>(service(), "DailyInfo")) {
        const int goods = day->getPropertyValue<int>("goodsId");
        // A goodsId of 1 is not treated as a hero; any other value has to be the id of a hero row.
        if (goods != 1) {
            EXPECT_NE(row(RoleInfo::CLAZZ, goods), nullptr) << "daily hero " << goods;
        }
    }
    EXPECT_NE(row("ClubFloorInfo", 1), nullptr);
    EXPECT_NE(row("ClubLevelInfo", 1), nullptr);
    const std::vector<PartnerInfo*> partners = rowsOf<PartnerInfo>(service(), PartnerInfo::CLAZZ);
    EXPECT_EQ(partners.size(), 7u);
    for (PartnerInfo* partner : partners) {
        // The text is a list of hero ids separated by "|", so "10001|10206" makes two lookups. An
        // empty text makes none, while an empty piece between two separators makes stoi throw.
        std::istringstream pieces(partner->getNeedRole());
        for (std::string id; std::getline(pieces, id, '|');) {
            EXPECT_NE(row(RoleInfo::CLAZZ, std::stoi(id)), nullptr) << partner->getNeedRole();
        }
    }
    EXPECT_GE(rowsOf<ModelBase>(service(), "TipInfo").size(), 7u);
}

TEST_F(SampleDataTest, SevenEventDaysWithTwoTasksEach)
{
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        auto* info = find<MarvelInfo>(MarvelInfo::CLAZZ, day);
        ASSERT_NE(info, nullptr);
        // Both tasks are reached through the day's record and not looked up by id, so this also
        // checks that the nested rows were filled in.
        for (TaskInfo* task : {info->getTaskInfo1(), info->getTaskInfo2()}) {
            EXPECT_GT(task->getId(), 0);
            EXPECT_GT(task->getTarget(), 0);
            EXPECT_FALSE(task->getTaskDesc().empty());
        }
        EXPECT_NE(row(RoleInfo::CLAZZ, info->getDebrisId()), nullptr);
        EXPECT_GT(info->getDebrisNum(), 0);
    }
}

TEST_F(SampleDataTest, EveryInfoKeyTheGameReadsIsThere)
{
    // For these keys the description must be filled in; the keys of the second list need their
    // value instead. Put a new key in the list for the column that has to hold something.
    const char* texts[] = {
        "videoFail",        "needMoney",        "needExp",          "needNetWork",     "needZongzi",
        "needUnlockHero",   "shareSuccessTip",  "shareLimit",       "comingSoon",      "lock_role_tip",
        "expWorking",       "lockProduce",      "addExpPercent",    "nextLevelTip",    "additionalPushMessage",
        "unlockShieldTip",  "lockMode2",        "lockMode3",        "unlockMode2Text", "unlockMode3Text",
        "game_best_score",  "game_stage",       "game_reward",      "game_headshot",   "game_mode_desc_1",
        "game_mode_desc_2", "game_mode_desc_3", "game_mode_desc_4", "roleTip1",        "roleTip2_1",
        "roleTip3_1",       "roleTip4_1",       "roleTip5_1",       "roleTip6_2",      "roleTip6_3",
        "honorRewardTip_1", "honorRewardTip_2", "marvelDay1",       "marvelDay7",
    };
    const char* values[] = {
        "role_big_jump_time",
        "role_jump_time",
        "enemy_big_jump_time",
        "enemy_jump_time",
        "startMoveTimeBoss",
        "startMoveTimeEnemy1",
        "startMoveTimeEnemy2",
        "startMoveTimeEnemy3",
        "idleMoveDelayTime1",
        "idleMoveDelayTime2",
        "idle_move_speed",
        "sawInitSpeed",
        "sawAccSpeed",
        "sawMaxSpeed",
        "sawBackSpeed",
        "balloonLimitTime",
        "balloonFlySpeed",
        "balloonAddEnemyMinLimit",
        "balloonAddEnemyMaxLimit",
        "balloonRandomEnemyProbability",
        "game_hexie_test",
    };
    DataBaseService* database = service();
    for (const char* key : texts) {
        auto* entry = static_cast<NavicatDictionaryInfo*>(
            database->findUniqueByProperty(NavicatDictionaryInfo::CLAZZ, "key", key, nullptr, true));
        // The key is printed with the failure, and the test ends there, so later missing keys
        // appear only once this one exists.
        ASSERT_NE(entry, nullptr) << key;
        EXPECT_FALSE(entry->getDes().empty()) << key;
    }
    for (const char* key : values) {
        auto* entry = static_cast<NavicatDictionaryInfo*>(
            database->findUniqueByProperty(NavicatDictionaryInfo::CLAZZ, "key", key, nullptr, true));
        ASSERT_NE(entry, nullptr) << key;
        EXPECT_FALSE(entry->getValue().empty()) << key;
    }
}

TEST_F(SampleDataTest, ThePlayerStartsWithSoundOnAndOneOwnedHeroInUse)
{
    DataBaseService* database = service();
    // Reads a player setting by key. An absent key comes back as a marker text, which keeps it
    // apart from a key stored with an empty value; the loop further down accepts the latter.
    const auto setting = [database](const char* key) {
        auto* entry = static_cast<NavicatDictionary*>(
            database->findUniqueByProperty(NavicatDictionary::CLAZZ, "key", key, nullptr, true));
        return entry ? entry->getValue() : std::string("<missing>");
    };
    EXPECT_EQ(setting("SoundMute"), "1");
    EXPECT_EQ(setting("EffectMute"), "1");
    EXPECT_EQ(setting("zhendong"), "1");
    EXPECT_EQ(setting("gameLevel"), "1");
    EXPECT_EQ(setting("ChanllengeButton1"), "2");
    EXPECT_EQ(setting("ChanllengeButton2"), "3");
    for (const char* key : {"moneyNum", "worldExp", "clubLevel", "unLockMode2", "bestScoreMode1", "honorLevel1",
                            "eliteEnemy8", "googleAchievement7", "unlockPartner6", "SignIn", "ClubPush2"}) {
        EXPECT_NE(setting(key), "<missing>") << key;
    }

    // The setting is text and has to be a number: the marker for an absent key would make stoi
    // throw and fail the test.
    const int usedRole = std::stoi(setting("usedRole"));
    std::set<int> heroes, players;
    for (RoleInfo* hero : rowsOf<RoleInfo>(database, RoleInfo::CLAZZ))
        heroes.insert(hero->getId());
    int owned = 0;
    for (UserRole* role : rowsOf<UserRole>(database, UserRole::CLAZZ)) {
        players.insert(role->getRoleInfo()->getId());
        if (role->getStatus() == 1) {
            ++owned;
            // The hero in use and the one row with status 1 have to name the same hero, so
            // changing the starting hero means changing both tables.
            EXPECT_EQ(role->getRoleInfo()->getId(), usedRole);
        }
        EXPECT_EQ(role->getHeroLevel(), 1);
    }
    EXPECT_EQ(players, heroes); // one player row per hero
    EXPECT_EQ(owned, 1);
}

TEST_F(SampleDataTest, StaticRowsAreSharedAndCopiedBeforeAChange)
{
    RoleInfo* hero = find<RoleInfo>(RoleInfo::CLAZZ, 10001);
    ASSERT_NE(hero, nullptr);
    // These compare addresses, not values: a repeated lookup and the full list must both give the
    // very same object. Whoever changes a record obtained this way changes it for all its users.
    EXPECT_EQ(find<RoleInfo>(RoleInfo::CLAZZ, 10001), hero);
    ModelList* all = service()->findAll(RoleInfo::CLAZZ);
    ASSERT_NE(all, nullptr);
    EXPECT_NE(std::find(all->begin(), all->end(), hero), all->end());

    // A player row holds its own copy of the hero row.
    auto* role = static_cast<UserRole*>(service()->findUniqueByProperty(UserRole::CLAZZ, "id", 1, nullptr, true));
    ASSERT_NE(role, nullptr);
    EXPECT_NE(role->getRoleInfo(), hero);
    EXPECT_EQ(role->getRoleInfo()->getArmatureRes(), hero->getArmatureRes());

    // A volley is copied before it is changed; the shared row keeps its values.
    ActionFiredBulletsInfo* volley = hero->getActionFiredBulletsInfo();
    const int bullets = volley->getBulletCount();
    // The copy constructor gives a separate object that belongs to this test, and the release
    // below gives up that ownership.
    auto* copy = new ActionFiredBulletsInfo(*volley);
    copy->setBulletCount(bullets + 5);
    // The row is looked up again by id, which shows that the change to the copy did not reach the
    // shared record.
    EXPECT_EQ(find<ActionFiredBulletsInfo>(ActionFiredBulletsInfo::CLAZZ, volley->getId())->getBulletCount(), bullets);
    copy->release();

    // The override key joins the class name and the property name with a dot. The call returns a
    // new record with the count 9, and the volley it was made from keeps its own count.
    engine::ValueMap overrides{{"ActionFiredBulletsInfo.bulletCount", engine::Value(9)}};
    auto* clone = static_cast<ActionFiredBulletsInfo*>(volley->getObjectWithMapInfo(overrides));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getBulletCount(), 9);
    EXPECT_EQ(volley->getBulletCount(), bullets);
}

} // namespace
