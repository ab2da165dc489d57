// A country's marker on the map: draws the land and routes every tap that
// concerns a country.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/same_text.h"
#include "engine/assets.h"
#include "engine/draw.h"
#include "engine/stored_number.h"
#include "data/map_data.h"
#include "map/map_objects.h"
#include "map/services.h"

// What every marker's drawing reads of the shared state besides its own
// members and the view: each row's ruler and point, the player's country and
// colour, the name index and the country count. It is compared once a
// frame, at the frame's first marker, instead of by each marker for its own
// row and every neighbour's; the stamp changes whenever any of it did. The
// rows are compared only when the table's change count moved since they
// were taken (or the table asks for its changes to be checked).
struct MarkerWatch {
  struct Row {
    std::string capital;
    double x = 0, y = 0;
  };
  const Global* owner = nullptr;
  std::int64_t frame = -1;
  std::uint64_t stamp = 0;
  bool indexed = false;
  std::uint64_t index = 0;
  std::uint64_t changes = 0;  // the table's change count the rows were compared at
  double count = 0, colour = 0;
  std::string player;
  std::vector<Row> rows;
  // Counts the steps that changed a marker's visibility or scale, and the
  // writes of a marker's point or unit (MarkerDrawingChanged()).
  std::uint64_t steps = 0;
  // The visible markers' drawings as one run, shown again while none of them
  // would draw anything new: the table's stamp, the view, the markers'
  // visibility and scales and the draw order are as they were, and each
  // member is as it drew. The first marker drawn in a frame (the leader)
  // shows it or begins recording it afresh; the others then either skip
  // their drawing or add it to the recording.
  struct Group {
    std::uint64_t pass = 0;   // the Draw's frame the group was last met in
    bool shown = false;       // shown again in that frame
    bool recording = false;   // being recorded in that frame
    std::uint64_t id = 0;     // counts recordings; each member keeps its own
    std::uint64_t table = 0;  // what it was recorded from (table 0: nothing kept)
    double viewX = 0, viewY = 0, viewW = 0, viewH = 0;
    std::uint64_t steps = 0, order = 0;
    std::vector<eng::Handle> members;  // in drawing order, the leader first
    eng::DrawRun run;
  } group;
};



void CountryPointO::onCreate() {
  Global& g = global();
  visible = false;
  t = 0;
  CountryID = static_cast<int>(g.Map.CountryID);
  CountryRow& row = g.OrvaneGameInforG[CountryID];
  UnitV = row.UnitV;
  CountryPointScaleV = CountryPointScaleSc(engine().view().w);
  CountryNameV = CellOf(g.OrvaneItemL, g.OrvaneG, CountryID, "CountryName").text();
  CountryIndexV = CellOf(g.OrvaneItemL, g.OrvaneG, CountryID, "Index").text();
  if (g.OrvaneStartKey == 0) {
    row.CapitalCountryV = row.CountryNameV;  // a new game: all independent
    g.OrvaneGameInforG.noteChanged();
  }
  row.CountryPointOID = handle();
}

void StepCountryPoints(eng::Engine& e, Global& g, const std::vector<eng::Handle>& markers,
                       MarkerStepFrom& from) {
  const eng::View& v = e.view();
  const eng::Pointer& p = e.pointer();
  const double scale = CountryPointScaleSc(v.w);
  const bool hidden = MapButtonsHidden(g), inViewOnly = g.SpeedUpKey == 1;
  const MarkerStepFrom now{v.x, v.y, v.w, v.h, hidden, inViewOnly, true, markers.size()};
  if (now == from && !p.down) return;
  from = now;
  bool changed = false;
  for (const eng::Handle h : markers) {
    // Only markers are listed, and a handle is never reused.
    eng::Instance* i = e.get(h);
    if (!i || !i->alive()) continue;
    CountryPointO& m = *static_cast<CountryPointO*>(i);
    const bool wasVisible = m.visible;
    const double wasScale = m.CountryPointScaleV;
    m.CameraWidthV = v.w;
    m.CameraHeightV = v.h;
    m.CountryPointScaleV = scale;
    m.imageXscale = m.imageYscale = scale;
    if (!m.movedOff_ && p.down && p.pressFrame == m.pressFrame_) m.movedOff_ = m.offPress();
    if (hidden) {
      m.visible = false;
    } else if (inViewOnly) {
      m.visible = m.x > v.x && m.x < v.x + v.w && m.y > v.y && m.y < v.y + v.h;
    } else {
      m.visible = true;
    }
    changed = changed || m.visible != wasVisible || m.CountryPointScaleV != wasScale;
  }
  if (changed) {
    if (!g.Map.MarkerWatchCache) g.Map.MarkerWatchCache = std::make_shared<MarkerWatch>();
    ++g.Map.MarkerWatchCache->steps;
  }
}

