#pragma once
// The help board's choice of text and its scroll.
#include "data/global.h"

namespace meta {

// The text the help button offers, first match: the storage board open, the
// tech room, the quest board open, the Draft menu of an open board; with any
// other board or menu open, none (null); else the map's.
const char* HelpTextFor(const Global& g, bool inTechRoom);
// The board's offset while dragging: never above the top of the text (0).
double HelpDragOffset(double lastOffset, double pressY, double pointerY);

}  // namespace meta
