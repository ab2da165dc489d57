#pragma once
// The common way to close the management menu.
namespace eng { class IniStore; }
struct Global;
class Game;

namespace econ {
// During the player's turn the player's will ("Will") and country row are
// written and the running-game store is committed; the menu state is reset
// in either half. Outside the player's turn nothing is committed: the
// computer half's rows are half done, and the hand-back's save commits them.
void ManageEndSc(Global& g, eng::IniStore& ini);
// The same, then the management board is removed; its buttons, strip, cards
// and sheets remove themselves on their next frame.
void ManageEndSc(Game& game);
}  // namespace econ
