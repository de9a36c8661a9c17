/*
 * Shows one hero as a cell of the hero list and keeps it in step with the other cells. initData
 * fills the cell from a UserRole row; after that, notifications carrying a row number drive it,
 * and the handlers compare that number with _rowId to see whether they are meant. A valid tap runs
 * choose, which posts update_role_layer, and updateUI in each cell then selects or deselects
 * itself. What a cell displays depends mainly on _owned, _tryout and _channel, so these must be
 * right before a notification is posted.
 */
#include "GameUI/Layer/hero/Role_1Layer.h"

#include "Dao/RoleDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/hero/RoleToast.h"
#include "GameUI/Layer/other/Get_HeroDialog.h"
#include "GameUI/Layer/other/PromptDialog.h"
#include "GameUI/Layer/other/Prompt_3Layer.h"
#include "GameUI/Layer/other/ScreenVideo.h"
#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/UiService.h"
#include "Util/NotificationPayload.h"

#include "engine/actions/Blink.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/Touch.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <cstdio>

namespace {

const char* const kVideoPlace = "UnlockRoleVideo";
const char* const kPiecesArmature = "suipianshu";
constexpr int kPiecesZOrder = 99;
constexpr float kSelectWidth = 238.0f;
constexpr float kSelectHeight = 288.0f;
// A third of full brightness at most: 75 of 255 is about 29 percent per channel, which leaves a
// locked hero as a dark shape.
const engine::Color3B kLockedTint(75, 75, 75);
const engine::Color3B kWhite(255, 255, 255);

// The pattern must hold exactly one %d, as in "Lv.%d" with 3 giving "Lv.3". Results longer than 63
// characters are cut off.
std::string format(const char* pattern, int value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

void show(engine::Node* node, bool shown)
{
    if (node) node->setVisible(shown);
}

void analytics(int id, const char* a, const char* b)
{
    JniService::getInstance()->onEventOneByOne(id, a, b, "", "");
}

} // namespace

// The observers capture this, so they have to be removed before the cell is gone or a later
// notification would call into a dead object.
Role_1Layer::~Role_1Layer()
{
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

// Gives nullptr when the layout cannot be built or is not a Role_1Layer, so callers must test the
// result.
Role_1Layer* Role_1Layer::createInstance()
{
    return dynamic_cast<Role_1Layer*>(
        SceneFactory::getLayer("Role_1Layer.ccbi", "Role_1Layer", CCBBaseLoader<Role_1Layer>::loader()));
}

// The strings have to match the names used in the layout, or the member stays unset; that is why
// the code below tests nodes before use. The table holds member pointers, not nodes, so one static
// copy serves all cells.
const CCBMemberTable<Role_1Layer>& Role_1Layer::ccbMembers()
{
    static const auto table = CCBMemberTable<Role_1Layer>()
                                  .member("frameS9Sprite", &Role_1Layer::frameS9Sprite)
                                  .member("selectS9Sprite", &Role_1Layer::selectS9Sprite)
                                  .member("selectNode", &Role_1Layer::selectNode)
                                  .member("roleSprite", &Role_1Layer::roleSprite)
                                  .member("lockSprite", &Role_1Layer::lockSprite)
                                  .member("nameLabel", &Role_1Layer::nameLabel)
                                  .member("newSprite", &Role_1Layer::newSprite)
                                  .member("flashSprite", &Role_1Layer::flashSprite)
                                  .member("conditionNode", &Role_1Layer::conditionNode)
                                  .member("tryoutSprite", &Role_1Layer::tryoutSprite)
                                  .member("videoNode", &Role_1Layer::videoNode)
                                  .member("videoLabel", &Role_1Layer::videoLabel)
                                  .member("videoControl", &Role_1Layer::videoControl)
                                  .member("fragmentNode", &Role_1Layer::fragmentNode)
                                  .member("fragmentLabel", &Role_1Layer::fragmentLabel)
                                  .member("fragmentSprite", &Role_1Layer::fragmentSprite)
                                  .member("festival_1Node", &Role_1Layer::festival_1Node)
                                  .member("festival_1Label", &Role_1Layer::festival_1Label)
                                  .member("levelNode", &Role_1Layer::levelNode)
                                  .member("levelLabel", &Role_1Layer::levelLabel)
                                  .member("levelupControl", &Role_1Layer::levelupControl)
                                  .member("levelupSprite", &Role_1Layer::levelupSprite)
                                  .member("flash_1S9Sprite", &Role_1Layer::flash_1S9Sprite)
                                  .member("flash_2S9Sprite", &Role_1Layer::flash_2S9Sprite)
                                  .member("roleNode", &Role_1Layer::roleNode)
                                  .member("promptNode", &Role_1Layer::promptNode)
                                  .member("roleControl", &Role_1Layer::roleControl)
                                  .handler("onVideo", &Role_1Layer::onVideo)
                                  .handler("onLevelup", &Role_1Layer::onLevelup);
    return table;
}

bool Role_1Layer::init()
{
    if (!CCBLayer::init()) return false;
    observe();
    return true;
}

// Wraps a handler so that it runs only when the payload can be read as a number. Each living cell
// receives the notification, so filtering by row is left to the handler.
void Role_1Layer::addRowObserver(const char* name, void (Role_1Layer::*handler)(int row))
{
    engine::NotificationCenter::getInstance()->addObserver(
        this,
        [this, handler](engine::Ref* payload) {
            int row = 0;
            if (!NotificationPayload::read(payload, row)) return;
            (this->*handler)(row);
        },
        name);
}

void Role_1Layer::observe()
{
    addRowObserver("update_role_layer", &Role_1Layer::updateUI);
    addRowObserver("buy_select_role", &Role_1Layer::buySelectRole);
    addRowObserver("buy_select_role_end", &Role_1Layer::buySelectRoleEnd);
    // Nothing posts the reward draw's end; its winner is shown like a gold draw's.
    addRowObserver("buy_select_reward_role_end", &Role_1Layer::buySelectRoleEnd);
    addRowObserver("role_cell_buy_end", &Role_1Layer::buySucEnd);
    addRowObserver("unlock_video_hero", &Role_1Layer::unLockVideoHero);
    addRowObserver("role_cell_select_role", &Role_1Layer::selectRole);
    addRowObserver("role_cell_levelup_end", &Role_1Layer::levelupEnd);
    addRowObserver("guild_play_animation", &Role_1Layer::guildPlayAnimation);
    // The number here is a switch and not a row: 1 blocks touches and other values release them.
    addRowObserver("close_role1_layer", &Role_1Layer::closeRole1Layer);
}

void Role_1Layer::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    setIsClick(false);
    _placeholder = false;
    show(newSprite, false);
    for (engine::Scale9Sprite* frame : {frameS9Sprite.get(), selectS9Sprite.get(), flash_1S9Sprite.get(), flash_2S9Sprite.get()}) {
        if (frame) frame->setCapInsets(engine::Rect());
    }
    _selected = _owned = _tapValid = false;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Touches are passed on, so whatever lies around the cell, such as a scrolling list, can react
    // to the same finger.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    // The listener takes its priority from the frame where there is one, and otherwise from the
    // cell itself.
    engine::Node* anchor = frameS9Sprite ? static_cast<engine::Node*>(frameS9Sprite.get()) : this;
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, anchor);
}

