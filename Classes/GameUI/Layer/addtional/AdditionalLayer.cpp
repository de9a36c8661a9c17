// The room row: loading, binding, the production law, the tick and the timelines.
#include "GameUI/Layer/addtional/AdditionalLayer.h"

#include "Dao/ClubDao.h"
#include "Dao/DictionaryDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "Model/ClubFloorInfo.h"
#include "Model/ClubLevelInfo.h"
#include "Model/PartnerInfo.h"
#include "Model/UserClub.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/UiService.h"
#include "Util/NotificationPayload.h"

#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/layout/TimelineManager.h"
#include "engine/widgets/ScrollView.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const char* const kTickKey = "AdditionalLayer::timeToUpdate";

// By room id mod 5.
const char* const kRoomArmatures[] = {"guaji_5", "guaji_1", "guaji_4", "guaji_3", "guaji_2"};

// The start time is stored as decimal text; empty or non-numeric text yields 0, which
// creditFromStartTime takes as not started.
long long startSeconds(const UserClub* club)
{
    return std::strtoll(club->getStartTime().c_str(), nullptr, 10);
}

// 10 required and 4 watched gives "x6". The floor row must not be null; showUnlockPrice tests it
// first.
std::string videosLeft(const ClubFloorInfo* floor, const UserClub* club)
{
    char text[32];
    std::snprintf(text, sizeof(text), "x%d", floor->getUnlockVideo() - club->getVideoNum());
    return text;
}

} // namespace

AdditionalLayer::~AdditionalLayer()
{
    engine::safeRelease(_userClub);
}

AdditionalLayer* AdditionalLayer::createInstance()
{
    return dynamic_cast<AdditionalLayer*>(
        SceneFactory::getLayer("AdditionalLayer.ccbi", "AdditionalLayer", CCBBaseLoader<AdditionalLayer>::loader()));
}

const CCBMemberTable<AdditionalLayer>& AdditionalLayer::ccbMembers()
{
    static const auto table = CCBMemberTable<AdditionalLayer>()
                                  .member("animationNode", &AdditionalLayer::animationNode)
                                  .member("roleNode", &AdditionalLayer::roleNode)
                                  .member("expLabel", &AdditionalLayer::expLabel)
                                  .member("time_2Label", &AdditionalLayer::time_2Label)
                                  .member("fragmentSprite", &AdditionalLayer::fragmentSprite)
                                  .member("goldNode", &AdditionalLayer::goldNode)
                                  .member("gold_3Label", &AdditionalLayer::gold_3Label)
                                  .member("goldControl", &AdditionalLayer::goldControl)
                                  .member("gold_2Control", &AdditionalLayer::gold_2Control)
                                  .member("fragmentControl", &AdditionalLayer::fragmentControl)
                                  .member("gold_3Control", &AdditionalLayer::gold_3Control)
                                  .member("goldLabel", &AdditionalLayer::goldLabel)
                                  .member("videoControl", &AdditionalLayer::videoControl)
                                  .member("videoLabel", &AdditionalLayer::videoLabel)
                                  .member("flashS9Sprite", &AdditionalLayer::flashS9Sprite)
                                  .member("flashNode", &AdditionalLayer::flashNode)
                                  .member("role_1Control", &AdditionalLayer::role_1Control)
                                  .member("role_2Control", &AdditionalLayer::role_2Control)
                                  .member("role_3Control", &AdditionalLayer::role_3Control)
                                  .member("role_4Control", &AdditionalLayer::role_4Control)
                                  .member("role_5Control", &AdditionalLayer::role_5Control)
                                  .handler("onGold", &AdditionalLayer::onGoldUnLock)
                                  .handler("onVideo", &AdditionalLayer::onVideo)
                                  .handler("onGold_2", &AdditionalLayer::onExp)
                                  .handler("onRole_1", &AdditionalLayer::onRole_1)
                                  .handler("onRole_2", &AdditionalLayer::onRole_2)
                                  .handler("onRole_3", &AdditionalLayer::onRole_3)
                                  .handler("onRole_4", &AdditionalLayer::onRole_4)
                                  .handler("onRole_5", &AdditionalLayer::onRole_5);
    return table;
}

void AdditionalLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    if (flashS9Sprite) flashS9Sprite->setCapInsets(engine::Rect());
}

void AdditionalLayer::onEnter()
{
    CCBLayer::onEnter();
    addObservers();
    schedule([this](float dt) { timeToUpdate(dt); }, 1.0f, kTickKey);
    scheduleUpdate();
}

void AdditionalLayer::onExit()
{
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    unschedule(kTickKey);
    unscheduleUpdate();
    CCBLayer::onExit();
}

