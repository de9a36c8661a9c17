#pragma once

#include "Dao/BaseDao.h"

class CrossInfo;
class ModelList;
class UserCross;

// The static description of the stages ("crosses"): the CrossInfo row of a level (its id is the
// level number), the stages of a chapter, the CrossmapInfo rows naming a stage's map layers, and
// the player's UserCross rows (whose table keeps the stage number in "mCrossId"). It also holds
// the current map index, 1 at creation, which the battle sets when it builds a level.
//
// Records are borrowed from the row cache (or from the release pool when the row cache does not
// keep them); lists come from the release pool. A lookup that finds nothing gives null or an empty
// list. Process-wide singleton made on first use; engine thread only.
class CrossDao : public BaseDao {
public:
    static CrossDao* getInstance();
    static void resetForTest();

    ~CrossDao() override;
    virtual int getCurMapIndex() const { return _curMapIndex; }
    virtual void setCurMapIndex(int index) { _curMapIndex = index; }

    // Nothing to prepare.
    void initCrossData() {}

    // The stage of a level; the same record on every call. Null (and a log line) when the table has
    // no such level.
    CrossInfo* getCrossInfoByLevel(int level);
    // The stages of a chapter ("bcrossId"), in table order.
    ModelList* getCrossInfoById(int chapter);
    // The stage `stage` of a chapter (statement result kept by the row cache), or null.
    CrossInfo* getCrossInfoById(int chapter, int stage);
    // The map rows of a stage ("cross" = the stage id), in table order.
    ModelList* getCrossmapInfoByIndex(int stage);

    // The player's row of stage `stage` of a chapter, or null.
    UserCross* getUserCrossByCrossId(int chapter, int stage);
    // The player's rows of a chapter, in table order.
    ModelList* getUserCrossListByCrossId(int chapter);
    // The player's row of the last stage (by chapter, then stage number), or null.
    UserCross* getLastUserCrossInfo();

    // Does nothing.
    void crossComplete(CrossInfo* info, bool first, bool second);

private:
    CrossDao() = default;

    static CrossDao* s_instance;
    int _curMapIndex = 1;
};
