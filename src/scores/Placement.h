#pragma once

#include "scores/ScoreEntry.h"

// Puts the entry in the list when its score beats slot 10; returns the slot 1..10 it went to, or 0.
// Equal points go below the entries already there; slot 10's entry drops out.
int placeScore(TopTien &list, const ScoreEntry &entry);
