#pragma once
// The king's status board on the map: the "Character" button, the board
// with the king's figures, the bag grid, the two equipment slots, the
// discard toggle and the close button that saves equipment and bag.
#include <string>

class Game;
class AdventureItemO;

namespace adv {

// The slot ("RightHand" or "Chest") a token at virtual point (X, Y) overlaps, or "".
std::string SlotUnder(double x, double y);
// Puts a status-board token at its rest point: its slot, else its bag cell.
void RestToken(AdventureItemO& token);

}  // namespace adv

void RegisterStatBoardKinds(Game& game);
