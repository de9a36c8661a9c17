#pragma once

#include "Model/ModelColumns.h"

// One day of the seven-day event (player table "UserMarvel"); its id is the day's MarvelInfo id.
// "marvelRewardGet" counts the task rewards taken (3 once the day's pieces were given).
#define USER_MARVEL_COLUMNS(COLUMN, NESTED)                                                                            \
    COLUMN(int, id, Id)                                                                                                \
    COLUMN(int, task1Progress, Task1Progress)                                                                          \
    COLUMN(int, task2Progress, Task2Progress)                                                                          \
    COLUMN(int, task1Complete, Task1Complete)                                                                          \
    COLUMN(int, task2Complete, Task2Complete)                                                                          \
    COLUMN(int, task1GetReward, Task1GetReward)                                                                        \
    COLUMN(int, task2GetReward, Task2GetReward)                                                                        \
    COLUMN(int, marvelRewardComplete, MarvelRewardComplete)                                                            \
    COLUMN(int, marvelRewardGet, MarvelRewardGet)                                                                      \
    COLUMN(int, marvelRewardOpen, MarvelRewardOpen)

class UserMarvel : public ModelBase {
    MODEL_CLASS_DECLARE(UserMarvel)

    UserMarvel();

    USER_MARVEL_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

    // The column registration, called by the constructor (setPropertys stays the empty one).
    virtual void SetPropertys();

private:
    USER_MARVEL_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