void MarkerDrawingChanged(Global& g) {
  if (!g.Map.MarkerWatchCache) g.Map.MarkerWatchCache = std::make_shared<MarkerWatch>();
  ++g.Map.MarkerWatchCache->steps;
}

bool CountryPointO::hitTest(double px, double py) const {
  const double r = 24 * CountryPointScaleV;
  return px >= x - r && px <= x + r && py >= y - r && py <= y + r;
}

// How far (screen units) the finger may move between press and release for
// the gesture to count as a tap on the marker.
constexpr double kMarkerTapSlop = 6;

bool CountryPointO::offPress() const {
  const eng::Pointer& p = engine().pointer();
  return std::hypot(p.sx - pressSx_, p.sy - pressSy_) >= kMarkerTapSlop;
}

void CountryPointO::onPress() {
  Global& g = global();
  pressSx_ = engine().pointer().sx;
  pressSy_ = engine().pointer().sy;
  pressFrame_ = engine().pointer().pressFrame;
  movedOff_ = false;
  if (g.Turn.QuestWaitingKey != 0) return;
  std::string weaponOf;
  if (g.Turn.WaitingKey == 1 && g.Turn.DefenceCountryV == CountryNameV) weaponOf = g.Turn.AttackCountryV;
  else if (g.Turn.RevoltingKey == 1 && g.Turn.RevoltingCountryV == CountryNameV) weaponOf = g.MyCountryV;
  else return;
  const CountryRow& row = g.OrvaneGameInforG[CountryID];
  g.Map.AttackFrameMapV = AttackFrameMapSc(game(), weaponOf);
  g.Map.MapAnimationKey = 1;
  g.Map.MapAnimationFrameV = 0;
  g.Map.MapAnimationKey_Sub1 = 1;
  g.Map.MapAnimationKey_Sub2 = 0;
  g.Map.AnimationPX = row.CountryX;
  g.Map.AnimationPY = row.CountryY;
}

void CountryPointO::openBoard() {
  Global& g = global();
  g.Map.AttackSelectionBoardKey = 1;
  g.MenuKey = 1;
  g.SelectionCountryV = CountryNameV;
  engine().create("AttackSelectionBoardO", x, y, kSelectionBoardLayer);
}

