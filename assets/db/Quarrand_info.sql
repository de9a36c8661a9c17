-- The static-table database "Quarrand_info.db" of the sample game: every game table, each named
-- after its record class with exactly the columns the class registers (a nested record as
-- "<property>_id"). Built into the packaged file by the build; the game copies it into the
-- writable folder and never writes it.
--
-- Skeleton names used below (files under armature/): heroes "hero_101" (battle and screens) and
-- the beam and special-volley heroes' "hero_laser", "hero_superman", "hero_lightning" and
-- "hero_special" (hero_101 with an attack box "slot_attack" and their own attack events),
-- level-up skin "hero_101_up", shared atlases "public_role_TX_1" and "public_gun_1", enemies
-- "monster_201", hit effect "beiji", bullets "bullet_1" and "bullet_2". Named here and not
-- shipped yet: the gun "gun_1034", the tile maps "front_<t>_1",
-- "zg_<t>_1" and "bg_<t>_1" of the chapter types t = 1 and 2.
--
-- Keys of "NavicatDictionaryInfo" the game reads:
--   texts (column "des"): videoFail, needMoney, needExp, needNetWork, needZongzi, needUnlockHero,
--     shareSuccessTip, shareLimit, comingSoon, lock_role_tip, expWorking, lockProduce,
--     addExpPercent, nextLevelTip, additionalPushMessage, unlockShieldTip, lockMode2, lockMode3,
--     unlockMode2Text, unlockMode3Text, game_best_score, game_stage, game_reward, game_headshot,
--     game_mode_desc_1 to game_mode_desc_4, roleTip1, roleTip<channel>_<quality> (channels 2 to 5
--     and 7, quality 1), roleTip6_2, roleTip6_3, honorRewardTip_1, honorRewardTip_2,
--     marvelDay1 to marvelDay7;
--   values (column "value", seconds unless noted): role_big_jump_time, role_jump_time,
--     enemy_big_jump_time, enemy_jump_time, startMoveTimeBoss, startMoveTimeEnemy1 to
--     startMoveTimeEnemy3, idleMoveDelayTime1, idleMoveDelayTime2, idle_move_speed (units per
--     frame), sawInitSpeed, sawMaxSpeed (units per second: the saw divides them by 60 for its
--     climb per frame), sawAccSpeed (units per second per frame), sawBackSpeed (units per step),
--     balloonLimitTime, balloonFlySpeed, balloonAddEnemyMinLimit, balloonAddEnemyMaxLimit (tenths
--     of a second), balloonRandomEnemyProbability (percent), game_hexie_test (0 or 1).

-- Volleys: 1001-1014 the heroes' shots (one row per step of a hero's attack cycle; 1011-1014 the
-- lightning hero 10801's), 21037-21039 and 21065-21067 the special volleys of the heroes 10701 and
-- 11004 (one of three drawn per shot), 2001-2004 the enemies' (2002 chains into 2003, which ends the chain; a follow-up volley leaves from the
-- muzzle of the shot that started the chain).
CREATE TABLE "ActionFiredBulletsInfo" (
    "id" INTEGER PRIMARY KEY,
    "bulletId" INTEGER NOT NULL DEFAULT 0,
    "flightSpeed" REAL NOT NULL DEFAULT 0,
    "impact" INTEGER NOT NULL DEFAULT 0,
    "triggerFiredBulletsId" INTEGER NOT NULL DEFAULT 0,
    "bulletCount" INTEGER NOT NULL DEFAULT 0,
    "attackAngle" INTEGER NOT NULL DEFAULT 0,
    "bulletAngle" INTEGER NOT NULL DEFAULT 0,
    "attackDelay" INTEGER NOT NULL DEFAULT 0,
    "bulletDelay" INTEGER NOT NULL DEFAULT 0,
    "bulletScale" INTEGER NOT NULL DEFAULT 0,
    "randomOffsetAngle" INTEGER NOT NULL DEFAULT 0,
    "pointType" INTEGER NOT NULL DEFAULT 0,
    "sound" TEXT NOT NULL DEFAULT '',
    "attRatio" INTEGER NOT NULL DEFAULT 0,
    "maxOffestY" INTEGER NOT NULL DEFAULT 0,
    "offsetY" INTEGER NOT NULL DEFAULT 0
);
INSERT INTO "ActionFiredBulletsInfo" ("id", "bulletId", "flightSpeed", "impact", "triggerFiredBulletsId", "bulletCount", "attackAngle", "bulletAngle", "attackDelay", "bulletDelay", "bulletScale", "randomOffsetAngle", "pointType", "sound", "attRatio", "maxOffestY", "offsetY") VALUES
    (1001, 30001, 32.0, 10, 0, 1, 0, 0, 0, 0, 100, 0, 1, '', 100, 0, 0),
    (1002, 30001, 32.0, 10, 0, 2, 0, 4, 0, 0, 100, 0, 1, '', 100, 0, 0),
    (1003, 30002, 32.0, 10, 0, 3, 0, 10, 0, 0, 100, 2, 1, '', 100, 0, 0),
    (1004, 37010, 32.0, 10, 0, 1, 0, 0, 0, 0, 100, 0, 1, '', 100, 0, 0),
    (1005, 30001, 32.0, 10, 0, 1, 0, 0, 0, 0, 100, 0, 1, '', 100, 0, 0),
    (1006, 30002, 32.0, 10, 0, 3, 0, 6, 0, 60, 100, 0, 1, '', 100, 0, 0),
    (1007, 30001, 32.0, 10, 0, 1, 0, 0, 0, 0, 100, 0, 1, '', 100, 20, 0),
    (1008, 30001, 32.0, 10, 0, 2, 0, 5, 0, 80, 100, 0, 1, '', 100, 0, 0),
    (1009, 30002, 32.0, 10, 0, 1, 0, 0, 0, 0, 100, 0, 1, '', 100, 0, 0),
    (1010, 30001, 32.0, 10, 0, 5, 0, 6, 0, 0, 100, 0, 1, '', 100, 0, 0),
    (2001, 31001, 14.0, 5, 0, 1, 0, 0, 0, 0, 100, 1, 1, '', 100, 0, 0),
    (2002, 31001, 14.0, 5, 2003, 3, 0, 8, 0, 50, 100, 0, 1, '', 100, 0, 0),
    (2003, 31002, 10.0, 8, 0, 1, 30, 0, 200, 0, 120, 0, 1, '', 100, 0, 0),
    (2004, 31001, 16.0, 6, 0, 5, 0, 6, 0, 80, 100, 2, 1, '', 100, 30, 0),
    (1011, 30001, 32.0, 10, 0, 1, 0, 0, 0, 0, 100, 0, 1, '', 100, 0, 0),
    (1012, 30001, 32.0, 10, 0, 2, 0, 4, 0, 0, 100, 0, 1, '', 100, 0, 0),
    (1013, 30001, 32.0, 10, 0, 1, 0, 0, 0, 0, 100, 0, 1, '', 100, 0, 0),
    (1014, 30001, 32.0, 10, 0, 2, 0, 4, 0, 0, 100, 0, 1, '', 100, 0, 0),
    (21037, 30001, 32.0, 10, 0, 3, 0, 8, 0, 0, 100, 0, 1, '', 100, 0, 0),
    (21038, 30002, 32.0, 10, 0, 5, 0, 6, 0, 40, 100, 0, 1, '', 100, 0, 0),
    (21039, 37010, 32.0, 10, 0, 1, 0, 0, 0, 0, 150, 0, 1, '', 100, 0, 0),
    (21065, 30001, 32.0, 10, 0, 2, 0, 10, 0, 0, 100, 0, 1, '', 100, 0, 0),
    (21066, 30002, 32.0, 10, 0, 4, 0, 5, 0, 60, 100, 1, 1, '', 100, 0, 0),
    (21067, 37010, 32.0, 10, 0, 2, 0, 3, 0, 0, 150, 0, 1, '', 100, 0, 0);

-- Bullet kinds: 30001, 30002 and 37010 the heroes' (37010 keeps the hit body part only for
-- attacks of nature 16), 31001 and 31002 the enemies'.
CREATE TABLE "BulletInfo" (
    "id" INTEGER PRIMARY KEY,
    "gravity" REAL NOT NULL DEFAULT 0,
    "weaponType" INTEGER NOT NULL DEFAULT 0,
    "natureType" INTEGER NOT NULL DEFAULT 0,
    "placementAnm" TEXT NOT NULL DEFAULT '',
    "res" TEXT NOT NULL DEFAULT '',
    "c_desc" TEXT NOT NULL DEFAULT '',
    "streakImg" TEXT NOT NULL DEFAULT '',
    "outScene" INTEGER NOT NULL DEFAULT 0,
    "pubRes" TEXT NOT NULL DEFAULT '',
    "needTurn" INTEGER NOT NULL DEFAULT 0,
    "bulletType" INTEGER NOT NULL DEFAULT 0,
    "acceleration" REAL NOT NULL DEFAULT 0,
    "disappear" INTEGER NOT NULL DEFAULT 0,
    "curve" INTEGER NOT NULL DEFAULT 0,
    "normalHitSound" TEXT NOT NULL DEFAULT '',
    "specialHitSound" TEXT NOT NULL DEFAULT '',
    "floorHitSound" TEXT NOT NULL DEFAULT '',
    "attackSound" TEXT NOT NULL DEFAULT '',
    "attackType" INTEGER NOT NULL DEFAULT 0,
    "attackHeadType" INTEGER NOT NULL DEFAULT 0,
    "specialAttackPercent" INTEGER NOT NULL DEFAULT 0,
    "particle" TEXT NOT NULL DEFAULT ''
);
INSERT INTO "BulletInfo" ("id", "gravity", "weaponType", "natureType", "res", "c_desc", "streakImg", "pubRes", "needTurn", "bulletType", "acceleration", "disappear", "curve", "normalHitSound", "specialHitSound", "attackType", "attackHeadType", "specialAttackPercent", "particle") VALUES
    (30001, 0.0, 1, 1, 'bullet_1', 'rifle round', 'streak_1.png', 'public_role_TX_1', 0, 1, 0.0, 0, 0, 'hit_normal_1', 'hit_special_1', 1, 2, 30, ''),
    (30002, 0.0, 2, 1, 'bullet_1', 'spread pellet', '', 'public_role_TX_1', 0, 1, 0.5, 1, 0, 'hit_normal_1', 'hit_special_1', 3, 2, 20, ''),
    (37010, 0.0, 3, 16, 'bullet_2', 'lance', 'streak_2.png', 'public_role_TX_1', 1, 2, 0.0, 0, 0, 'hit_normal_2', 'hit_special_2', 5, 5, 50, 'bullet_fire_1'),
    (31001, 0.0, 1, 1, 'bullet_1', 'enemy round', '', 'public_gun_1', 1, 3, 0.0, 1, 0, 'hit_normal_1', '', 0, 0, 0, ''),
    (31002, 0.3, 4, 2, 'bullet_2', 'enemy grenade', '', 'public_gun_1', 0, 4, 0.0, 1, 1, 'hit_normal_2', '', 0, 0, 0, '');

