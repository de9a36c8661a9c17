#pragma once

// How the hero screens hand the chosen hero to the battle: the hero of a UserRole row (the hero
// in use for row 0 or a row without a hero), the battle hero swapped when it differs and stored as
// the hero in use, and a stage-mode run started with it.
class RoleStart {
public:
    RoleStart() = delete;

    static int heroIdOfRow(int rowId);
    // The RoleInfo id of the battle's hero (0: none).
    static int battleHeroId();
    // The battle hero becomes `heroId` when it differs (textures, then the swap); false when it was
    // that hero already.
    static bool swapBattleHero(int heroId);
    // The battle hero becomes `heroId` when it differs (textures, then the swap); then it is the
    // hero in use.
    static void useHero(int heroId);
    // "loginGame" counted, the hero used, mode 1 set up and the run started; on a start
    // "close_home" is posted. False when the run did not start.
    static bool startStageRun(int heroId);
};
