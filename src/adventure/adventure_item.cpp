// The item token: a find flung about the adventure room, or an item moved
// between the bag and the two slots on the king's status board.
#include <algorithm>
#include <cmath>

#include "data/adventure_block.h"
#include "data/screen.h"
#include "adventure/adventure_room.h"
#include "adventure/stat_board.h"
#include "engine/draw.h"
#include "engine/engine.h"

namespace {
constexpr double kTokenHalf = 16;
constexpr double kBoardCX = 170, kBoardCY = 100, kBoardHalfW = 160, kBoardHalfH = 80;
constexpr double kBagCX = 170, kBagCY = 300, kBagHalfW = 160, kBagHalfH = 100;

// Keeps the last samples of one pointer coordinate, oldest first. An empty list is filled with
// five copies of v, so the first reading shows no movement.
void PushSample(NumberList& l, double v) {
  if (l.empty()) {
    l.assign(5, v);
    return;
  }
  // Shift in place: no allocation per frame.
  std::rotate(l.begin(), l.begin() + 1, l.end());
  l.back() = v;
}
}  // namespace

bool AdventureItemO::InAdventure() const { return engine().roomIndex() == kRoomAdventure; }

// Tests the token's 32 by 32 box against a box given as left, top, right, bottom. Edges that
// merely touch do not count.
bool AdventureItemO::Overlaps(double l, double t, double r, double b) const {
  return x + kTokenHalf > l && x - kTokenHalf < r && y + kTokenHalf > t && y - kTokenHalf < b;
}

void AdventureItemO::onCreate() {
  Global& g = global();
  // The handle id is stored as a double in the shared list, which onStep walks to find neighbours
  // and onRemove must clear again.
  g.Adventure.ChestItemIDL.push_back(static_cast<double>(handle().id));
  imageSpeed = 0;
  if (InAdventure()) {
    g.Adventure.ItemMousePXSpanAFrameL.assign(5, 0);
    g.Adventure.ItemMousePYSpanAFrameL.assign(5, 0);
  }
  RestX = x, RestY = y;
}

void AdventureItemO::onRemove(eng::RemoveCause) {
  Global& g = global();
  auto& l = g.Adventure.ChestItemIDL;
  const double id = static_cast<double>(handle().id);
  l.erase(std::remove(l.begin(), l.end(), id), l.end());
  // A token removed while held gives back the shared press lock; otherwise onPress would refuse
  // every other token.
  if (PressKey == 1) g.Adventure.PressKey = 0;
}

void AdventureItemO::onPress() {
  Global& g = global();
  // One token at a time: the shared PressKey is the lock, and the token's own PressKey marks which
  // one holds it.
  if (g.Adventure.PressKey != 0) return;
  if (InAdventure()) {
    PressKey = 1;
    g.Adventure.PressKey = 1;
    const eng::Pointer& p = engine().pointer();
    // All samples start at the press point, so movement from before the press does not count
    // towards the fling.
    g.Adventure.ItemMousePXSpanAFrameL.assign(5, p.rx);
    g.Adventure.ItemMousePYSpanAFrameL.assign(5, p.ry);
    return;
  }
  if (g.Adventure.DiscardKey != 0 || SelectionKey != 0) return;
  PressKey = 1;
  g.Adventure.PressKey = 1;
  SelectionKey = 1;
  FromSlot.clear();
  FromCell = -1;
  const std::string slot = adv::SlotUnder(x, y);
  if (!slot.empty()) {
    // The slot is emptied as soon as the token is picked up. FromSlot remembers it so that Drop
    // can undo this.
    g.Adventure.EquipIndexV[slot] = "-1";
    FromSlot = slot;
  } else {
    FromCell = adv::BagCellAt(x, y);
  }
  // Dragging starts when this timer fires, so a short tap leaves the token where it lies.
  setTimer(0, 4);
}

void AdventureItemO::onTimer(int t) {
  if (t != 0 || PressKey != 1) return;
  MovingKey = 1;
  // Lifts the token one depth step for the drag. Drop adds the step back just when MovingKey is 1,
  // so the two must stay paired.
  setDepth(depth() - 1);
}

