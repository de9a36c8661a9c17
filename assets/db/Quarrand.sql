-- The player database "Quarrand.db" as the application ships it: the player tables, each named
-- after its record class with the columns the class registers (a nested record as
-- "<property>_id"; "UserCross" also keeps the stage number "mCrossId", which only the stage
-- queries use). Row ids come from AUTOINCREMENT, so emptying a table resets its sequence. It starts
-- at schema version 12, so the upgrade scripts res/updateDB/version12.sql to version14.sql run
-- on the first start and leave it at version 15.
--
-- The settings of "NavicatDictionary" the game reads, with the values they ship with (a key
-- without a row is created as "0" or "" on its first read; keys formed from a date, such as
-- "<y>/<m>/<d>_shareVideo", are created that way):
--   SoundMute              "1"     music on (1) or off (0)
--   EffectMute             "1"     sound effects on (1) or off (0)
--   zhendong               "1"     vibration on (1) or off (0)
--   moneyNum               "200"   gold
--   yuanbaoNum             "0"     festival coins
--   worldExp               "0"     world experience
--   gameLevel              "1"     the level of the next stage-mode run
--   gameMode               "1"     the game mode chosen on the home screen
--   ChanllengeButton1      "2"     the mode shown on the first mode button
--   ChanllengeButton2      "3"     the mode shown on the second mode button
--   usedRole               "10001" the hero in use (an owned hero)
--   lastGetRole            "0"     the hero obtained last
--   usedRoleProbation      "0"     the hero on try-out (0 none)
--   lastUserRole           "0"     the hero to return to after a try-out
--   probationType          "0"     pace of the try-out offers
--   videoTryRoleIndex      "0"     next video-unlock hero to offer for a try-out
--   FirstLogin             "0"     first-login tutorial step
--   guild1                 "0"     battle tutorial step
--   roleGuide              "0"     hero-button guide shown (1)
--   loginGame              "0"     runs started from the start button
--   clubLevel              "1"     club level of the production rooms
--   clubLevelVideo         "0"     videos watched towards the next club level
--   unLockClub             "0"     production rooms may be unlocked (non-zero)
--   unLockAdditional       "0"     extra rooms may be unlocked (non-zero)
--   unLockShield           "0"     shield tutorial shown (1)
--   haveShield             "0"     the hero keeps a shield into the next level (1)
--   showHeadShotTip        "0"     head-shot rules shown (1)
--   balloonFirstNotice     "0"     balloon-mode notice shown (1)
--   offLineTime            "0"     network seconds of the last offline-time tick
--   dailyCount             "0"     days of the sign-in calendar taken
--   dailyCountChristmas    "0"     days of the holiday calendar taken
--   getChristmasHero       "0"     holiday hero taken (1)
--   marvelReward           "0"     seven-day event days whose pieces were taken
--   marvelRewardGet        "0"     seven-day lucky draw made (1)
--   marvelRoleId           "0"     row id of the hero won in the seven-day draw
--   marvelRolePending      "0"     row id drawn in the seven-day draw and not yet paid
--   marvelDailyCount       "0"     seven-day event days opened
--   SignInFirst2           "0"     first festival notice shown (1)
--   SignInFirst3           "0"     first festival coins taken (1)
--   clickRate              "0"     the player chose to rate the game (1)
--   reliveNum              "0"     revives used
--   turntableCount         "0"     lucky-wheel spins
--   turntableSpecoalCount  "0"     lucky-wheel spins since the last prize hero
--   unLockMode2            "0"     game mode 2 unlocked (1)
--   unLockMode3            "0"     game mode 3 unlocked (1)
--   playMode1              "0"     game mode 1 played (non-zero)
--   playMode2              "0"     game mode 2 played (non-zero)
--   playMode3              "0"     game mode 3 played (non-zero)
--   playMode4              "0"     game mode 4 played (non-zero)
--   bestScoreMode1         "0"     best score of game mode 1
--   bestScoreMode2         "0"     best score of game mode 2
--   bestScoreMode3         "0"     best score of game mode 3
--   bestScoreMode4         "0"     best score of game mode 4
--   honorLevel1            "0"     honor rank of game mode 1 (0 before the seed)
--   honorLevel2            "0"     honor rank of game mode 2 (0 before the seed)
--   honorLevel3            "0"     honor rank of game mode 3 (0 before the seed)
--   nextHonorLevelScore1   "0"     score of the next honor rank of game mode 1
--   nextHonorLevelScore2   "0"     score of the next honor rank of game mode 2
--   nextHonorLevelScore3   "0"     score of the next honor rank of game mode 3
--   eliteEnemy1            "0"     elite variant 1 seen (1)
--   eliteEnemy2            "0"     elite variant 2 seen (1)
--   eliteEnemy3            "0"     elite variant 3 seen (1)
--   eliteEnemy4            "0"     elite variant 4 seen (1)
--   eliteEnemy5            "0"     elite variant 5 seen (1)
--   eliteEnemy6            "0"     elite variant 6 seen (1)
--   eliteEnemy7            "0"     elite variant 7 seen (1)
--   eliteEnemy8            "0"     elite variant 8 seen (1)
--   bossEnemy1             "0"     upgraded boss of level 44 seen (1)
--   bossEnemy2             "0"     upgraded boss of level 48 seen (1)
--   bossEnemy3             "0"     upgraded boss of level 52 seen (1)
--   bossEnemy4             "0"     upgraded boss of level 56 seen (1)
--   bossEnemy5             "0"     upgraded boss of level 60 seen (1)
--   bossEnemy6             "0"     upgraded boss of level 64 seen (1)
--   bossEnemy7             "0"     upgraded boss of level 68 seen (1)
--   bossEnemy8             "0"     upgraded boss of level 72 seen (1)
--   bossEnemy9             "0"     upgraded boss of level 76 seen (1)
--   bossEnemy10            "0"     upgraded boss of level 80 seen (1)
--   bossEnemy11            "0"     upgraded boss of level 84 seen (1)
--   bossEnemy12            "0"     upgraded boss of level 88 seen (1)
--   bossEnemy13            "0"     upgraded boss of level 92 seen (1)
--   googleAchievement1     "0"     platform achievement 1 reached (1)
--   googleAchievement2     "0"     platform achievement 2 reached (1)
--   googleAchievement3     "0"     platform achievement 3 reached (1)
--   googleAchievement4     "0"     platform achievement 4 reached (1)
--   googleAchievement5     "0"     platform achievement 5 reached (1)
--   googleAchievement6     "0"     platform achievement 6 reached (1)
--   googleAchievement7     "0"     platform achievement 7 reached (1)
--   unlockPartner0         "0"     partnership 1 unlocked by video (1)
--   unlockPartner1         "0"     partnership 2 unlocked by video (1)
--   unlockPartner2         "0"     partnership 3 unlocked by video (1)
--   unlockPartner3         "0"     partnership 4 unlocked by video (1)
--   unlockPartner4         "0"     partnership 5 unlocked by video (1)
--   unlockPartner5         "0"     partnership 6 unlocked by video (1)
--   unlockPartner6         "0"     partnership 7 unlocked by video (1)
--   SignIn                 ""      once-a-day stamp
--   SignInChristmas        ""      once-a-day stamp
--   MarvelSignIn           ""      once-a-day stamp
--   duanwu                 ""      once-a-day stamp
--   ClubPush1              ""      once-a-day stamp
--   ClubPush2              ""      once-a-day stamp
--   AdditionalPush1        ""      once-a-day stamp
--   AdditionalPush2        ""      once-a-day stamp

