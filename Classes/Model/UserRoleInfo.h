#pragma once

#include "Model/Formula.h"
#include "Model/ModelColumns.h"

// A hero row whose attack, defence and hit points are formulas (table "UserRoleInfo" of the
// static-table database); nothing creates or reads these rows. A formula column is registered as
// a text over the formula's text; its accessors are get<Name>(bool) (the value),
// getString<Name>() (the text) and set<Name>(float) (the value).
#define USER_ROLE_INFO_COLUMNS(COLUMN, FORMULA)                                                                        \
    COLUMN(int, id, Id)                                                                                                \
    COLUMN(std::string, headIcon, HeadIcon)                                                                            \
    COLUMN(std::string, nameSprite, NameSprite)                                                                        \
    COLUMN(std::string, roleSprite, RoleSprite)                                                                        \
    COLUMN(int, buyPrice, buyPrice)                                                                                    \
    FORMULA(atk, Atk)                                                                                                  \
    FORMULA(def, Def)                                                                                                  \
    FORMULA(hp, Hp)                                                                                                    \
    COLUMN(int, skill1Id, Skill1Id)                                                                                    \
    COLUMN(int, skill2Id, Skill2Id)                                                                                    \
    COLUMN(int, skill3Id, Skill3Id)

#define USER_ROLE_INFO_FORMULA_MEMBER(column, Accessor) Formula m_##column;
#define USER_ROLE_INFO_FORMULA_ACCESSORS(column, Accessor)                                                             \
    virtual float get##Accessor(bool evaluate) const { return m_##column.getValue(evaluate); }                         \
    virtual std::string getString##Accessor() const { return m_##column.getStringValue(); }                            \
    virtual void set##Accessor(float value) { m_##column.setValue(value); }
#define USER_ROLE_INFO_FORMULA_REGISTER(column, Accessor) setProperty(#column, DataType::TEXT, m_##column.textSlot());

class UserRoleInfo : public ModelBase {
    MODEL_CLASS_DECLARE(UserRoleInfo)

    UserRoleInfo();

    void setPropertys() override;

    USER_ROLE_INFO_COLUMNS(MODEL_ACCESSORS, USER_ROLE_INFO_FORMULA_ACCESSORS)

private:
    USER_ROLE_INFO_COLUMNS(MODEL_MEMBER, USER_ROLE_INFO_FORMULA_MEMBER)
};