// Lets go of a token in the adventure room and turns the recent samples into speed and direction.
// Tap, leave and release all call it; the first call clears PressKey, which makes the later ones
// do nothing.
void AdventureItemO::Let() {
  Global& g = global();
  if (PressKey != 1) return;
  g.Adventure.PressKey = 0;
  PressKey = 0;
  const adv::Fling f = adv::MouseSpeedSc(g.Adventure.ItemMousePXSpanAFrameL, g.Adventure.ItemMousePYSpanAFrameL);
  MovingSpeedV = f.MovingSpeedV;
  MoveAngleV = f.MoveAngleV;
  MovingKey = f.MovingKey ? 1 : 0;
  direction = MoveAngleV;
  speed = MovingSpeedV;
}

void AdventureItemO::Drop() {
  Global& g = global();
  if (PressKey != 1) return;
  PressKey = 0;
  SelectionKey = 0;
  if (MovingKey == 1) setDepth(depth() + 1);
  MovingKey = 0;
  g.Adventure.PressKey = 0;
  stopTimer(0);
  if (g.Adventure.DiscardKey == 0) {
    const eng::Pointer& p = engine().pointer();
    const std::string over = adv::SlotUnder(x, y);
    int cell = adv::BagCellAt(p.sx, p.sy);
    // An occupied cell counts as no cell, so a drop cannot overwrite another item.
    if (cell >= 0 && g.Adventure.MainItemsBagL[static_cast<std::size_t>(cell)] != kNone) cell = -1;
    const adv::DropResult r = adv::DropToken(g, Index, FromCell, FromSlot, over, cell);
    if (r == adv::DropResult::Wear) {
      ItemSlotIndexV = over;
      Cell = -1;
    } else if (r == adv::DropResult::Bag) {
      ItemSlotIndexV.clear();
      Cell = cell;
    } else {
      // The drop was neither worn nor bagged, so a token that came from a slot is marked as
      // belonging to it again.
      ItemSlotIndexV = FromSlot.empty() ? ItemSlotIndexV : FromSlot;
    }
  } else if (!FromSlot.empty()) {
    // Discard mode came on during the drag: no move is made, and the slot emptied in onPress gets
    // its item back.
    g.Adventure.EquipIndexV[FromSlot] = Index;
  }
  // Comes last, once slot and cell are settled for this drop.
  adv::RestToken(*this);
}

void AdventureItemO::onTap() {
  Global& g = global();
  if (InAdventure()) {
    Let();
    return;
  }
  // Discard: the token's own cell empties, never a neighbour's.
  if (g.Adventure.DiscardKey == 1 && PressKey == 0 && ItemSlotIndexV.empty() && Cell >= 0) {
    g.Adventure.MainItemsBagL[static_cast<std::size_t>(Cell)] = "-1";
    engine().destroy(handle());
  }
}

void AdventureItemO::onLeave() {
  if (InAdventure()) Let();
}

void AdventureItemO::onReleaseAnywhere() {
  if (InAdventure()) Let();
  else Drop();
}

