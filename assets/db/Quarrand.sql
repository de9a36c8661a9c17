-- The player database as the application ships it. It starts at schema version 12, so the
-- upgrade scripts res/updateDB/version12.sql to version14.sql run on the first start.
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
