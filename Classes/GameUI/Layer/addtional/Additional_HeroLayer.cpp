/*
 * Runs one selectable hero cell whose highlight is driven by a broadcast. A tap posts the cell's
 * hero id under two names; each cell on stage, the tapped one included, hears kChoiceNotice and
 * compares the id with its own, so the former choice goes dark without anyone keeping track of it.
 * initData sets the id that both the post and the comparison use, and the cell listens only
 * between onEnter and onExit.
 */
#include "GameUI/Layer/addtional/Additional_HeroLayer.h"

#include "Dao/RoleDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "Model/ModelList.h"
#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Util/NotificationPayload.h"

#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/widgets/ScrollView.h"

namespace {

const char* const kChoiceNotice = "additional_hero_layer_choosehero";

} // namespace

Additional_HeroLayer* Additional_HeroLayer::createInstance()
{
    return dynamic_cast<Additional_HeroLayer*>(SceneFactory::getLayer(
        "Additional_HeroLayer.ccbi", "Additional_HeroLayer", CCBBaseLoader<Additional_HeroLayer>::loader()));
}

const CCBMemberTable<Additional_HeroLayer>& Additional_HeroLayer::ccbMembers()
{
    static const auto table = CCBMemberTable<Additional_HeroLayer>()
                                  .member("frame_1S9Sprite", &Additional_HeroLayer::frame_1S9Sprite)
                                  .member("roleSprite", &Additional_HeroLayer::roleSprite)
                                  .member("recallNode", &Additional_HeroLayer::recallNode)
                                  .member("frame_2S9Sprite", &Additional_HeroLayer::frame_2S9Sprite)
                                  .member("heroControl", &Additional_HeroLayer::heroControl)
                                  .handler("onHero", &Additional_HeroLayer::onHero);
    return table;
}

void Additional_HeroLayer::onEnter()
{
    CCBLayer::onEnter();
    // The callback holds a bare `this`, so the registration must end with the cell's time on
    // stage; onExit removes it under the same observer and name.
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* payload) { chooseOneHero(payload); }, kChoiceNotice);
}

void Additional_HeroLayer::onExit()
{
    engine::NotificationCenter::getInstance()->removeObserver(this, kChoiceNotice);
    CCBLayer::onExit();
}

void Additional_HeroLayer::initData(engine::ScrollView* table, int index)
{
    ModelList* owned = RoleDao::getInstance()->getOwnUserRole();
    // The sign is tested before the cast to std::size_t, where -1 would turn into a huge index.
    auto* row = owned && index >= 0 && static_cast<std::size_t>(index) < owned->size()
                    ? dynamic_cast<UserRole*>(owned->at(static_cast<std::size_t>(index)))
                    : nullptr;
    RoleInfo* hero = row ? row->getRoleInfo() : nullptr;
    if (!hero) {
        ENGINE_TRACE("Additional_HeroLayer: no owned hero %d with a RoleInfo row", index);
        // Clearing the id keeps a hero bound earlier from being matched or posted by this cell.
        _heroId = 0;
        return;
    }
    _heroId = hero->getId();
    if (roleSprite) roleSprite->setSpriteFrame("role_" + std::to_string(_heroId) + ".png");
    if (recallNode) recallNode->setVisible(row->getAdditionWorkType() > 0);
    if (heroControl) {
        // Touches that are not swallowed also reach the table, so a drag that starts on the button
        // can still scroll the list.
        heroControl->setSwallowTouches(false);
        heroControl->setScrollView(table);
    }
}

void Additional_HeroLayer::chooseOneHero(engine::Ref* payload)
{
    int heroId = 0;
    // A payload that yields no id leaves the highlight as it was.
    if (!NotificationPayload::read(payload, heroId)) return;
    if (frame_2S9Sprite) frame_2S9Sprite->setVisible(heroId == _heroId);
}

void Additional_HeroLayer::onHero(engine::Ref*, engine::Control::EventType)
{
    NotificationPayload::post("additional_hero_dialog_choosehero", _heroId);
    // This notice also comes back to the tapped cell, which is how its own frame lights up;
    // nothing is set here directly.
    NotificationPayload::post(kChoiceNotice, _heroId);
}
