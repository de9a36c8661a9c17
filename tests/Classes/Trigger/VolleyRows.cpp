/*
 * Supplies fixed bullet, behaviour, volley and trigger rows as SQL text, and registers a sprite
 * class entry for each bullet id in those rows. The two functions don't call each other and are
 * tied together by the ids alone: the text says how a bullet behaves, the registry entry holds the
 * function that creates its sprite. Nothing here runs the SQL, so the caller has to load it into
 * tables that have the named columns.
 */
#include "VolleyRows.h"

#include "Reflect/ClassFactory.h"
#include "Sprite/BulletBaseSprite.h"

namespace testsupport {

std::string volleyRows()
{
    // Adjacent literals join into one string of five statements, so a semicolon must close each
    // table's rows before the next INSERT. Values match columns by position. Volley 3401 points to
    // 3499, and adding a row 3499 would turn that dangling link into an ordinary chain. Rows 3101
    // and 3102 name each other, so code that follows triggerFiredBulletsId meets no closing 0
    // there.
    return "INSERT INTO BulletInfo (id, gravity, res, streakImg, disappear, curve, bulletType, acceleration,"
           " particle, needTurn) VALUES"
           " (40001, 0, '', '', 0, 0, 1, 0, '', 0),"
           " (40002, 0, '', '', 0, 1, 2, 0, '', 0),"
           " (40003, 0, '', 'streak_1.png', 0, 0, 1, 0, 'probe_fire', 1),"
           " (40004, 0, 'bullet_probe', '', 0, 0, 1, 0, '', 0),"
           " (40005, 0, 'bullet_other', '', 0, 0, 1, 0, '', 0),"
           " (40006, 0, '', '', 1, 0, 1, 0, '', 0),"
           " (40007, 0.5, '', '', 0, 0, 1, 0, '', 0),"
           " (40008, 0, '', '', 0, 0, 5, 0.25, '', 0),"
           " (37010, 0, '', '', 1, 0, 3, 0, '', 0);"
           "INSERT INTO BulletHaveActionInfo (id, bulletId, bulletActionName, actionId) VALUES"
           " (1, 40001, 'BulletCollisionAction', 2), (2, 40006, 'BulletCollisionAction', 2),"
           " (3, 37010, 'BulletCollisionAction', 2), (4, 40003, 'BulletCollisionAction', 1),"
           " (5, 40003, 'NoSuchBehaviour', 0), (6, 40004, 'BulletFollowAction', 0);"
           "INSERT INTO BulletCollisionInfo (id, hurt) VALUES (1, 1), (2, 2), (3, 0);"
           "INSERT INTO ActionFiredBulletsInfo (id, bulletId, flightSpeed, impact, triggerFiredBulletsId,"
           " bulletCount, attackAngle, bulletAngle, attackDelay, bulletDelay, bulletScale, randomOffsetAngle,"
           " maxOffestY) VALUES"
           " (3001, 40001, 10, 7, 0, 3, 0, 10, 0, 100, 100, 0, 0),"
           " (3002, 40001, 10, 7, 0, 1, 30, 0, 0, 0, 100, 0, 0),"
           " (3003, 40001, 10, 7, 0, 1, 200, 0, 0, 0, 100, 0, 0),"
           " (3101, 40001, 10, 7, 3102, 1, 0, 0, 0, 0, 100, 0, 0),"
           " (3102, 40001, 10, 7, 3101, 1, 5, 0, 0, 0, 100, 0, 0),"
           " (3201, 40001, 10, 7, 3202, 2, 10, 4, 0, 0, 100, 0, 0),"
           " (3202, 40001, 12, 7, 0, 1, 30, 0, 50, 0, 100, 0, 0),"
           " (3301, 40001, 10, 7, 0, 1, 0, 0, 0, 0, 100, 0, 20),"
           " (3401, 40001, 10, 7, 3499, 1, 0, 0, 0, 0, 100, 0, 0),"
           " (3501, 40004, 10, 7, 3502, 1, 0, 0, 0, 0, 100, 0, 0),"
           " (3502, 40005, 10, 7, 3501, 1, 0, 0, 0, 0, 100, 0, 0),"
           " (3601, 40002, 5, 7, 0, 1, 0, 0, 0, 0, 100, 0, 0),"
           " (3701, 37010, 10, 7, 0, 1, 0, 0, 0, 0, 150, 0, 0);"
           "INSERT INTO TriggerInfo (id, conditionLambda, actionName, actionId, count, eventType, targetId,"
           " execTarget, priority) VALUES (1, '1', 'FiredBullets', 3001, 1, 121, -1, '', 0);";
}

void registerVolleyBullets()
{
    // These ids repeat the BulletInfo ids above, so a bullet row added there needs its id here
    // too. Every key maps to the same create function.
    for (int id : {40001, 40002, 40003, 40004, 40005, 40006, 40007, 40008, 37010}) {
        ClassFactory::getInstance()->registClass(SpriteBase::classKey(BulletBaseSprite::CLAZZ, id),
                                                 &BulletBaseSprite::create);
    }
}

} // namespace testsupport
