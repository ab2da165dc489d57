/*
 * Runs one visit to the adventure room: monsters strike the king on timers, presses strike back,
 * and once they are gone the player picks one of three doors. A door outside the topic ends the
 * visit in failure; the others lead to a chest or to the successful end. Objects signal each other
 * through keys in the shared Adventure block and by checking which kinds still exist. Finds
 * collect in a temporary bag, which the end board copies to the real one on success.
 * AdventureSuccessKey must be set before that board is created, because its onCreate reads the key
 * and settles the rewards.
 */
#include "adventure/adventure_room.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "data/adventure_block.h"
#include "adventure/stat_board.h"
#include "data/data_files.h"
#include "data/level.h"
#include "data/stores.h"
#include "engine/draw.h"
#include "engine/engine.h"
#include "engine/value.h"
#include "quests/dialogue.h"

namespace {

constexpr const char* kMonLayer = "MonLayer";
constexpr const char* kGameBoardLayer = "GameBoardLayer";
constexpr const char* kGameBoardLayerF1 = "GameBoardLayerF1";
constexpr const char* kChestLayer = "GameBoardChestLayer";
constexpr const char* kChestBoardLayer = "GameChestBoardLayer";
constexpr const char* kChestItemsLayer = "GameBoardChestItemsLayer";
constexpr const char* kSuccessLayer = "SuccessBoardLayer";

// Half sizes of the tap and overlap boxes, room units.
constexpr double kMonHalf = 8;       // a 64 x 64 figure, drawn at a quarter of the scale
constexpr double kDoorHalfW = 30, kDoorHalfH = 45;
constexpr double kChestHalfW = 20, kChestHalfH = 15;
constexpr double kBoardHalfW = 160, kBoardHalfH = 80;   // chest board around (170, 100)
constexpr double kBagHalfW = 160, kBagHalfH = 100;      // bag panel around (170, 300)

bool DialogueOpen(const Global& g) { return g.DialogueKey == 1; }

bool Exists(const eng::Engine& e, const char* kind) { return e.count(kind) > 0; }

// Red sits in the lowest byte and alpha in the highest, which is dropped here. 0x80402010 gives
// red 16, green 32, blue 64; the door board reads the 0x80 itself as the opacity.
eng::Colour Rgb(std::uint32_t abgr) {
  return eng::MakeColour(static_cast<int>(abgr & 0xFF), static_cast<int>((abgr >> 8) & 0xFF),
                         static_cast<int>((abgr >> 16) & 0xFF));
}

// A quest text field of the running quest, or "-1".
std::string QuestText(const Global& g, const char* field) {
  // Without a running quest there is no record to look up, so the answer is the same "-1" that
  // callers already treat as no text.
  if (g.Quests.QuestID < 0) return "-1";
  return FIndVariableSc(field, g.QuestItemL, g.QuestInfG, static_cast<int>(g.Quests.QuestID)).text();
}


}  // namespace

eng::RoomDef AdventureRoomDef() {
  eng::RoomDef r;
  r.name = "AdventureRoom";
  r.index = kRoomAdventure;
  r.width = eng::kScreenW;
  r.height = eng::kScreenH;
  r.viewW = eng::kScreenW;
  r.viewH = eng::kScreenH;
  r.background = eng::MakeColour(28, 24, 36);
  // The number is the layer's depth, and lower ones lie in front: find tokens at 490 over their
  // board at 500, the end board at 300 over both, dialogue at 200 over that.
  r.layers = {{"Instances", 1000},      {kMonLayer, 600},        {kGameBoardLayer, 800},
              {kGameBoardLayerF1, 790}, {kChestLayer, 780},      {kChestBoardLayer, 500},
              {kChestItemsLayer, 490},  {kSuccessLayer, 300},    {"DialogueLayer", 200}};
  // Just the backdrop and the controller are placed; the controller's onCreate makes the monsters
  // and the door board.
  r.instances = {{"AdventureBackgroundO", 0, 0, "Instances"}, {"AdventureSystemO", 0, 0, "Instances"}};
  return r;
}

