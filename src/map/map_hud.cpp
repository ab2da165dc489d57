// The map's heads-up band: stock by kind, lands, turn, will and loyalty,
// and the crystal and money line.
#include <cmath>

#include "data/text_helpers.h"
#include "engine/draw.h"
#include "map/map.h"
#include "data/map_data.h"
#include "data/screen_object.h"

double DrawResourcesSc(Game& game, eng::Draw& d) {
  Global& g = game.global();
  const int row = g.countryRow(g.MyCountryV);
  const double N = g.CountryNumberV;
  const double n = PlayerLandCount(g);

  d.setAlpha(135.0 / 255);
  d.setColour(eng::kWhite);
  d.rect(0, 0, 340, 128, false);
  d.setAlpha(1);

  // Kind sums: "Food", "Natural", "Animal", "Metal", "Jewelry".
  static constexpr std::string_view kKinds[] = {"Food", "Natural", "Animal", "Metal", "Jewelry"};
  double sums[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  if (row >= 0) {
    const CountryRow& c = g.OrvaneGameInforG[row];
    for (std::size_t i = 0; i < c.ResourceIndexL.size(); ++i) {
      const int rec = RecordOf(g.ResourceItemL, g.ResourceRawG, g.ResourceIndexNumberV, c.ResourceIndexL[i]);
      if (rec < 0) continue;
      const eng::Cell& kind = CellOf(g.ResourceItemL, g.ResourceRawG, rec, "Kind1");
      for (int k = 0; k < 5; ++k) {
        if (kind == kKinds[k]) sums[k] += i < c.ResourceL.size() ? c.ResourceL[i] : 0;
      }
    }
  }
  const bool techRoom = game.engine().roomIndex() == kRoomTechTree;
  d.setFont("font12");
  d.setColour(eng::kBlack);
  d.setVAlign(eng::VAlign::Middle);
  auto kind = [&](int k, double x, double y, double width) {
    d.spriteExt("ResourceKindS", k, x, y, 0.8, 0.8, 0, eng::kWhite, 1);
    d.text(x + 16, y, FitCount(d, sums[k], width));
  };
  kind(0, 192, 23, kHudFoodCellW);
  if (techRoom || g.MainButtonSubV == "Drift") {
    if (row >= 0) {
      const NumberList& el = g.OrvaneGameInforG[row].ElementsL;
      for (int i = 0; i < 4; ++i) {
        d.spriteExt("NewLetterS", i, 32 + 80 * i, 55, 0.8, 0.8, 0, eng::kWhite, 1);
        d.text(48 + 80 * i, 55, FitCount(d, static_cast<std::size_t>(i) < el.size() ? el[i] : 0, kHudCellW));
      }
    }
  } else {
    for (int k = 1; k < 5; ++k) kind(k, 32 + 80 * (k - 1), 55, kHudCellW);
  }
  d.setVAlign(eng::VAlign::Top);

  d.spriteExt("OrvaneSmallS", 0, 16, 93, 1, 1, 0, eng::kWhite, 1);
  const double pct = N > 0 ? std::floor(n / N * 100) : 0;
  CentredText(d, 96, 77, eng::NumberText(n) + " / " + eng::NumberText(N) + "\n(" + eng::NumberText(pct) + "%)");
  CentredText(d, 170, 77, "TURN\n" + eng::NumberText(g.TurnNumberV));
  if (std::fabs(g.Map.ScreenWillV - g.WillV) > 0.5) g.Map.ScreenWillV += (g.WillV - g.Map.ScreenWillV) / 10;
  else g.Map.ScreenWillV = g.WillV;
  CentredText(d, 255, 77, "WILL\n" + FitCount(d, g.Map.ScreenWillV, kHudCellW + 20));
  if (!techRoom) {
    const double frame = g.Map.PopularityV < 30 ? 2 : (g.Map.PopularityV < 80 ? 1 : 0);
    d.spriteExt("PFlagS", frame, 312, 87, 0.5, 0.5, 0, eng::kWhite, 1);
    CentredText(d, 312, 77, "\n" + eng::NumberText(std::floor(g.Map.PopularityV)) + "%");
  }
  return n;
}

void DrawGUISc(Game& game, eng::Draw& d) {
  Global& g = game.global();
  const int row = g.countryRow(g.MyCountryV);
  d.setColour(eng::kBlack);
  d.setFont("font12");
  d.setVAlign(eng::VAlign::Middle);
  d.spriteExt("DiamondS", 0, 32, 23, 0.8, 0.8, 0, eng::kWhite, 1);
  d.text(48, 23, FitCount(d, g.DiamondV, kHudCellW));
  d.spriteExt("ResourcesS1", 0, 112, 23, 0.8, 0.8, 0, eng::kWhite, 1);
  d.text(128, 23, FitCount(d, row >= 0 ? g.OrvaneGameInforG[row].MonyV : 0, kHudCellW));
  d.setVAlign(eng::VAlign::Top);
}
