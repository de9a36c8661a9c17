#pragma once

namespace testsupport {

// Skeleton data "enemy_probe" in the global skeleton factory, for enemy tests:
// - "enemy_probe": bones "body" (0, 40) holding "slot_body" (40 x 80: x -20..20, y 0..80),
//   "touBone" at y 90, "gun" and "attBone" at (10, 60), "attBone2", "attPointBone" at (30, 60),
//   "attPointBone2" at (30, 70), "bulletBone", "bulletBone_body01" at (5, 50); for the forms 1 and 2 the animations "wait_1",
//   "waitReset_1", "waitAtt_1", "move_1", "move_2", "move_3", "move_2_1", "move_2_2", "enter_1"
//   (0.5 s), "attack_1" (0.5 s, frame event "gunBullet" at 0.1 s), "unattack_1", "escape_1",
//   "dead_25" (0.2 s each), each followed by "_<form>";
// - "enemy_probe_bare": "slot_body" and "waitAtt_1_1" only (no "touBone", no "escape_1_1");
// - "magic_hudun": bones "hudun_1", "head1".."head3" (each holding a slot "head<i>", a 20 x 20
//   box at x -40, 0, 40 and y 40..60), "hd1".."hd3"; "slot_body"; "shield_3_1" and "shield_3_3"
//   (0.2 s, one play), "shield_3_2" (looping);
// - "shanxian_1", "shanxian_2", "beiji": "wait_1" and "wait_2" (0.2 s, one play);
// - the death effects "electric_10001", "burn_10001", "broken_10001": "deadMove_15_1",
//   "deadMove_17_1", "deadMove_19_1" (0.2 s, one play).
// False when the data cannot be parsed.
bool loadEnemySkeleton();

} // namespace testsupport