-- Behaviours of bullet kinds (class names of the bullet behaviours; "actionId" is the
-- BulletCollisionInfo row of a collision behaviour). Every kind hurts what it meets through a
-- collision behaviour: the heroes' kinds through row 3 (enemies only), the enemies' through row 1
-- (the hero too); 30002 also homes on the hero's target.
CREATE TABLE "BulletHaveActionInfo" (
    "id" INTEGER PRIMARY KEY,
    "bulletId" INTEGER NOT NULL DEFAULT 0,
    "bulletActionName" TEXT NOT NULL DEFAULT '',
    "actionId" INTEGER NOT NULL DEFAULT 0
);
INSERT INTO "BulletHaveActionInfo" ("id", "bulletId", "bulletActionName", "actionId") VALUES
    (1, 31001, 'BulletCollisionAction', 1),
    (2, 31002, 'BulletCollisionAction', 1),
    (3, 30002, 'BulletFollowAction', 0),
    (4, 30001, 'BulletCollisionAction', 3),
    (5, 30002, 'BulletCollisionAction', 3),
    (6, 37010, 'BulletCollisionAction', 3);

-- Collision parameters: "hurt" 1 hits the hero (and enemies), 2 and 3 hit enemies only.
CREATE TABLE "BulletCollisionInfo" (
    "id" INTEGER PRIMARY KEY,
    "hurt" INTEGER NOT NULL DEFAULT 0,
    "through" INTEGER NOT NULL DEFAULT 0,
    "bomb" INTEGER NOT NULL DEFAULT 0,
    "pierceShape" INTEGER NOT NULL DEFAULT 0,
    "reverse" INTEGER NOT NULL DEFAULT 0,
    "deadThrough" INTEGER NOT NULL DEFAULT 0
);
INSERT INTO "BulletCollisionInfo" ("id", "hurt", "through", "bomb", "pierceShape", "reverse", "deadThrough") VALUES
    (1, 1, 0, 0, 0, 0, 0),
    (2, 2, 0, 1, 0, 0, 1),
    (3, 3, 1, 0, 0, 0, 0);

-- Firing animations (not read by the game).
CREATE TABLE "BulletFireInfo" (
    "id" INTEGER PRIMARY KEY,
    "startAnmName" TEXT NOT NULL DEFAULT '',
    "loopAnmName" TEXT NOT NULL DEFAULT '',
    "endAnmName" TEXT NOT NULL DEFAULT ''
);
INSERT INTO "BulletFireInfo" ("id", "startAnmName", "loopAnmName", "endAnmName") VALUES
    (1, 'fire_start_1', 'fire_loop_1', 'fire_end_1');