void CountryPointO::onTap() {
  Global& g = global();
  // A release counts only after a press made in this visit of the map: the
  // release of the title room's START press must not choose a country.
  if (!engine().gestureBegunHere()) return;
  // The map follows the finger, so a drag begun on a marker ends on it: only
  // a press made here and released where it came down chooses the land.
  if (engine().pointer().pressFrame != pressFrame_ || movedOff_ || offPress()) return;
  if (g.AI.ButtonCloseKey != 0 || g.DialogueKey != 0 || g.GameOverKey != 0 || g.Meta.InMenuShopKey != 0 ||
      g.Meta.InMenuOptionKey != 0 || g.InMenuManagementKey != 0 || g.MenuKey != 0 || g.StorageBoardKey != 0 ||
      g.ExplanationBoardKey != 0 || g.Map.InMenuEndTurnKey != 0)
    return;
  game().hooks().pointer().Navi1819Sc(game());
  if (g.GameStartKey == 0) {
    g.MenuKey = 1;
    g.MyCountryV = CountryNameV;
    g.Map.MyCountryIndexV = CountryIndexV;
    engine().create("SelectionBoardO1", x, y, kSelectionBoardLayer);
    return;
  }
  CountryRow& row = g.OrvaneGameInforG[CountryID];
  if (g.Turn.WaitingKey == 0 && g.Turn.RevoltingKey == 0 && g.Turn.QuestWaitingKey == 0 && g.Turn.QuestStartKey == 0 &&
      g.Turn.MyBattleTurnKey == kBattleTurnCountries) {
    g.Map.QuestBuildingIndexV = "-1";
    openBoard();
    return;
  }
  if (g.Turn.QuestWaitingKey == 1) {
    // Only the quest's target counts while its visit runs.
    if (CountryNameV == g.Turn.QuestCountryV && game().hooks().map().QuestTargetTap(game(), CountryID)) openBoard();
    return;
  }
  if (g.Turn.MyTurnKey != 0) return;
  const bool attack = g.Turn.WaitingKey == 1 && g.Turn.WaitingOffLoseKey == 0 && g.Turn.DefenceCountryV == CountryNameV;
  const bool revolt = !attack && g.Turn.RevoltingKey == 1 && g.Turn.RevoltingCountryV == CountryNameV;
  if (!attack && !revolt) return;
  if (attack) {
    g.Turn.WaitingOffWinKey = 1;
    for (eng::Handle h : engine().all("AISystemO")) {
      if (auto* ai = engine().get(h)) ai->stopTimer(0);
    }
    g.Map.NoticeBoardKey = 0;
  } else {
    g.Turn.RevoltingOffKey = 1;
    for (eng::Handle h : engine().all("AISystemO")) {
      if (auto* ai = engine().get(h)) ai->stopTimer(1);
    }
    g.Map.NoticeBoardKey = 1;
  }
  for (eng::Handle h : engine().all("NoticeBoardO")) engine().destroy(h);
  if (engine().hasKind("NoticeBoardO")) engine().create("NoticeBoardO", 0, 0, kMapGUILayer);
  game().hooks().map().TutorialThreatAnswered(game());
  mapsvc::WillPlus(game(), "War", g.MyCountryV);
  row.ClickNumberV = std::min(3.0, row.ClickNumberV + 1);
  GetHappyVSc(g);
}

// The lookups' kept answers are read in every marker's drawing of every
// frame: that check is inlined, the finding again is not.
inline const std::vector<int>& CountryPointO::neighbourRows(const Global& g) {
  const CountryTable& T = g.OrvaneGameInforG;
  if (T.indexed() && neighbourGeneration_ == T.indexGeneration() &&
      neighbourRows_.size() == T[CountryID].OLandNeighbouringL.size())
    return neighbourRows_;
  findNeighbourRows(g);
  return neighbourRows_;
}

void CountryPointO::findNeighbourRows(const Global& g) {
  const CountryTable& T = g.OrvaneGameInforG;
  neighbourRows_.clear();
  for (const std::string& n : T[CountryID].OLandNeighbouringL) neighbourRows_.push_back(g.countryRow(n));
  neighbourGeneration_ = T.indexed() ? T.indexGeneration() : 0;
}

inline int CountryPointO::rowOf(const Global& g, const std::string& name, RowOf& c) {
  const CountryTable& T = g.OrvaneGameInforG;
  if (T.indexed() && c.generation == T.indexGeneration() && c.count == g.CountryNumberV && eng::SameText(c.name, name))
    return c.row;
  return findRow(g, name, c);
}

int CountryPointO::findRow(const Global& g, const std::string& name, RowOf& c) {
  const CountryTable& T = g.OrvaneGameInforG;
  c.row = g.countryRow(name);
  c.name = name;
  c.generation = T.indexed() ? T.indexGeneration() : 0;
  c.count = g.CountryNumberV;
  return c.row;
}

