-- The rank database "RankList.db": the leaderboard table of the record class "Rank". The game
-- never opens it; it ships so the table can be checked against its record class.

-- Leaderboard rows.
CREATE TABLE "Rank" (
    "id" INTEGER PRIMARY KEY,
    "name" TEXT NOT NULL DEFAULT '',
    "score" INTEGER NOT NULL DEFAULT 0,
    "vipLevel" INTEGER NOT NULL DEFAULT 0,
    "endlessScore" INTEGER NOT NULL DEFAULT 0,
    "endlessOldScore" INTEGER NOT NULL DEFAULT 0,
    "endlessNum" INTEGER NOT NULL DEFAULT 0,
    "PVPOldRank" INTEGER NOT NULL DEFAULT 0,
    "PVPValue" INTEGER NOT NULL DEFAULT 0,
    "skinId" INTEGER NOT NULL DEFAULT 0,
    "worldBossValue" INTEGER NOT NULL DEFAULT 0,
    "worldBossScore" INTEGER NOT NULL DEFAULT 0,
    "buildingId" INTEGER NOT NULL DEFAULT 0,
    "strongholdPower" INTEGER NOT NULL DEFAULT 0,
    "protectTime" INTEGER NOT NULL DEFAULT 0
);
