/*
 * Decides which hero the closing card offers and lays out the cells of the pieces picked up.
 * offerHero tries the video hero, then the gold hero, and falls back to a plain timeline, so at
 * most one offer is made. A successful attempt leaves its hero in _offerRoleId, where the card's
 * buttons look for it; 0 means there is no offer. updateDebris is independent of this and can be
 * repeated, since it rebuilds its rows from the battle's counts.
 */
#include "GameUI/Layer/Battle/FragmentLayer.h"
#include "GameUI/Layer/Battle/RunEndScreens.h"
#include "GameUI/Layer/Battle/Settlement_3Dialog.h"

#include "Dao/DictionaryDao.h"
#include "GameUI/Layer/other/RewardArmatures.h"
#include "Dao/RoleDao.h"
#include "Model/ModelList.h"
#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Service/Game/BattleService.h"
#include "Util/UtilMath.h"

#include "engine/base/Log.h"
#include "skeleton/armature/Armature.h"

#include <map>

namespace {

BattleService* battle()
{
    return BattleService::getInstance();
}

// Gives null for a missing list and for an entry that is not a UserRole, so callers need one test
// for both.
UserRole* userRoleAt(ModelList* list, std::size_t index)
{
    return list ? dynamic_cast<UserRole*>(list->at(index)) : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The hero offer

void Settlement_3Dialog::offerHero()
{
    if (offerVideoHero()) return;
    if (offerGoldHero()) return;
    runTimeline("tlOrdinary");
}

bool Settlement_3Dialog::offerVideoHero()
{
    UserRole* first = userRoleAt(RoleDao::getInstance()->getNoOwnUserRoleByChannel(2), 0);
    if (!first) return false;
    RoleInfo* hero = first->getRoleInfo();
    if (!hero) {
        ENGINE_TRACE("the video hero of row %d has no RoleInfo: the gold offer is looked at", first->getID());
        return false;
    }
    // Exactly one video must be left. A hero that unlocks at 5 is offered after 4 videos, but not
    // after 3.
    if (hero->getUnLockPlayAdNum() - first->getVideoNum() != 1) return false;
    _offerRoleId = hero->getId();
    runTimeline("tlHero_video");
    showOfferHero(hero, role_1Node, kVideoHeroScale);
    return true;
}

bool Settlement_3Dialog::offerGoldHero()
{
    RoleDao* roles = RoleDao::getInstance();
    const int gold = DictionaryDao::getInstance()->findIntValue("moneyNum");
    int offered = 0;
    // The loop runs upwards and later matches overwrite earlier ones, so the highest quality that
    // passes wins. With 1200 gold and qualities 1 to 3 all allowed and not fully owned, the prices
    // 400, 700 and 1000 pass and quality 3 is offered for 1000; quality 4 costs 1500 and fails.
    for (int quality = 1; quality <= kOfferedQualities; ++quality) {
        ModelList* notOwned = roles->getNoOwnUserRoleByQuality(quality);
        const int price = _qualityPrice[quality - 1];
        if (notOwned && !notOwned->empty() && gold >= price && _qualityAllowed[quality - 1]) {
            offered = quality;
            _offerPrice = price;
        }
    }
    if (offered == 0) return false;
    ModelList* candidates = roles->getNoOwnUserRoleByQuality(offered);
    const int count = static_cast<int>(candidates->size());
    const int pick = UtilMath::getRandNumber(count, 0);
    UserRole* chosen = userRoleAt(candidates, static_cast<std::size_t>(pick));
    RoleInfo* hero = chosen ? chosen->getRoleInfo() : nullptr;
    // Reported before the null check, so a draw that found no hero is recorded too, with id 0.
    RunEndScreens::reportDraw("Settlement_3Dialog", "offerHero", pick, hero ? hero->getId() : 0);
    if (!hero) {
        ENGINE_TRACE("the gold hero drawn among quality %d has no RoleInfo: no hero is offered", offered);
        // Clears the price set in the loop, so that a failed offer leaves none behind.
        _offerPrice = 0;
        return false;
    }
    if (coinsLabel) coinsLabel->setString(std::to_string(_offerPrice));
    _offerRoleId = hero->getId();
    showOfferHero(hero, role_2Node, kGoldHeroScale);
    runTimeline("tlHero_buy");
    return true;
}

void Settlement_3Dialog::showOfferHero(RoleInfo* hero, engine::Node* holder, float scale)
{
    skeleton::Armature* armature = RewardArmatures::addHeroPlaying(hero, holder, "wait_ui_2", scale);
    // The reference taken here is the one the destructor releases; with no armature the member is
    // left as it was.
    if (armature) engine::assignRetained(_offerArmature, armature);
}

// ---------------------------------------------------------------------------------------------
// Piece cells

engine::Layer* Settlement_3Dialog::makeRow(int tag)
{
    engine::Layer* row = engine::Layer::create();
    // Starts empty; updateDebris widens the row with each cell it adds.
    row->setContentSize(engine::Size(0.0f, 0.0f));
    row->setTag(tag);
    fragmentLayer->addChild(row);
    return row;
}

void Settlement_3Dialog::updateDebris()
{
    if (!fragmentLayer) return;
    fragmentLayer->removeAllChildren();
    // The map is ordered by hero id, so the cells appear in ascending id order.
    const std::map<int, int> pieces = battle()->getDebrisNums();
    if (pieces.empty()) return;
    fragmentLayer->setVisible(true);
    engine::Layer* first = makeRow(kFirstRowTag);
    engine::Layer* second = makeRow(kSecondRowTag);
    const engine::Size area = fragmentLayer->getContentSize();
    int index = 0;
    for (const auto& [heroId, count] : pieces) {
        FragmentLayer* cell = FragmentLayer::createInstance();
        // The remaining pieces get no cell, and index counts only the cells made, so the rows are
        // still placed correctly.
        if (!cell) break;
        cell->initData(heroId, count);
        const engine::Size size = cell->getContentSize();
        const bool firstRow = index < kRowLength;
        const int place = firstRow ? index : index - kRowLength;
        engine::Layer* row = firstRow ? first : second;
        cell->setPosition(place * size.width, 0.0f);
        row->addChild(cell);
        // With cells 100 wide, five pieces put three at 0, 100 and 200 in a row 300 wide, and two
        // at 0 and 100 in a row 200 wide. Pieces beyond six keep widening the second row.
        row->setContentSize(engine::Size((place + 1) * size.width, size.height));
        ++index;
    }
    const engine::Size top = first->getContentSize();
    if (index <= kRowLength) {
        first->setPosition((area.width - top.width) / 2, (area.height - top.height) / 2);
        return;
    }
    // In an area 600 wide, rows of 300 and 200 start at 150 and 200. The first sits at half the
    // height and the second one cell height lower.
    first->setPosition((area.width - top.width) / 2, area.height / 2);
    second->setPosition((area.width - second->getContentSize().width) / 2, area.height / 2 - top.height);
}
