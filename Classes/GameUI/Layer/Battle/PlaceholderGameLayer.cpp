/*
 * Turns taps into hero actions according to the battle mode and the hero's state, and stores other
 * requests in lists for reading back. onTouchBegan first asks tapAllowed, then spends a waiting
 * start, and only then goes to the balloon or the other handler. _canTouch is the lock between
 * these steps: an accepted action closes it, and apart from the end of the balloon walk it is
 * reopened from outside through setCanTouch.
 */
#include "GameUI/Layer/Battle/PlaceholderGameLayer.h"

#include "Dao/DictionaryDao.h"
#include "GameUI/Layer/other/HomeDialog.h"
#include "Service/Game/BattleService.h"
#include "Sprite/EnemyBaseSprite.h"
#include "Sprite/RoleBaseSprite.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"

bool PlaceholderGameLayer::init()
{
    if (!engine::Layer::init()) return false;
    setName("GameLayer");
    _canTouch = true;
    _guild = DictionaryDao::getInstance()->findIntValue("guild1");
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    // Tied to this node, so the listener, whose lambda captures `this`, is removed along with the
    // layer.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void PlaceholderGameLayer::addObjToMapNode(engine::Node* node)
{
    if (node) addChild(node, kMapZOrder);
}

engine::Node* PlaceholderGameLayer::addHomeLayer()
{
    HomeDialog* home = HomeDialog::createInstance();
    if (!home) return nullptr; // the factory logged the layout it could not read
    home->setName("HomeDialog");
    addChild(home, kHomeZOrder);
    // Counts only home screens that were really added, since a failed load has already returned.
    ++_homeLayersAdded;
    return home;
}

void PlaceholderGameLayer::runContinueAnimation(int kind)
{
    _continueAnimations.push_back(kind);
}

void PlaceholderGameLayer::runTimeline(const std::string& name)
{
    _timelines.push_back(name);
}

bool PlaceholderGameLayer::tapAllowed() const
{
    const BattleService* battle = BattleService::getInstance();
    if (!_canTouch || battle->getRoleChooseGuide() > 0 || !battle->getUserRole()) return false;
    // Ammunition matters in head-shot mode alone: with 0 bullets the tap is refused there, while
    // other modes ignore the count.
    return !(battle->getGameMode() == GAME_MODE_HEADSHOT && battle->getBulletNum() < 1);
}

bool PlaceholderGameLayer::onTouchBegan(engine::Touch*, engine::Event*)
{
    // Refused taps are claimed as well, so the result does not tell whether anything happened.
    if (!tapAllowed()) return true;
    // The tap that ends the wait does nothing else; it neither walks nor fires.
    if (_waitStart) {
        _waitStart = false;
        _canTouch = false;
        runContinueAnimation(2);
        return true;
    }
    if (BattleService::getInstance()->getGameMode() == GAME_MODE_BALLOON) {
        tapInBalloonMode();
    } else {
        tapInOtherModes();
    }
    return true;
}

void PlaceholderGameLayer::tapInBalloonMode()
{
    BattleService* battle = BattleService::getInstance();
    RoleBaseSprite* hero = battle->getUserRole();
    if (hero->getRoleState() == SpriteBase::ROLE_STATE_WALK_IN) {
        runTimeline("tlContinue_balloon_out");
        hero->playAnimation("move_1_1", "normal", -1.0f, false, -1.0f);
        battle->setBalloonModeStart(true);
        // The hero stays in the walk-in state until the callback half a second later, so without
        // this lock a second tap would start the walk again.
        _canTouch = false;
        hero->runAction(engine::Sequence::create(
            engine::MoveBy::create(kBalloonWalkSeconds, engine::Vec2(kBalloonWalk, 0.0f)),
            engine::CallFunc::create([this, hero] {
                hero->playAnimation("waitAtt_1_1", "normal", -1.0f, false, -1.0f);
                hero->setRoleState(SpriteBase::ROLE_STATE_AIM);
                _canTouch = true;
            })));
    } else if (hero->getRoleState() == SpriteBase::ROLE_STATE_AIM) {
        battle->roleAttack();
        _canTouch = false;
    }
}

void PlaceholderGameLayer::tapInOtherModes()
{
    BattleService* battle = BattleService::getInstance();
    RoleBaseSprite* hero = battle->getUserRole();
    if (hero->getRoleState() == SpriteBase::ROLE_STATE_WALK_IN) {
        _canTouch = false;
        hero->setRoleState(SpriteBase::ROLE_STATE_MOVE);
        // Without an enemy the hero still starts moving and the turn still advances; only the
        // target is left unset.
        if (EnemyBaseSprite* enemy = battle->getEnemy()) {
            enemy->startMove();
            hero->setAttackTarget(enemy);
        }
        battle->setGameTurn(battle->getGameTurn() + 1);
    }
    if (hero->getRoleState() == SpriteBase::ROLE_STATE_AIM && battle->getCanAttack()) {
        battle->setTurnOn(true);
        _canTouch = false;
        battle->roleAttack();
        // Goes up by one for each shot fired here, and init reads it back from "guild1", so the
        // count carries on across layers. Balloon shots do not change it.
        ++_guild;
        DictionaryDao::getInstance()->setValue(_guild, "guild1", true);
    }
}