// Creates the end board unless one exists. The check matters because the board adds experience and
// writes the store in its onCreate, so a second one would reward the same visit twice.
void MakeAdventureEndBoard(Game& game) {
  eng::Engine& e = game.engine();
  if (Exists(e, "AdventureSuccessBoardO")) return;
  e.create("AdventureSuccessBoardO", 180, 312.5, kSuccessLayer);
}

// Ends a visit through a right door. Without a closing text the success key is set and the end
// board comes up at once; with one, a dialogue opens instead and no board is made here.
void QuestEndSubSc(Game& game) {
  Global& g = game.global();
  g.Adventure.AdventurRoomOutKey = 1;
  const std::string text = QuestText(g, "EndDialogueText");
  if (text == "-1" || text.empty()) {
    g.Quests.AdventureSuccessKey = 1;
    MakeAdventureEndBoard(game);
    return;
  }
  DialogueRequest r;
  r.DialogueKindV = "Quest";
  // Tells the closing dialogue from the opening one, which passes 0.
  r.DialogueCloseKey = 1;
  quests::OpenDialogueSc(game, r);
}

// ---- Controller ----

void AdventureSystemO::onCreate() {
  Global& g = global();
  AdventureBlock& a = g.Adventure;
  eng::Engine& e = engine();
  eng::Random& r = e.random();
  g.Adventure.AdventurRoomOutKey = 0;
  a.MonAttackedKey = 0;
  a.HitKey = 0;
  a.AdventureFlashKey = 0;
  FlashAlphaV = 0;
  const eng::View& v = e.view();
  // The resting view is kept so that onStep can zoom out from it and return to exactly these
  // values.
  StartViewX = v.x, StartViewY = v.y, StartViewW = v.w, StartViewH = v.h;
  a.AdventureLvV = adv::AdventureLevel(adv::LandCount(g), r);
  // Both lists are emptied before this visit's chest is drawn, so no find or token id of an
  // earlier visit remains.
  g.Adventure.ChestItemIDL.clear();
  g.Adventure.ChestIndexL.clear();
  // Taken on every room start, so SUCCESS never copies back a stale list.
  g.Adventure.MainItemsTemporaryBagL = g.Adventure.MainItemsBagL;
  adv::ChestDraws(g, r);
  a.AdventureChestOpenKey = 0;
  a.TouchMonKey = 0;
  // Must be set before the monsters are created, since each one reads the count in its own
  // onCreate.
  a.MonNumberV = adv::MonsterCount(r);
  const int n = static_cast<int>(a.MonNumberV);
  auto place = [&](double baseX) {
    // All draws share one generator, and y is drawn before x. Changing the order of draws changes
    // what a given seed produces.
    const double y = 312.5 + r.range(-10, 10);
    const double x = baseX + r.range(-10, 10);
    e.create("AdventureMonO", x, y, kMonLayer);
  };
  // One monster stands at 180, two at 270 and 180, three at 270, 180 and 90, each shifted by up to
  // 10 both ways.
  if (n >= 2) place(270);
  place(180);
  if (n == 3) place(90);
  // The doors exist from the start; DoorO::Choosable keeps them shut while a monster is alive or
  // still fading.
  e.create("AdventureGameBoardO", 180, 312.5, kGameBoardLayer);
  if (g.Adventure.QuestRoomStartKey == 1) {
    // Cleared on first use, so the opening dialogue is tried once per quest start and not on each
    // later entry.
    g.Adventure.QuestRoomStartKey = 0;
    const std::string text = QuestText(g, "OpenDialogueText");
    if (text != "-1" && !text.empty()) {
      DialogueRequest req;
      req.DialogueKindV = "Quest";
      req.DialogueCloseKey = 0;
      quests::OpenDialogueSc(game(), req);
    }
  }
}

