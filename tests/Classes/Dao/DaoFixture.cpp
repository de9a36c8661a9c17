/*
 * Gives every data-access test the same clean start and end, and lets it look at the database
 * files behind the service's back. SetUp builds the sample databases first, then resets the shared
 * objects, installs the in-process host and starts collecting "setting" events; TearDown detaches
 * the event sink and the host before the base class cleans up. The stored readers drop the
 * data-access objects and close the service before they query the player's file, so they see only
 * what was really written.
 */
#include "DaoFixture.h"

#include "Dao/AchievementDao.h"
#include "Dao/AdditionalDao.h"
#include "Dao/ClubDao.h"
#include "Dao/CrossDao.h"
#include "Dao/DictionaryDao.h"
#include "Dao/MarvelDao.h"
#include "Dao/RoleDao.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/DataBase/PropertiesService.h"
#include "Service/Game/JniService.h"
#include "Service/Game/LanguageService.h"
#include "Service/Game/SoundService.h"

#include "engine/base/EventTap.h"
#include "engine/base/Random.h"
#include "engine/events/NotificationCenter.h"

#include <sqlite3.h>

#include <filesystem>

namespace testsupport {

void DaoFixture::resetDaos()
{
    AchievementDao::resetForTest();
    AdditionalDao::resetForTest();
    ClubDao::resetForTest();
    MarvelDao::resetForTest();
    RoleDao::resetForTest();
    // Assigning an empty set drops the hooks a test installed, so none of them is called in the
    // next test.
    RoleDao::achievementHooks() = RoleDao::AchievementHooks();
    CrossDao::resetForTest();
    DictionaryDao::resetForTest();
    LanguageService::resetForTest();
    SoundService::resetForTest();
    PropertiesService::resetForTest();
}

void DaoFixture::SetUp()
{
    SampleTablesFixture::SetUp();
    resetDaos();
    JniService::resetForTest();
    platform::HostBridge::setCurrent(&host);
    engine::NotificationCenter::getInstance()->resetForTest();
    engine::Random::getInstance()->resetForTest();
    // The sink captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    engine::EventTap::getInstance()->setSink([this](const std::string& event, const engine::EventFields& fields) {
        if (event != "setting") return;
        SettingEvent setting;
        for (const auto& field : fields) {
            if (field.first == "key") setting.key = field.second.asString();
            if (field.first == "value") setting.value = field.second.asString();
            if (field.first == "immediate") setting.immediate = field.second.asBool();
        }
        settings.push_back(setting);
    });
}

void DaoFixture::TearDown()
{
    // Goes first, so that nothing reported during the resets below is added to settings.
    engine::EventTap::getInstance()->setSink(nullptr);
    resetDaos();
    JniService::resetForTest();
    // The bridge was given the address of a member of this fixture, which must not stay current
    // after the test.
    platform::HostBridge::setCurrent(nullptr);
    engine::NotificationCenter::getInstance()->resetForTest();
    engine::Random::getInstance()->resetForTest();
    SampleTablesFixture::TearDown();
}

void DaoFixture::changePackaged(const std::string& name, const std::string& sql)
{
    sqlite3* db = nullptr;
    char* error = nullptr;
    // When the open fails the SQL is not run and error stays null, so the message reads "cannot
    // open " and the name. The handle is closed in either case, since SQLite can return one even
    // from a failed open.
    const bool ok = sqlite3_open(packagedPath(name).c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
    EXPECT_TRUE(ok) << (error ? error : "cannot open ") << name;
    sqlite3_free(error);
    sqlite3_close(db);
}

void DaoFixture::restartProcess()
{
    resetDaos();
    restartService();
}

void DaoFixture::copySampleFolder(const std::string& folder)
{
    namespace fs = std::filesystem;
    const fs::path to = fs::path(assetRoot()) / folder;
    fs::create_directories(to);
    // Overwriting lets a test copy a folder over files that are already in the packaged root.
    fs::copy(fs::path(sampleAssetsRoot()) / folder, to,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

long long DaoFixture::storedInt(const std::string& sql)
{
    // Queued writes are lost here, so a value that was only deferred does not show in the result.
    resetDaos();
    closeService();
    return queryInt(writablePath(DataBaseService::kPlayerDataBase), sql);
}

std::string DaoFixture::storedText(const std::string& sql)
{
    resetDaos();
    closeService();
    return queryText(writablePath(DataBaseService::kPlayerDataBase), sql);
}

} // namespace testsupport
