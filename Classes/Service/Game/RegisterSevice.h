#pragma once

#include "Reflect/ClassFactory.h"

#include <functional>
#include <initializer_list>
#include <string>

class ModelBase;

// Enters, once during start-up (after the database upgrade), the class names that are built
// from class-key prefixes, resource names and static-table rows. Stateless; never destroyed.
class RegisterSevice {
public:
    static RegisterSevice* getInstance();

    // The start-up registrations, in order. The registry keeps the first creator of a name, so a
    // second call changes nothing.
    void registerClass();

    // The classes whose names registerClass enters. Each name is entered with a forwarder that
    // calls the creator set for its kind when an object is asked for; until the class of a kind
    // sets its creator (setCreator), the forwarder logs and makes nothing, so the name behaves as
    // a class that cannot be made.
    enum class CreatorKind {
        FiredBullets,
        ElementThrowSprite,
        ElementDebrisSprite,
        ElementBodySprite,
        ElementEnemyDebrisSprite,
        ElementNanguaDebrisSprite,
        ElementEnemyFenshen,
        RoleBaseSprite,
        EnemyBaseSprite,
        ElementBloodSprite,
        ObstaclesBase,
        BulletBaseSprite,
        Count
    };
    // Sets (or, with null, clears) the creator behind every name of `kind`, including names
    // entered before the call. Called by the classes themselves when the library loads.
    static void setCreator(CreatorKind kind, ClassFactory::Creator creator);
    // Sets a kind's creator when the library loads: a static object of the class that makes it.
    struct CreatorSetter {
        CreatorSetter(CreatorKind kind, ClassFactory::Creator creator) { setCreator(kind, creator); }
    };
    static ClassFactory::Creator getCreator(CreatorKind kind);
    // The class-key prefix of a kind ("role_", "enemy_", ...).
    static const char* prefixOf(CreatorKind kind);

    // `prefix` joined with each suffix ("%s%s"), each entered with `creator`.
    static void registerSuffixes(const std::string& prefix, std::initializer_list<const char*> suffixes,
                                 ClassFactory::Creator creator);
    // Calls `registerRow` for every row of the table of `className`, in table order (the rows
    // are borrowed for the call). A table without rows is skipped; the walk ends at the first
    // missing row.
    static void registerTableRows(const std::string& className, const std::function<void(ModelBase* row)>& registerRow);

    // "%s%s" and "%s%d".
    static std::string nameWithSuffix(const std::string& prefix, const std::string& suffix);
    static std::string nameWithId(const std::string& prefix, int id);

private:
    RegisterSevice() = default;
    static void registerFixedNames();
    static void registerTableNames();
};