void AdventureSystemO::onStep() {
  Global& g = global();
  AdventureBlock& a = g.Adventure;
  eng::Engine& e = engine();
  // The king's defeat waits for an open dialogue to close. An end board already present is left
  // alone, so its result stands.
  if (!DialogueOpen(g) && g.Adventure.MainKingHpV <= 0 && !Exists(e, "AdventureSuccessBoardO")) {
    g.Quests.AdventureSuccessKey = 0;
    MakeAdventureEndBoard(game());
  }
  // The key is a one-shot request from a monster's strike or a wrong door. It is cleared here and
  // becomes the fade that onDrawGui runs down.
  if (a.AdventureFlashKey == 1) {
    a.AdventureFlashKey = 0;
    FlashAlphaV = 238;
  }
  eng::View& v = e.view();
  // Shrinks a widened view by 0.5% a step, moving the corner by half the loss so the centre stays
  // put. From 1.1 times the start width this takes twenty steps; the last one snaps to the saved
  // values, so no rounding error builds up.
  if (v.w > StartViewW) {
    const double w = v.w * 0.995, h = v.h * 0.995;
    v.x += (v.w - w) / 2;
    v.y += (v.h - h) / 2;
    v.w = w, v.h = h;
    if (v.w <= StartViewW) v.x = StartViewX, v.y = StartViewY, v.w = StartViewW, v.h = StartViewH;
  }
  if (a.HitKey == 1) {
    a.HitKey = 0;
    // Sized from the saved view, not the current one, so quick hits restart the zoom and do not
    // add up. It comes after the shrinking, so the full zoom lasts for this step.
    v.w = StartViewW * 1.1, v.h = StartViewH * 1.1;
    v.x = StartViewX - (v.w - StartViewW) / 2;
    v.y = StartViewY - (v.h - StartViewH) / 2;
  }
}

void AdventureSystemO::onReleaseAnywhere() {
  // Letting go anywhere allows the next hit on a monster and frees the doors from the touch block.
  global().Adventure.TouchMonKey = 0;
  global().Adventure.MonAttackedKey = 0;
}

void AdventureSystemO::onDrawGui(eng::Draw& d) {
  const Global& g = global();
  const double max = adv::KingNow(g).FinalMaxHpV;
  // A maximum of zero gives an empty bar and avoids dividing by it.
  const double pct = max > 0 ? std::clamp(g.Adventure.MainKingHpV / max * 100, 0.0, 100.0) : 0;
  d.setAlpha(1);
  d.healthBar(20, 500, 320, 510, pct, eng::kWhite, eng::MakeColour(255, 0, 0), eng::MakeColour(0, 255, 0), 0,
              true, true);
  if (FlashAlphaV > 0) {
    // The fade runs per draw, not per step. From 238 it shows 222 first and 14 last, fourteen
    // draws in all; the next value is negative and nothing is drawn.
    FlashAlphaV -= 16;
    if (FlashAlphaV > 0) {
      d.setColour(eng::MakeColour(255, 0, 0));
      d.setAlpha(FlashAlphaV / 255);
      d.rect(0, 0, 340, 10, false);
      d.rect(0, 11, 10, 594, false);
      d.rect(330, 11, 340, 594, false);
      d.rect(0, 595, 340, 605, false);
      d.setAlpha(1);
    }
  }
}

// Exposes the flash and the zoomed view by name; other names go to the base class.
std::optional<double> AdventureSystemO::scriptField(std::string_view name) const {
  if (name == "FlashAlphaV") return FlashAlphaV;
  const eng::View& v = engine().view();
  if (name == "ViewW") return v.w;
  if (name == "ViewX") return v.x;
  return GameObject::scriptField(name);
}

void AdventureBackgroundO::onDraw(eng::Draw& d) {
  d.setColour(eng::kWhite);
  d.setAlpha(1);
  // The squared term widens the gaps towards the bottom (345, 353, 377, up to 993), which makes
  // the lines look like a floor running into the distance.
  for (int i = 0; i < 10; ++i) d.line(-100, 345 + 8 * i * i, 400, 345 + 8 * i * i);
}

// ---- Monsters ----