-- The schema version (one row, id 1).
CREATE TABLE "DataBase" (
    "id" INTEGER PRIMARY KEY,
    "version" INTEGER NOT NULL DEFAULT 0
);
INSERT INTO "DataBase" ("id", "version") VALUES (1, 12);

-- One row per upgrade step that has run, written by the upgrade scripts themselves.
CREATE TABLE "DataBaseLog" (
    "id" INTEGER PRIMARY KEY AUTOINCREMENT,
    "version" INTEGER NOT NULL,
    "note" TEXT NOT NULL DEFAULT ''
);

-- Player settings (listed at the top).
CREATE TABLE "NavicatDictionary" (
    "id" INTEGER PRIMARY KEY AUTOINCREMENT,
    "value" TEXT NOT NULL DEFAULT '',
    "key" TEXT NOT NULL DEFAULT ''
);
INSERT INTO "NavicatDictionary" ("id", "value", "key") VALUES
    (1, '1', 'SoundMute'),
    (2, '1', 'EffectMute'),
    (3, '1', 'zhendong'),
    (4, '200', 'moneyNum'),
    (5, '0', 'yuanbaoNum'),
    (6, '0', 'worldExp'),
    (7, '1', 'gameLevel'),
    (8, '1', 'gameMode'),
    (9, '2', 'ChanllengeButton1'),
    (10, '3', 'ChanllengeButton2'),
    (11, '10001', 'usedRole'),
    (12, '0', 'lastGetRole'),
    (13, '0', 'usedRoleProbation'),
    (14, '0', 'lastUserRole'),
    (15, '0', 'probationType'),
    (16, '0', 'videoTryRoleIndex'),
    (17, '0', 'FirstLogin'),
    (18, '0', 'guild1'),
    (19, '0', 'roleGuide'),
    (20, '0', 'loginGame'),
    (21, '1', 'clubLevel'),
    (22, '0', 'clubLevelVideo'),
    (23, '0', 'unLockClub'),
    (24, '0', 'unLockAdditional'),
    (25, '0', 'unLockShield'),
    (26, '0', 'haveShield'),
    (27, '0', 'showHeadShotTip'),
    (28, '0', 'balloonFirstNotice'),
    (29, '0', 'offLineTime'),
    (30, '0', 'dailyCount'),
    (31, '0', 'dailyCountChristmas'),
    (32, '0', 'getChristmasHero'),
    (33, '0', 'marvelReward'),
    (34, '0', 'marvelRewardGet'),
    (35, '0', 'marvelRoleId'),
    (36, '0', 'marvelDailyCount'),
    (37, '0', 'SignInFirst2'),
    (38, '0', 'SignInFirst3'),
    (39, '0', 'clickRate'),
    (40, '0', 'reliveNum'),
    (41, '0', 'turntableCount'),
    (42, '0', 'turntableSpecoalCount'),
    (43, '0', 'unLockMode2'),
    (44, '0', 'unLockMode3'),
    (45, '0', 'playMode1'),
    (46, '0', 'playMode2'),
    (47, '0', 'playMode3'),
    (48, '0', 'playMode4'),
    (49, '0', 'bestScoreMode1'),
    (50, '0', 'bestScoreMode2'),
    (51, '0', 'bestScoreMode3'),
    (52, '0', 'bestScoreMode4'),
    (53, '0', 'honorLevel1'),
    (54, '0', 'honorLevel2'),
    (55, '0', 'honorLevel3'),
    (56, '0', 'nextHonorLevelScore1'),
    (57, '0', 'nextHonorLevelScore2'),
    (58, '0', 'nextHonorLevelScore3'),
    (59, '0', 'eliteEnemy1'),
    (60, '0', 'eliteEnemy2'),
    (61, '0', 'eliteEnemy3'),
    (62, '0', 'eliteEnemy4'),
    (63, '0', 'eliteEnemy5'),
    (64, '0', 'eliteEnemy6'),
    (65, '0', 'eliteEnemy7'),
    (66, '0', 'eliteEnemy8'),
    (67, '0', 'bossEnemy1'),
    (68, '0', 'bossEnemy2'),
    (69, '0', 'bossEnemy3'),
    (70, '0', 'bossEnemy4'),
    (71, '0', 'bossEnemy5'),
    (72, '0', 'bossEnemy6'),
    (73, '0', 'bossEnemy7'),
    (74, '0', 'bossEnemy8'),
    (75, '0', 'bossEnemy9'),
    (76, '0', 'bossEnemy10'),
    (77, '0', 'bossEnemy11'),
    (78, '0', 'bossEnemy12'),
    (79, '0', 'bossEnemy13'),
    (80, '0', 'googleAchievement1'),
    (81, '0', 'googleAchievement2'),
    (82, '0', 'googleAchievement3'),
    (83, '0', 'googleAchievement4'),
    (84, '0', 'googleAchievement5'),
    (85, '0', 'googleAchievement6'),
    (86, '0', 'googleAchievement7'),
    (87, '0', 'unlockPartner0'),
    (88, '0', 'unlockPartner1'),
    (89, '0', 'unlockPartner2'),
    (90, '0', 'unlockPartner3'),
    (91, '0', 'unlockPartner4'),
    (92, '0', 'unlockPartner5'),
    (93, '0', 'unlockPartner6'),
    (94, '', 'SignIn'),
    (95, '', 'SignInChristmas'),
    (96, '', 'MarvelSignIn'),
    (97, '', 'duanwu'),
    (98, '', 'ClubPush1'),
    (99, '', 'ClubPush2'),
    (100, '', 'AdditionalPush1'),
    (101, '', 'AdditionalPush2'),
    (102, '0', 'marvelRolePending');

