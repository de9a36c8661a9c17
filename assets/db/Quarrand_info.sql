-- The static-table database as the application ships it. The game tables are added with the
-- record classes that read them; until then it only carries its format version.
PRAGMA user_version = 1;