void AdventureMonO::onCreate() {
  Global& g = global();
  M = adv::MakeMonster(g, engine().random(), static_cast<int>(g.Adventure.MonNumberV));
  HpV = M.MaxHpV;
  RestX = x, RestY = y;
  sprite = "AdventureMonS";
  imageIndex = M.MonID;
  imageSpeed = 0;
  // 4 is the normal size: drawing divides by 4, while the hit box and health bar multiply it by
  // kMonHalf.
  Scale = 4;
  // The first strike comes sooner than the later ones, for which onTimer sets 40.
  setTimer(0, 30);
}

void AdventureMonO::onTimer(int t) {
  if (t != 0) return;
  Global& g = global();
  // Returns without setting the timer again, so the monster stops striking for good once the end
  // board is up.
  if (Exists(engine(), "AdventureSuccessBoardO")) return;
  if (!DialogueOpen(g)) {
    // A strike costs at least 1: attack 12 against defence 20 still takes 1. The king's health
    // stops at 0, which the controller's step takes as defeat.
    const double damage = std::max(1.0, M.MonAttackV - adv::KingNow(g).FinalPhysicalDefenceV);
    g.Adventure.MainKingHpV = std::max(0.0, g.Adventure.MainKingHpV - damage);
    // Swells the figure to 1.3 times its size as the sign of a strike; onStep brings it back.
    Scale = 5.2;
    PulseFrames = 0;
    g.Adventure.AdventureFlashKey = 1;
  }
  // Set again even when a dialogue held the strike back, so the monster resumes after it closes.
  setTimer(0, 40);
}

void AdventureMonO::onPress() {
  Global& g = global();
  AdventureBlock& a = g.Adventure;
  eng::Engine& e = engine();
  if (Exists(e, "AdventureSuccessBoardO") || DialogueOpen(g) || Exists(e, "AdventureChestBoardO")) return;
  // Set before the hit check, so any accepted touch on a monster blocks the doors until release,
  // even one that does no damage.
  a.TouchMonKey = 1;
  // The key is shared by all monsters and cleared on release, so one press lands one hit in total.
  if (a.MonAttackedKey != 0) return;
  a.MonAttackedKey = 1;
  // Below 0 means no flash is running. One in progress goes on fading and is not restarted, unlike
  // the shake below.
  if (FlashAlpha < 0) FlashAlpha = 1;
  ShakeCounter = 0;
  a.HitKey = 1;
  // At least 1 damage, so strong defence cannot make a monster unbeatable. Death is left to
  // onStep.
  HpV -= std::max(1.0, adv::KingNow(g).FinalPhysicalAttackV - M.MonDefenceV);
}

void AdventureMonO::onStep() {
  Global& g = global();
  // The fading figure is created before the monster goes, so the doors see one or the other and
  // stay shut throughout. The experience is added in memory here and written by the end board.
  if (HpV <= 0) {
    g.Adventure.MainKingExperienceV += M.MonExpV;
    const eng::Handle h = engine().create("DeadMonO", x, y, kMonLayer);
    if (auto* dead = engine().get<DeadMonO>(h)) {
      dead->Frame = M.MonID;
      dead->StartScale = dead->Scale = Scale;
    }
    engine().destroy(handle());
    return;
  }
  if (Scale > 4) {
    // The first step after a strike keeps the full size; then 1% goes each step, so 5.2 is back at
    // 4 after 27 reductions.
    if (PulseFrames++ >= 1) Scale -= Scale * 0.01;
    if (Scale <= 4) Scale = 4;
  }
  if (ShakeCounter >= 0) {
    ++ShakeCounter;
    x = RestX;
    // The angle advances 60 degrees a step, one swing every six steps. At scale 4 the reach is
    // 0.8, and the first step moves it by 0.4. The sixteenth step restores the resting place and
    // ends the shake.
    y = RestY + 0.2 * Scale * std::cos(60 * ShakeCounter * std::numbers::pi / 180);
    if (ShakeCounter > 15) x = RestX, y = RestY, ShakeCounter = -1;
  }
}

