-- Brings the player database from version 14 to version 15.
INSERT INTO "DataBaseLog" ("version", "note") VALUES (14, 'upgraded to 15');
