/*
 * Fills the class registry with names composed from prefixes, fixed suffixes and table rows,
 * pairing each name with a forwarder for its kind. The forwarder looks up the real creator in a
 * shared table only when an object is requested, so registerClass and setCreator can run in either
 * order. Fixed names go in first, then the names from the tables, which depend on DataBaseService
 * having rows. The enum, the prefix list and the creator table are tied together by index.
 */
#include "Service/Game/RegisterSevice.h"

#include "Model/BulletInfo.h"
#include "Model/EnemyInfo.h"
#include "Model/ModelBase.h"
#include "Model/ModelList.h"
#include "Model/ObstaclesInfo.h"
#include "Model/RoleInfo.h"
#include "Service/DataBase/DataBaseService.h"
#include "engine/base/Log.h"

#include <array>
#include <cstdio>

namespace {

using Kind = RegisterSevice::CreatorKind;
// Count stands last in the enum, so its value equals the number of kinds before it. A new kind
// goes before Count and needs its prefix at the same position in kPrefixes; a list that is too
// short still compiles and leaves a null pointer at the end.
constexpr std::size_t kKindCount = static_cast<std::size_t>(Kind::Count);

// The class-key prefixes (the classes' CLAZZ) and, for the trigger action, its whole name.
constexpr std::array<const char*, kKindCount> kPrefixes = {
    "FiredBullets",
    "ElementThrowSprite_",
    "ElementDebrisSprite_",
    "ElementBodySprite_",
    "ElementEnemyDebrisSprite_",
    "ElementNanguaDebrisSprite_",
    "ElementEnemyFenshen_",
    "role_",
    "enemy_",
    "ElementBloodSprite_",
    "obstacles_",
    "Bullet_",
};

// The table lives inside the function so that it is constructed on first use. Static CreatorSetter
// objects in other source files may call setCreator before this file's own globals are
// initialised, and they still find a valid table. The empty braces start every slot without a
// creator.
std::array<ClassFactory::Creator, kKindCount>& creators()
{
    static std::array<ClassFactory::Creator, kKindCount> table{};
    return table;
}

// Entered into the registry for every name of kind K; the kind's class decides at creation time.
template <Kind K>
engine::Ref* createThrough(const std::string& name)
{
    // The forwarder receives only a name, so its kind is compiled in as K: the instance for
    // BulletBaseSprite reads slot 11. Looking the slot up on each call, instead of at
    // registration, lets a creator set later take effect.
    const ClassFactory::Creator creator = creators()[static_cast<std::size_t>(K)];
    if (!creator) {
        ENGINE_TRACE("%s is registered but its class is not built yet", name.c_str());
        return nullptr;
    }
    // The full name is passed on, so one creator can serve all names of its kind and tell them
    // apart.
    return creator(name);
}

} // namespace

RegisterSevice* RegisterSevice::getInstance()
{
    static RegisterSevice* instance = new RegisterSevice();
    return instance;
}

void RegisterSevice::setCreator(CreatorKind kind, ClassFactory::Creator creator)
{
    // Count is one past the last slot, so it is refused before it can be used as an index.
    if (kind == CreatorKind::Count) return;
    creators()[static_cast<std::size_t>(kind)] = creator;
}

ClassFactory::Creator RegisterSevice::getCreator(CreatorKind kind)
{
    return kind == CreatorKind::Count ? nullptr : creators()[static_cast<std::size_t>(kind)];
}

const char* RegisterSevice::prefixOf(CreatorKind kind)
{
    return kind == CreatorKind::Count ? "" : kPrefixes[static_cast<std::size_t>(kind)];
}

// The trigger action, the element sprites named by resource and the sprites named by table
// rows (heroes, enemies with their blood splashes, obstacles, bullets), in that order.
void RegisterSevice::registerClass()
{
    registerFixedNames();
    registerTableNames();
}

void RegisterSevice::registerFixedNames()
{
    ClassFactory::getInstance()->registClass(prefixOf(Kind::FiredBullets), &createThrough<Kind::FiredBullets>);
    registerSuffixes(prefixOf(Kind::ElementThrowSprite),
                     {"gun_1034", "gun_1036", "gun_1040", "gun_1041", "gun_1042", "gun_1045", "gun_1046", "gun_1073",
                      "gun_1077", "gun_1080"},
                     &createThrough<Kind::ElementThrowSprite>);
    registerSuffixes(prefixOf(Kind::ElementDebrisSprite), {"debris_enemy_1"}, &createThrough<Kind::ElementDebrisSprite>);
    registerSuffixes(prefixOf(Kind::ElementBodySprite), {"xue"}, &createThrough<Kind::ElementBodySprite>);
    registerSuffixes(prefixOf(Kind::ElementEnemyDebrisSprite),
                     {"enemy_debris_10202", "enemy_debris_10401", "enemy_debris_10405", "enemy_debris_10602",
                      "enemy_debris_10603", "enemy_debris_10703"},
                     &createThrough<Kind::ElementEnemyDebrisSprite>);
    registerSuffixes(prefixOf(Kind::ElementNanguaDebrisSprite), {"UI_yb"},
                     &createThrough<Kind::ElementNanguaDebrisSprite>);
    registerSuffixes(prefixOf(Kind::ElementEnemyFenshen),
                     {"enemy_20043", "enemy_20044", "enemy_20045", "enemy_20065", "enemy_20066"},
                     &createThrough<Kind::ElementEnemyFenshen>);
}