void AdventureMonO::onDraw(eng::Draw& d) {
  d.spriteExt(sprite, imageIndex, x, y, Scale / 4, Scale / 4, 0, eng::kWhite, 1);
  if (FlashAlpha >= 0) {
    d.setShader(eng::Shader::Flash);
    // A red copy over the figure loses 0.05 of its opacity with each draw, so a hit glows for
    // about twenty draws.
    d.spriteExt(sprite, imageIndex, x, y, Scale / 4, Scale / 4, 0, eng::MakeColour(255, 0, 0), FlashAlpha);
    d.setShader(eng::Shader::None);
    FlashAlpha -= 0.05;
  } else {
    d.spriteExt(sprite, imageIndex, x, y, Scale / 4, Scale / 4, 0, eng::kWhite, 1);
  }
  // At normal size half is 32, so the bar lies between 36.8 and 33.6 above the centre. It grows
  // and shrinks with the strike pulse.
  const double half = kMonHalf * Scale;
  const double pct = M.MaxHpV > 0 ? std::clamp(HpV / M.MaxHpV * 100, 0.0, 100.0) : 0;
  d.setAlpha(1);
  d.healthBar(x - half, y - 1.15 * half, x + half, y - 1.05 * half, pct, eng::kWhite, eng::MakeColour(255, 0, 0),
              eng::MakeColour(0, 255, 0), 0, false, true);
}

// The box follows Scale, so a monster that has just struck is easier to hit: 41.6 each way against
// 32 at rest.
bool AdventureMonO::hitTest(double px, double py) const {
  const double half = kMonHalf * Scale;
  return std::fabs(px - x) <= half && std::fabs(py - y) <= half;
}

std::optional<double> AdventureMonO::scriptField(std::string_view name) const {
  if (name == "HpV") return HpV;
  if (name == "MaxHpV") return M.MaxHpV;
  if (name == "MonLvV") return M.MonLvV;
  if (name == "MonID") return M.MonID;
  if (name == "MonAttackV") return M.MonAttackV;
  if (name == "MonDefenceV") return M.MonDefenceV;
  if (name == "MonExpV") return M.MonExpV;
  return GameObject::scriptField(name);
}

void DeadMonO::onStep() {
  ++T;
  // Exponential shrinking from the size at death. Starting at 4, the figure passes 0.1 and is
  // removed on step 37, which is when it stops blocking the doors.
  Scale = StartScale * std::exp(-0.1 * T);
  Rise += 0.01 * T * T;
  Angle -= 5;
  if (Scale <= 0.1) engine().destroy(handle());
}

void DeadMonO::onDraw(eng::Draw& d) {
  d.spriteExt("AdventureMonS", Frame, x, y - Rise, Scale / 4, Scale / 4, Angle, eng::kWhite, 1);
}

// ---- Doors ----

void AdventureGameBoardO::onCreate() {
  Global& g = global();
  visible = false;
  // Must run before the loop, which takes each door's colour from the list.
  adv::DoorSetUp(g, engine().random());
  // Door 0 is the middle one, door 1 lies 80 to its left and door 2 80 to its right.
  const double xs[3] = {x, x - 80, x + 80};
  for (int i = 0; i < 3; ++i) {
    const eng::Handle h = engine().create("DoorO", xs[i], y, kGameBoardLayerF1);
    if (auto* door = engine().get<DoorO>(h)) {
      door->Number = i;
      // The colour is set after create has returned, so DoorO::onCreate cannot rely on it. The
      // full value is kept for the topic test, while blend and alpha are split off for drawing.
      door->Colour = g.Adventure.DoorColorL[static_cast<std::size_t>(i)];
      door->imageBlend = Rgb(door->Colour);
      door->imageAlpha = static_cast<double>(door->Colour >> 24) / 255;
    }
  }
}

void DoorO::onCreate() {
  sprite = "DoorS";
  imageIndex = 0;
  imageSpeed = 0;
}

bool DoorO::Odd() const { return !adv::InTopic(global(), Colour); }

