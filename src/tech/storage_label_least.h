#pragma once
// The storage button's picture and label, drawn by the room that holds the
// button (the tree room's controller). Least form until the storage board lands.
struct Global;
namespace eng { class Draw; }

namespace econ {
// While the help board is closed: the button at (272, 23) with "OPEN", or
// "CLOSE" while the storage board is open.
void StorageButtonSDrawSc(const Global& g, eng::Draw& d);
}  // namespace econ
