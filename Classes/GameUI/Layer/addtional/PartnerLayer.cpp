/*
 * Shows one partner bond and lets the player unlock it with a video once the required heroes are
 * owned. initData rebuilds the whole row from the bond's PartnerInfo, the owned heroes and the
 * stored unlock flag, and must reset whatever an earlier bond left behind, because table cells are
 * reused. onVideo stores the unlock when the ad has been watched, and showUnlocked is the one
 * place that turns the flag into a look.
 */
#include "GameUI/Layer/addtional/PartnerLayer.h"

#include "Dao/ClubDao.h"
#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/other/ScreenVideo.h"
#include "Model/PartnerInfo.h"
#include "Service/Game/JniService.h"
#include "Service/Game/UiService.h"
#include "Util/StringUtil.h"

#include "engine/base/Log.h"
#include "engine/widgets/ScrollView.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const char* const kPlace = "PartnerLayer";
const engine::Color3B kUnlockedColour(0, 255, 0);
const engine::Color3B kLockedColour(200, 200, 200);

// Uses the index counted from 0, so the first bond is "unlockPartner0". Unlocks are saved under
// these keys; a change of numbering would detach them from their bonds.
std::string unlockKey(int bondIndex)
{
    return "unlockPartner" + std::to_string(bondIndex);
}

} // namespace

PartnerLayer* PartnerLayer::createInstance()
{
    return dynamic_cast<PartnerLayer*>(
        SceneFactory::getLayer("PartnerLayer.ccbi", "PartnerLayer", CCBBaseLoader<PartnerLayer>::loader()));
}

const CCBMemberTable<PartnerLayer>& PartnerLayer::ccbMembers()
{
    static const auto table = CCBMemberTable<PartnerLayer>()
                                  .member("logoSprite", &PartnerLayer::logoSprite)
                                  .member("additionLabel", &PartnerLayer::additionLabel)
                                  .member("videoControl", &PartnerLayer::videoControl)
                                  .member("role_1Sprite", &PartnerLayer::role_1Sprite)
                                  .member("role_2Sprite", &PartnerLayer::role_2Sprite)
                                  .member("role_3Sprite", &PartnerLayer::role_3Sprite)
                                  .member("role_4Sprite", &PartnerLayer::role_4Sprite)
                                  .member("role_5Sprite", &PartnerLayer::role_5Sprite)
                                  .handler("onVideo", &PartnerLayer::onVideo);
    return table;
}

// Places count from 1. Another number gives null, as does a sprite the layout didn't bind, so
// callers test the result.
engine::Sprite* PartnerLayer::place(int k) const
{
    switch (k) {
    case 1: return role_1Sprite;
    case 2: return role_2Sprite;
    case 3: return role_3Sprite;
    case 4: return role_4Sprite;
    case 5: return role_5Sprite;
    default: return nullptr;
    }
}

void PartnerLayer::initData(int index, engine::ScrollView* table)
{
    if (videoControl) {
        videoControl->setSwallowTouches(false);
        videoControl->setScrollView(table);
    }
    _bondIndex = index;
    // Rows and logos count from 1 while the index and the unlock key count from 0: index 2 reads
    // row 3 and logo 3 but "unlockPartner2".
    const PartnerInfo* row = ClubDao::getInstance()->getPartnerInfoByIndex(index + 1);
    if (!row) {
        ENGINE_TRACE("PartnerLayer: no PartnerInfo row %d, the bond shows no heroes", index + 1);
        // A reused row may still show the heroes of its former bond, so the frames are hidden and
        // not just left alone.
        for (int k = 1; k <= kPlaces; ++k) {
            if (engine::Sprite* frame = place(k)) frame->setVisible(false);
        }
        if (videoControl) videoControl->setVisible(false);
        return;
    }
    char text[256];
    const std::string tip = DictionaryDao::getInstance()->findInfoStringValue("addExpPercent");
    std::snprintf(text, sizeof(text), "%s +%d%%", tip.c_str(), row->getAddPercent());
    if (additionLabel) additionLabel->setString(text);
    std::vector<std::string> ids;
    // For "12|0|7", place 1 needs hero 12, place 2 is a placeholder, place 3 needs hero 7, and
    // places 4 and 5 are hidden.
    StringUtil::splitString(row->getNeedRole(), "|", ids);
    bool allOwned = true;
    for (int k = 1; k <= kPlaces; ++k) {
        engine::Sprite* frame = place(k);
        if (static_cast<std::size_t>(k) > ids.size()) {
            if (frame) frame->setVisible(false);
            continue;
        }
        const std::string& id = ids[static_cast<std::size_t>(k - 1)];
        // The id "0" fills a place without asking for a hero: it gets the icon "role_00000.png"
        // and the frame of a hero not owned, but doesn't hold back the bond.
        const bool placeholder = id == "0";
        const bool owned = !placeholder && RoleDao::getInstance()->checkUnlockRole(std::atoi(id.c_str()));
        // One named hero that is missing is enough to keep the video button disabled.
        if (!placeholder && !owned) allOwned = false;
        showPlace(k, placeholder ? "00000" : id);
        auto* icon = frame ? frame->getChildByTag(kIconTag) : nullptr;
        if (icon) UiService::setNodeToGray(icon, owned);
        if (frame) frame->setSpriteFrame(owned ? "public_jibankuang_1.png" : "public_jibankuang_2.png");
    }
    // Also brings the button back when a reused row moves from an unlocked bond to a locked one.
    showUnlocked(DictionaryDao::getInstance()->findIntValue(unlockKey(_bondIndex)) != 0);
    if (videoControl) {
        videoControl->setEnabled(allOwned);
        UiService::setNodeToGray(videoControl, allOwned);
    }
    if (logoSprite) logoSprite->setSpriteFrame("public_jibantubiao_" + std::to_string(_bondIndex + 1) + ".png");
}

void PartnerLayer::showPlace(int k, const std::string& heroText)
{
    engine::Sprite* frame = place(k);
    if (!frame) return;
    // Undoes the hiding done for an earlier bond with fewer heroes.
    frame->setVisible(true);
    if (auto* icon = dynamic_cast<engine::Sprite*>(frame->getChildByTag(kIconTag))) icon->setSpriteFrame("role_" + heroText + ".png");
}

void PartnerLayer::showUnlocked(bool unlocked)
{
    // An unlocked bond has nothing left to watch, so the button goes and the bonus text turns
    // green.
    if (videoControl) videoControl->setVisible(!unlocked);
    if (additionLabel) additionLabel->setColor(unlocked ? kUnlockedColour : kLockedColour);
}

void PartnerLayer::onVideo(engine::Ref*, engine::Control::EventType)
{
    // Copied because the row can be bound to another bond while the ad plays.
    const int bond = _bondIndex;
    const ScreenLife::Watch watch = _life.watch();
    JniService::getInstance()->showAD(
        4, kPlace,
        [this, watch, bond] {
            // Stored first and without looking at the row, so the unlock survives a closed dialog.
            DictionaryDao::getInstance()->setValue(1, unlockKey(bond), true);
            // The life check must stand first, since reading _bondIndex needs a living row. If the
            // ad began on bond 2 and the row now shows bond 5, "unlockPartner2" is stored and the
            // row keeps its look.
            if (ScreenLife::alive(watch) && _bondIndex == bond) showUnlocked(true);
            ScreenVideo::reportWatched(kPlace);
        },
        [] { ScreenVideo::reportFailed(kPlace); });
}