double CountryPointO::bodyReach(eng::Draw& d, double scale, std::string_view font) {
  // The font is one of three constant names: the same place is the same name.
  const bool sameFont = (reachFont_.data() == font.data() && reachFont_.size() == font.size()) || reachFont_ == font;
  if (reach_ >= 0 && reachScale_ == scale && sameFont) return reach_;
  eng::Assets& assets = engine().assets();
  // The farthest a sprite's frame reaches from the point it is drawn at.
  auto spriteReach = [&](std::string_view name, double k) {
    const eng::SpriteInfo& i = assets.sprite(name);
    return std::abs(k) * std::max({std::abs(i.xorigin), std::abs(i.width - i.xorigin), std::abs(i.yorigin),
                                   std::abs(i.height - i.yorigin)});
  };
  double r = std::max(spriteReach("CountryBS", 2 * scale), spriteReach("UnitsS", scale));
  r = std::max(r, 52 * scale + spriteReach("FlagCountryS", scale * 30.0 / 283.0));
  r = std::max(r, 2 * scale + std::max(d.lineWidth(font, CountryNameV) / 2, d.lineHeight(font) / 2 + 6 * scale));
  r = std::max(r, 40 * scale);
  // Room for an outline shader's offsets and the back ends' rounding.
  reach_ = r + 8;
  reachScale_ = scale;
  reachFont_ = font;
  return reach_;
}

// The marker's lines in linesNow_, and its own sprites, name and ring when
// BODY (they reach into the view), as NOW gives them.
void CountryPointO::drawBody(eng::Draw& d, const DrawnFrom& now, bool body, std::string_view font) {
  const double s = now.scale;
  d.setAlpha(1);
  if (body) {
    d.spriteExt("CountryBS", 0, x, y, 2 * s, 2 * s, 0, eng::kWhite, 1);
    DrawUnitIcon(d, UnitV, x, y, s);
  }
  for (const DrawnLine& l : linesNow_) {
    d.setColour(l.mine ? now.mine : eng::kWhite);
    d.setAlpha(64.0 / 255);
    d.line(x, y, l.x, l.y, 1);
  }
  d.setAlpha(1);
  if (body) {
    CountryColorSc(d, x - 52 * s, y - 12 * s, s, now.flag);
    d.setFont(font);
    d.setColour(eng::kBlack);
    CentredText(d, x, y + 4 * s, CountryNameV);
    d.setColour(eng::kWhite);
    CentredText(d, x + 2 * s, y + 6 * s, CountryNameV);
  } else {
    d.setFont(font);
    d.setHAlign(eng::HAlign::Left);
    d.setVAlign(eng::VAlign::Top);
    d.setColour(eng::kWhite);
  }
  if (now.capital) {
    d.setColour(eng::kRed);
    d.setAlpha(168.0 / 255);
    if (body) d.ellipse(x - 40 * s, y - 40 * s, x + 40 * s, y + 40 * s, true);
    d.setAlpha(1);
  }
}

namespace {

// The tutorial steps that show a pointer on a marker: 0 and below, 2 and 4.
bool PointerStep(const Global& g) { return g.NavigationKey <= 0 || g.NavigationKey == 2 || g.NavigationKey == 4; }

// The stamp of the table as the markers' drawing reads it in frame FRAME,
// or 0 (matching no drawing) while the table has no name index (a row may
// then be renamed, and the markers look every row up again).
std::uint64_t MarkerTableStamp(Global& g, std::int64_t frame) {
  if (!g.Map.MarkerWatchCache) g.Map.MarkerWatchCache = std::make_shared<MarkerWatch>();
  MarkerWatch& w = *g.Map.MarkerWatchCache;
  if (w.owner == &g && w.frame == frame) return w.indexed ? w.stamp : 0;
  const CountryTable& T = g.OrvaneGameInforG;
  // The rows a marker reads: its own and those a name is found in, up to
  // the monsters' row.
  const std::size_t rows = static_cast<std::size_t>(std::clamp(std::min(g.CountryNumberV, T.size() - 1) + 1, 0, T.size()));
  bool same = w.owner == &g && w.indexed == T.indexed() && w.index == T.indexGeneration() &&
              w.count == g.CountryNumberV && w.colour == g.MyColorV && eng::SameText(w.player, g.MyCountryV) &&
              w.rows.size() == rows;
  // Rows that no counted change reached are as they were taken.
  const bool counted = same && w.changes == T.changes();
  for (std::size_t r = 0; same && (!counted || T.checkChanges()) && r < w.rows.size(); ++r) {
    const CountryRow& row = T.rows[r];
    const MarkerWatch::Row& k = w.rows[r];
    const char* field = nullptr;
    if (k.x != row.CountryX) field = "CountryX";
    else if (k.y != row.CountryY) field = "CountryY";
    else if (!eng::SameText(k.capital, row.CapitalCountryV)) field = "CapitalCountryV";
    if (field && counted) T.failChange("the map's markers", static_cast<int>(r), field);
    same = !field;
  }
  w.changes = T.changes();
  if (!same) {
    w.owner = &g;
    w.indexed = T.indexed();
    w.index = T.indexGeneration();
    w.count = g.CountryNumberV;
    w.colour = g.MyColorV;
    w.player = g.MyCountryV;
    w.rows.resize(rows);
    for (std::size_t r = 0; r < w.rows.size(); ++r) {
      const CountryRow& row = T.rows[r];
      w.rows[r].capital = row.CapitalCountryV;
      w.rows[r].x = row.CountryX;
      w.rows[r].y = row.CountryY;
    }
    ++w.stamp;
  }
  w.frame = frame;
  return w.indexed ? w.stamp : 0;
}

}  // namespace