void AdditionalLayer::addObservers()
{
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, [this](engine::Ref* payload) { openRoom(payload); }, "open_additional_room");
    center->addObserver(this, [this](engine::Ref* payload) { updateUI(payload); }, "update_ui");
    center->addObserver(this, [this](engine::Ref* payload) { reawrdCurrentAdditional(payload); },
                        "reward_current_additional");
    center->addObserver(this, [this](engine::Ref* payload) { chooseHero(payload); }, "additional_layer_choose_hero");
    center->addObserver(this, [this](engine::Ref* payload) { resumeChooseHero(payload); },
                        "additional_layer_resume_choose_hero");
    center->addObserver(this, [this](engine::Ref* payload) { selectChangeHero(payload); },
                        "additional_layer_select_change_hero");
}

// bareMatches is the answer for a payload that holds no number: true lets such a notification
// address every row, false makes the row ignore it.
bool AdditionalLayer::payloadIs(engine::Ref* payload, int id, bool bareMatches) const
{
    int value = 0;
    if (!NotificationPayload::read(payload, value)) return bareMatches;
    return value == id;
}

// ---- binding

void AdditionalLayer::initData(engine::ScrollView* table, UserClub* club, bool choosing)
{
    if (!club) {
        ENGINE_TRACE("AdditionalLayer: no room to show");
        return;
    }
    // Set before initUI(), whose changeTimeLine() calls look at it first.
    _choosing = choosing;
    engine::assignRetained(_userClub, club);
    // A row the table hands to another room counts that room's ticks from the start.
    if (club->getId() != _roomId) _tickCount = -1;
    _roomId = club->getId();
    removeHeroes();
    if (engine::Node* armature = animationNode ? animationNode->getChildByTag(kArmatureTag) : nullptr)
        armature->removeFromParent();
    // Must run before addRoomArmature(), which picks the armature by the _indexNum set in here.
    initUI();
    makeButtonsScrollAware(table);
    addRoomArmature();
    addAllRoleToRoom();
}

// A press that starts on a button must still reach the table, or the list could not be dragged
// from there; so the buttons don't swallow touches and are given the scroll view.
void AdditionalLayer::makeButtonsScrollAware(engine::ScrollView* table)
{
    for (engine::ControlButton* button : {goldControl.get(), videoControl.get(), gold_2Control.get(),
                                          fragmentControl.get(), gold_3Control.get(), role_1Control.get(),
                                          role_2Control.get(), role_3Control.get(), role_4Control.get(),
                                          role_5Control.get()}) {
        if (!button) continue;
        button->setSwallowTouches(false);
        button->setScrollView(table);
    }
}

void AdditionalLayer::addRoomArmature()
{
    if (!animationNode) return;
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    // Room 7 gives 7 % 5 = 2, thus "guaji_4"; room 5 wraps to 0, "guaji_5". A negative id would
    // index outside the array, so ids must be 0 or more.
    skeleton::Armature* armature = skeletons->buildArmature(kRoomArmatures[_indexNum % 5]);
    skeleton::ArmatureDisplay* display = skeletons->getDisplay(armature);
    if (!display) return;
    skeletons->addClock(armature, DragonBoneManager::CLOCK_UI);
    armature->getAnimation()->play("wait_1", -1);
    animationNode->addChild(display, 100, kArmatureTag);
}

// A row with id 0 or less counts as missing, so callers have a single null test for both cases.
ClubFloorInfo* AdditionalLayer::floor() const
{
    ClubFloorInfo* row = _userClub ? _userClub->getClubFloorInfo() : nullptr;
    return row && row->getId() > 0 ? row : nullptr;
}

// Slots count from 1; 0 stands for an empty slot, an unbound row or a slot outside 1 to 5.
int AdditionalLayer::heroInSlot(int slot) const
{
    if (!_userClub) return 0;
    switch (slot) {
    case 1: return _userClub->getRole1id();
    case 2: return _userClub->getRole2id();
    case 3: return _userClub->getRole3id();
    case 4: return _userClub->getRole4id();
    case 5: return _userClub->getRole5id();
    default: return 0;
    }
}

engine::ControlButton* AdditionalLayer::roleControl(int slot) const
{
    switch (slot) {
    case 1: return role_1Control;
    case 2: return role_2Control;
    case 3: return role_3Control;
    case 4: return role_4Control;
    case 5: return role_5Control;
    default: return nullptr;
    }
}

// A true result also proves that _userClub is set, which timeToUpdate relies on when it reads the
// room after this test.
bool AdditionalLayer::isProducing() const
{
    return _userClub && floor() && _userClub->getIsUnlock() == 1;
}

