#pragma once
// The battle frame's searches for armies near an army: an army in contact,
// in missile range, too close to keep its spacing or crowding its line. The
// armies of each side are filed in 32-unit cells (ArmyGridState, the army
// block of the shared state) so that a search looks at the cells around an
// army; the caller then applies the same test as a walk over the whole side
// list would, to the armies found, in that list's order, so that the results
// and their order are those of the full walk.
//
// The filing is made at the first search of a frame and again after an army
// joins or leaves a side list. Within the frame every position change must be
// filed (GridMoved): the army frame files its army at the end of its step and
// the melee push files the pushed target. Between frames the engine's motion
// moves everyone, so the next frame files anew.
#include <cstddef>
#include <vector>

#include "data/army_block.h"
#include "data/game.h"
#include "engine/engine.h"

class ArmyO;

namespace army {

// The side lists change only as armies join or leave them (counted by
// ListVersion) and when a battle room opens (a new frame).
inline bool GridCurrent(const ArmyGridState& s, const Global& g, const eng::Engine& e) {
  return s.built && s.frame == e.frame() && s.version == g.Battle.ListVersion;
}
void GridBuild(ArmyGridState& s, Global& g, const eng::Engine& e);
// The filing, current for this frame.
inline ArmyGridState& Grid(Game& game) {
  Global& g = game.global();
  ArmyGridState& s = g.Battle.Grid;
  if (!GridCurrent(s, g, game.engine())) GridBuild(s, g, game.engine());
  return s;
}
// Makes the next search file every army anew (after a pass that moved many).
void GridForget(Game& game);
// Files A again where it stands now, when the filing is current.
void GridMoved(Game& game, const ArmyO& a);
// The entries of side SIDE (1 the player's, 0 the enemy's) that may stand
// within R of (X, Y), sorted by their position in the side's list of all
// armies (entries in no such list first). An army whose position is not a
// number is always among them, and every entry is when R or the point is not
// a number or the side holds a footprint or altitude that is not.
void GridNear(ArmyGridState& grid, int side, double x, double y, double r, std::vector<int>& out);
// The place at which a line army at position K of its own line of C armies
// looks at the other side's line army at position J (of M) when it seeks a
// melee target: armies in the middle third of their line look from the
// middle outwards (the order of CountMiddleSc), the others from their own
// end of the line.
std::size_t LineSearchRank(std::size_t j, std::size_t m, double k, double c);
// The side of an army in the filing.
inline int GridSide(double ourV) { return ourV == 1 ? 1 : 0; }
// The entry of A, or -1 when the filing does not hold it.
int GridEntry(const ArmyGridState& grid, const ArmyO& a);

}  // namespace army