inline CountryPointO::DrawnLine CountryPointO::lineTo(const Global& g, int row, bool rowMine) {
  if (row < 0) return {};
  const CountryRow& other = g.OrvaneGameInforG[row];
  return {row, rowMine && eng::SameText(other.CapitalCountryV, g.MyCountryV), other.CountryX, other.CountryY};
}

inline bool CountryPointO::asDrawn(const Global& g, const eng::View& v, std::uint64_t table) {
  const DrawnFrom& was = drawnFrom_;
  return table != 0 && table == drawnTable_ && x == was.x && y == was.y && CountryPointScaleV == was.scale &&
         UnitV == was.unit && v.x == was.viewX && v.y == was.viewY && v.w == was.viewW && v.h == was.viewH &&
         neighbourRows(g).size() == drawnLines_.size();
}

void CountryPointO::onDraw(eng::Draw& d) {
  if (!visible) return;
  Global& g = global();
  // Shown with the group this frame: nothing of its own to look at (the
  // table's stamp was found by the frame's first marker).
  if (const MarkerWatch* w = g.Map.MarkerWatchCache.get();
      w && w->group.pass == d.frameCount() && w->group.shown && groupId_ == w->group.id)
    return;
  const eng::View& v = engine().renderView();
  const std::uint64_t table = MarkerTableStamp(g, engine().frame());
  MarkerWatch::Group& k = g.Map.MarkerWatchCache->group;
  if (k.pass != d.frameCount()) {
    // The frame's first marker: the group again, or a new recording of it.
    k.pass = d.frameCount();
    k.shown = k.recording = false;
    const bool grouped = table != 0 && !PointerStep(g);
    if (grouped && k.table == table && k.viewX == v.x && k.viewY == v.y && k.viewW == v.w && k.viewH == v.h &&
        k.steps == g.Map.MarkerWatchCache->steps && k.order == engine().drawOrderChanges() && !k.members.empty() &&
        k.members.front() == handle()) {
      // While these hold every member is as it drew: a removal counts in the
      // draw order, a marker's visibility and scale change only in its step
      // (counted in steps), it never moves, and its unit and land neighbours
      // are fixed once it is made (a write of either outside the step calls
      // MarkerDrawingChanged()). With the table's check on, the members are
      // compared all the same.
      if (g.OrvaneGameInforG.checkChanges())
        for (const eng::Handle h : k.members) {
          eng::Instance* o = engine().get(h);
          if (!(o && o->alive() && o->visible && static_cast<CountryPointO*>(o)->asDrawn(g, v, table))) {
            const auto* m = static_cast<CountryPointO*>(o);
            std::fprintf(stderr, "the map's markers: the marker of %s changed without MarkerDrawingChanged()\n",
                         m ? m->CountryNameV.c_str() : "a removed land");
            std::abort();
          }
        }
      if (d.replay(k.run)) {
        k.shown = true;
        return;
      }
    }
    k.table = 0;
    k.members.clear();
    if (grouped) {
      k.table = table;
      k.viewX = v.x, k.viewY = v.y, k.viewW = v.w, k.viewH = v.h;
      k.steps = g.Map.MarkerWatchCache->steps;
      k.order = engine().drawOrderChanges();
      ++k.id;
      d.beginRun(k.run);
      k.recording = true;
    }
  } else if (k.shown && groupId_ == k.id) {
    return;  // shown with the group
  } else if (k.recording && !d.extendsRun(k.run)) {
    // Something else drew since the last member: not one run.
    k.recording = false;
    k.table = 0;
  }
  drawOwn(d, g, v, table);
  if (k.recording) {
    d.endRun(k.run);
    k.members.push_back(handle());
    groupId_ = k.id;
  }
}