void AdventureItemO::onStep() {
  Global& g = global();
  eng::Engine& e = engine();
  if (!InAdventure()) {
    // Tokens outside the adventure room live as long as the status board; when it goes, each
    // removes itself here.
    if (e.count("STATBoardO") == 0) {
      e.destroy(handle());
      return;
    }
    if (MovingKey == 1) {
      x = e.pointer().sx;
      y = e.pointer().sy;
    }
    return;
  }
  if (e.count("AdventureChestBoardO") == 0) {
    e.destroy(handle());
    return;
  }
  if (PressKey == 1) {
    x = e.pointerRoomX();
    y = e.pointerRoomY();
    PushSample(g.Adventure.ItemMousePXSpanAFrameL, x);
    PushSample(g.Adventure.ItemMousePYSpanAFrameL, y);
    // While held, the token is placed at the pointer, so its own speed must not move it as well.
    speed = 0;
    const adv::Fling f = adv::MouseSpeedSc(g.Adventure.ItemMousePXSpanAFrameL, g.Adventure.ItemMousePYSpanAFrameL);
    MovingSpeedV = f.MovingSpeedV;
    MoveAngleV = f.MoveAngleV;
    MovingKey = f.MovingKey ? 1 : 0;
    direction = MoveAngleV;
  } else {
    // A token that is not held takes over the motion of the first moving token it overlaps. Both
    // boxes reach 16 from their centres, so contact means centres less than 32 apart on both axes.
    // The other token keeps its own speed.
    for (double idv : g.Adventure.ChestItemIDL) {
      const eng::Handle h{static_cast<std::uint64_t>(idv)};
      if (h == handle()) continue;
      const auto* o = e.get<AdventureItemO>(h);
      if (!o || o->MovingKey != 1) continue;
      if (!Overlaps(o->x - kTokenHalf, o->y - kTokenHalf, o->x + kTokenHalf, o->y + kTokenHalf)) continue;
      MoveAngleV = o->MoveAngleV;
      MovingSpeedV = o->MovingSpeedV;
      direction = MoveAngleV;
      speed = MovingSpeedV;
      MovingKey = 1;
      break;
    }
    if (Overlaps(kBoardCX - kBoardHalfW, kBoardCY - kBoardHalfH, kBoardCX + kBoardHalfW, kBoardCY + kBoardHalfH)) {
      // On the chest board friction takes 2% a step: a speed of 5 becomes 4.9, then 4.802.
      MovingSpeedV -= MovingSpeedV * 0.02;
      if (MovingSpeedV <= 0) MovingSpeedV = 0, MovingKey = 0;
      else MovingKey = 1;
      speed = MovingSpeedV;
    } else {
      // Off the board the token falls. Speed and angle are split into components, 0.3 is added
      // downwards, and the result is turned back. The sine is negated because y grows downwards:
      // from rest, vy is 0.3, giving speed 0.3 and direction -90.
      const double a = direction * std::numbers::pi / 180;
      const double vx = speed * std::cos(a), vy = -speed * std::sin(a) + 0.3;
      speed = std::sqrt(vx * vx + vy * vy);
      direction = std::atan2(-vy, vx) * 180 / std::numbers::pi;
      MovingKey = 1;
    }
  }
  // A find reaching the bag panel goes into the first empty cell of the temporary bag. The box
  // test alone would already hold from y above 184; the extra limit asks for a deeper drop. With
  // no empty cell the token stays in the room.
  if (y > 230 && Overlaps(kBagCX - kBagHalfW, kBagCY - kBagHalfH, kBagCX + kBagHalfW, kBagCY + kBagHalfH)) {
    auto& bag = g.Adventure.MainItemsTemporaryBagL;
    auto slot = std::find(bag.begin(), bag.end(), "-1");
    if (slot != bag.end()) {
      *slot = Index;
      auto& chest = g.Adventure.ChestIndexL;
      auto found = std::find(chest.begin(), chest.end(), Index);
      // One matching entry is erased, so a second find of the same kind stays in the chest.
      if (found != chest.end()) chest.erase(found);
      e.destroy(handle());
    }
  }
}

void AdventureItemO::onDraw(eng::Draw& d) {
  if (!InAdventure()) return;
  d.spriteExt(Item ? "ItemS" : "ResourcesS1", Frame, x, y, 1, 1, 0, eng::kWhite, 1);
}

void AdventureItemO::onDrawGui(eng::Draw& d) {
  if (InAdventure()) return;
  if (engine().count("STATBoardO") == 0) return;
  d.spriteExt("ItemS", Frame, x, y, 1, 1, 0, eng::kWhite, 1);
  const Global& g = global();
  // The same test as the discard in onTap, so the basket marks just the tokens that a tap would
  // throw away.
  if (g.Adventure.DiscardKey == 1 && PressKey == 0 && ItemSlotIndexV.empty() && Cell >= 0)
    d.spriteExt("WastebasketS", 0, x, y, 1, 1, 0, eng::kWhite, 1);
}

bool AdventureItemO::hitTest(double px, double py) const {
  if (InAdventure()) return std::fabs(px - x) <= kTokenHalf && std::fabs(py - y) <= kTokenHalf;
  // On the map the token lives at a virtual point.
  const VirtualPoint p = GetCameraMoveSc(engine().view(), px, py);
  return std::fabs(p.x - x) <= kTokenHalf && std::fabs(p.y - y) <= kTokenHalf;
}

std::optional<double> AdventureItemO::scriptField(std::string_view name) const {
  if (name == "MovingSpeedV") return MovingSpeedV;
  if (name == "MoveAngleV") return MoveAngleV;
  if (name == "MovingKey") return MovingKey;
  if (name == "PressKey") return PressKey;
  if (name == "Cell") return Cell;
  if (name == "Frame") return Frame;
  return GameObject::scriptField(name);
}