void Role_1Layer::onEnter()
{
    setIsPrompt(true);
    CCBLayer::onEnter();
}

// Looks the row up anew on each call instead of keeping a pointer. Row 0 means the cell has no row
// and gives nullptr.
UserRole* Role_1Layer::row() const
{
    return _rowId > 0 ? RoleDao::getInstance()->getUserRoleByIndex(_rowId) : nullptr;
}

// Fills the cell in layers: common fields first, then the owned or locked look, then the tryout
// look on top, and last the counters of single channels. The later parts override the earlier
// ones, so their order matters.
void Role_1Layer::initData(UserRole* row, CCPageControl*)
{
    RoleInfo* info = row ? row->getRoleInfo() : nullptr;
    if (!info) {
        ENGINE_TRACE("Role_1Layer: row %d has no hero, the cell stays empty", row ? row->getID() : 0);
        return;
    }
    _levelable = row->getHeroLevel() > 0;
    _heroId = info->getId();
    if (roleSprite) roleSprite->setSpriteFrame(format("role_%d.png", _heroId));
    // Status -1 marks a hero that is only announced. The method returns before _rowId is assigned,
    // so such a cell has a picture and a condition but no row to act on, and a tap gives just a
    // toast.
    if (row->getStatus() == -1) {
        _placeholder = true;
        _channel = info->getGetChannel();
        show(lockSprite, false);
        show(nameLabel, false);
        showCondition(true);
        return;
    }
    _quality = info->getQuality();
    _channel = info->getGetChannel();
    _rowId = row->getID();
    _tryout = row->getTryout() == 1;
    if (nameLabel) nameLabel->setString(info->getDesc());
    if (row->getStatus() == 1) {
        show(lockSprite, false);
        _owned = true;
        show(levelLabel, true);
        if (levelLabel) levelLabel->setString(format("Lv.%d", row->getHeroLevel()));
        show(levelupControl, false);
        setFrame(frameS9Sprite, format("public_juesekuang_%d.png", _channel), kCellWidth, kCellHeight);
        // Level 0 on an owned row means the hero has not been chosen yet. choose raises the level
        // by one, so the mark is gone the next time the cell is filled.
        show(newSprite, row->getLevel() == 0);
    } else {
        fillLocked(row);
    }
    // A tryout hero that is not owned has just been darkened by fillLocked, so the picture is made
    // bright again here. The lock sprite is not touched.
    if (_tryout) {
        setFrame(frameS9Sprite, format("public_juesekuang_%d.png", _channel), kCellWidth, kCellHeight);
        if (roleSprite) {
            UiService::setNodeToGray(roleSprite, true);
            roleSprite->setColor(kWhite);
        }
        show(newSprite, false);
        show(tryoutSprite, true);
    }
    // Videos still to be watched: with 5 required and 2 seen, 3 are left and the label reads "x3".
    const int left = info->getUnLockPlayAdNum() - row->getVideoNum();
    if (_channel == RoleDao::kPiecesChannel && !_owned) {
        show(fragmentNode, true);
        if (fragmentLabel) fragmentLabel->setString(format("%d", left));
        if (fragmentSprite) fragmentSprite->setSpriteFrame(format("game_suipian_%d.png", _heroId));
    }
    // On festival days the count stays hidden, as the screen then offers its festival buttons for
    // an unowned hero of this kind.
    if (_channel == 6 && !_owned && BattleService::getInstance()->getDuanwuDay() < 1) {
        show(videoNode, true);
        if (videoLabel) videoLabel->setString(format("x%d", left));
    }
    if (row->getHeroLevel() > 0 && levelupSprite) {
        levelupSprite->setVisible(true);
        levelupSprite->setLocalZOrder(100);
    }
}

