#pragma once
// The armies' filing by cell, a member of the battle block (data/battle_block.h).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/instance.h"

// Where each side's armies stand, filed in 32-unit cells, so that the
// battle frame's searches for armies in contact or in range look at the
// cells near an army rather than at every army of a side. It is filed anew
// at the first search of each frame and after any change of the side lists;
// an army that moves during the frame is filed again (army/army_grid.h).
struct ArmyGridState {
  struct Entry {
    eng::Handle h;
    // Positions in the side's list of all armies, its line and its
    // commanders; -1 when not in that list.
    int all = -1, line = -1, boss = -1;
    int cell = -1;  // -1: filed with the armies whose position is not a number
    int next = -1;  // the next entry of the same cell
  };
  bool built = false;
  std::int64_t frame = -1;
  std::uint64_t version = 0;
  // Side 0 the enemy's, 1 the player's.
  std::vector<Entry> entries[2];
  std::vector<int> head[2];
  // For each row of cells, one bit for each column whose cell holds an
  // entry, so that a search skips the empty cells of its rectangle.
  std::vector<std::uint32_t> filled[2];
  int unplaced[2] = {-1, -1};
  // The largest footprint and the lowest altitude among a side's armies; a
  // side with one that is not a number is searched whole.
  double maxDistance[2] = {0, 0}, minAltitude[2] = {0, 0};
  bool searchable[2] = {true, true};
  // Whether a side's entries stand in the order of their positions in its
  // list of all armies (so that a search's answer sorts by entry alone).
  bool listOrder[2] = {false, false};
  eng::Handle mainCommander[2];  // the first of the side's armies with rank 0
  // Test switch: every search answers with the whole side, as a walk over
  // the side's list would look at it.
  bool wholeSides = false;
  // Scratch lists of the searches, one for each kind, kept for their capacity.
  std::vector<int> contact, range, spacing, crowd;
};