// Doors respond once no monster is alive or fading, no board or dialogue is open, and no touch
// that began on a monster is still held.
bool DoorO::Choosable() const {
  const Global& g = global();
  const eng::Engine& e = engine();
  return !(Exists(e, "AdventureMonO") || Exists(e, "DeadMonO") || Exists(e, "AdventureSuccessBoardO") ||
           DialogueOpen(g) || Exists(e, "AdventureChestBoardO") || g.Adventure.TouchMonKey != 0);
}

// onTap needs this as well as a fresh check, so a press begun while the doors were blocked does
// not open one if the block ends before release.
void DoorO::onPress() { PressedOpen = Choosable(); }

void DoorO::onTap() {
  Global& g = global();
  AdventureBlock& a = g.Adventure;
  eng::Engine& e = engine();
  const bool pressedOpen = PressedOpen;
  // Used up at once, so each tap needs its own valid press.
  PressedOpen = false;
  if (!pressedOpen || !Choosable()) return;
  // Tested before the chest rules, so a wrong door fails the visit even after the chest has been
  // found. The success key is cleared before the board is made, as the board reads it on creation.
  if (Odd()) {
    g.Quests.AdventureSuccessKey = 0;
    g.Adventure.MainKingHpV = 0;
    a.AdventureFlashKey = 1;
    MakeAdventureEndBoard(game());
    imageIndex = 1;
    return;
  }
  if (a.AdventureChestOpenKey == 0) {
    // The first right door draws between the chest and the end of the visit. With the chest, the
    // visit goes on and this door remembers that it holds it.
    if (e.random().integer(0, 1) == 0) {
      a.AdventureChestOpenKey = 1;
      ChestOpenKey = 1;
      e.create("AdventureChestO", x, y + 30, kChestLayer);
      imageIndex = 1;
    } else {
      QuestEndSubSc(game());
      imageIndex = 1;
    }
    return;
  }
  // The door that gave the chest does nothing more; another right door ends the visit.
  if (ChestOpenKey == 1) return;
  QuestEndSubSc(game());
  imageIndex = 1;
}

void DoorO::onDraw(eng::Draw& d) {
  d.spriteExt(sprite, imageIndex, x, y, 1, 1, 0, imageBlend, imageAlpha);
}

bool DoorO::hitTest(double px, double py) const {
  return std::fabs(px - x) <= kDoorHalfW && std::fabs(py - y) <= kDoorHalfH;
}

std::optional<double> DoorO::scriptField(std::string_view name) const {
  if (name == "Odd") return Odd() ? 1 : 0;
  if (name == "ChestOpenKey") return ChestOpenKey;
  if (name == "Number") return Number;
  if (name == "imageIndex") return imageIndex;
  return GameObject::scriptField(name);
}

// ---- Chest, its board and the bag panel ----

void AdventureChestO::onCreate() {
  sprite = "AdventureChestS";
  imageIndex = 0;
  imageSpeed = 0;
}

void AdventureChestO::onTap() {
  eng::Engine& e = engine();
  // Without the board check a second tap would lay another set of tokens over the first. After the
  // bag is closed the chest may be opened again, and it shows what is left in ChestIndexL.
  if (Exists(e, "AdventureSuccessBoardO") || Exists(e, "AdventureChestBoardO") || DialogueOpen(global())) return;
  imageIndex = 1;
  e.create("AdventureChestBoardO", 180, 100, kChestBoardLayer);
  e.create("AdventureBagO", 180, 300, kChestBoardLayer);
}

bool AdventureChestO::hitTest(double px, double py) const {
  return std::fabs(px - x) <= kChestHalfW && std::fabs(py - y) <= kChestHalfH;
}

namespace {
eng::Handle MakeToken(eng::Engine& e, const Global& g, const std::string& index, double x, double y,
                      const char* layer) {
  const eng::Handle h = e.create("AdventureItemO", x, y, layer);
  if (auto* t = e.get<AdventureItemO>(h)) {
    t->Index = index;
    // A negative record means the index is not an item, so it is looked up as a resource, whose
    // picture is one frame past its record number.
    const int item = adv::ItemRecord(g, index);
    t->Item = item >= 0;
    t->Frame = item >= 0 ? item : adv::ResourceRecord(g, index) + 1;
  }
  return h;
}
}  // namespace

