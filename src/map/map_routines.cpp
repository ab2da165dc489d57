/*
 * Helpers for the map screen: they create its buttons, reorder a country's battle units, fill a
 * country's card and draw flags, resources and units. They keep no state of their own and look
 * names up in the Global tables on each call.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/draw.h"
#include "map/map.h"
#include "data/map_data.h"
#include "map/map_objects.h"
#include "map/services.h"

void CreateGUISc(Game& game) {
  eng::Engine& e = game.engine();
  e.create("EndTurnO", 0, 0, kMapGUILayer);
  e.create("ManagementO", 0, 0, kMapGUILayer);
  e.create("QuestO", 0, 0, kMapGUILayer);
  e.create("StorageButtonO", 0, 0, kMapGUILayer);
}

// Filters a copy of UnitsOrderL against the old battle list, so the battle list takes the general
// order: {a, b, c} with battle {c, a} gives {a, c}. Battle units absent from UnitsOrderL drop out.
void Order_BattleLSc(CountryRow& row) {
  NameList copy = row.UnitsOrderL;
  copy.erase(std::remove_if(copy.begin(), copy.end(),
                            [&](const std::string& s) { return !Contains(row.UnitsOrderBattleL, s); }),
             copy.end());
  row.UnitsOrderBattleL = copy;
}

CountryCard CountryBasicInforSc(const Global& g, std::string_view country) {
  CountryCard c;
  c.CountryID = g.countryRow(country);
  // An unknown country returns a card with a negative CountryID; callers must test it before using
  // it as a row.
  if (c.CountryID < 0) return c;
  const CountryRow& row = g.OrvaneGameInforG[c.CountryID];
  c.CountryNameV = row.CountryNameV;
  c.CapitalCountryV = row.CapitalCountryV;
  c.UnitV = row.UnitV;
  c.MapV = row.MapV;
  c.ClassIndexV = row.ClassIndexV;
  return c;
}

void CountryColorSc(eng::Draw& d, double x, double y, double scale, int row) {
  const double s = scale * 30.0 / 283.0;
  d.spriteExt("FlagCountryS", row, x, y, s, s, 0, eng::kWhite, 1);
}

void DrawProductionResourceSc(Game& game, eng::Draw& d, const NameList& resources, double x, double y) {
  const Global& g = game.global();
  for (std::size_t i = 0; i < resources.size(); ++i) {
    const int rec = RecordOf(g.ResourceItemL, g.ResourceRawG, g.ResourceIndexNumberV, resources[i]);
    // Fourteen icons to a line: i = 15 lands at x + 24, y + 24. Record 0 uses frame 1.
    d.spriteExt("ResourcesS1", rec + 1, x + 24.0 * static_cast<double>(i % 14),
                y + 24.0 * std::floor(static_cast<double>(i) / 14), 0.6, 0.6, 0, eng::kWhite, 1);
  }
}

// The class is picked at random, so repeated calls may differ; keep the result for a steady
// picture.
double AttackFrameMapSc(Game& game, std::string_view country) {
  Global& g = game.global();
  const int r = g.countryRow(country);
  if (r < 0) return 0;
  const NameList& classes = g.OrvaneGameInforG[r].TroopsClassIndexL;
  if (classes.empty()) return 0;
  std::string cls = *game.engine().random().pick(classes);
  const int rec = RecordOf(g.ClassItemL, g.ClassRawDataG, g.ClassNumberV, cls);
  if (CellOf(g.ClassItemL, g.ClassRawDataG, rec, "DrawClass") == "Car") {
    // A Car gives way to the last class, or to the one before it when Dinosaurs is last: {Car, X,
    // Dinosaurs} yields X.
    cls = classes.back();
    if (cls == "Dinosaurs" && classes.size() >= 2) cls = classes[classes.size() - 2];
  }
  return ServiceSpriteArm(g, cls);
}

void DrawUnitIcon(eng::Draw& d, double unit, double x, double y, double scale) {
  if (unit < 0) return;  // a land without a unit of its own shows no icon
  d.spriteExt("UnitsS", unit, x, y, scale, scale, 0, eng::kWhite, 1);
}
