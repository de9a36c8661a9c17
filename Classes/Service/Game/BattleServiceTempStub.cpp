#include "Service/Game/BattleService.h"
// TEMPSTUB until the turns and elements work lands.
void BattleService::changeRole() {}