void CountryPointO::drawOwn(eng::Draw& d, Global& g, const eng::View& v, std::uint64_t table) {
  const double s = CountryPointScaleV;
  // The table as it was at the last drawing: the marker's own inputs decide.
  if (asDrawn(g, v, table) && d.replay(drawn_)) {
    if (PointerStep(g)) drawPointer(d);
    return;
  }
  drawnTable_ = 0;
  const CountryRow& row = g.OrvaneGameInforG[CountryID];
  const std::string_view font = s >= 1 ? "font20" : (s >= 0.8 ? "Font16" : "font10");
  // Lines to the land neighbours: the player's colour inside the player's
  // realm, else white.
  // (The player's row is looked for only when the land's ruler bears the
  // player's name.)
  const bool rowMine = eng::SameText(row.CapitalCountryV, g.MyCountryV) && rowOf(g, g.MyCountryV, myRow_) >= 0;
  const eng::Colour mineColour = rowMine ? eng::StoredColour(g.MyColorV, eng::kWhite) & 0xFFFFFF : eng::kWhite;
  const int owner = rowOf(g, row.CapitalCountryV, ownerRow_);
  const DrawnFrom now{x, y, s, UnitV, v.x, v.y, v.w, v.h, IsCapital(row), owner < 0 ? CountryID : owner, mineColour};
  const std::vector<int>& neighbours = neighbourRows(g);
  bool same = now == drawnFrom_ && neighbours.size() == drawnLines_.size();
  for (std::size_t i = 0; same && i < neighbours.size(); ++i) same = lineTo(g, neighbours[i], rowMine) == drawnLines_[i];
  if (!(same && d.replay(drawn_))) {
    // Only what can show in the rendered view is recorded (the back ends
    // draw nothing outside it); the drawing state is left as a whole
    // marker's drawing leaves it, for whatever draws next.
    auto inView = [&](double l, double t, double r, double b) {
      return r >= v.x && l <= v.x + v.w && b >= v.y && t <= v.y + v.h;
    };
    const double reach = bodyReach(d, s, font);
    const bool body = inView(x - reach, y - reach, x + reach, y + reach);
    drawnLines_.clear();
    linesNow_.clear();
    for (const int nr : neighbours) {
      const DrawnLine l = lineTo(g, nr, rowMine);
      drawnLines_.push_back(l);
      if (l.row >= 0 && inView(std::min(x, l.x) - 2, std::min(y, l.y) - 2, std::max(x, l.x) + 2, std::max(y, l.y) + 2))
        linesNow_.push_back(l);
    }
    d.beginRun(drawn_);
    drawBody(d, now, body, font);
    d.endRun(drawn_);
    drawnFrom_ = now;
  }
  drawnTable_ = table;
  if (PointerStep(g)) drawPointer(d);
}

void CountryPointO::drawPointer(eng::Draw& d) {
  Global& g = global();
  // The pointer keeps its animation going wherever the marker is.
  auto pointer = [&](double px, double py) { game().hooks().pointer().NavigationDrawSc(g, d, t, px, py, 2); };
  if (g.NavigationKey <= 0 && CountryNameV == "Korea") pointer(x, y + 8);
  else if (g.NavigationKey == 2 && CountryNameV == "Japan") pointer(x, y + 8);
  // Only the land of the countdown that runs: a land whose revolt was put
  // down keeps its name in RevoltingCountryV after its countdown is over.
  else if (g.NavigationKey == 4 && ((g.Turn.WaitingKey == 1 && g.Turn.DefenceCountryV == CountryNameV) ||
                                    (g.Turn.RevoltingKey == 1 && g.Turn.RevoltingCountryV == CountryNameV)))
    pointer(x, y);
}