// Needs _channel to be set already, since it selects the picture, the condition and the counter.
void Role_1Layer::fillLocked(UserRole* row)
{
    RoleInfo* info = row->getRoleInfo();
    if (levelLabel) levelLabel->setString(format("Lv.%d", 0));
    show(lockSprite, true);
    _owned = false;
    if (roleSprite) {
        UiService::setNodeToGray(roleSprite, false);
        // In this class the flag false goes with the dark tint of a locked hero and true with
        // white for an available one. Change both together.
        roleSprite->setColor(kLockedTint);
    }
    // Above channel 1 the way to get the hero takes the place of its name.
    if (_channel > 1) {
        show(nameLabel, false);
        showCondition(true);
    }
    const int left = info->getUnLockPlayAdNum() - row->getVideoNum();
    if (_channel == 2) {
        show(videoNode, true);
        if (videoLabel) videoLabel->setString(format("x%d", left));
        // Channel 2 has also passed the test above, so its condition is hidden again here in
        // favour of the video count. This must stay after that block.
        showCondition(false);
    }
    if (_channel == 7) {
        show(festival_1Node, true);
        if (festival_1Label) festival_1Label->setString(format("%d", left));
    }
}

// The children of conditionNode are tagged by channel, so one layout holds the text for each of
// them. A channel without a child changes nothing.
void Role_1Layer::showCondition(bool shown)
{
    if (conditionNode) show(conditionNode->getChildByTag(_channel), shown);
}

// The size is set after the picture, so the wanted size holds whatever the dimensions of the new
// picture.
void Role_1Layer::setFrame(engine::Scale9Sprite* frame, const std::string& picture, float width, float height)
{
    if (!frame) return;
    frame->setSpriteFrame(picture);
    frame->setContentSize(engine::Size(width, height));
}

