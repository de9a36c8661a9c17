/*
 * Registers the leaderboard columns on construction, leaving out the two place numbers.
 */
#include "Model/Rank.h"

MODEL_CLASS_DEFINE(Rank);

Rank::Rank() { SetPropertys(); }

void Rank::SetPropertys() { RANK_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