void RegisterSevice::registerTableNames()
{
    ClassFactory* factory = ClassFactory::getInstance();
    // A row with id 3 is entered as "role_3". The obstacle and bullet tables below follow the same
    // pattern with their own prefixes.
    registerTableRows(RoleInfo::CLAZZ, [factory](ModelBase* row) {
        factory->registClass(nameWithId(prefixOf(Kind::RoleBaseSprite), row->getPropertyValue<int>("id")),
                             &createThrough<Kind::RoleBaseSprite>);
    });
    registerTableRows(EnemyInfo::CLAZZ, [factory](ModelBase* row) {
        const int id = row->getPropertyValue<int>("id");
        factory->registClass(nameWithId(prefixOf(Kind::EnemyBaseSprite), id), &createThrough<Kind::EnemyBaseSprite>);
        const std::string bodyRes = row->getPropertyValue<std::string>("armatureBodyRes");
        // The inner call joins prefix and body resource, the outer one appends the id with no
        // separator. A body resource "xue" with id 10202 gives "ElementBloodSprite_xue10202", so
        // whoever asks for a splash must build the name in exactly this way.
        factory->registClass(nameWithId(nameWithSuffix(prefixOf(Kind::ElementBloodSprite), bodyRes), id),
                             &createThrough<Kind::ElementBloodSprite>);
        // The phantom a movement-kind-8 enemy leaves is keyed by the enemy's skeleton; beyond the
        // five fixed kinds, every skeleton the table names can leave one.
        const std::string res = row->getPropertyValue<std::string>("armatureRes");
        // An empty resource would enter the bare prefix as a class name. Several enemies may share
        // a skeleton, or repeat one of the fixed names; such repeats carry the same forwarder, so
        // it does not matter which entry the registry keeps.
        if (!res.empty())
            factory->registClass(nameWithSuffix(prefixOf(Kind::ElementEnemyFenshen), res),
                                 &createThrough<Kind::ElementEnemyFenshen>);
    });
    registerTableRows(ObstaclesInfo::CLAZZ, [factory](ModelBase* row) {
        factory->registClass(nameWithId(prefixOf(Kind::ObstaclesBase), row->getPropertyValue<int>("id")),
                             &createThrough<Kind::ObstaclesBase>);
    });
    registerTableRows(BulletInfo::CLAZZ, [factory](ModelBase* row) {
        factory->registClass(nameWithId(prefixOf(Kind::BulletBaseSprite), row->getPropertyValue<int>("id")),
                             &createThrough<Kind::BulletBaseSprite>);
    });
}

void RegisterSevice::registerSuffixes(const std::string& prefix, std::initializer_list<const char*> suffixes,
                                      ClassFactory::Creator creator)
{
    for (const char* suffix : suffixes) ClassFactory::getInstance()->registClass(nameWithSuffix(prefix, suffix), creator);
}

void RegisterSevice::registerTableRows(const std::string& className,
                                       const std::function<void(ModelBase* row)>& registerRow)
{
    DataBaseService* service = DataBaseService::getInstance();
    // A missing service is treated like an empty table: it is logged and skipped, and the
    // remaining tables are still tried.
    ModelList* rows = service ? service->findAll(className) : nullptr;
    if (!rows || rows->empty()) {
        ENGINE_TRACE("no rows of %s to register", className.c_str());
        return;
    }
    // The extra reference keeps the list alive while the callbacks run. The break below leaves
    // only the loop, so the matching release is still reached.
    rows->retain();
    for (ModelBase* row : *rows) {
        if (!row) break;
        registerRow(row);
    }
    rows->release();
}

std::string RegisterSevice::nameWithSuffix(const std::string& prefix, const std::string& suffix)
{
    return prefix + suffix;
}

std::string RegisterSevice::nameWithId(const std::string& prefix, int id)
{
    // Sixteen bytes are enough for a 32-bit int: the longest, -2147483648, takes 11 characters
    // plus the terminator.
    char number[16];
    std::snprintf(number, sizeof(number), "%d", id);
    return prefix + number;
}