void AdventureChestBoardO::onCreate() {
  Global& g = global();
  // Frees the press lock before new tokens appear; a leftover value would make all of them ignore
  // presses.
  g.Adventure.PressKey = 0;
  boxHalfW = kBoardHalfW, boxHalfH = kBoardHalfH;
  sprite = "ChestBoardS";
  imageSpeed = 0;
  pinTo(170, 100);
  const double left = 170 - kBoardHalfW, top = 100 - kBoardHalfH;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 6; ++i) {
      // Three rows of six, filled row by row. Column 2 of row 1 is entry 8 and lies at 10 + 70 +
      // 80 = 160 across and 20 + 40 + 40 = 100 down. A shorter list or an empty entry leaves its
      // place bare.
      const std::size_t n = static_cast<std::size_t>(i + 6 * j);
      if (n >= g.Adventure.ChestIndexL.size() || g.Adventure.ChestIndexL[n] == kNone) continue;
      MakeToken(engine(), g, g.Adventure.ChestIndexL[n], left + 70 + 40 * i, top + 40 + 40 * j, kChestItemsLayer);
    }
}

// Drawn in the room, under the find tokens; the room's view is the screen.
void AdventureChestBoardO::onDraw(eng::Draw& d) {
  d.spriteExt("ChestBoardS", 0, x, y, 1, 1, 0, eng::kWhite, 1);
}

void AdventureBagO::onCreate() {
  boxHalfW = kBagHalfW, boxHalfH = kBagHalfH;
  sprite = "AdventureBagS";
  imageSpeed = 0;
  pinTo(170, 300);
}

void AdventureBagO::onTap() {
  const double w = 2 * kBagHalfW, h = 2 * kBagHalfH;
  // Just the lower right corner closes the panel: more than 112 right of and 70 below the centre,
  // where onDraw puts the close button.
  if (mouseX() > CameraMoveX + 0.35 * w && mouseY() > CameraMoveY + 0.35 * h) {
    eng::Engine& e = engine();
    // Removing the board is enough to clear the finds, since each token destroys itself in its
    // step when no board exists.
    for (eng::Handle b : e.all("AdventureChestBoardO")) e.destroy(b);
    e.destroy(handle());
  }
}

void AdventureBagO::onDraw(eng::Draw& d) {
  const double w = 2 * kBagHalfW, h = 2 * kBagHalfH;
  // These locals hide the members of the same name, so the panel is drawn at its place in the
  // room.
  const double CameraMoveX = x, CameraMoveY = y;
  d.spriteExt("AdventureBagS", 0, CameraMoveX, CameraMoveY, 1, 1, 0, eng::kWhite, 1);
  d.setColour(eng::MakeColour(105, 83, 48));
  d.setAlpha(1);
  d.rect(CameraMoveX - 0.49 * w, CameraMoveY - 0.3 * h, CameraMoveX + 0.49 * w, CameraMoveY + 0.5 * h, false);
  d.spriteExt("CloseButtonS2", 0, CameraMoveX + 0.415 * w, CameraMoveY + 0.4 * h, 1, 1, 0, eng::kWhite, 1);
  // The adventure's bag, small, so a find that went in shows there.
  const Global& g = global();
  for (std::size_t n = 0; n < g.Adventure.MainItemsTemporaryBagL.size(); ++n) {
    const std::string& index = g.Adventure.MainItemsTemporaryBagL[n];
    if (index == kNone) continue;
    // Eight to a row. Cell 10 is column 2 of row 1, which puts it 68.8 left of and 16 above the
    // panel's centre.
    const double cx = CameraMoveX - 0.49 * w + 20 + 34 * static_cast<double>(n % 8);
    const double cy = CameraMoveY - 0.3 * h + 18 + 26 * static_cast<double>(n / 8);
    const int item = adv::ItemRecord(g, index);
    if (item >= 0) d.spriteExt("ItemS", item, cx, cy, 0.7, 0.7, 0, eng::kWhite, 1);
    else d.spriteExt("ResourcesS1", adv::ResourceRecord(g, index) + 1, cx, cy, 0.7, 0.7, 0, eng::kWhite, 1);
  }
}