-- One row per hero of the game; the player owns the hero in use, 10001. Rows the screens name:
-- 80 to 82 the festival heroes (80 the one the festival welcome gift shows), 60, 31, 70, 49, 71,
-- 68, 48 and 76 the prizes of the seven-day lucky draw (76 its event hero 11401), and row 9 a
-- festival slot not yet available (status -1).
CREATE TABLE "UserRole" (
    "id" INTEGER PRIMARY KEY AUTOINCREMENT,
    "userRoleInfo_id" INTEGER DEFAULT 0,
    "level" INTEGER NOT NULL DEFAULT 0,
    "status" INTEGER NOT NULL DEFAULT 0,
    "tryout" INTEGER NOT NULL DEFAULT 0,
    "videoNum" INTEGER NOT NULL DEFAULT 0,
    "additionRoom" INTEGER NOT NULL DEFAULT 0,
    "additionWorkType" INTEGER NOT NULL DEFAULT 0,
    "heroLevel" INTEGER NOT NULL DEFAULT 0,
    "chooseHero" INTEGER NOT NULL DEFAULT 0,
    "additionRoomIndex" INTEGER NOT NULL DEFAULT 0
);
INSERT INTO "UserRole" ("id", "userRoleInfo_id", "level", "status", "tryout", "videoNum", "additionRoom", "additionWorkType", "heroLevel", "chooseHero", "additionRoomIndex") VALUES
    (1, 10001, 1, 1, 0, 0, 0, 0, 1, 0, 0),
    (2, 10002, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (3, 10206, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (4, 10505, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (5, 10802, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (6, 10803, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (7, 10602, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (8, 10603, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (9, 11104, 0, -1, 0, 0, 0, 0, 1, 0, 0),
    (10, 11303, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (11, 10506, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (12, 10605, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (13, 10701, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (14, 10801, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (15, 11004, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (16, 10003, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (17, 10004, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (18, 10005, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (19, 10006, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (20, 10101, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (21, 10102, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (22, 10103, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (23, 10104, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (24, 10105, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (25, 10106, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (26, 10301, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (27, 10302, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (28, 10303, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (29, 10304, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (30, 10305, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (31, 10306, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (32, 10401, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (33, 10402, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (48, 12001, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (49, 12002, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (60, 12003, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (68, 12004, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (70, 12005, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (71, 12006, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (76, 11401, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (80, 11101, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (81, 11102, 0, 0, 0, 0, 0, 0, 1, 0, 0),
    (82, 11103, 0, 0, 0, 0, 0, 0, 1, 0, 0);

-- Achievement chains (one row per type, made at first use).
CREATE TABLE "UserAchievement" (
    "id" INTEGER PRIMARY KEY AUTOINCREMENT,
    "achievement_id" INTEGER DEFAULT 0,
    "progress" INTEGER NOT NULL DEFAULT 0,
    "isComplete" INTEGER NOT NULL DEFAULT 0,
    "isGetReward" INTEGER NOT NULL DEFAULT 0
);

-- Production rooms (one row per ClubFloorInfo row, made at first use).
CREATE TABLE "UserClub" (
    "id" INTEGER PRIMARY KEY AUTOINCREMENT,
    "ClubFloorInfo_id" INTEGER DEFAULT 0,
    "videoNum" INTEGER NOT NULL DEFAULT 0,
    "isUnlock" INTEGER NOT NULL DEFAULT 0,
    "startTime" TEXT NOT NULL DEFAULT '',
    "isComplete" INTEGER NOT NULL DEFAULT 0,
    "role1id" INTEGER NOT NULL DEFAULT 0,
    "role2id" INTEGER NOT NULL DEFAULT 0,
    "role3id" INTEGER NOT NULL DEFAULT 0,
    "role4id" INTEGER NOT NULL DEFAULT 0,
    "role5id" INTEGER NOT NULL DEFAULT 0,
    "roleNum" INTEGER NOT NULL DEFAULT 0,
    "expNum" INTEGER NOT NULL DEFAULT 0
);

-- Seven-day event days (one row per MarvelInfo row, made at first use).
CREATE TABLE "UserMarvel" (
    "id" INTEGER PRIMARY KEY AUTOINCREMENT,
    "task1Progress" INTEGER NOT NULL DEFAULT 0,
    "task2Progress" INTEGER NOT NULL DEFAULT 0,
    "task1Complete" INTEGER NOT NULL DEFAULT 0,
    "task2Complete" INTEGER NOT NULL DEFAULT 0,
    "task1GetReward" INTEGER NOT NULL DEFAULT 0,
    "task2GetReward" INTEGER NOT NULL DEFAULT 0,
    "marvelRewardComplete" INTEGER NOT NULL DEFAULT 0,
    "marvelRewardGet" INTEGER NOT NULL DEFAULT 0,
    "marvelRewardOpen" INTEGER NOT NULL DEFAULT 0
);

-- Chapters; "mCrossId" is the stage number the stage queries filter and sort by.
CREATE TABLE "UserCross" (
    "id" INTEGER PRIMARY KEY AUTOINCREMENT,
    "isShow" INTEGER NOT NULL DEFAULT 0,
    "isGet" INTEGER NOT NULL DEFAULT 0,
    "isUnlock" INTEGER NOT NULL DEFAULT 0,
    "bCrossId" INTEGER NOT NULL DEFAULT 0,
    "mCrossId" INTEGER NOT NULL DEFAULT 0
);

-- Extra rooms.
CREATE TABLE "UserAdditional" (
    "id" INTEGER PRIMARY KEY AUTOINCREMENT,
    "AdditionalInfo_id" INTEGER DEFAULT 0,
    "videoNum" INTEGER NOT NULL DEFAULT 0,
    "isUnlock" INTEGER NOT NULL DEFAULT 0,
    "startTime" TEXT NOT NULL DEFAULT '',
    "isComplete" INTEGER NOT NULL DEFAULT 0,
    "role1id" INTEGER NOT NULL DEFAULT 0,
    "role2id" INTEGER NOT NULL DEFAULT 0,
    "role3id" INTEGER NOT NULL DEFAULT 0,
    "role4id" INTEGER NOT NULL DEFAULT 0,
    "role5id" INTEGER NOT NULL DEFAULT 0,
    "roleNum" INTEGER NOT NULL DEFAULT 0,
    "debrisId" INTEGER NOT NULL DEFAULT 0,
    "goldNum" INTEGER NOT NULL DEFAULT 0,
    "debrisEndTime" TEXT NOT NULL DEFAULT ''
);

-- Task states.
CREATE TABLE "UserTask" (
    "id" INTEGER PRIMARY KEY AUTOINCREMENT,
    "taskInfo_id" INTEGER DEFAULT 0,
    "type" INTEGER NOT NULL DEFAULT 0,
    "progress" INTEGER NOT NULL DEFAULT 0,
    "isComplete" INTEGER NOT NULL DEFAULT 0,
    "isGetReward" INTEGER NOT NULL DEFAULT 0
);

-- Pending statements.
CREATE TABLE "SynchronousData" (
    "id" INTEGER PRIMARY KEY AUTOINCREMENT,
    "sqlStr" TEXT NOT NULL DEFAULT '',
    "name" TEXT NOT NULL DEFAULT '',
    "is_info" INTEGER NOT NULL DEFAULT 0,
    "type" INTEGER NOT NULL DEFAULT 0,
    "statementType" INTEGER NOT NULL DEFAULT 0,
    "sqlId" INTEGER NOT NULL DEFAULT 0
);