bool Role_1Layer::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    // Returning false drops the whole touch, so neither the move nor the end handler sees it. This
    // is how a running draw locks the cells.
    if (isClick()) return false;
    _tapValid = false;
    if (frameS9Sprite) {
        const engine::Vec2 local = frameS9Sprite->convertToNodeSpace(touch->getLocation());
        const engine::Rect box(engine::Vec2(0.0f, 0.0f), frameS9Sprite->getContentSize());
        // A touch outside the frame is still followed but marked invalid. Converting to the
        // frame's own space keeps the test right when the cell is scrolled or scaled.
        _tapValid = box.containsPoint(local);
    }
    _touchStart = touch->getLocation();
    return true;
}

// A finger that strays too far is scrolling, not tapping. Moving back does not make the tap valid
// again.
void Role_1Layer::onTouchMoved(engine::Touch* touch, engine::Event*)
{
    if (touch->getLocation().distance(_touchStart) > kTapSlop) _tapValid = false;
}

void Role_1Layer::onTouchEnded(engine::Touch*, engine::Event*)
{
    // Only cells of the channel now on display react, so a tap cannot reach a cell that belongs to
    // another page.
    if (!_tapValid || UiService::getInstance()->getNowRoleChannel() != _channel) return;
    _tapValid = false;
    if (_placeholder) {
        RoleToast::showText("coming soon");
        return;
    }
    // Tapping the selected cell again skips choose, so the level is not raised and nothing is
    // saved, but the tap is still reported.
    if (!_selected) {
        const bool owned = choose();
        if (owned) {
            if (engine::Node* guide = getChildByTag(kGuideTag)) guide->setVisible(false);
            if (BattleService::getInstance()->getRoleChooseGuide() == 4) NotificationPayload::post("game_role_guide");
        }
    }
    reportSelection();
}

// Returns whether the hero is owned, which decides about the guide in onTouchEnded. An owned hero
// is stored as the one in use and saved before the cells are told.
bool Role_1Layer::choose()
{
    UserRole* shown = row();
    if (!shown) return false;
    if (_owned) {
        RoleDao::getInstance()->setUsedRole(_heroId);
        shown->setLevel(shown->getLevel() + 1);
        DataBaseService::getInstance()->saveOrUpdate(shown, true, true);
        NotificationPayload::post("update_role_layer", _rowId);
        return true;
    }
    NotificationPayload::post("update_role_layer", _rowId);
    // A tryout hero needs no lock messages; updateUI has its own notifications for it.
    if (_tryout) return false;
    NotificationPayload::post("click_lock_role", _rowId);
    NotificationPayload::post("change_bullet_label", _rowId);
    return false;
}

// Runs for locked and owned heroes alike, and does nothing if the row or its hero cannot be found.
void Role_1Layer::reportSelection()
{
    UserRole* shown = row();
    RoleInfo* info = shown ? shown->getRoleInfo() : nullptr;
    if (!info) return;
    const std::string channel = format("%d", _channel);
    JniService::getInstance()->appLogOnEvent("select_hero", "hero_type", channel.c_str(), "hero_name",
                                             info->getDesc().c_str(), "", "", "", "", "", "");
}

// Selects a cell from outside by the same path as a tap, but without the touch checks, the guide
// or the report.
void Role_1Layer::selectRole(int row)
{
    if (_rowId == 0 || row != _rowId) return;
    choose();
}

// One notification moves the selection. If row 3 is selected and 7 arrives, cell 3 finds own false
// and shows its plain frame again, while cell 7 shows its selection. Placeholder cells and cells
// without a row stay as they are.
void Role_1Layer::updateUI(int row)
{
    if (_placeholder || _rowId == 0) return;
    const bool own = row == _rowId;
    if (_owned) {
        show(frameS9Sprite, !own);
        show(selectNode, own);
        show(selectS9Sprite, own);
        show(levelNode, own);
        show(levelupControl, own);
        _selected = own;
        // Only the selected cell goes on, so the animation notification below is sent by that cell
        // and not by the ones being deselected.
        if (!own) return;
        show(newSprite, false);
        show(tryoutSprite, false);
        setFrame(selectS9Sprite, format("public_xuanzhong_%d.png", _channel), kSelectWidth, kSelectHeight);
        NotificationPayload::post("update_role_layer_animation", row);
        return;
    }
    show(levelNode, false);
    show(levelupControl, false);
    show(frameS9Sprite, !own);
    show(selectNode, own);
    show(selectS9Sprite, own);
    _selected = own;
    if (!own) {
        if (_tryout) show(videoNode, false);
        return;
    }
    show(newSprite, false);
    show(tryoutSprite, _tryout);
    if (!_tryout) {
        setFrame(selectS9Sprite, "public_weijiesuo_1.png", kSelectWidth, kSelectHeight);
        return;
    }
    // A tryout hero gets the coloured frame of its channel although it is not owned; other locked
    // heroes have returned above with the locked frame.
    setFrame(selectS9Sprite, format("public_xuanzhong_%d.png", _channel), kSelectWidth, kSelectHeight);
    show(videoNode, false);
    NotificationPayload::post("update_role_layer_animation", row);
    NotificationPayload::post("update_role_layer_id", row);
}

