#pragma once
// The common way to close the management menu.
namespace eng { class IniStore; }
struct Global;

namespace econ {
// During the player's turn the player's will ("Will") and country row are
// written; the menu state is reset; the running-game store is committed.
void ManageEndSc(Global& g, eng::IniStore& ini);
}  // namespace econ