-- Heroes by obtain channel: 1 drawn for gold, six of quality 1 (10001 to 10006), six of quality 2
-- (10101 to 10106), six of quality 3 (10301 to 10306) and two of quality 4 (10401, 10402), so the
-- gold tab has four pages; 2 video unlock (10206, three videos); 3 and 4 unlocked by a condition
-- (10505; 10802 the offered hero, 10803 the try-out hero; 12001 to 12006 the prizes of the
-- seven-day lucky draw); 5 pieces dropped by the enemies 401114 and 402114 (10602, 10603); 6 the
-- festival heroes 11101 to 11103 (the pumpkins, bought with festival coins) and 11104, a slot not
-- yet available; 7 counted unlock (11303, the holiday hero). All wear the sample skeletons; on the
-- screens the new heroes wear "hero_102", whose screen animations raise every particle, shell and
-- sound event of the hero previews. 10206 runs an attack cycle of three steps ("attack_1_1" to
-- "attack_3_1", volleys 1003 to 1005, each with its own bullet). Counted unlocks (channel 7) with
-- beams and special volleys: 10506 the laser, 10605 the superman beam, 10801 the lightning on its
-- odd steps and bullets on its even ones (a cycle of four), 10701 the special volleys 1 to 3 (a
-- cycle of three), 11004 the special volleys 1 to 4 (a cycle of four; the fourth only shakes the
-- phone). 11401 (counted unlock, its own screen skin "hero_marvel") is the hero of the seven-day
-- event and the rarest prize of its lucky draw.
CREATE TABLE "RoleInfo" (
    "id" INTEGER PRIMARY KEY,
    "name" TEXT NOT NULL DEFAULT '',
    "desc" TEXT NOT NULL DEFAULT '',
    "quality" INTEGER NOT NULL DEFAULT 0,
    "armatureRes" TEXT NOT NULL DEFAULT '',
    "moveSpeed" REAL NOT NULL DEFAULT 0,
    "fireBullet_id" INTEGER DEFAULT 0,
    "att" INTEGER NOT NULL DEFAULT 0,
    "gunArmatureRes" TEXT NOT NULL DEFAULT '',
    "unLockPlayAdNum" INTEGER NOT NULL DEFAULT 0,
    "shake" INTEGER NOT NULL DEFAULT 0,
    "attackType" INTEGER NOT NULL DEFAULT 0,
    "attackHeadType" INTEGER NOT NULL DEFAULT 0,
    "specialAttackPercent" INTEGER NOT NULL DEFAULT 0,
    "buyId" INTEGER NOT NULL DEFAULT 0,
    "armatureUIRes" TEXT NOT NULL DEFAULT '',
    "dankeType" INTEGER NOT NULL DEFAULT 0,
    "hurt" INTEGER NOT NULL DEFAULT 0,
    "attackCount" INTEGER NOT NULL DEFAULT 0,
    "bulletArmatureRes" TEXT NOT NULL DEFAULT '',
    "attackSound" TEXT NOT NULL DEFAULT '',
    "hitSound" TEXT NOT NULL DEFAULT '',
    "attackDialogueSound" TEXT NOT NULL DEFAULT '',
    "specialKillSound" TEXT NOT NULL DEFAULT '',
    "getChannel" INTEGER NOT NULL DEFAULT 0,
    "floorSound" TEXT NOT NULL DEFAULT '',
    "hitFloorSound" TEXT NOT NULL DEFAULT '',
    "attackTypeCount" INTEGER NOT NULL DEFAULT 0,
    "pubRes" TEXT NOT NULL DEFAULT '',
    "debrisNum" INTEGER NOT NULL DEFAULT 0,
    "debrisEnemyId" INTEGER NOT NULL DEFAULT 0,
    "pageIndex" INTEGER NOT NULL DEFAULT 0,
    "levelUpArmatureRes" TEXT NOT NULL DEFAULT '',
    "levelUpRatio" REAL NOT NULL DEFAULT 0,
    "roleAttRatio" INTEGER NOT NULL DEFAULT 0,
    "mzxSound" TEXT NOT NULL DEFAULT ''
);
INSERT INTO "RoleInfo" ("id", "name", "desc", "quality", "armatureRes", "moveSpeed", "fireBullet_id", "att", "gunArmatureRes", "unLockPlayAdNum", "shake", "attackType", "attackHeadType", "specialAttackPercent", "buyId", "armatureUIRes", "dankeType", "hurt", "attackCount", "bulletArmatureRes", "attackSound", "hitSound", "attackDialogueSound", "specialKillSound", "getChannel", "floorSound", "hitFloorSound", "attackTypeCount", "pubRes", "debrisNum", "debrisEnemyId", "pageIndex", "levelUpArmatureRes", "levelUpRatio", "roleAttRatio", "mzxSound") VALUES
    (10001, 'ranger', 'Ranger', 1, 'hero_101', 4.0, 1001, 100, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_101', 1, 0, 1, 'beiji', 'attack_10001', 'hit_1', 'dialogue_10001', '', 1, '', '', 1, 'public_role_TX_1', 0, 0, 1, 'hero_101_up', 1.0, 5, ''),
    (10002, 'scout', 'Scout', 1, 'hero_101', 4.0, 1002, 90, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_101', 1, 0, 2, 'beiji', 'attack_10002', 'hit_1', 'dialogue_10002', '', 1, '', '', 1, 'public_role_TX_1', 0, 0, 2, 'hero_101_up', 1.0, 5, ''),
    (10206, 'gunner', 'Gunner', 1, 'hero_101', 4.0, 1003, 110, 'gun_1034', 3, 1, 1, 2, 20, 0, 'hero_101', 1, 0, 3, 'beiji', 'attack_10206', 'hit_1', 'dialogue_10206', '', 2, '', '', 3, 'public_role_TX_1', 0, 0, 1, 'hero_101_up', 1.2, 6, ''),
    (10505, 'lancer', 'Lancer', 1, 'hero_101', 4.0, 1004, 140, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_101', 0, 0, 1, 'beiji', 'attack_10505', 'hit_1', 'dialogue_10505', '', 3, '', '', 1, 'public_role_TX_1', 0, 0, 1, 'hero_101_up', 1.3, 7, ''),
    (10802, 'warden', 'Warden', 1, 'hero_101', 4.0, 1005, 120, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_101', 1, 0, 1, 'beiji', 'attack_10802', 'hit_1', 'dialogue_10802', '', 4, '', '', 1, 'public_role_TX_1', 0, 0, 1, 'hero_101_up', 1.2, 6, ''),
    (10803, 'thunder', 'Thunder', 1, 'hero_101', 4.0, 1006, 150, 'gun_1034', 0, 1, 1, 2, 20, 0, 'hero_101', 0, 0, 3, 'beiji', 'attack_10803', 'hit_1', 'dialogue_10803', '', 4, '', '', 1, 'public_role_TX_1', 0, 0, 2, 'hero_101_up', 1.5, 8, ''),
    (10602, 'hunter', 'Hunter', 1, 'hero_101', 4.0, 1007, 130, 'gun_1034', 5, 0, 1, 2, 20, 0, 'hero_101', 1, 0, 1, 'beiji', 'attack_10602', 'hit_1', 'dialogue_10602', '', 5, '', '', 1, 'public_role_TX_1', 0, 401114, 1, 'hero_101_up', 1.2, 6, ''),
    (10603, 'tracker', 'Tracker', 1, 'hero_101', 4.0, 1008, 125, 'gun_1034', 5, 0, 1, 2, 20, 0, 'hero_101', 1, 0, 2, 'beiji', 'attack_10603', 'hit_1', 'dialogue_10603', '', 5, '', '', 1, 'public_role_TX_1', 0, 402114, 2, 'hero_101_up', 1.2, 6, ''),
    (11101, 'pumpkin', 'Pumpkin', 1, 'hero_101', 4.0, 1009, 115, 'gun_1034', 10, 0, 1, 2, 20, 0, 'hero_101', 0, 0, 1, 'beiji', 'attack_11101', 'hit_1', 'dialogue_11101', '', 6, '', '', 1, 'public_role_TX_1', 0, 0, 1, 'hero_101_up', 1.1, 5, ''),
    (11303, 'frost', 'Frost', 1, 'hero_101', 4.0, 1010, 135, 'gun_1034', 0, 1, 1, 2, 20, 0, 'hero_101', 1, 0, 5, 'beiji', 'attack_11303', 'hit_1', 'dialogue_11303', '', 7, '', '', 1, 'public_role_TX_1', 0, 0, 1, 'hero_101_up', 1.4, 7, ''),
    (10506, 'laser', 'Laser', 3, 'hero_laser', 4.0, 1001, 120, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_101', 0, 0, 1, 'beiji', 'attack_10506', 'hit_1', 'dialogue_10506', '', 7, '', '', 1, 'public_role_TX_1', 0, 0, 1, 'hero_101_up', 1.2, 6, ''),
    (10605, 'superman', 'Superman', 3, 'hero_superman', 4.0, 1001, 120, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_101', 0, 0, 1, 'beiji', 'attack_10605', 'hit_1', 'dialogue_10605', '', 7, '', '', 1, 'public_role_TX_1', 0, 0, 1, 'hero_101_up', 1.2, 6, ''),
    (10701, 'volley', 'Volley', 3, 'hero_special', 4.0, 1001, 120, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_101', 0, 0, 1, 'beiji', 'attack_10701', 'hit_1', 'dialogue_10701', '', 7, '', '', 3, 'public_role_TX_1', 0, 0, 1, 'hero_101_up', 1.2, 6, ''),
    (10801, 'lightning', 'Lightning', 3, 'hero_lightning', 4.0, 1011, 120, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_101', 0, 0, 1, 'beiji', 'attack_10801', 'hit_1', 'dialogue_10801', '', 7, '', '', 4, 'public_role_TX_1', 0, 0, 1, 'hero_101_up', 1.2, 6, ''),
    (11004, 'storm', 'Storm', 3, 'hero_special', 4.0, 1001, 120, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_101', 0, 0, 1, 'beiji', 'attack_11004', 'hit_1', 'dialogue_11004', '', 7, '', '', 4, 'public_role_TX_1', 0, 0, 1, 'hero_101_up', 1.2, 6, ''),
    (11401, 'marvel', 'Marvel', 3, 'hero_101', 4.0, 1001, 120, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_marvel', 0, 0, 1, 'beiji', 'attack_11401', 'hit_1', 'dialogue_11401', '', 7, '', '', 1, 'public_role_TX_1', 0, 0, 1, 'hero_101_up', 1.2, 6, ''),
    (10003, 'medic', 'Medic', 1, 'hero_101', 4.0, 1001, 95, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_102', 1, 0, 1, 'beiji', 'attack_10003', 'hit_1', 'dialogue_10003', '', 1, '', '', 1, 'public_role_TX_1', 0, 0, 3, 'hero_101_up', 1.2, 6, ''),
    (10004, 'sniper', 'Sniper', 1, 'hero_101', 4.0, 1001, 100, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_102', 1, 0, 2, 'beiji', 'attack_10004', 'hit_1', 'dialogue_10004', '', 1, '', '', 1, 'public_role_TX_1', 0, 0, 4, 'hero_101_up', 1.2, 6, ''),
    (10005, 'rookie', 'Rookie', 1, 'hero_101', 4.0, 1001, 105, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_102', 1, 0, 1, 'beiji', 'attack_10005', 'hit_1', 'dialogue_10005', '', 1, '', '', 1, 'public_role_TX_1', 0, 0, 5, 'hero_101_up', 1.2, 6, ''),
    (10006, 'cadet', 'Cadet', 1, 'hero_101', 4.0, 1001, 110, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_102', 1, 0, 2, 'beiji', 'attack_10006', 'hit_1', 'dialogue_10006', '', 1, '', '', 1, 'public_role_TX_1', 0, 0, 6, 'hero_101_up', 1.2, 6, ''),
    (10101, 'sapper', 'Sapper', 2, 'hero_101', 4.0, 1001, 150, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_102', 1, 0, 2, 'beiji', 'attack_10101', 'hit_1', 'dialogue_10101', '', 1, '', '', 1, 'public_role_TX_1', 0, 0, 1, 'hero_101_up', 1.2, 6, ''),
    (10102, 'bomber', 'Bomber', 2, 'hero_101', 4.0, 1001, 160, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_102', 1, 0, 2, 'beiji', 'attack_10102', 'hit_1', 'dialogue_10102', '', 1, '', '', 1, 'public_role_TX_1', 0, 0, 2, 'hero_101_up', 1.2, 6, ''),
    (10103, 'scrapper', 'Scrapper', 2, 'hero_101', 4.0, 1001, 170, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_102', 1, 0, 2, 'beiji', 'attack_10103', 'hit_1', 'dialogue_10103', '', 1, '', '', 1, 'public_role_TX_1', 0, 0, 3, 'hero_101_up', 1.2, 6, ''),
    (10104, 'pilot', 'Pilot', 2, 'hero_101', 4.0, 1001, 180, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_102', 1, 0, 2, 'beiji', 'attack_10104', 'hit_1', 'dialogue_10104', '', 1, '', '', 1, 'public_role_TX_1', 0, 0, 4, 'hero_101_up', 1.2, 6, ''),
    (10105, 'diver', 'Diver', 2, 'hero_101', 4.0, 1001, 190, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_102', 1, 0, 2, 'beiji', 'attack_10105', 'hit_1', 'dialogue_10105', '', 1, '', '', 1, 'public_role_TX_1', 0, 0, 5, 'hero_101_up', 1.2, 6, ''),
    (10106, 'falcon', 'Falcon', 2, 'hero_101', 4.0, 1001, 200, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_102', 1, 0, 2, 'beiji', 'attack_10106', 'hit_1', 'dialogue_10106', '', 1, '', '', 1, 'public_role_TX_1', 0, 0, 6, 'hero_101_up', 1.2, 6, ''),
    (10301, 'knight', 'Knight', 3, 'hero_101', 4.0, 1001, 200, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_102', 1, 0, 2, 'beiji', 'attack_10301', 'hit_1', 'dialogue_10301', '', 1, '', '', 1, 'public_role_TX_1', 0, 0, 1, 'hero_101_up', 1.2, 6, ''),
    (10302, 'gladiator', 'Gladiator', 3, 'hero_101', 4.0, 1001, 210, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_102', 1, 0, 3, 'beiji', 'attack_10302', 'hit_1', 'dialogue_10302', '', 1, '', '', 1, 'public_role_TX_1', 0, 0, 2, 'hero_101_up', 1.2, 6, ''),
    (10303, 'raider', 'Raider', 3, 'hero_101', 4.0, 1001, 220, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_102', 1, 0, 2, 'beiji', 'attack_10303', 'hit_1', 'dialogue_10303', '', 1, '', '', 1, 'public_role_TX_1', 0, 0, 3, 'hero_101_up', 1.2, 6, ''),
    (10304, 'viking', 'Viking', 3, 'hero_101', 4.0, 1001, 230, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_102', 1, 0, 3, 'beiji', 'attack_10304', 'hit_1', 'dialogue_10304', '', 1, '', '', 1, 'public_role_TX_1', 0, 0, 4, 'hero_101_up', 1.2, 6, ''),
    (10305, 'samurai', 'Samurai', 3, 'hero_101', 4.0, 1001, 240, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_102', 1, 0, 2, 'beiji', 'attack_10305', 'hit_1', 'dialogue_10305', '', 1, '', '', 1, 'public_role_TX_1', 0, 0, 5, 'hero_101_up', 1.2, 6, ''),
    (10306, 'ninja', 'Ninja', 3, 'hero_101', 4.0, 1001, 250, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_102', 1, 0, 3, 'beiji', 'attack_10306', 'hit_1', 'dialogue_10306', '', 1, '', '', 1, 'public_role_TX_1', 0, 0, 6, 'hero_101_up', 1.2, 6, ''),
    (10401, 'titan', 'Titan', 4, 'hero_101', 4.0, 1001, 280, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_102', 1, 0, 3, 'beiji', 'attack_10401', 'hit_1', 'dialogue_10401', '', 1, '', '', 1, 'public_role_TX_1', 0, 0, 1, 'hero_101_up', 1.2, 6, ''),
    (10402, 'phoenix', 'Phoenix', 4, 'hero_101', 4.0, 1001, 300, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_102', 1, 0, 3, 'beiji', 'attack_10402', 'hit_1', 'dialogue_10402', '', 1, '', '', 1, 'public_role_TX_1', 0, 0, 2, 'hero_101_up', 1.2, 6, ''),
    (12001, 'falconer', 'Falconer', 1, 'hero_101', 4.0, 1001, 130, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_102', 1, 0, 2, 'beiji', 'attack_12001', 'hit_1', 'dialogue_12001', '', 3, '', '', 1, 'public_role_TX_1', 0, 0, 2, 'hero_101_up', 1.2, 6, ''),
    (12002, 'archer', 'Archer', 1, 'hero_101', 4.0, 1001, 135, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_102', 1, 0, 2, 'beiji', 'attack_12002', 'hit_1', 'dialogue_12002', '', 3, '', '', 1, 'public_role_TX_1', 0, 0, 3, 'hero_101_up', 1.2, 6, ''),
    (12003, 'mortar', 'Mortar', 1, 'hero_101', 4.0, 1001, 140, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_102', 1, 0, 2, 'beiji', 'attack_12003', 'hit_1', 'dialogue_12003', '', 3, '', '', 1, 'public_role_TX_1', 0, 0, 4, 'hero_101_up', 1.2, 6, ''),
    (12004, 'shaman', 'Shaman', 1, 'hero_101', 4.0, 1001, 130, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_102', 1, 0, 2, 'beiji', 'attack_12004', 'hit_1', 'dialogue_12004', '', 4, '', '', 1, 'public_role_TX_1', 0, 0, 3, 'hero_101_up', 1.2, 6, ''),
    (12005, 'ranger_x', 'Outrider', 1, 'hero_101', 4.0, 1001, 135, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_102', 1, 0, 2, 'beiji', 'attack_12005', 'hit_1', 'dialogue_12005', '', 4, '', '', 1, 'public_role_TX_1', 0, 0, 4, 'hero_101_up', 1.2, 6, ''),
    (12006, 'medium', 'Medium', 1, 'hero_101', 4.0, 1001, 140, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_102', 1, 0, 2, 'beiji', 'attack_12006', 'hit_1', 'dialogue_12006', '', 4, '', '', 1, 'public_role_TX_1', 0, 0, 5, 'hero_101_up', 1.2, 6, ''),
    (11102, 'ghost', 'Ghost', 1, 'hero_101', 4.0, 1001, 120, 'gun_1034', 10, 0, 1, 2, 20, 0, 'hero_102', 1, 0, 2, 'beiji', 'attack_11102', 'hit_1', 'dialogue_11102', '', 6, '', '', 1, 'public_role_TX_1', 0, 0, 2, 'hero_101_up', 1.2, 6, ''),
    (11103, 'witch', 'Witch', 1, 'hero_101', 4.0, 1001, 125, 'gun_1034', 10, 0, 1, 2, 20, 0, 'hero_102', 1, 0, 2, 'beiji', 'attack_11103', 'hit_1', 'dialogue_11103', '', 6, '', '', 1, 'public_role_TX_1', 0, 0, 3, 'hero_101_up', 1.2, 6, ''),
    (11104, 'soon', 'Coming soon', 1, 'hero_101', 4.0, 1001, 100, 'gun_1034', 0, 0, 1, 2, 20, 0, 'hero_101', 1, 0, 1, 'beiji', 'attack_11104', 'hit_1', 'dialogue_11104', '', 6, '', '', 1, 'public_role_TX_1', 0, 0, 4, 'hero_101_up', 1.2, 6, '');

-- Enemies of the chapter types 1 and 2: "4%.2d%d%d%d" ordinary (4tt11x, 4tt12x, race 2) and elites
-- (4tt114, 4tt124; 401114 and 402114 drop the pieces of heroes 10602 and 10603), the stage bosses
-- 5tt11 and the upgraded bosses "5%.2d17" (race 1), the festival enemies 41111x (race 4), the bonus
-- enemies 400111 (stage mode) and 400112 (balloon mode).
CREATE TABLE "EnemyInfo" (
    "id" INTEGER PRIMARY KEY,
    "name" TEXT NOT NULL DEFAULT '',
    "c_desc" TEXT NOT NULL DEFAULT '',
    "hp" INTEGER NOT NULL DEFAULT 0,
    "zOrder" INTEGER NOT NULL DEFAULT 0,
    "isFly" INTEGER NOT NULL DEFAULT 0,
    "enemyType" INTEGER NOT NULL DEFAULT 0,
    "speed" INTEGER NOT NULL DEFAULT 0,
    "att" INTEGER NOT NULL DEFAULT 0,
    "sound" TEXT NOT NULL DEFAULT '',
    "armatureRes" TEXT NOT NULL DEFAULT '',
    "startType" INTEGER NOT NULL DEFAULT 0,
    "fireBullet_id" INTEGER DEFAULT 0,
    "armatureBodyRes" TEXT NOT NULL DEFAULT '',
    "armatureGunRes" TEXT NOT NULL DEFAULT '',
    "armatureUIRes" TEXT NOT NULL DEFAULT '',
    "race" INTEGER NOT NULL DEFAULT 0,
    "attackSound" TEXT NOT NULL DEFAULT '',
    "hitSound" TEXT NOT NULL DEFAULT '',
    "floorSound" TEXT NOT NULL DEFAULT '',
    "underAttackSound" TEXT NOT NULL DEFAULT '',
    "pubRes" TEXT NOT NULL DEFAULT '',
    "balloonDeadType" INTEGER NOT NULL DEFAULT 0,
    "debrisRes" TEXT NOT NULL DEFAULT '',
    "shieldRes" TEXT NOT NULL DEFAULT ''
);
INSERT INTO "EnemyInfo" ("id", "name", "c_desc", "hp", "zOrder", "isFly", "enemyType", "speed", "att", "sound", "armatureRes", "startType", "fireBullet_id", "armatureBodyRes", "armatureGunRes", "armatureUIRes", "race", "attackSound", "hitSound", "floorSound", "underAttackSound", "pubRes", "balloonDeadType", "debrisRes", "shieldRes") VALUES
    (401111, 'grunt_401111', '', 100, 50, 0, 1, 3, 10, '', 'monster_201', 1, 2001, '', '', 'monster_201', 2, 'enemy_attack_1', 'hero_hit_1', '', 'enemy_hurt_1', 'public_gun_1', 0, '', ''),
    (401112, 'grunt_401112', '', 100, 50, 0, 1, 3, 10, '', 'monster_201', 2, 2001, '', '', 'monster_201', 2, 'enemy_attack_1', 'hero_hit_1', '', 'enemy_hurt_1', 'public_gun_1', 0, '', ''),
    (401113, 'grunt_401113', '', 100, 50, 0, 1, 3, 10, '', 'monster_201', 3, 2001, '', '', 'monster_201', 2, 'enemy_attack_1', 'hero_hit_1', '', 'enemy_hurt_1', 'public_gun_1', 0, '', ''),
    (401121, 'grunt_401121', '', 100, 50, 0, 1, 3, 10, '', 'monster_201', 3, 2001, '', '', 'monster_201', 2, 'enemy_attack_1', 'hero_hit_1', '', 'enemy_hurt_1', 'public_gun_1', 0, '', ''),
    (401122, 'grunt_401122', '', 100, 50, 0, 1, 3, 10, '', 'monster_201', 1, 2001, '', '', 'monster_201', 2, 'enemy_attack_1', 'hero_hit_1', '', 'enemy_hurt_1', 'public_gun_1', 0, '', ''),
    (401123, 'grunt_401123', '', 100, 50, 0, 1, 3, 10, '', 'monster_201', 2, 2001, '', '', 'monster_201', 2, 'enemy_attack_1', 'hero_hit_1', '', 'enemy_hurt_1', 'public_gun_1', 0, '', ''),
    (401114, 'elite_401114', '', 300, 50, 0, 1, 3, 15, '', 'monster_201', 2, 2002, '', '', 'monster_201', 2, 'enemy_attack_1', 'hero_hit_1', '', 'enemy_hurt_1', 'public_gun_1', 0, '10602', ''),
    (401124, 'elite_401124', '', 300, 50, 0, 1, 3, 15, '', 'monster_201', 2, 2002, '', '', 'monster_201', 2, 'enemy_attack_1', 'hero_hit_1', '', 'enemy_hurt_1', 'public_gun_1', 0, '', ''),
    (50111, 'boss_1', 'Iron Warden 1', 1000, 60, 0, 1, 3, 20, '', 'monster_201', 1, 2004, '', '', 'monster_201', 1, 'enemy_attack_1', 'hero_hit_1', '', 'enemy_hurt_1', 'public_gun_1', 0, '', ''),
    (50117, 'boss_up_1', 'Iron Tyrant 1', 1500, 60, 0, 1, 3, 25, '', 'monster_201', 1, 2004, '', '', 'monster_201', 1, 'enemy_attack_1', 'hero_hit_1', '', 'enemy_hurt_1', 'public_gun_1', 0, '', ''),
    (402111, 'grunt_402111', '', 200, 50, 0, 1, 3, 20, '', 'monster_201', 1, 2001, '', '', 'monster_201', 2, 'enemy_attack_1', 'hero_hit_1', '', 'enemy_hurt_1', 'public_gun_1', 0, '', ''),
    (402112, 'grunt_402112', '', 200, 50, 0, 1, 3, 20, '', 'monster_201', 2, 2001, '', '', 'monster_201', 2, 'enemy_attack_1', 'hero_hit_1', '', 'enemy_hurt_1', 'public_gun_1', 0, '', ''),
    (402113, 'grunt_402113', '', 200, 50, 0, 1, 3, 20, '', 'monster_201', 3, 2001, '', '', 'monster_201', 2, 'enemy_attack_1', 'hero_hit_1', '', 'enemy_hurt_1', 'public_gun_1', 0, '', ''),
    (402121, 'grunt_402121', '', 200, 50, 0, 1, 3, 20, '', 'monster_201', 2, 2001, '', '', 'monster_201', 2, 'enemy_attack_1', 'hero_hit_1', '', 'enemy_hurt_1', 'public_gun_1', 0, '', ''),
    (402122, 'grunt_402122', '', 200, 50, 0, 1, 3, 20, '', 'monster_201', 1, 2001, '', '', 'monster_201', 2, 'enemy_attack_1', 'hero_hit_1', '', 'enemy_hurt_1', 'public_gun_1', 0, '', ''),
    (402123, 'grunt_402123', '', 200, 50, 0, 1, 3, 20, '', 'monster_201', 2, 2001, '', '', 'monster_201', 2, 'enemy_attack_1', 'hero_hit_1', '', 'enemy_hurt_1', 'public_gun_1', 0, '', ''),
    (402114, 'elite_402114', '', 600, 50, 0, 1, 3, 30, '', 'monster_201', 2, 2002, '', '', 'monster_201', 2, 'enemy_attack_1', 'hero_hit_1', '', 'enemy_hurt_1', 'public_gun_1', 0, '10603', ''),
    (402124, 'elite_402124', '', 600, 50, 0, 1, 3, 30, '', 'monster_201', 2, 2002, '', '', 'monster_201', 2, 'enemy_attack_1', 'hero_hit_1', '', 'enemy_hurt_1', 'public_gun_1', 0, '', ''),
    (50211, 'boss_2', 'Iron Warden 2', 2000, 60, 0, 1, 3, 40, '', 'monster_201', 1, 2004, '', '', 'monster_201', 1, 'enemy_attack_1', 'hero_hit_1', '', 'enemy_hurt_1', 'public_gun_1', 0, '', ''),
    (50217, 'boss_up_2', 'Iron Tyrant 2', 3000, 60, 0, 1, 3, 50, '', 'monster_201', 1, 2004, '', '', 'monster_201', 1, 'enemy_attack_1', 'hero_hit_1', '', 'enemy_hurt_1', 'public_gun_1', 0, '', ''),
    (411111, 'festival_1', '', 80, 50, 0, 1, 3, 10, '', 'monster_201', 3, 2001, '', '', 'monster_201', 4, 'enemy_attack_1', 'hero_hit_1', '', 'enemy_hurt_1', 'public_gun_1', 0, '', ''),
    (411112, 'festival_2', '', 80, 50, 0, 1, 3, 10, '', 'monster_201', 3, 2001, '', '', 'monster_201', 4, 'enemy_attack_1', 'hero_hit_1', '', 'enemy_hurt_1', 'public_gun_1', 0, '', ''),
    (411113, 'festival_3', '', 80, 50, 0, 1, 3, 10, '', 'monster_201', 3, 2001, '', '', 'monster_201', 4, 'enemy_attack_1', 'hero_hit_1', '', 'enemy_hurt_1', 'public_gun_1', 0, '', ''),
    (400111, 'bonus_runner', '', 60, 50, 0, 1, 5, 10, '', 'monster_201', 4, 2001, '', '', 'monster_201', 3, 'enemy_attack_1', 'hero_hit_1', '', 'enemy_hurt_1', 'public_gun_1', 0, '', ''),
    (400112, 'bonus_balloon', '', 40, 50, 0, 1, 4, 10, '', 'monster_201', 4, 2001, '', '', 'monster_201', 3, 'enemy_attack_1', 'hero_hit_1', '', 'enemy_hurt_1', 'public_gun_1', 0, '', '');

-- Obstacles: crates, spikes, a conveyor, the ledges 6001 and 6002 (type 1: their physics shapes
-- "left<n>" and "<n>" of "box1.plist" by the map object's special wait n), the block 6003, the
-- hanging block 6004 and the chasing saw 9001 (as wide as the tower, its blade 250 below its anchor).
CREATE TABLE "ObstaclesInfo" (
    "id" INTEGER PRIMARY KEY,
    "resName" TEXT NOT NULL DEFAULT '',
    "hp" INTEGER NOT NULL DEFAULT 0,
    "range" INTEGER NOT NULL DEFAULT 0,
    "rangeY" INTEGER NOT NULL DEFAULT 0,
    "att" INTEGER NOT NULL DEFAULT 0,
    "zorder" INTEGER NOT NULL DEFAULT 0,
    "isConveyer" INTEGER NOT NULL DEFAULT 0,
    "gravity" REAL NOT NULL DEFAULT 0,
    "pauseMove" INTEGER NOT NULL DEFAULT 0,
    "grab" INTEGER NOT NULL DEFAULT 0,
    "crossX" INTEGER NOT NULL DEFAULT 0,
    "jump" INTEGER NOT NULL DEFAULT 0,
    "climb" INTEGER NOT NULL DEFAULT 0,
    "move" INTEGER NOT NULL DEFAULT 0,
    "canConveyer" INTEGER NOT NULL DEFAULT 0,
    "noCollision" INTEGER NOT NULL DEFAULT 0,
    "obsCrossX" INTEGER NOT NULL DEFAULT 0,
    "leftEdge" INTEGER NOT NULL DEFAULT 0,
    "rightEdge" INTEGER NOT NULL DEFAULT 0,
    "obsCrossDownY" INTEGER NOT NULL DEFAULT 0,
    "type" INTEGER NOT NULL DEFAULT 0,
    "moveSpeed" REAL NOT NULL DEFAULT 0,
    "runSpeed" REAL NOT NULL DEFAULT 0,
    "campType" INTEGER NOT NULL DEFAULT 0,
    "attackType" INTEGER NOT NULL DEFAULT 0,
    "skillAttackType" INTEGER NOT NULL DEFAULT 0
);
INSERT INTO "ObstaclesInfo" ("id", "resName", "hp", "range", "rangeY", "att", "zorder", "isConveyer", "type", "moveSpeed", "runSpeed") VALUES
    (1001, 'obs_1001', 0, 0, 0, 0, 40, 0, 1, 0, 0),
    (1002, 'obs_1002', 0, 0, 0, 20, 40, 0, 3, 0, 0),
    (1003, 'obs_1003', 0, 0, 0, 0, 30, 1, 4, 2.0, 0),
    (6001, 'obs_6001', 0, 0, 0, 0, 40, 0, 1, 0, 0),
    (6002, 'obs_6002', 0, 0, 0, 0, 40, 0, 1, 0, 0),
    (6003, 'obs_6003', 0, 0, 0, 0, 40, 0, 2, 0, 0),
    (6004, 'obs_6004', 0, 0, 0, 0, 40, 0, 2, 0, 0),
    (9001, 'saw_9001', 0, 0, 0, 50, 90, 0, 2, 1.0, 3.0);

-- Stages of levels 1 to 12: chapter 1 (chapter type 1) levels 1-6, chapter 2 (chapter type 2)
-- levels 7-12; four enemies and a boss each.
CREATE TABLE "CrossInfo" (
    "id" INTEGER PRIMARY KEY,
    "bcrossId" INTEGER NOT NULL DEFAULT 0,
    "mcrossId" INTEGER NOT NULL DEFAULT 0,
    "name" TEXT NOT NULL DEFAULT '',
    "chapterType" INTEGER NOT NULL DEFAULT 0,
    "crossType" INTEGER NOT NULL DEFAULT 0,
    "enemyType" INTEGER NOT NULL DEFAULT 0,
    "enemyNum" INTEGER NOT NULL DEFAULT 0,
    "bossId" INTEGER NOT NULL DEFAULT 0,
    "bossHp" INTEGER NOT NULL DEFAULT 0
);
INSERT INTO "CrossInfo" ("id", "bcrossId", "mcrossId", "name", "chapterType", "crossType", "enemyType", "enemyNum", "bossId", "bossHp") VALUES
    (1, 1, 1, 'stage 1', 1, 1, 1, 4, 50111, 900),
    (2, 1, 2, 'stage 2', 1, 2, 1, 4, 50111, 1000),
    (3, 1, 3, 'stage 3', 1, 3, 1, 4, 50111, 1100),
    (4, 1, 4, 'stage 4', 1, 1, 1, 4, 50111, 1200),
    (5, 1, 5, 'stage 5', 1, 2, 1, 4, 50111, 1300),
    (6, 1, 6, 'stage 6', 1, 3, 1, 4, 50111, 1400),
    (7, 2, 1, 'stage 7', 2, 1, 1, 4, 50211, 1500),
    (8, 2, 2, 'stage 8', 2, 2, 1, 4, 50211, 1600),
    (9, 2, 3, 'stage 9', 2, 3, 1, 4, 50211, 1700),
    (10, 2, 4, 'stage 10', 2, 1, 1, 4, 50211, 1800),
    (11, 2, 5, 'stage 11', 2, 2, 1, 4, 50211, 1900),
    (12, 2, 6, 'stage 12', 2, 3, 1, 4, 50211, 2000);

-- The map rows of the stages (one per stage; "map/%s.tmx").
CREATE TABLE "CrossmapInfo" (
    "id" INTEGER PRIMARY KEY,
    "cross" INTEGER NOT NULL DEFAULT 0,
    "back_ground" INTEGER NOT NULL DEFAULT 0,
    "front_middle_ground" TEXT NOT NULL DEFAULT '',
    "back_middle_ground" TEXT NOT NULL DEFAULT '',
    "front_ground" TEXT NOT NULL DEFAULT '',
    "sound" TEXT NOT NULL DEFAULT '',
    "mapType" INTEGER NOT NULL DEFAULT 0
);
INSERT INTO "CrossmapInfo" ("id", "cross", "back_ground", "front_middle_ground", "back_middle_ground", "front_ground", "sound", "mapType") VALUES
    (1, 1, 0, 'zg_1_1', 'bg_1_1', 'front_1_1', 'bgm_1', 1),
    (2, 2, 0, 'zg_1_1', 'bg_1_1', 'front_1_1', 'bgm_1', 1),
    (3, 3, 0, 'zg_1_1', 'bg_1_1', 'front_1_1', 'bgm_1', 1),
    (4, 4, 0, 'zg_1_1', 'bg_1_1', 'front_1_1', 'bgm_1', 1),
    (5, 5, 0, 'zg_1_1', 'bg_1_1', 'front_1_1', 'bgm_1', 1),
    (6, 6, 0, 'zg_1_1', 'bg_1_1', 'front_1_1', 'bgm_1', 1),
    (7, 7, 0, 'zg_2_1', 'bg_2_1', 'front_2_1', 'bgm_2', 1),
    (8, 8, 0, 'zg_2_1', 'bg_2_1', 'front_2_1', 'bgm_2', 1),
    (9, 9, 0, 'zg_2_1', 'bg_2_1', 'front_2_1', 'bgm_2', 1),
    (10, 10, 0, 'zg_2_1', 'bg_2_1', 'front_2_1', 'bgm_2', 1),
    (11, 11, 0, 'zg_2_1', 'bg_2_1', 'front_2_1', 'bgm_2', 1),
    (12, 12, 0, 'zg_2_1', 'bg_2_1', 'front_2_1', 'bgm_2', 1);

-- Battle triggers: every shot (event 121) fires its volley through FiredBullets (actionId 1001
-- when the shot carries none); the frame event "shake" (130) names ShakeAction, which is not a
-- registered class, so that trigger only counts; deaths (111) are only counted (id -100000).
CREATE TABLE "TriggerInfo" (
    "id" INTEGER PRIMARY KEY,
    "conditionLambda" TEXT NOT NULL DEFAULT '',
    "actionName" TEXT NOT NULL DEFAULT '',
    "actionId" INTEGER NOT NULL DEFAULT 0,
    "count" INTEGER NOT NULL DEFAULT 0,
    "delay" INTEGER NOT NULL DEFAULT 0,
    "eventType" INTEGER NOT NULL DEFAULT 0,
    "targetId" INTEGER NOT NULL DEFAULT 0,
    "execTarget" TEXT NOT NULL DEFAULT '',
    "priority" INTEGER NOT NULL DEFAULT 0
);
INSERT INTO "TriggerInfo" ("id", "conditionLambda", "actionName", "actionId", "count", "delay", "eventType", "targetId", "execTarget", "priority") VALUES
    (1, '1', 'FiredBullets', 1001, 1, 0, 121, -1, '', 0),
    (2, 'frameEventId == "shake"', 'ShakeAction', 1, 1, 0, 130, -1, '', 0),
    (-100000, '1', '', 0, 0, 0, 111, -1, '', 0);

-- Placement rows (not read: enemies are placed from the tile maps).
CREATE TABLE "AddEnemyInfo" (
    "id" INTEGER PRIMARY KEY,
    "enemyId" INTEGER NOT NULL DEFAULT 0,
    "x" REAL NOT NULL DEFAULT 0,
    "y" REAL NOT NULL DEFAULT 0,
    "count" INTEGER NOT NULL DEFAULT 0,
    "hp" INTEGER NOT NULL DEFAULT 0,
    "att" INTEGER NOT NULL DEFAULT 0,
    "end" INTEGER NOT NULL DEFAULT 0,
    "wave" INTEGER NOT NULL DEFAULT 0,
    "move" INTEGER NOT NULL DEFAULT 0,
    "warnRep" INTEGER NOT NULL DEFAULT 0,
    "moveRep" INTEGER NOT NULL DEFAULT 0,
    "appear" INTEGER NOT NULL DEFAULT 0,
    "nature" INTEGER NOT NULL DEFAULT 0,
    "type" INTEGER NOT NULL DEFAULT 0,
    "pointType" INTEGER NOT NULL DEFAULT 0,
    "scaleX" INTEGER NOT NULL DEFAULT 0,
    "campType" INTEGER NOT NULL DEFAULT 0
);
INSERT INTO "AddEnemyInfo" ("id", "enemyId", "x", "y", "count", "hp", "att", "end", "wave", "move", "type", "scaleX") VALUES
    (1, 401111, 360.0, 400.0, 1, 100, 10, 0, 1, 1, 1, -1),
    (2, 401114, 200.0, 800.0, 1, 300, 15, 1, 2, 2, 2, 1);

-- Placement rows (not read).
CREATE TABLE "AddObstaclesInfo" (
    "id" INTEGER PRIMARY KEY,
    "obstaclesId" INTEGER NOT NULL DEFAULT 0,
    "x" REAL NOT NULL DEFAULT 0,
    "y" REAL NOT NULL DEFAULT 0,
    "pointType" INTEGER NOT NULL DEFAULT 0
);
INSERT INTO "AddObstaclesInfo" ("id", "obstaclesId", "x", "y", "pointType") VALUES
    (1, 1001, 300.0, 500.0, 1),
    (2, 9001, 360.0, -200.0, 2);

-- Achievements: types 1 to 12 (2 the daily one; 4, 7 and 10 follow a counter), three tiers each
-- but type 5 (one tier) and type 6 (two tiers); id = type x 10 + tier.
CREATE TABLE "AchievementInfo" (
    "id" INTEGER PRIMARY KEY,
    "icon" TEXT NOT NULL DEFAULT '',
    "name" TEXT NOT NULL DEFAULT '',
    "name_cn" TEXT NOT NULL DEFAULT '',
    "achieveDesc" TEXT NOT NULL DEFAULT '',
    "achieveDesc_cn" TEXT NOT NULL DEFAULT '',
    "target" INTEGER NOT NULL DEFAULT 0,
    "type" INTEGER NOT NULL DEFAULT 0,
    "index" INTEGER NOT NULL DEFAULT 0,
    "goldNum" INTEGER NOT NULL DEFAULT 0
);
INSERT INTO "AchievementInfo" ("id", "icon", "name", "name_cn", "achieveDesc", "achieveDesc_cn", "target", "type", "index", "goldNum") VALUES
    (11, 'achievement_1.png', 'runner 1', 'Runner I', 'Play 5 levels', 'Play 5 levels', 5, 1, 1, 50),
    (12, 'achievement_1.png', 'runner 2', 'Runner II', 'Play 20 levels', 'Play 20 levels', 20, 1, 2, 100),
    (13, 'achievement_1.png', 'runner 3', 'Runner III', 'Play 50 levels', 'Play 50 levels', 50, 1, 3, 150),
    (21, 'achievement_2.png', 'daily 1', 'Daily I', 'Win 3 fights today', 'Win 3 fights today', 3, 2, 1, 50),
    (22, 'achievement_2.png', 'daily 2', 'Daily II', 'Win 5 fights today', 'Win 5 fights today', 5, 2, 2, 100),
    (23, 'achievement_2.png', 'daily 3', 'Daily III', 'Win 10 fights today', 'Win 10 fights today', 10, 2, 3, 150),
    (31, 'achievement_3.png', 'climber 1', 'Climber I', 'Clear 3 levels', 'Clear 3 levels', 3, 3, 1, 50),
    (32, 'achievement_3.png', 'climber 2', 'Climber II', 'Clear 10 levels', 'Clear 10 levels', 10, 3, 2, 100),
    (33, 'achievement_3.png', 'climber 3', 'Climber III', 'Clear 30 levels', 'Clear 30 levels', 30, 3, 3, 150),
    (41, 'achievement_4.png', 'unbroken 1', 'Unbroken I', 'Kill 5 enemies in a row', 'Kill 5 enemies in a row', 5, 4, 1, 50),
    (42, 'achievement_4.png', 'unbroken 2', 'Unbroken II', 'Kill 10 enemies in a row', 'Kill 10 enemies in a row', 10, 4, 2, 100),
    (43, 'achievement_4.png', 'unbroken 3', 'Unbroken III', 'Kill 20 enemies in a row', 'Kill 20 enemies in a row', 20, 4, 3, 150),
    (51, 'achievement_5.png', 'finisher 1', 'Finisher I', 'Kill 10 enemies the special way', 'Kill 10 enemies the special way', 10, 5, 1, 50),
    (61, 'achievement_6.png', 'collector 1', 'Collector I', 'Collect 5 pieces', 'Collect 5 pieces', 5, 6, 1, 50),
    (62, 'achievement_6.png', 'collector 2', 'Collector II', 'Collect 20 pieces', 'Collect 20 pieces', 20, 6, 2, 100),
    (71, 'achievement_7.png', 'headhunter 1', 'Headhunter I', 'Land 3 head shots in a row', 'Land 3 head shots in a row', 3, 7, 1, 50),
    (72, 'achievement_7.png', 'headhunter 2', 'Headhunter II', 'Land 6 head shots in a row', 'Land 6 head shots in a row', 6, 7, 2, 100),
    (73, 'achievement_7.png', 'headhunter 3', 'Headhunter III', 'Land 10 head shots in a row', 'Land 10 head shots in a row', 10, 7, 3, 150),
    (81, 'achievement_8.png', 'spender 1', 'Spender I', 'Spend gold 5 times', 'Spend gold 5 times', 5, 8, 1, 50),
    (82, 'achievement_8.png', 'spender 2', 'Spender II', 'Spend gold 20 times', 'Spend gold 20 times', 20, 8, 2, 100),
    (83, 'achievement_8.png', 'spender 3', 'Spender III', 'Spend gold 50 times', 'Spend gold 50 times', 50, 8, 3, 150),
    (91, 'achievement_9.png', 'trainer 1', 'Trainer I', 'Level heroes up 5 times', 'Level heroes up 5 times', 5, 9, 1, 50),
    (92, 'achievement_9.png', 'trainer 2', 'Trainer II', 'Level heroes up 20 times', 'Level heroes up 20 times', 20, 9, 2, 100),
    (93, 'achievement_9.png', 'trainer 3', 'Trainer III', 'Level heroes up 50 times', 'Level heroes up 50 times', 50, 9, 3, 150),
    (101, 'achievement_10.png', 'squad 1', 'Squad I', 'Own 2 heroes', 'Own 2 heroes', 2, 10, 1, 50),
    (102, 'achievement_10.png', 'squad 2', 'Squad II', 'Own 5 heroes', 'Own 5 heroes', 5, 10, 2, 100),
    (103, 'achievement_10.png', 'squad 3', 'Squad III', 'Own 10 heroes', 'Own 10 heroes', 10, 10, 3, 150),
    (111, 'achievement_11.png', 'marksman 1', 'Marksman I', 'Score 10 head shots', 'Score 10 head shots', 10, 11, 1, 50),
    (112, 'achievement_11.png', 'marksman 2', 'Marksman II', 'Score 50 head shots', 'Score 50 head shots', 50, 11, 2, 100),
    (113, 'achievement_11.png', 'marksman 3', 'Marksman III', 'Score 100 head shots', 'Score 100 head shots', 100, 11, 3, 150),
    (121, 'achievement_12.png', 'sniper 1', 'Sniper I', 'Kill 10 enemies in head-shot mode', 'Kill 10 enemies in head-shot mode', 10, 12, 1, 50),
    (122, 'achievement_12.png', 'sniper 2', 'Sniper II', 'Kill 50 enemies in head-shot mode', 'Kill 50 enemies in head-shot mode', 50, 12, 2, 100),
    (123, 'achievement_12.png', 'sniper 3', 'Sniper III', 'Kill 100 enemies in head-shot mode', 'Kill 100 enemies in head-shot mode', 100, 12, 3, 150);

-- Honor ranks 1 to 19: six names of three sub-levels and the top rank. "scoreMode<m>" is the
-- score that leads out of the rank (the top rank has none); rank 1 leads out at the seeded
-- thresholds 1999 (mode 1) and 999 (modes 2 and 3). The names span the score bands of the
-- honor explanation (mode 1: 0~7999, 8000~19999, ..., 500000~).
CREATE TABLE "HonorInfo" (
    "id" INTEGER PRIMARY KEY,
    "desc" TEXT NOT NULL DEFAULT '',
    "smallLevel" INTEGER NOT NULL DEFAULT 0,
    "scoreMode1" INTEGER NOT NULL DEFAULT 0,
    "scoreMode2" INTEGER NOT NULL DEFAULT 0,
    "scoreMode3" INTEGER NOT NULL DEFAULT 0,
    "iconRes" TEXT NOT NULL DEFAULT '',
    "rewardNum" INTEGER NOT NULL DEFAULT 0
);
INSERT INTO "HonorInfo" ("id", "desc", "smallLevel", "scoreMode1", "scoreMode2", "scoreMode3", "iconRes", "rewardNum") VALUES
    (1, 'Recruit', 1, 1999, 999, 999, 'honor_1.png', 50),
    (2, 'Recruit', 2, 4999, 2999, 2999, 'honor_1.png', 100),
    (3, 'Recruit', 3, 7999, 4999, 4999, 'honor_1.png', 150),
    (4, 'Soldier', 1, 11999, 6999, 6999, 'honor_2.png', 200),
    (5, 'Soldier', 2, 15999, 8499, 8499, 'honor_2.png', 250),
    (6, 'Soldier', 3, 19999, 9999, 9999, 'honor_2.png', 300),
    (7, 'Veteran', 1, 26999, 13999, 13999, 'honor_3.png', 350),
    (8, 'Veteran', 2, 32999, 16999, 16999, 'honor_3.png', 400),
    (9, 'Veteran', 3, 39999, 19999, 19999, 'honor_3.png', 450),
    (10, 'Elite', 1, 52999, 23999, 23999, 'honor_4.png', 500),
    (11, 'Elite', 2, 65999, 26999, 26999, 'honor_4.png', 550),
    (12, 'Elite', 3, 79999, 29999, 29999, 'honor_4.png', 600),
    (13, 'Captain', 1, 119999, 36999, 36999, 'honor_5.png', 650),
    (14, 'Captain', 2, 159999, 43999, 43999, 'honor_5.png', 700),
    (15, 'Captain', 3, 199999, 49999, 49999, 'honor_5.png', 750),
    (16, 'Hero', 1, 299999, 59999, 59999, 'honor_6.png', 800),
    (17, 'Hero', 2, 399999, 69999, 69999, 'honor_6.png', 850),
    (18, 'Hero', 3, 499999, 79999, 79999, 'honor_6.png', 900),
    (19, 'Legend', 0, 0, 0, 0, 'honor_7.png', 0);

-- The sign-in calendar, two pages of five days: gold, with the heroes 10505 on day 2 and 10802 on day 5.
CREATE TABLE "DailyInfo" (
    "id" INTEGER PRIMARY KEY,
    "goodsId" INTEGER NOT NULL DEFAULT 0,
    "num" INTEGER NOT NULL DEFAULT 0,
    "iconRes" TEXT NOT NULL DEFAULT ''
);
INSERT INTO "DailyInfo" ("id", "goodsId", "num", "iconRes") VALUES
    (1, 1, 100, 'daily_gold.png'),
    (2, 10505, 1, 'daily_hero.png'),
    (3, 1, 200, 'daily_gold.png'),
    (4, 1, 250, 'daily_gold.png'),
    (5, 10802, 1, 'daily_hero.png'),
    (6, 1, 300, 'daily_gold.png'),
    (7, 1, 350, 'daily_gold.png'),
    (8, 1, 400, 'daily_gold.png'),
    (9, 1, 450, 'daily_gold.png'),
    (10, 1, 500, 'daily_gold.png');

-- Hero level costs for levels 1 to 50 (id = level), before the hero's "levelUpRatio".
CREATE TABLE "HeroLevelupInfo" (
    "id" INTEGER PRIMARY KEY,
    "needMoney" INTEGER NOT NULL DEFAULT 0,
    "needExp" INTEGER NOT NULL DEFAULT 0
);
INSERT INTO "HeroLevelupInfo" ("id", "needMoney", "needExp") VALUES
    (1, 1815, 100),
    (2, 1996, 200),
    (3, 2196, 300),
    (4, 2415, 400),
    (5, 2657, 500),
    (6, 2923, 600),
    (7, 3215, 700),
    (8, 3536, 800),
    (9, 3890, 900),
    (10, 4279, 1000),
    (11, 4707, 1100),
    (12, 5178, 1200),
    (13, 5696, 1300),
    (14, 6265, 1400),
    (15, 6892, 1500),
    (16, 7581, 1600),
    (17, 8339, 1700),
    (18, 9173, 1800),
    (19, 10091, 1900),
    (20, 30000, 2000),
    (21, 31000, 2100),
    (22, 32000, 2200),
    (23, 33000, 2300),
    (24, 34000, 2400),
    (25, 35000, 2500),
    (26, 36000, 2600),
    (27, 37000, 2700),
    (28, 38000, 2800),
    (29, 39000, 2900),
    (30, 40000, 3000),
    (31, 41000, 3100),
    (32, 42000, 3200),
    (33, 43000, 3300),
    (34, 44000, 3400),
    (35, 45000, 3500),
    (36, 46000, 3600),
    (37, 47000, 3700),
    (38, 48000, 3800),
    (39, 49000, 3900),
    (40, 50000, 4000),
    (41, 51000, 4100),
    (42, 52000, 4200),
    (43, 53000, 4300),
    (44, 54000, 4400),
    (45, 55000, 4500),
    (46, 56000, 4600),
    (47, 57000, 4700),
    (48, 58000, 4800),
    (49, 59000, 4900),
    (50, 60000, 5000);

-- Production rooms 1 to 5.
CREATE TABLE "ClubFloorInfo" (
    "id" INTEGER PRIMARY KEY,
    "unlockConsume" INTEGER NOT NULL DEFAULT 0,
    "unlockVideo" INTEGER NOT NULL DEFAULT 0,
    "expBaseProduct" INTEGER NOT NULL DEFAULT 0,
    "expMaxLimit" INTEGER NOT NULL DEFAULT 0
);
INSERT INTO "ClubFloorInfo" ("id", "unlockConsume", "unlockVideo", "expBaseProduct", "expMaxLimit") VALUES
    (1, 0, 0, 10, 1000),
    (2, 1000, 2, 15, 2000),
    (3, 2000, 3, 20, 3000),
    (4, 4000, 4, 25, 4000),
    (5, 8000, 5, 30, 5000);

-- Club levels 1 to 20 (level 2 has the expAddLimit 0.5 of a one-and-a-half million cap; 20 is the top).
CREATE TABLE "ClubLevelInfo" (
    "id" INTEGER PRIMARY KEY,
    "clubLevelupConsume" INTEGER NOT NULL DEFAULT 0,
    "clubLevelupVideoConsume" INTEGER NOT NULL DEFAULT 0,
    "expAddProduct" REAL NOT NULL DEFAULT 0,
    "expAddLimit" REAL NOT NULL DEFAULT 0,
    "worldExpAddLimit" REAL NOT NULL DEFAULT 0
);
INSERT INTO "ClubLevelInfo" ("id", "clubLevelupConsume", "clubLevelupVideoConsume", "expAddProduct", "expAddLimit", "worldExpAddLimit") VALUES
    (1, 1000, 2, 0.0, 0.0, 0.0),
    (2, 2000, 3, 0.1, 0.5, 0.05),
    (3, 3000, 4, 0.2, 1.0, 0.1),
    (4, 4000, 5, 0.3, 1.5, 0.15),
    (5, 5000, 6, 0.40, 2.00, 0.20),
    (6, 6000, 7, 0.50, 2.50, 0.25),
    (7, 7000, 8, 0.60, 3.00, 0.30),
    (8, 8000, 9, 0.70, 3.50, 0.35),
    (9, 9000, 10, 0.80, 4.00, 0.40),
    (10, 10000, 11, 0.90, 4.50, 0.45),
    (11, 11000, 12, 1.00, 5.00, 0.50),
    (12, 12000, 13, 1.10, 5.50, 0.55),
    (13, 13000, 14, 1.20, 6.00, 0.60),
    (14, 14000, 15, 1.30, 6.50, 0.65),
    (15, 15000, 16, 1.40, 7.00, 0.70),
    (16, 16000, 17, 1.50, 7.50, 0.75),
    (17, 17000, 18, 1.60, 8.00, 0.80),
    (18, 18000, 19, 1.70, 8.50, 0.85),
    (19, 19000, 20, 1.80, 9.00, 0.90),
    (20, 20000, 21, 1.90, 9.50, 0.95);

-- Hero partnerships, addressed by position 1 to 7 (the settings "unlockPartner0" to
-- "unlockPartner6").
CREATE TABLE "PartnerInfo" (
    "id" INTEGER PRIMARY KEY,
    "pName" TEXT NOT NULL DEFAULT '',
    "pIcon" TEXT NOT NULL DEFAULT '',
    "pDesc" TEXT NOT NULL DEFAULT '',
    "addPercent" INTEGER NOT NULL DEFAULT 0,
    "needRole" TEXT NOT NULL DEFAULT ''
);
INSERT INTO "PartnerInfo" ("id", "pName", "pIcon", "pDesc", "addPercent", "needRole") VALUES
    (1, 'Full house', 'partner_1.png', 'Full house: +10%', 10, '10001|10002|10206|10505|10602'),
    (2, 'Old friends', 'partner_2.png', 'Old friends: +5%', 5, '10001|10002'),
    (3, 'Sharp eyes', 'partner_3.png', 'Sharp eyes: +6%', 6, '10206|10602'),
    (4, 'Heavy hands', 'partner_4.png', 'Heavy hands: +8%', 8, '10505|10803'),
    (5, 'Trackers', 'partner_5.png', 'Trackers: +7%', 7, '10602|10603'),
    (6, 'Wardens', 'partner_6.png', 'Wardens: +6%', 6, '10802|10803'),
    (7, 'Seasons', 'partner_7.png', 'Seasons: +9%', 9, '11101|11303');

-- Extra rooms (their rules are not used).
CREATE TABLE "AdditionalInfo" (
    "id" INTEGER PRIMARY KEY,
    "unLockByVideo" INTEGER NOT NULL DEFAULT 0,
    "unLockByGold" INTEGER NOT NULL DEFAULT 0,
    "productionGold" INTEGER NOT NULL DEFAULT 0,
    "productionTime" REAL NOT NULL DEFAULT 0,
    "debrisPercent" INTEGER NOT NULL DEFAULT 0
);
INSERT INTO "AdditionalInfo" ("id", "unLockByVideo", "unLockByGold", "productionGold", "productionTime", "debrisPercent") VALUES
    (1, 1, 500, 100, 0.5, 10),
    (2, 2, 1000, 200, 1.0, 20),
    (3, 3, 1500, 300, 1.5, 30);

-- Tasks of the seven-day event (types: 1 ordinary kills, 2 boss kills, 3 levels, 4 videos).
CREATE TABLE "TaskInfo" (
    "id" INTEGER PRIMARY KEY,
    "icon" TEXT NOT NULL DEFAULT '',
    "name" TEXT NOT NULL DEFAULT '',
    "taskDesc" TEXT NOT NULL DEFAULT '',
    "taskType" INTEGER NOT NULL DEFAULT 0,
    "target" INTEGER NOT NULL DEFAULT 0,
    "taskLevel" INTEGER NOT NULL DEFAULT 0,
    "rewardNum" INTEGER NOT NULL DEFAULT 0
);
INSERT INTO "TaskInfo" ("id", "icon", "name", "taskDesc", "taskType", "target", "taskLevel", "rewardNum") VALUES
    (1, 'task_1.png', 'task 1', 'Kill 10 enemies', 1, 10, 1, 75),
    (2, 'task_3.png', 'task 2', 'Clear 3 levels', 3, 3, 1, 75),
    (3, 'task_2.png', 'task 3', 'Kill 2 bosses', 2, 2, 2, 100),
    (4, 'task_4.png', 'task 4', 'Watch 1 videos', 4, 1, 2, 100),
    (5, 'task_1.png', 'task 5', 'Kill 30 enemies', 1, 30, 3, 125),
    (6, 'task_3.png', 'task 6', 'Clear 5 levels', 3, 5, 3, 125),
    (7, 'task_2.png', 'task 7', 'Kill 4 bosses', 2, 4, 4, 150),
    (8, 'task_4.png', 'task 8', 'Watch 2 videos', 4, 2, 4, 150),
    (9, 'task_1.png', 'task 9', 'Kill 50 enemies', 1, 50, 5, 175),
    (10, 'task_3.png', 'task 10', 'Clear 7 levels', 3, 7, 5, 175),
    (11, 'task_2.png', 'task 11', 'Kill 6 bosses', 2, 6, 6, 200),
    (12, 'task_4.png', 'task 12', 'Watch 3 videos', 4, 3, 6, 200),
    (13, 'task_1.png', 'task 13', 'Kill 70 enemies', 1, 70, 7, 225),
    (14, 'task_3.png', 'task 14', 'Clear 9 levels', 3, 9, 7, 225);

-- The seven event days, two tasks each.
CREATE TABLE "MarvelInfo" (
    "id" INTEGER PRIMARY KEY,
    "task1_id" INTEGER DEFAULT 0,
    "task2_id" INTEGER DEFAULT 0,
    "debrisId" INTEGER NOT NULL DEFAULT 0,
    "debrisNum" INTEGER NOT NULL DEFAULT 0
);
INSERT INTO "MarvelInfo" ("id", "task1_id", "task2_id", "debrisId", "debrisNum") VALUES
    (1, 1, 2, 10602, 5),
    (2, 3, 4, 10603, 5),
    (3, 5, 6, 10602, 5),
    (4, 7, 8, 10603, 5),
    (5, 9, 10, 10602, 5),
    (6, 11, 12, 10603, 5),
    (7, 13, 14, 10602, 5);

-- Texts for the player ("des") and tuning values ("value"), by key (listed at the top).
CREATE TABLE "NavicatDictionaryInfo" (
    "id" INTEGER PRIMARY KEY,
    "des" TEXT NOT NULL DEFAULT '',
    "value" TEXT NOT NULL DEFAULT '',
    "key" TEXT NOT NULL DEFAULT ''
);
INSERT INTO "NavicatDictionaryInfo" ("id", "des", "value", "key") VALUES
    (1, 'The video could not be played. Please try again later.', '', 'videoFail'),
    (2, 'Not enough gold.', '', 'needMoney'),
    (3, 'Not enough experience.', '', 'needExp'),
    (4, 'Please connect to the network.', '', 'needNetWork'),
    (5, 'Not enough festival coins.', '', 'needZongzi'),
    (6, 'Unlock this hero first.', '', 'needUnlockHero'),
    (7, 'Shared! +35 gold', '', 'shareSuccessTip'),
    (8, 'No more share rewards today.', '', 'shareLimit'),
    (9, 'Coming soon', '', 'comingSoon'),
    (10, 'This hero is locked. Unlock it on the hero screen.', '', 'lock_role_tip'),
    (11, 'The room is still working.', '', 'expWorking'),
    (12, 'Unlock the previous room first.', '', 'lockProduce'),
    (13, 'Production', '', 'addExpPercent'),
    (14, 'Attack next level', '', 'nextLevelTip'),
    (15, 'Your production room is full. Come and collect!', '', 'additionalPushMessage'),
    (16, 'Watch a video to get a shield that blocks one hit.', '', 'unlockShieldTip'),
    (17, 'Reach level 10 to unlock the saw mode.', '', 'lockMode2'),
    (18, 'Reach level 20 to unlock the head-shot mode.', '', 'lockMode3'),
    (19, 'The saw mode is open!', '', 'unlockMode2Text'),
    (20, 'The head-shot mode is open!', '', 'unlockMode3Text'),
    (21, 'Best', '', 'game_best_score'),
    (22, 'Level', '', 'game_stage'),
    (23, 'Reward', '', 'game_reward'),
    (24, 'Head shot', '', 'game_headshot'),
    (25, 'Climb the tower and beat the boss of every stage.', '', 'game_mode_desc_1'),
    (26, 'Climb away from the saw that chases you.', '', 'game_mode_desc_2'),
    (27, 'Only head shots count. Five bullets.', '', 'game_mode_desc_3'),
    (28, 'Shoot the balloons before the time runs out.', '', 'game_mode_desc_4'),
    (29, ' gold to draw a hero', '', 'roleTip1'),
    (30, 'Watch videos to unlock', '', 'roleTip2_1'),
    (31, 'Clear level 10 to unlock', '', 'roleTip3_1'),
    (32, 'Win a trial to unlock', '', 'roleTip4_1'),
    (33, 'Collect pieces in battle to unlock', '', 'roleTip5_1'),
    (34, 'Festival hero: the festival is over', '', 'roleTip6_2'),
    (35, 'Festival hero: buy with festival coins', '', 'roleTip6_3'),
    (36, 'Sign in during the holidays to unlock', '', 'roleTip7_1'),
    (37, 'You reached a new rank and get', '', 'honorRewardTip_1'),
    (38, 'gold', '', 'honorRewardTip_2'),
    (39, 'Day 1', '', 'marvelDay1'),
    (40, 'Day 2', '', 'marvelDay2'),
    (41, 'Day 3', '', 'marvelDay3'),
    (42, 'Day 4', '', 'marvelDay4'),
    (43, 'Day 5', '', 'marvelDay5'),
    (44, 'Day 6', '', 'marvelDay6'),
    (45, 'Day 7', '', 'marvelDay7'),
    (46, '', '0.6', 'role_big_jump_time'),
    (47, '', '0.3', 'role_jump_time'),
    (48, '', '0.6', 'enemy_big_jump_time'),
    (49, '', '0.3', 'enemy_jump_time'),
    (50, '', '1.2', 'startMoveTimeBoss'),
    (51, '', '0.8', 'startMoveTimeEnemy1'),
    (52, '', '0.6', 'startMoveTimeEnemy2'),
    (53, '', '0.6', 'startMoveTimeEnemy3'),
    (54, '', '1.5', 'idleMoveDelayTime1'),
    (55, '', '2.0', 'idleMoveDelayTime2'),
    (56, '', '1.5', 'idle_move_speed'),
    (57, '', '30', 'sawInitSpeed'),
    (58, '', '1.2', 'sawAccSpeed'),
    (59, '', '60', 'sawMaxSpeed'),
    (60, '', '2.0', 'sawBackSpeed'),
    (61, '', '60', 'balloonLimitTime'),
    (62, '', '2.5', 'balloonFlySpeed'),
    (63, '', '15', 'balloonAddEnemyMinLimit'),
    (64, '', '30', 'balloonAddEnemyMaxLimit'),
    (65, '', '10', 'balloonRandomEnemyProbability'),
    (66, '', '0', 'game_hexie_test');

-- Texts in several languages.
CREATE TABLE "LanguageStringInfo" (
    "id" INTEGER PRIMARY KEY,
    "key" TEXT NOT NULL DEFAULT '',
    "CN" TEXT NOT NULL DEFAULT '',
    "TR" TEXT NOT NULL DEFAULT '',
    "EN" TEXT NOT NULL DEFAULT '',
    "JP" TEXT NOT NULL DEFAULT '',
    "SP" TEXT NOT NULL DEFAULT ''
);
INSERT INTO "LanguageStringInfo" ("id", "key", "CN", "TR", "EN", "JP", "SP") VALUES
    (1, 'start', 'kaishi', 'basla', 'Start', 'sutato', 'Empezar'),
    (2, 'continue', 'jixu', 'devam', 'Continue', 'tsuzuku', 'Seguir'),
    (3, 'gold', 'jinbi', 'altin', 'Gold', 'kin', 'Oro');

-- Loading-screen tips (the loading screen draws positions 0 to 6).
CREATE TABLE "TipInfo" (
    "id" INTEGER PRIMARY KEY,
    "content" TEXT NOT NULL DEFAULT ''
);
INSERT INTO "TipInfo" ("id", "content") VALUES
    (1, 'Tap to shoot; the gun swings by itself.'),
    (2, 'Head shots pay more gold.'),
    (3, 'A shield blocks one hit.'),
    (4, 'Watch out for the saw in saw mode.'),
    (5, 'Level your heroes up in the hero screen.'),
    (6, 'Heroes at work in a room produce experience.'),
    (7, 'Open the seven-day event for hero pieces.'),
    (8, 'Some enemies drop hero pieces.');

-- Questionnaire questions.
CREATE TABLE "QuestionInfo" (
    "id" INTEGER PRIMARY KEY,
    "title" TEXT NOT NULL DEFAULT '',
    "answer1" TEXT NOT NULL DEFAULT '',
    "answer2" TEXT NOT NULL DEFAULT '',
    "answer3" TEXT NOT NULL DEFAULT ''
);
INSERT INTO "QuestionInfo" ("id", "title", "answer1", "answer2", "answer3") VALUES
    (1, 'How do you like the game?', 'A lot', 'It is fine', 'Not much'),
    (2, 'Which mode do you play most?', 'Stages', 'Saw', 'Head shot');

-- Dialogue lines (not read).
CREATE TABLE "TalkInfo" (
    "id" INTEGER PRIMARY KEY,
    "icon" TEXT NOT NULL DEFAULT '',
    "content" TEXT NOT NULL DEFAULT '',
    "showTime" REAL NOT NULL DEFAULT 0
);
INSERT INTO "TalkInfo" ("id", "icon", "content", "showTime") VALUES
    (1, 'talk_1.png', 'Up we go!', 2.0),
    (2, 'talk_2.png', 'Mind the boss.', 2.5);

-- Heroes with formula stats (not read).
CREATE TABLE "UserRoleInfo" (
    "id" INTEGER PRIMARY KEY,
    "headIcon" TEXT NOT NULL DEFAULT '',
    "nameSprite" TEXT NOT NULL DEFAULT '',
    "roleSprite" TEXT NOT NULL DEFAULT '',
    "buyPrice" INTEGER NOT NULL DEFAULT 0,
    "atk" TEXT NOT NULL DEFAULT '',
    "def" TEXT NOT NULL DEFAULT '',
    "hp" TEXT NOT NULL DEFAULT '',
    "skill1Id" INTEGER NOT NULL DEFAULT 0,
    "skill2Id" INTEGER NOT NULL DEFAULT 0,
    "skill3Id" INTEGER NOT NULL DEFAULT 0
);
INSERT INTO "UserRoleInfo" ("id", "headIcon", "nameSprite", "roleSprite", "buyPrice", "atk", "def", "hp", "skill1Id", "skill2Id", "skill3Id") VALUES
    (1, 'head_1.png', 'name_1.png', 'role_1.png', 1000, '10+level*2', '5+level', '100+level*10', 1, 0, 0);
