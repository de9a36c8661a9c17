-- Brings the player database from version 12 to version 13.
INSERT INTO "DataBaseLog" ("version", "note") VALUES (12, 'upgraded to 13');
