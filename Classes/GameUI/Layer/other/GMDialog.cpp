/*
 * Lets a tester change the stage, heroes and currencies through the same services and DAOs the
 * game uses. Loading the layout creates two edit boxes, which the panel retains until its
 * destructor. onLevel reads the first box as a number and restarts the battle there; onRoleById
 * matches the second box against hero names and grants through Get_HeroDialog. The other two
 * actions take no input: one calls the DAO directly, the other combines a GetDialog grant with
 * direct setting writes.
 */
#include "GameUI/Layer/other/GMDialog.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "GameUI/Layer/other/Get_HeroDialog.h"
#include "Model/ModelList.h"
#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/SceneManager.h"

#include "engine/base/Log.h"
#include "engine/widgets/Scale9Sprite.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

const char* const kBoxBackground = "ui_CH/home/home_shuru_1.png";
const engine::Color3B kPlaceholderColour(186, 85, 211);

} // namespace

// Gives back the references taken by the two setters; a box still in its holder also has the
// holder's reference.
GMDialog::~GMDialog()
{
    engine::safeRelease(m_editBox);
    engine::safeRelease(m_editBox2);
}

GMDialog* GMDialog::createInstance()
{
    return dynamic_cast<GMDialog*>(SceneFactory::getLayer("GMDialog.ccbi", "GMDialog", CCBBaseLoader<GMDialog>::loader()));
}

const CCBMemberTable<GMDialog>& GMDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<GMDialog>()
                                  .member("InputLevelNode", &GMDialog::InputLevelNode)
                                  .member("InputRoleNode", &GMDialog::InputRoleNode)
                                  .handler("onLevel", &GMDialog::onLevel)
                                  .handler("onRoleById", &GMDialog::onRoleById)
                                  .handler("onAllRole", &GMDialog::onAllRole)
                                  .handler("onAddMoney", &GMDialog::onAddMoney)
                                  .handler("onClose", &GMDialog::onClose);
    return table;
}

void GMDialog::setM_editBox(engine::EditBox* box)
{
    // Retains the new box and releases the old one, so loading or replacing a box keeps the count
    // balanced.
    engine::assignRetained(m_editBox, box);
}

void GMDialog::setM_editBox2(engine::EditBox* box)
{
    engine::assignRetained(m_editBox2, box);
}

void GMDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    // The boxes are made here because their holders are bound from the layout by now. A box that
    // could not be made is stored as null, which the button handlers check for.
    setM_editBox(makeBox("input level here", InputLevelNode));
    setM_editBox2(makeBox("input hero name", InputRoleNode));
}

engine::EditBox* GMDialog::makeBox(const char* placeholder, engine::Node* holder)
{
    engine::EditBox* box = engine::EditBox::create(engine::Size(kBoxWidth, kBoxHeight),
                                                   engine::Scale9Sprite::create(kBoxBackground));
    if (!box) return nullptr;
    box->setFontSize(30);
    box->setFontColor(engine::Color3B::WHITE);
    box->setPlaceHolder(placeholder);
    box->setPlaceholderFontSize(30);
    box->setPlaceholderFontColor(kPlaceholderColour);
    box->setInputMode(engine::EditBox::InputMode::ANY);
    box->setDelegate(this);
    if (holder) holder->addChild(box, kBoxZOrder);
    return box;
}

int GMDialog::leadingInt(const std::string& text)
{
    const char* start = text.c_str();
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    const long long value = std::strtoll(start, &end, 10);
    // "12abc" gives 12, since text after the digits is ignored. "abc" leaves end at start and
    // gives 0. "3000000000" fits a long long but exceeds INT_MAX, so it gives 0 as well.
    if (end == start || errno == ERANGE || value > INT_MAX || value < INT_MIN) return 0;
    return static_cast<int>(value);
}

void GMDialog::onLevel(engine::Ref*, engine::Control::EventType)
{
    const std::string text = m_editBox ? m_editBox->getText() : "";
    const int level = leadingInt(text);
    // One test covers an empty box, text without a number, an overflow and a typed 0 or negative,
    // since leadingInt turns the first three into 0.
    if (level < 1) {
        ENGINE_TRACE("GMDialog: \"%s\" holds no level from 1 up, the battle stays", text.c_str());
        return;
    }
    BattleService* battle = BattleService::getInstance();
    battle->setGameLevel(level);
    // Stores the level read back from the service, so the saved value matches what the battle
    // holds. The map is started last, once the new level is in place.
    DictionaryDao::getInstance()->setValue(battle->getGameLevel(), "gameLevel", true);
    battle->initWithNextCrossMap(false);
}

void GMDialog::onRoleById(engine::Ref*, engine::Control::EventType)
{
    if (!m_editBox2) return;
    const std::string name = m_editBox2->getText();
    // The ids first: a grant changes the rows the list holds.
    std::vector<int> heroes;
    ModelList* rows = RoleDao::getInstance()->getAllUserRole();
    for (std::size_t i = 0; rows && i < rows->size(); ++i) {
        auto* row = dynamic_cast<UserRole*>(rows->at(i));
        RoleInfo* info = row ? row->getRoleInfo() : nullptr;
        // Names need not be unique, so several ids can be collected; no match leaves the list
        // empty and the loop below does nothing.
        if (info && info->getName() == name) heroes.push_back(info->getId());
    }
    for (int heroId : heroes) {
        Get_HeroDialog* popup = Get_HeroDialog::createInstance();
        // A pop-up that cannot be made skips that hero's grant, because getRole on the pop-up is
        // what adds the hero.
        if (!popup) continue;
        popup->getRole(heroId);
        SceneManager::getInstance()->addNodeToScene("GetDialog", popup);
    }
}

void GMDialog::onAllRole(engine::Ref*, engine::Control::EventType)
{
    RoleDao::getInstance()->openAllHero();
}

void GMDialog::onAddMoney(engine::Ref*, engine::Control::EventType)
{
    if (GetDialog* reward = GetDialog::createInstance()) {
        reward->getGold(kGold);
        SceneManager::getInstance()->addNodeToScene("GetDialog", reward);
    }
    DictionaryDao* settings = DictionaryDao::getInstance();
    // These two settings are overwritten, while getGold adds. With 500 gold and 20000 in
    // "yuanbaoNum", the result is 1000500 gold and 10000 in "yuanbaoNum".
    settings->setValue(kWorldExp, "worldExp", true);
    settings->setValue(kFestivalCoins, "yuanbaoNum", true);
}

void GMDialog::onClose(engine::Ref*, engine::Control::EventType)
{
    removeFromParent();
}
