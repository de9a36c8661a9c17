#pragma once

#include <string>

namespace testsupport {

// Static rows shared by the volley and bullet tests: bullet kinds 40001 (plain), 40002 (curved),
// 40003 (streak and particle), 40004 and 40005 (with skeleton names), 37010 (the nature kind),
// 40006 (vanishes at its first enemy), 40007
// (gravity 0.5), 40008 (no behaviours, acceleration 0.25) with their behaviours, and the volleys:
//   3001  3 bullets of 40001, 10 degrees apart, 100 ms apart, speed 10, impact 7
//   3002  1 bullet, attackAngle 30;  3003  1 bullet, attackAngle 200
//   3101 -> 3102 -> 3101  a two-row cycle (attackAngle 0 and 5)
//   3201 (2 bullets, attackAngle 10) -> 3202 (1 bullet, attackAngle 30, speed 12, 50 ms)
//   3301  1 bullet, sideways spread 20;  3401 -> 3499 (no such row)
//   3501 (40004) -> 3502 (40005) -> 3501;  3601 1 bullet of 40002;  3701 1 bullet of 37010
// and the trigger (1) from event 121 to FiredBullets with the fallback volley 3001.
std::string volleyRows();
// Enters the pool keys "Bullet_<id>" of those kinds into the class registry.
void registerVolleyBullets();

} // namespace testsupport