// One step of the moving highlight. Cells that are not named go back to the locked frame, which
// also clears the previous highlight; owned cells take no part.
void Role_1Layer::buySelectRole(int row)
{
    if (_rowId == 0 || _owned) return;
    const std::string picture = row == _rowId ? format("public_chouxuan_%d.png", _channel) : "public_weijiesuo_1.png";
    setFrame(frameS9Sprite, picture, kCellWidth, kCellHeight);
}

void Role_1Layer::buySelectRoleEnd(int row)
{
    if (_rowId == 0 || _owned) return;
    if (row != _rowId) {
        setFrame(frameS9Sprite, "public_weijiesuo_1.png", kCellWidth, kCellHeight);
        return;
    }
    setFrame(frameS9Sprite, format("public_juesekuang_%d.png", _channel), kCellWidth, kCellHeight);
    if (flashSprite) {
        flashSprite->setVisible(true);
        // Three blinks in 0.75 seconds last 0.25 seconds each. The call after them hides the
        // sprite, which was made visible just for this.
        flashSprite->runAction(engine::Sequence::create(engine::Blink::create(0.75f, 3),
                                                        engine::CallFunc::create([this] { show(flashSprite, false); })));
    }
    // Must come before the notification at the end, because updateUI chooses its branch by _owned
    // and would otherwise draw the winner as locked.
    showAsOwned();
    // The parameter hides the method of the same name, hence the explicit this.
    UserRole* won = this->row();
    if (levelLabel) levelLabel->setString(format("Lv.%d", won ? won->getHeroLevel() : 0));
    // The screen has granted the hero already: the winner is shown selected.
    NotificationPayload::post("update_role_layer", _rowId);
}

// Changes only the cell. The row in the database has to be updated by whoever grants the hero.
void Role_1Layer::showAsOwned()
{
    _owned = true;
    show(lockSprite, false);
    if (roleSprite) {
        UiService::setNodeToGray(roleSprite, true);
        roleSprite->setColor(kWhite);
    }
    show(nameLabel, true);
    if (_channel > 1) showCondition(false);
}

void Role_1Layer::buySucEnd(int row)
{
    if (_rowId == 0 || row != _rowId) return;
    if (Get_HeroDialog* dialog = Get_HeroDialog::createInstance()) {
        dialog->getRole(_heroId);
        SceneManager::getInstance()->addNodeToScene("GetDialog", dialog);
    }
    // The plain frame gets its owned picture even though it is hidden at once: updateUI only shows
    // or hides this frame, so the picture must be ready for when the cell is deselected.
    setFrame(frameS9Sprite, format("public_juesekuang_%d.png", _channel), kCellWidth, kCellHeight);
    show(frameS9Sprite, false);
    setFrame(selectS9Sprite, format("public_xuanzhong_%d.png", _channel), kSelectWidth, kSelectHeight);
    showAsOwned();
}

// The view is counted by whichever cell shows this row when the notification arrives. The screen's
// own video button posts the same one, so both end in unLockVideoHero.
void Role_1Layer::onVideo(engine::Ref*, engine::Control::EventType)
{
    if (_rowId == 0) return;
    // The result only posts: the cell may be gone when it arrives.
    const int rowId = _rowId;
    JniService::getInstance()->showAD(
        4, kVideoPlace,
        [rowId] {
            NotificationPayload::post("unlock_video_hero", rowId);
            ScreenVideo::reportWatched(kVideoPlace);
            analytics(40016, "id", "game");
        },
        [] { ScreenVideo::reportFailed(kVideoPlace); });
}

// An owned hero ignores late results, so a second video finishing after the unlock adds no view.
void Role_1Layer::unLockVideoHero(int row)
{
    if (_rowId == 0 || row != _rowId || _owned) return;
    playVideoSuc();
}