// ---- End board ----

void AdventureSuccessBoardO::onCreate() {
  Global& g = global();
  // Read once, so later changes to the key do not alter what this board shows.
  Result = g.Quests.AdventureSuccessKey;
  boxHalfW = 110, boxHalfH = 55;
  pinTo(170, 200);
  sprite = "WinSpriteS";
  imageIndex = Result == 1 ? 0 : 1;
  imageSpeed = 0;
  imageAlpha = 0.5;
  eng::IniStore& ini = engine().ini();
  if (Result == 1) {
    // Only success keeps the finds; after a failure the real bag stays as it was on entry. The
    // list is brought to 40 cells before it is saved, with "-1" for the added ones.
    g.Adventure.MainItemsBagL = g.Adventure.MainItemsTemporaryBagL;
    g.Adventure.MainItemsBagL.resize(40, "-1");
    if (ini.isOpen()) MainItemsBagSaveSc(g, ini);
    // The bonus grows with the land held: 3 lands give 600.
    g.Adventure.MainKingExperienceV += 200.0 * adv::LandCount(g);
  }
  // Outside the success branch, so experience from beaten monsters is kept after a failure too.
  // The level is worked out after the bonus, and the commit follows the writes so that it includes
  // them.
  if (ini.isOpen()) ini.writeReal("OrvaneExp", "Exp", g.Adventure.MainKingExperienceV);
  g.Adventure.MainKingLvV = lv_expSC("lv", g.Adventure.MainKingExperienceV);
  if (ini.isOpen()) CommitRunningStore(g, ini);
  // Taps are ignored until this fires, so the touch that ended the visit does not also dismiss the
  // board.
  setTimer(0, 30);
}

void AdventureSuccessBoardO::onTimer(int t) {
  if (t == 0) Open = 1;
}

void AdventureSuccessBoardO::onTap() {
  if (DialogueOpen(global()) || Open != 1) return;
  engine().gotoRoom("room0");
}

void AdventureSuccessBoardO::onDrawGui(eng::Draw& d) {
  d.spriteExt("WinSpriteS", imageIndex, CameraMoveX, CameraMoveY, 1, 1, 0, eng::kWhite, 0.5);
  d.setFont("font20");
  d.setColour(eng::kWhite);
  d.setAlpha(1);
  CentredText(d, 170, 200, Result == 1 ? "SUCCESS" : "FAIL");
}

std::optional<double> AdventureSuccessBoardO::scriptField(std::string_view name) const {
  if (name == "Result") return Result;
  if (name == "Open") return Open;
  return GameObject::scriptField(name);
}

// Ties each kind name to its class. The strings must match those used in create, count and the
// room definition, where a mismatch would not be caught at compile time.
void RegisterAdventureKinds(Game& game) {
  eng::Engine& e = game.engine();
  e.registerKind<AdventureSystemO>("AdventureSystemO");
  e.registerKind<AdventureBackgroundO>("AdventureBackgroundO");
  e.registerKind<AdventureMonO>("AdventureMonO");
  e.registerKind<DeadMonO>("DeadMonO");
  e.registerKind<AdventureGameBoardO>("AdventureGameBoardO");
  e.registerKind<DoorO>("DoorO");
  e.registerKind<AdventureChestO>("AdventureChestO");
  e.registerKind<AdventureChestBoardO>("AdventureChestBoardO");
  e.registerKind<AdventureBagO>("AdventureBagO");
  e.registerKind<AdventureItemO>("AdventureItemO");
  e.registerKind<AdventureSuccessBoardO>("AdventureSuccessBoardO");
  RegisterStatBoardKinds(game);
  e.addRoom(AdventureRoomDef());
}
