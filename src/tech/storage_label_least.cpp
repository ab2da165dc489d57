/*
 * Draws the storage button, taking caption and colours from one flag. The label is painted twice,
 * the offset copy first so that the second lies on top, in opposite colours for contrast.
 */
#include "tech/storage_label_least.h"

#include "data/global.h"
#include "engine/draw.h"
#include "map/screen_object.h"

namespace econ {

void StorageButtonSDrawSc(const Global& g, eng::Draw& d) {
  if (g.ExplanationBoardKey == 1) return;
  const bool open = g.StorageBoardKey == 1;
  d.setAlpha(1);
  d.spriteExt("StorageButtonOS", 0, 272, 23, 1, 1, 0, eng::kWhite, 1);
  d.setFont("font8");
  // A one-unit shadow under the label.
  d.setColour(open ? eng::kWhite : eng::kBlack);
  CentredText(d, 273, 24, open ? "CLOSE" : "OPEN");
  d.setColour(open ? eng::kBlack : eng::kWhite);
  CentredText(d, 272, 23, open ? "CLOSE" : "OPEN");
}

}  // namespace econ
