/*
 * Sets up a running battle on test data, places enemies and a hero in it, and records the shots
 * and frame events they raise. The set-up enters the rows, loads the probe skeleton and registers
 * the classes before the scene starts. Two trigger rows bind events 121 and 130 to a probe action,
 * which copies each event into one of two static lists that tests read through shots() and
 * frameEvents(). Tests then use place() and addHero() and let time pass with runFrames() or
 * runUntil().
 */
#include "EnemyFixture.h"

#include "GameUI/Layer/Battle/GameLayer.h"
#include "Model/ActionFiredBulletsInfo.h"
#include "Model/EnemyInfo.h"
#include "Sprite/AttackNature.h"
#include "Trigger/BulletVO.h"
#include "Model/ModelList.h"
#include "Reflect/ClassFactory.h"
#include "Reflect/Condition.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Sprite/EnemyBaseSprite.h"
#include "Trigger/GameEvent.h"
#include "Trigger/SpriteAction.h"
#include "support/game/EnemySkeleton.h"
#include "support/game/TestRoleDouble.h"

namespace testsupport {

namespace {

// Values follow the column list by position: 9101 has hp 100, speed 3, att 10 and fireBullet_id
// 2001. The action name in the TriggerInfo rows has to match the one registered in SetUp, or
// events 130 and 121 would not reach the probe.
const char* const kTestRows =
    "INSERT INTO \"EnemyInfo\" (\"id\", \"name\", \"hp\", \"zOrder\", \"enemyType\", \"speed\", \"att\", "
    "\"armatureRes\", \"startType\", \"fireBullet_id\", \"armatureBodyRes\", \"armatureGunRes\", \"race\", "
    "\"pubRes\", \"debrisRes\", \"shieldRes\") VALUES "
    "(9101, 'probe', 100, 50, 1, 3, 10, 'enemy_probe', 1, 2001, '', '0', 2, '', '', ''),"
    "(9102, 'no_armature', 100, 50, 1, 3, 10, 'no_such_armature', 1, 2001, '', '', 2, '', '', ''),"
    "(9103, 'still', 100, 50, 1, 0, 10, 'enemy_probe', 4, 2001, '', '', 2, '', '', ''),"
    "(9104, 'dressed', 100, 50, 1, 3, 10, 'enemy_probe', 1, 2001, 'body_x', 'gun_x', 2, 'public_gun_1', "
    "'10602', 'shield_x'),"
    "(9105, 'grenadier', 100, 50, 1, 3, 12, 'enemy_probe', 1, 2003, '', '', 2, '', '', ''),"
    "(9107, 'bare', 100, 50, 1, 3, 10, 'enemy_probe_bare', 1, 2001, '', '', 2, '', '', ''),"
    "(90021, 'runner', 60, 50, 1, 3, 10, 'enemy_probe', 2, 2001, '', '', 3, '', '', ''),"
    "(80013, 'low_bar', 500, 60, 1, 3, 10, 'enemy_probe', 1, 2004, '', '', 1, '', '', '');"
    "INSERT INTO \"TriggerInfo\" (\"id\", \"conditionLambda\", \"actionName\", \"actionId\", \"count\", "
    "\"delay\", \"eventType\", \"targetId\", \"execTarget\", \"priority\") VALUES "
    "(9001, '1', 'EnemyEventProbe', 0, 1, 0, 130, -1, '', 0),"
    "(9002, '1', 'EnemyEventProbe', 0, 1, 0, 121, -1, '', 0);";

// The action both trigger rows run. It copies the figures out of the event at once, so they can be
// read after the event and its bullet data are gone. The target is kept as a bare pointer and is
// not retained.
class EnemyEventProbe : public SpriteAction {
public:
    static engine::Ref* create(const std::string&) { return new EnemyEventProbe(); }
    void exec(GameEvent* event) override
    {
        if (event->getEventType() == 121) {
            ShotSeen seen;
            seen.target = static_cast<const GameEvent*>(event)->getTarget();
            // A shot without bullet data is still recorded, with the defaults of ShotSeen, so the
            // number of entries equals the number of shots.
            if (const auto* vo = dynamic_cast<const BulletVO*>(event->getObjectData("bulletVo"))) {
                seen.angle = vo->getR();
                seen.start = vo->getStartPoint();
                seen.end = vo->getEndPoint();
                seen.group = vo->getGroup();
                const AttackNature* nature = vo->getAttackNature();
                // -1 marks a bullet without a nature, and further down one without a volley; 0
                // would look like the default of a shot without bullet data.
                seen.natureType = nature ? nature->getNatureType() : -1;
                seen.damage = nature ? nature->getDamage() : -1.0f;
                const ActionFiredBulletsInfo* volley = vo->getActionFiredBulletsInfo();
                seen.volley = volley ? volley->getId() : -1;
            }
            shots().push_back(seen);
            return;
        }
        const Condition* name = event->getData("frameEventId");
        frameEvents().push_back(name ? name->getText() : "<none>");
    }
};

} // namespace

// One list for the whole process, made on first use. SetUp and TearDown empty it, so no test sees
// the events of another.
std::vector<std::string>& frameEvents()
{
    static std::vector<std::string> list;
    return list;
}

std::vector<ShotSeen>& shots()
{
    static std::vector<ShotSeen> list;
    return list;
}

// The order matters: the rows have to be in the database before findAll reads them, or the test
// enemies would get no registered class, and the probe action is registered before the scene
// starts.
void EnemyFixture::SetUp()
{
    BattleServiceFixture::SetUp();
    frameEvents().clear();
    shots().clear();
    copySampleFolder("res/armature");
    changePackaged(DataBaseService::kInfoDataBase, kTestRows);
    if (!extraTestRows().empty()) changePackaged(DataBaseService::kInfoDataBase, extraTestRows());
    // A fatal failure in the set-up keeps gtest from running the test body, so no test goes on
    // without the skeleton.
    ASSERT_TRUE(loadEnemySkeleton());
    ClassFactory* factory = ClassFactory::getInstance();
    factory->registClass("EnemyEventProbe", &EnemyEventProbe::create);
    // create is overloaded, and the cast picks the version that fits the class registry. place()
    // calls another one, with an id and properties.
    const auto creator = static_cast<ClassFactory::Creator>(&EnemyBaseSprite::create);
    for (ModelBase* row : *service()->findAll(EnemyInfo::CLAZZ)) {
        factory->registClass(EnemyBaseSprite::getClassNameById(static_cast<EnemyInfo*>(row)->getId()), creator);
    }
    layer = startScene();
}

void EnemyFixture::TearDown()
{
    // Emptied before the base tear-down, because recorded shots point at enemies that do not
    // survive it.
    frameEvents().clear();
    shots().clear();
    BattleServiceFixture::TearDown();
}

EnemyBaseSprite* EnemyFixture::place(int id, engine::ValueMap properties)
{
    // emplace leaves an existing key alone, so an "x" or "y" given by the caller wins over the
    // defaults.
    properties.emplace("x", engine::Value(200));
    properties.emplace("y", engine::Value(300));
    EnemyBaseSprite::loadTex(id);
    EnemyBaseSprite* enemy = EnemyBaseSprite::create(id, properties);
    // EXPECT and a null return, because the ASSERT macros cannot be used in a function that
    // returns a value. Callers check the pointer themselves.
    EXPECT_NE(enemy, nullptr) << "enemy " << id;
    if (!enemy) return nullptr;
    // As the map world places it.
    enemy->setCampType(SpriteBase::CAMP_ENEMY);
    BattleService::getInstance()->getEnemys()->pushBack(enemy);
    // A node can have only one parent, so the enemy is added only if its creation has not already
    // put it somewhere.
    if (!enemy->getParent()) layer->addChild(enemy);
    return enemy;
}

TestRoleDouble* EnemyFixture::addHero(const engine::Vec2& at)
{
    // The cast gives null if id 10001 is not made as the hero double, and the expectation then
    // fails.
    auto* hero = dynamic_cast<TestRoleDouble*>(RoleBaseSprite::create(10001, engine::ValueMap()));
    EXPECT_NE(hero, nullptr);
    if (!hero) return nullptr;
    BattleService::getInstance()->setUserRole(hero);
    hero->setIgnoreAnchorPointForPosition(false);
    // With the anchor at the bottom middle, `at` is where the feet stand: at y 700 the body
    // reaches from 700 to 780.
    hero->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    hero->setContentSize(engine::Size(40.0f, 80.0f));
    hero->setPosition(at);
    if (!hero->getParent()) layer->addChild(hero);
    return hero;
}

engine::ValueMap EnemyFixture::props(std::initializer_list<std::pair<const char*, int>> values)
{
    engine::ValueMap map;
    for (const auto& value : values) map[value.first] = engine::Value(value.second);
    return map;
}

// The condition is tested before each frame, so one that already holds runs none and returns 0. A
// result equal to `limit` can mean giving up or success on the last frame, so callers test the
// condition again.
int EnemyFixture::runUntil(const std::function<bool()>& done, int limit)
{
    int frames = 0;
    while (frames < limit && !done()) {
        runFrames(1);
        ++frames;
    }
    return frames;
}

} // namespace testsupport