// ---- the room's state

void AdditionalLayer::initUI()
{
    if (!_userClub) return;
    // Built again, the row shows what the room's stored state gives, nothing of before.
    _shownExp = 0;
    // Comes before the state is looked at, since creditFromStartTime() needs the rate and the cap.
    // The amount is zeroed first so that a former room's experience isn't cut to this room's cap
    // and shown.
    calculationYield();
    _indexNum = _userClub->getId();
    const int state = _userClub->getIsUnlock();
    // A missing floor row outranks the stored state, because price and yield both come from it. Of
    // the states, -1 shows locked, 0 shows the unlock price and 1 credits the time passed; another
    // value leaves the timeline alone.
    if (!floor()) {
        ENGINE_TRACE("AdditionalLayer: room %d has no ClubFloorInfo row, it shows locked", _indexNum);
        changeTimeLine(kTimelineLock);
    } else if (state == -1) {
        changeTimeLine(kTimelineLock);
    } else if (state == 0) {
        changeTimeLine(kTimelineUnlock);
        showUnlockPrice();
    } else if (state == 1) {
        creditFromStartTime();
    }
}

void AdditionalLayer::showUnlockPrice()
{
    const ClubFloorInfo* row = floor();
    if (!row) return;
    if (goldLabel) goldLabel->setString(std::to_string(row->getUnlockConsume()));
    if (videoLabel) videoLabel->setString(videosLeft(row, _userClub));
}

void AdditionalLayer::creditFromStartTime()
{
    _shownExp = 0;
    // A finished room is full whatever its start time says. The cap was worked out just before, so
    // if it has changed since, the new one is shown and passed on.
    if (_userClub->getIsComplete() != 0) {
        _shownExp = _expCap;
        ClubDao::getInstance()->completeRoom(_indexNum, _expCap);
        showExp();
        changeTimeLine(kTimelineExp);
        return;
    }
    const long long start = startSeconds(_userClub);
    const long long now = UiService::getInstance()->getNetMillis();
    // With no start or no network time there is nothing to measure, so nothing is credited and
    // _tickCount stays as it is.
    if (start <= 0 || now <= 0) {
        changeTimeLine(kTimelineOrdinary);
        return;
    }
    const long long elapsed = now - start;
    // A start that isn't in the past earns nothing; the room goes to fixClubTime instead of being
    // credited a negative amount.
    if (elapsed <= 0) {
        ClubDao::getInstance()->fixClubTime(_userClub);
        changeTimeLine(kTimelineOrdinary);
        return;
    }
    if (_expPerTick > 0) {
        // If kTickSeconds were 10, a rate of 3 and 125 elapsed would give 12 full ticks, so 36,
        // and the remainder 5 would become _tickCount, so that timeToUpdate pays again after five
        // more calls. The product is 64-bit and is cut to the cap before the cast, so a long
        // absence doesn't overflow int.
        const long long earned = (elapsed / kTickSeconds) * static_cast<long long>(_expPerTick);
        _shownExp = static_cast<int>(std::min(earned, static_cast<long long>(_expCap)));
        _userClub->setExpNum(_shownExp);
        _tickCount = static_cast<int>(elapsed % kTickSeconds);
    }
    if (_shownExp >= _expCap) {
        _shownExp = _expCap;
        ClubDao::getInstance()->completeRoom(_indexNum, _expCap);
    }
    changeTimeLine(_shownExp > 0 ? kTimelineExp : kTimelineOrdinary);
    showExp();
}

void AdditionalLayer::showExp()
{
    if (expLabel) expLabel->setString(std::to_string(_shownExp));
}

