-- Brings the player database from version 13 to version 14.
INSERT INTO "DataBaseLog" ("version", "note") VALUES (13, 'upgraded to 14');
