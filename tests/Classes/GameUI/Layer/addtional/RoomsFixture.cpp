/*
 * Prepares the resources and table rows that the rooms screens read, then opens the screen and
 * finds its rows. SetUp fixes the seed and the clock and loads the skeletons; the SQL helpers
 * change the info or the player database and belong before the opening. openRooms keeps the screen
 * in a member, and row starts its search there.
 */
#include "RoomsFixture.h"

#include "GameUI/Layer/addtional/AdditionalDialog.h"
#include "GameUI/Layer/addtional/AdditionalLayer.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/SoundService.h"

#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

namespace testsupport {

void RoomsFixture::SetUp()
{
    ScreenKit::SetUp();
    seed(11);
    setNetworkTime(kNow);
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    // Folder and file share the name, so the first path is idle/guaji_1/guaji_1.
    for (int k = 1; k <= 5; ++k) {
        const std::string name = "guaji_" + std::to_string(k);
        skeletons->loadRes(("idle/" + name + "/" + name).c_str(), name.c_str());
    }
    for (const char* name : {"suipianshu", "shengji", "UI_Video_002"}) {
        const std::string path = std::string("effect/") + name + "/" + name;
        skeletons->loadRes(path.c_str(), name);
    }
    SoundService::getInstance();
    SoundService::setSwitches(false, true);
}

void RoomsFixture::TearDown()
{
    // The switches belong to the sound service and outlive the fixture, so the effects are turned
    // off again for the next test.
    SoundService::setSwitches(false, false);
    ScreenKit::TearDown();
}

// The table is emptied and gets exactly five rows. If an id is given twice the later entry wins,
// and ids outside 1 to 5 are ignored.
void RoomsFixture::writeRooms(const std::vector<RoomRow>& rows)
{
    std::string sql = "DELETE FROM UserClub;";
    for (int id = 1; id <= 5; ++id) {
        // The default for a room not given: -1 marks it locked.
        RoomRow room{id, -1};
        for (const RoomRow& given : rows) {
            if (given.id == id) room = given;
        }
        std::vector<int> heroes = room.heroes;
        // Pads with 0, or cuts, to the five role columns: {10001} becomes 10001, 0, 0, 0, 0.
        heroes.resize(5, 0);
        sql += "INSERT INTO UserClub (id, ClubFloorInfo_id, videoNum, isUnlock, startTime, isComplete, role1id, "
               "role2id, role3id, role4id, role5id, roleNum, expNum) VALUES (" +
               std::to_string(id) + ", " + std::to_string(id) + ", " + std::to_string(room.videoNum) + ", " +
               std::to_string(room.isUnlock) + ", '" + room.startTime + "', " + std::to_string(room.isComplete);
        for (int hero : heroes) sql += ", " + std::to_string(hero);
        sql += ", 0, 0);";
        // Slots count from 0 here and from 1 in the table, so the third hero gets
        // additionRoomIndex 3. Empty slots name no hero to mark.
        for (std::size_t slot = 0; slot < heroes.size(); ++slot) {
            if (heroes[slot] == 0) continue;
            sql += "UPDATE UserRole SET status = 1, additionRoom = " + std::to_string(id) + ", additionRoomIndex = " +
                   std::to_string(slot + 1) + ", additionWorkType = 1 WHERE userRoleInfo_id = " +
                   std::to_string(heroes[slot]) + ";";
        }
    }
    changePlayer(sql);
}

void RoomsFixture::changeInfo(const std::string& sql)
{
    changePackaged(DataBaseService::kInfoDataBase, sql);
}

void RoomsFixture::changePlayer(const std::string& sql)
{
    changePackaged(DataBaseService::kPlayerDataBase, sql);
}

AdditionalDialog* RoomsFixture::openRooms()
{
    rooms = open<AdditionalDialog>("AdditionalDialog");
    runFrames(1);
    return rooms;
}

// Also null when openRooms has not been called or failed, since the search starts from the screen
// it stored.
AdditionalLayer* RoomsFixture::row(int index) const
{
    if (!rooms) return nullptr;
    engine::Node* layer = ScreenPath::findBelow(rooms, "roomLayer").node;
    auto* table = layer ? dynamic_cast<engine::TableView*>(layer->getChildByTag(AdditionalDialog::kTableTag)) : nullptr;
    engine::TableViewCell* cell = table ? table->cellAtIndex(index) : nullptr;
    return cell ? dynamic_cast<AdditionalLayer*>(cell->getChildByTag(AdditionalDialog::kRowTag)) : nullptr;
}

} // namespace testsupport