// Works out the rate per tick and the cap from the floor row, the club level and the bonds among
// the heroes in the slots. Bonuses are added together, not multiplied: a base of 20 with a club
// bonus of 0.5 and one bond of 25 percent gives 20 * 1.75 = 35. Bonds don't touch the cap: a base
// of 100 with a limit bonus of 0.5 gives 150. The casts drop fractions.
void AdditionalLayer::calculationYield()
{
    const ClubFloorInfo* row = floor();
    if (!row) {
        _expPerTick = 0;
        _expCap = 0;
        return;
    }
    std::vector<int> heroes;
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (heroInSlot(slot) != 0) heroes.push_back(heroInSlot(slot));
    }
    ClubDao* club = ClubDao::getInstance();
    std::vector<int> bonds;
    club->checkPartner(heroes, bonds);
    double bonus = 0.0;
    for (int bond : bonds) {
        const PartnerInfo* partner = club->getPartnerInfoByIndex(bond);
        if (partner) {
            bonus += partner->getAddPercent() / 100.0;
        } else {
            ENGINE_TRACE("AdditionalLayer: no PartnerInfo row %d, its bond adds nothing", bond);
        }
    }
    const int level = DictionaryDao::getInstance()->findIntValue("clubLevel");
    const ClubLevelInfo* levelRow = club->getClubLevelInfoByLevel(level);
    if (!levelRow) ENGINE_TRACE("AdditionalLayer: no ClubLevelInfo row %d, the club adds nothing", level);
    const double addProduct = levelRow ? levelRow->getExpAddProduct() : 0.0;
    const double addLimit = levelRow ? levelRow->getExpAddLimit() : 0.0;
    _expCap = static_cast<int>(row->getExpMaxLimit() * (addLimit + 1.0));
    // No hero means a rate of 0, which stops timeToUpdate and the credit for time away; the cap is
    // still set.
    _expPerTick = heroes.empty() ? 0 : static_cast<int>(row->getExpBaseProduct() * (addProduct + 1.0 + bonus));
    // The amount waiting stays: only the start time rebuilds it, when the row is built.
    if (_shownExp > _expCap) {
        // A cap that drops below the amount cuts it, 150 to 120 for instance; a higher cap changes
        // nothing here.
        _shownExp = _expCap;
        showExp();
    }
}

// Scheduled once a second, it counts its calls and ignores the time passed in. From a count of -1
// the first call only reaches 0, so the first payment takes kTickSeconds + 1 calls. A finished
// room or a rate of 0 holds the count where it is.
void AdditionalLayer::timeToUpdate(float)
{
    if (!isProducing() || _userClub->getIsComplete() != 0 || _expPerTick == 0) return;
    if (++_tickCount >= kTickSeconds) {
        _tickCount = 0;
        _shownExp += _expPerTick;
    }
    if (_shownExp <= 0) {
        changeTimeLine(kTimelineOrdinary);
        return;
    }
    // While a hero is being chosen, changeTimeLine() would start "tlRole_2" again on each tick.
    if (!_choosing) changeTimeLine(kTimelineExp);
    if (_shownExp > _expCap) {
        _shownExp = _expCap;
        ClubDao::getInstance()->completeRoom(_indexNum, _expCap);
    }
    showExp();
}

// Choosing a hero outranks the code, so state changes in that mode all play "tlRole_2". Outside it
// an unknown code returns early and leaves _timeline and the running animation alone. The name is
// kept even when there is no manager to play it.
void AdditionalLayer::changeTimeLine(int code)
{
    const char* name = nullptr;
    if (_choosing) {
        name = "tlRole_2";
    } else {
        switch (code) {
        case kTimelineExp:
            name = "tlExp";
            if (flashNode) flashNode->setVisible(true);
            break;
        case kTimelineOrdinary: name = "tlOrdinary"; break;
        case kTimelineLock: name = "tlLock"; break;
        case kTimelineUnlock: name = "tlUnlock"; break;
        case kTimelineRole: name = "tlRole"; break;
        case kTimelineOpen: name = "tlOpen"; break;
        default: return;
        }
    }
    _timeline = name;
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->runAnimationsForSequenceNamed(name);
}

// ---- notifications about the room's state

void AdditionalLayer::updateUI(engine::Ref*)
{
    // Renews only the rate and the cap; the payload, the timeline and _tickCount are left alone,
    // so a new club level doesn't cost the room its progress towards the next tick.
    calculationYield();
}

void AdditionalLayer::reawrdCurrentAdditional(engine::Ref* payload)
{
    // The notification reaches each row, so only the one whose room id it carries is emptied; a
    // payload with no id empties none.
    if (!payloadIs(payload, _indexNum, false)) return;
    _tickCount = 0;
    _shownExp = 0;
    changeTimeLine(kTimelineOrdinary);
}

void AdditionalLayer::openRoom(engine::Ref* payload)
{
    int id = 0;
    if (!NotificationPayload::read(payload, id) || !_userClub) return;
    // One notification serves two rows. When room 3 opens, row 3 adds its heroes, plays "tlOpen"
    // and posts "update_ui", which makes the rows and the dialog work out their figures again; row
    // 4, the next room, turns to its unlock price. The 4 sent along goes unread by both updateUI
    // methods.
    if (id == _indexNum) {
        addAllRoleToRoom();
        changeTimeLine(kTimelineOpen);
        NotificationPayload::post("update_ui", _indexNum + 1);
    } else if (_indexNum == id + 1) {
        changeTimeLine(kTimelineUnlock);
        showUnlockPrice();
    }
}

void AdditionalLayer::saveRoom()
{
    ClubDao::getInstance()->saveRoom(_userClub);
}