// Adds one view, then either updates the count or unlocks the hero. With 3 required and 1 seen,
// this call makes it 2 and shows "x1"; the next one leaves 0 and unlocks. A negative remainder
// unlocks as well.
void Role_1Layer::playVideoSuc()
{
    UserRole* shown = row();
    RoleInfo* info = shown ? shown->getRoleInfo() : nullptr;
    if (!info) return;
    shown->setVideoNum(shown->getVideoNum() + 1);
    const int left = info->getUnLockPlayAdNum() - shown->getVideoNum();
    if (left > 0) {
        DragonBoneManager* skeletons = DragonBoneManager::getInstance();
        skeleton::Armature* pieces = skeletons->buildArmature(kPiecesArmature);
        skeleton::ArmatureDisplay* display = skeletons->getDisplay(pieces);
        if (display && videoNode) {
            // The armature is put on the UI clock before it plays, since its animation advances
            // only with a clock.
            skeletons->addClock(pieces, DragonBoneManager::CLOCK_UI);
            pieces->getAnimation()->play("wait_1", -1);
            videoNode->addChild(display, kPiecesZOrder);
        } else {
            ENGINE_TRACE("Role_1Layer: the armature \"%s\" could not be built", kPiecesArmature);
        }
        if (videoLabel) videoLabel->setString(format("x%d", left));
    } else {
        show(videoNode, false);
        if (Get_HeroDialog* dialog = Get_HeroDialog::createInstance()) {
            dialog->getRole(_heroId);
            SceneManager::getInstance()->addNodeToScene("Get_HeroDialog", dialog);
        }
        // Raising the level along with the status keeps the new mark off a hero that was just
        // unlocked.
        shown->setLevel(shown->getLevel() + 1);
        shown->setStatus(1);
        DataBaseService::getInstance()->saveOrUpdate(shown, true, true);
        setFrame(frameS9Sprite, format("public_juesekuang_%d.png", _channel), kCellWidth, kCellHeight);
        showAsOwned();
        // Called after the row has been stored as owned, so the new hero is already part of what
        // is stored.
        RoleDao::getInstance()->checkGoogleRole();
        NotificationPayload::post("home_hide_video_button");
    }
    DataBaseService::getInstance()->saveOrUpdate(shown, true, true);
}

// The test for levels comes first, so a hero without a hero level answers "comingSoon" whether it
// is owned or not. The level-up itself is left to the receiver of the notification.
void Role_1Layer::onLevelup(engine::Ref*, engine::Control::EventType)
{
    UserRole* shown = row();
    if (!_levelable) {
        PromptDialog::showInfoText("comingSoon");
    } else if (shown && shown->getStatus() > 0) {
        NotificationPayload::post("roledialog_show_levelup", _rowId);
    } else {
        PromptDialog::showInfoText("needUnlockHero");
    }
}

// Only refreshes the label from the row, so the new hero level must be in the row before the
// notification is posted.
void Role_1Layer::levelupEnd(int row)
{
    if (_rowId == 0 || row != _rowId || !_owned) return;
    UserRole* shown = this->row();
    if (shown && levelLabel) levelLabel->setString(format("Lv.%d", shown->getHeroLevel()));
}

void Role_1Layer::guildPlayAnimation(int row)
{
    if (_rowId == 0 || row != _rowId) return;
    if (Prompt_3Layer* guide = Prompt_3Layer::createInstance()) {
        const float scale = roleNode ? roleNode->getScale() : 1.0f;
        const engine::Size size = getContentSize();
        // Centres the guide on the scaled cell: a cell of 200 by 300 at scale 0.8 puts it at 80,
        // 120.
        guide->setPosition(engine::Vec2(size.width * scale * 0.5f, size.height * scale * 0.5f));
        // The tag lets onTouchEnded find the guide and hide it once an owned hero is chosen.
        guide->setTag(kGuideTag);
        addChild(guide);
    }
    if (newSprite) {
        // Grows to 1.15 and back in one second, without end.
        newSprite->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.15f), engine::ScaleTo::create(0.5f, 1.0f))));
    }
}

// Applies to every cell, with no test of the row. The draw sends 1 when it starts and 2 when it is
// over.
void Role_1Layer::closeRole1Layer(int value)
{
    setIsClick(value == 1);
}
