/*
 * Extends the enemy fixture with what hits and deaths need: bullets whose death is fixed, enemies
 * of more races, the skeletons of dropped pieces and a hero who shoots. The set-up hooks the
 * achievement and task checks and observes the attack's end, so a hit leaves its traces in the
 * fixture's vectors. hit() sends a built attack into the enemy, and count(), popups() and plays()
 * then read the event log and the audio calls.
 */
#include "EnemyHitFixture.h"

#include "Dao/RoleDao.h"
#include "GameUI/Layer/Battle/GameLayer.h"
#include "Reflect/ClassFactory.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/RegisterSevice.h"
#include "Service/Game/SoundService.h"
#include "Sprite/AttackNature.h"
#include "Sprite/EnemyBaseSprite.h"
#include "engine/audio/AudioEngine.h"
#include "engine/events/EventCustom.h"
#include "engine/events/NotificationCenter.h"
#include "support/game/TestElementDouble.h"
#include "support/game/TestRoleDouble.h"

#include <string>

namespace testsupport {

namespace {

// The last column fixes the choice of death: 101 is above any percentage, so 39005 always picks
// the special death, and 0 keeps 39016 from it. The closing UPDATE alters a row that has to exist
// already; it adds none.
const char* const kHitRows =
    "INSERT INTO \"BulletInfo\" (\"id\", \"res\", \"disappear\", \"normalHitSound\", \"specialHitSound\", "
    "\"attackType\", \"attackHeadType\", \"specialAttackPercent\") VALUES "
    "(39016, 'bullet_1', 1, 'hit_n', 'hit_s', 5, 5, 0), (39005, 'bullet_1', 1, 'hit_n', 'hit_s', 1, 5, 101);"
    "INSERT INTO \"EnemyInfo\" (\"id\", \"name\", \"hp\", \"zOrder\", \"enemyType\", \"speed\", \"att\", "
    "\"armatureRes\", \"startType\", \"fireBullet_id\", \"armatureBodyRes\", \"armatureGunRes\", \"race\", "
    "\"pubRes\", \"debrisRes\", \"shieldRes\") VALUES "
    "(9204, 'pumpkin', 100, 50, 1, 3, 10, 'enemy_probe', 1, 2001, '', '0', 4, '', '', ''),"
    "(9205, 'helmet', 100, 50, 1, 3, 10, 'enemy_probe', 1, 2001, '', '0', 5, '', '', 'beiji'),"
    "(9207, 'guard', 100, 50, 1, 3, 10, 'enemy_probe', 1, 2001, '', '0', 7, '', '', 'beiji'),"
    "(9209, 'shield', 100, 50, 1, 3, 10, 'enemy_probe', 1, 2001, '', '0', 9, '', '', ''),"
    "(9210, 'gunner', 100, 50, 1, 3, 10, 'enemy_probe', 1, 2001, 'body_x', 'gun_1034', 2, '', '', '');"
    "UPDATE \"EnemyInfo\" SET \"armatureRes\" = 'enemy_probe', \"hp\" = 100 WHERE \"id\" = 400111;";

// The bullets 390NN that always pick the death NN.
std::string deathBullets()
{
    // Builds a single INSERT with one row per kind. The kind fills both the body and the head
    // column, so it does not matter where the bullet strikes: kind 3 gives (39003, 'bullet_1', 1,
    // '', '', 3, 3, 101).
    std::string sql = "INSERT INTO \"BulletInfo\" (\"id\", \"res\", \"disappear\", \"normalHitSound\", "
                      "\"specialHitSound\", \"attackType\", \"attackHeadType\", \"specialAttackPercent\") VALUES ";
    for (int kind = 1; kind <= 27; ++kind) {
        // The ids 39005 and 39016 are already taken by the rows above.
        if (kind == 5 || kind == 16) continue;
        const std::string k = std::to_string(kind);
        // Kinds below 10 are padded with a zero, 3 to 39003 and 12 to 39012, so a test can write
        // 39000 + kind.
        sql += "(390" + std::string(kind < 10 ? "0" : "") + k + ", 'bullet_1', 1, '', '', " + k + ", " + k + ", 101),";
    }
    // Each row ends in a comma; the last one becomes the semicolon that closes the statement.
    sql.back() = ';';
    return sql;
}

} // namespace

std::string EnemyHitFixture::extraTestRows() const
{
    // The base set-up calls this before it registers the enemy classes, which is why the enemies
    // added here can be placed like the others.
    return kHitRows + deathBullets();
}

void EnemyHitFixture::SetUp()
{
    EnemyFixture::SetUp();
    DragonBoneManager* bones = DragonBoneManager::getInstance();
    bones->loadRes("drop/gold/gold", "gold");
    bones->loadRes("bullet/bullet/bullet", "bullet");
    bones->loadRes("debris/UI_yb/UI_yb", "UI_yb");
    ClassFactory::getInstance()->registClass(
        "ElementNanguaDebrisSprite_UI_yb",
        RegisterSevice::getCreator(RegisterSevice::CreatorKind::ElementNanguaDebrisSprite));
    // The service is made first, since its creation reads the stored switches and would undo the
    // ones set next.
    SoundService::getInstance();
    SoundService::setSwitches(true, true);
    // The list of audio calls may already hold entries, so plays() counts from this position on.
    audioCallsAtStart = engine::AudioEngine::getInstance()->getCalls().size();
    BattleService::getInstance()->setBattleLayer(layer);
    TestElementDouble::registerKey("ElementDebrisSprite_debris_enemy_1");
    shooter = addHero(engine::Vec2(600.0f, 2000.0f));
    RoleDao::achievementHooks().checkAchievement = [this](int type, bool) { achievements.push_back(type); };
    RoleDao::achievementHooks().checkTask = [this](int type) { tasks.push_back(type); };
    engine::NotificationCenter::getInstance()->addObserver(
        nullptr,
        [this](engine::Ref* event) {
            // The user data points to an int if there is any. Without it 0 is recorded, so each
            // notification leaves exactly one entry.
            const auto* custom = dynamic_cast<engine::EventCustom*>(event);
            const int* boss = custom ? static_cast<const int*>(custom->getUserData()) : nullptr;
            attackEnds.push_back(boss ? *boss : 0);
        },
        "update_gamelayer_attack_end");
    setMode(GAME_MODE_SAW);
}

void EnemyHitFixture::TearDown()
{
    // The observer captures this fixture, so it has to go before the fixture does; a later
    // notification would write into a destroyed vector.
    engine::NotificationCenter::getInstance()->removeObserver(nullptr, "update_gamelayer_attack_end");
    EnemyFixture::TearDown();
}

void EnemyHitFixture::setMode(int mode, int level)
{
    battle()->setGameMode(mode);
    battle()->setGameLevel(level);
}

BattleService* EnemyHitFixture::battle()
{
    return BattleService::getInstance();
}

// The hit point takes the enemy's own x, so only `y` decides between head and body. In the tests
// the answer is 1 for a hit that was taken and 0 for an ignored one.
int EnemyHitFixture::hit(EnemyBaseSprite* enemy, float damage, float y, int bullet)
{
    AttackNature* nature = AttackNature::create(damage, shooter);
    nature->setHitPoint(engine::Vec2(enemy->getPositionX(), y));
    nature->setBulletId(bullet);
    nature->setAttackAngle(10);
    return enemy->underAttack(nature);
}

int EnemyHitFixture::count(const std::string& event, const std::string& key) const
{
    int n = 0;
    for (const auto& fields : eventsNamed(event)) n += field(fields, "key").asString() == key;
    return n;
}

// Reads the event log, so clearing `events` also empties this, unlike plays(), which goes on
// counting through the whole test.
std::vector<int> EnemyHitFixture::popups(const std::string& kind) const
{
    std::vector<int> values;
    for (const auto& fields : eventsNamed("popup")) {
        if (field(fields, "kind").asString() == kind) values.push_back(field(fields, "value").asInt());
    }
    return values;
}

// The whole path is compared: plays("hit_s") counts play2d calls of soundeffect/hit_s.ogg.
int EnemyHitFixture::plays(const std::string& sound) const
{
    const auto& calls = engine::AudioEngine::getInstance()->getCalls();
    int n = 0;
    for (std::size_t i = audioCallsAtStart; i < calls.size(); ++i)
        n += calls[i].kind == "play2d" && calls[i].file == "soundeffect/" + sound + ".ogg";
    return n;
}

} // namespace testsupport
