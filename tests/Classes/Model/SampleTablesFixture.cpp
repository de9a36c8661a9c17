/*
 * Supplies lists of record class names and puts database files in place before a test opens them.
 * SetUp runs the base set-up, then copies three databases and the updateDB folder from the sample
 * assets into the packaged res folder. After that, row() reads through service(), and
 * restartService() closes the running service before asking for it again.
 */
#include "SampleTablesFixture.h"

#include "Model/ModelBase.h"
#include "Service/DataBase/DataBaseService.h"

#include <filesystem>

namespace testsupport {

const std::vector<std::string>& infoRecordClasses()
{
    static const std::vector<std::string> names = {
        "AchievementInfo", "ActionFiredBulletsInfo",
        "AddEnemyInfo",    "AddObstaclesInfo",
        "AdditionalInfo",  "BulletCollisionInfo",
        "BulletFireInfo",  "BulletHaveActionInfo",
        "BulletInfo",      "ClubFloorInfo",
        "ClubLevelInfo",   "CrossInfo",
        "CrossmapInfo",    "DailyInfo",
        "EnemyInfo",       "HeroLevelupInfo",
        "HonorInfo",       "LanguageStringInfo",
        "MarvelInfo",      "NavicatDictionaryInfo",
        "ObstaclesInfo",   "PartnerInfo",
        "QuestionInfo",    "RoleInfo",
        "TalkInfo",        "TaskInfo",
        "TipInfo",         "TriggerInfo",
        "UserRoleInfo",
    };
    return names;
}

const std::vector<std::string>& playerRecordClasses()
{
    static const std::vector<std::string> names = {
        "NavicatDictionary", "UserRole", "UserAchievement", "UserClub",        "UserMarvel",
        "UserCross",         "UserTask", "UserAdditional",  "SynchronousData",
    };
    return names;
}

const std::vector<std::string>& allTableRecordClasses()
{
    // The lambda runs once, on the first call, and works on a copy, so the two source lists stay
    // unchanged. The result holds 29 + 9 + 2 = 40 names.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all = infoRecordClasses();
        all.insert(all.end(), playerRecordClasses().begin(), playerRecordClasses().end());
        all.push_back("DataBase");
        all.push_back("Rank");
        return all;
    }();
    return names;
}

void SampleTablesFixture::SetUp()
{
    DataBaseFixture::SetUp();
    namespace fs = std::filesystem;
    const fs::path sample = fs::path(sampleAssetsRoot()) / "res";
    const fs::path packaged = fs::path(assetRoot()) / "res";
    for (const char* name :
         {DataBaseService::kPlayerDataBase, DataBaseService::kInfoDataBase, DataBaseService::kRankDataBase}) {
        // A fatal failure here leaves SetUp at once, and the test body is then skipped.
        ASSERT_TRUE(fs::exists(sample / name)) << "the build stages " << name;
        fs::copy_file(sample / name, packaged / name, fs::copy_options::overwrite_existing);
    }
    // Without an overwrite option this copy throws if a script already exists at the target, so
    // the packaged folder must be fresh for each test.
    fs::copy(sample / "updateDB", packaged / "updateDB", fs::copy_options::recursive);
}

DataBaseService* SampleTablesFixture::service()
{
    DataBaseService* started = DataBaseService::getInstance();
    // ASSERT_NE needs a void function, so the failure is only recorded and null is returned.
    // Callers check for it, as row() does.
    EXPECT_NE(started, nullptr) << "the sample databases open";
    return started;
}

DataBaseService* SampleTablesFixture::restartService()
{
    closeService();
    return service();
}

ModelBase* SampleTablesFixture::row(const std::string& className, int id)
{
    DataBaseService* database = service();
    return database ? database->findUniqueByProperty(className, "id", id, nullptr, true) : nullptr;
}

} // namespace testsupport
