// The map's heads-up band: stock by kind, lands, turn, will and loyalty,
// and the crystal and money line.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/text_helpers.h"
#include "economy/tables.h"
#include "engine/draw.h"
#include "engine/same_text.h"
#include "map/map.h"
#include "data/screen_object.h"

// The HUD's number texts, kept from frame to frame in global.HudTextCache:
// each is made again only when what it shows changes. The band is drawn
// every frame of the map and the tree room, and its numbers change far more
// seldom than that.
struct HudTexts {
  // A count fitted to its cell (FitCount). It depends on the whole number,
  // the cell's width, the font and how the Draw measures text (one measure
  // gives one font and text one width).
  struct Count {
    double whole = std::nan("");
    double width = -1;
    const void* measuredBy = nullptr;
    std::string font, text;
  };
  Count kinds[5], letters[4], will, diamonds, money;
  // The band's sprite names, interned in the engine's own Draw at its first
  // drawing of the band, so that a frame names them without a lookup by
  // text; any other Draw (whose names may not outlive it) gets the text.
  struct Names {
    eng::DrawName kind, letter, small, flag, diamond, money;
  } names;
  // The band's kind (0 to 4, -1 for none of the five) of each resource the
  // player's stock names, in its order: it depends on the names and the
  // economy tables they were looked up in (the tables' place and stamp).
  std::vector<std::string> kindNames;
  std::vector<int> kindOf;
  const econ::Tables* kindTables = nullptr;
  std::uint64_t kindStamp = 0;
  // "n / N\n(p%)", "TURN\nt", "WILL\n..." and "\np%", by their numbers.
  double lands = std::nan(""), countries = std::nan(""), turn = std::nan(""), popularity = std::nan("");
  std::string landsText, turnText, willText, popularityText;
  // The band as DrawResourcesSc last drew it, in three recorded parts shown
  // again while everything their commands follow from is as it was: the
  // numbers as the texts read them (whole numbers, the turn and lands as they
  // are), which cells show, the flag's frame and the Draw's measure; the Draw
  // checks the state each part began in (the one the part before left). The
  // shown will has a part of its own: it runs towards the will over many
  // frames, while the rest of the band stays as it was.
  struct Band {
    double kinds[5] = {}, letters[4] = {};
    double lands = 0, countries = 0, turn = 0;
    bool player = false, showLetters = false, techRoom = false;
    const void* measuredBy = nullptr;
    bool operator==(const Band&) const = default;
  };
  struct Will {
    double will = 0;
    const void* measuredBy = nullptr;
    bool operator==(const Will&) const = default;
  };
  struct Loyalty {
    double popularity = 0, flag = 0;
    bool techRoom = false;
    const void* measuredBy = nullptr;
    bool operator==(const Loyalty&) const = default;
  };
  eng::KeyedRun<Band> band;
  eng::KeyedRun<Will> willPart;
  eng::KeyedRun<Loyalty> loyaltyPart;
  // The crystal and money line the same way (DrawGUISc).
  struct Line {
    double diamonds = 0, money = 0;
    const void* measuredBy = nullptr;
    bool operator==(const Line&) const = default;
  };
  eng::KeyedRun<Line> line;
};

namespace {

HudTexts& Texts(Global& g) {
  if (!g.Map.HudTextCache) g.Map.HudTextCache = std::make_shared<HudTexts>();
  return *g.Map.HudTextCache;
}

// FitCount(d, n, width), made again only when its inputs changed.
const std::string& Fitted(const eng::Draw& d, HudTexts::Count& c, double n, double width) {
  const double whole = std::floor(n);
  if (whole != c.whole || width != c.width || d.measuredBy() != c.measuredBy || d.font() != c.font) {
    c.text = FitCount(d, n, width);
    c.whole = whole;
    c.width = width;
    c.measuredBy = d.measuredBy();
    c.font = d.font();
  }
  return c.text;
}

// The band's kind of each of NAMES (see HudTexts::kindOf), looked up again
// only when the names or the tables change.
const std::vector<int>& KindsOf(Global& g, HudTexts& texts, const NameList& names) {
  static constexpr std::string_view kKinds[] = {"Food", "Natural", "Animal", "Metal", "Jewelry"};
  const econ::Tables& t = econ::EconomyTables(g);
  bool same = &t == texts.kindTables && t.stamp == texts.kindStamp && names.size() == texts.kindNames.size();
  for (std::size_t i = 0; same && i < names.size(); ++i) same = eng::SameText(names[i], texts.kindNames[i]);
  if (same) return texts.kindOf;
  texts.kindOf.clear();
  for (const std::string& name : names) {
    const econ::ResourceRec* rec = t.resource(name);
    int kind = -1;
    for (int k = 0; rec && k < 5 && kind < 0; ++k)
      if (rec->Kind1 == kKinds[k]) kind = k;
    texts.kindOf.push_back(kind);
  }
  texts.kindNames.assign(names.begin(), names.end());
  texts.kindTables = &t;
  texts.kindStamp = t.stamp;
  return texts.kindOf;
}

HudTexts::Names NamesFor(Game& game, eng::Draw& d, HudTexts& texts) {
  auto make = [&] {
    return HudTexts::Names{d.name("ResourceKindS"), d.name("NewLetterS"), d.name("OrvaneSmallS"),
                           d.name("PFlagS"),        d.name("DiamondS"),   d.name("ResourcesS1")};
  };
  if (&d != &game.engine().draw()) return make();
  if (texts.names.kind.empty()) texts.names = make();
  return texts.names;
}

}  // namespace

double DrawResourcesSc(Game& game, eng::Draw& d) {
  return DrawResourcesSc(game, d, game.global().countryRow(game.global().MyCountryV));
}

double DrawResourcesSc(Game& game, eng::Draw& d, int row) {
  Global& g = game.global();
  HudTexts& texts = Texts(g);
  const HudTexts::Names names = NamesFor(game, d, texts);
  const double N = g.CountryNumberV;
  // PlayerLandCount, from the row already found.
  const double n =
      g.MyCountryV != kNone && row >= 0 ? static_cast<double>(g.OrvaneGameInforG[row].OcupationCountriesL.size()) : 0;

  // Kind sums: "Food", "Natural", "Animal", "Metal", "Jewelry".
  double sums[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  if (row >= 0) {
    const CountryRow& c = g.OrvaneGameInforG[row];
    const std::vector<int>& kinds = KindsOf(g, texts, c.ResourceIndexL);
    for (std::size_t i = 0; i < kinds.size(); ++i)
      if (kinds[i] >= 0) sums[kinds[i]] += i < c.ResourceL.size() ? c.ResourceL[i] : 0;
  }
  const bool techRoom = game.engine().roomIndex() == kRoomTechTree;
  const bool showLetters = techRoom || g.Economy.MainButtonSubV == "Drift";
  // The shown will runs towards the will, a tenth of the way a frame.
  if (std::fabs(g.Map.ScreenWillV - g.WillV) > 0.5) g.Map.ScreenWillV += (g.WillV - g.Map.ScreenWillV) / 10;
  else g.Map.ScreenWillV = g.WillV;

  HudTexts::Band now;
  for (int k = 0; k < 5; ++k) now.kinds[k] = std::floor(sums[k]);
  if (showLetters && row >= 0) {
    const NumberList& el = g.OrvaneGameInforG[row].ElementsL;
    for (int i = 0; i < 4; ++i) now.letters[i] = std::floor(static_cast<std::size_t>(i) < el.size() ? el[i] : 0);
  }
  now.lands = n;
  now.countries = N;
  now.turn = g.TurnNumberV;
  now.player = row >= 0;
  now.showLetters = showLetters;
  now.techRoom = techRoom;
  now.measuredBy = d.measuredBy();
  if (!texts.band.showAgain(d, now)) {
    d.setAlpha(135.0 / 255);
    d.setColour(eng::kWhite);
    d.rect(0, 0, 340, 128, false);
    d.setAlpha(1);

    d.setFont("font12");
    d.setColour(eng::kBlack);
    d.setVAlign(eng::VAlign::Middle);
    auto kind = [&](int k, double x, double y, double width) {
      d.spriteExt(names.kind, k, x, y, 0.8, 0.8, 0, eng::kWhite, 1);
      d.text(x + 16, y, Fitted(d, texts.kinds[k], sums[k], width));
    };
    kind(0, 192, 23, kHudFoodCellW);
    if (showLetters) {
      if (row >= 0) {
        const NumberList& el = g.OrvaneGameInforG[row].ElementsL;
        for (int i = 0; i < 4; ++i) {
          d.spriteExt(names.letter, i, 32 + 80 * i, 55, 0.8, 0.8, 0, eng::kWhite, 1);
          d.text(48 + 80 * i, 55,
                 Fitted(d, texts.letters[i], static_cast<std::size_t>(i) < el.size() ? el[i] : 0, kHudCellW));
        }
      }
    } else {
      for (int k = 1; k < 5; ++k) kind(k, 32 + 80 * (k - 1), 55, kHudCellW);
    }
    d.setVAlign(eng::VAlign::Top);

    d.spriteExt(names.small, 0, 16, 93, 1, 1, 0, eng::kWhite, 1);
    if (n != texts.lands || N != texts.countries) {
      const double pct = N > 0 ? std::floor(n / N * 100) : 0;
      texts.landsText = eng::NumberText(n) + " / " + eng::NumberText(N) + "\n(" + eng::NumberText(pct) + "%)";
      texts.lands = n;
      texts.countries = N;
    }
    CentredText(d, 96, 77, texts.landsText);
    if (g.TurnNumberV != texts.turn) {
      texts.turnText = "TURN\n" + eng::NumberText(g.TurnNumberV);
      texts.turn = g.TurnNumberV;
    }
    CentredText(d, 170, 77, texts.turnText);
    texts.band.done(d);
  }

  const HudTexts::Will will{std::floor(g.Map.ScreenWillV), d.measuredBy()};
  if (!texts.willPart.showAgain(d, will)) {
    const std::string& text = Fitted(d, texts.will, g.Map.ScreenWillV, kHudCellW + 20);
    if (texts.willText.size() != text.size() + 5 || texts.willText.compare(5, std::string::npos, text) != 0)
      texts.willText = "WILL\n" + text;
    CentredText(d, 255, 77, texts.willText);
    texts.willPart.done(d);
  }

  const double frame = g.Map.PopularityV < 30 ? 2 : (g.Map.PopularityV < 80 ? 1 : 0);
  const HudTexts::Loyalty loyalty{std::floor(g.Map.PopularityV), frame, techRoom, d.measuredBy()};
  if (!texts.loyaltyPart.showAgain(d, loyalty)) {
    if (!techRoom) {
      d.spriteExt(names.flag, frame, 312, 87, 0.5, 0.5, 0, eng::kWhite, 1);
      if (loyalty.popularity != texts.popularity) {
        texts.popularityText = "\n" + eng::NumberText(loyalty.popularity) + "%";
        texts.popularity = loyalty.popularity;
      }
      CentredText(d, 312, 77, texts.popularityText);
    }
    texts.loyaltyPart.done(d);
  }
  return n;
}

void DrawGUISc(Game& game, eng::Draw& d) { DrawGUISc(game, d, game.global().countryRow(game.global().MyCountryV)); }

void DrawGUISc(Game& game, eng::Draw& d, int row) {
  Global& g = game.global();
  HudTexts& texts = Texts(g);
  const HudTexts::Names names = NamesFor(game, d, texts);
  const double money = row >= 0 ? g.OrvaneGameInforG[row].MonyV : 0;
  const HudTexts::Line now{std::floor(g.DiamondV), std::floor(money), d.measuredBy()};
  if (texts.line.showAgain(d, now)) return;
  d.setColour(eng::kBlack);
  d.setFont("font12");
  d.setVAlign(eng::VAlign::Middle);
  d.spriteExt(names.diamond, 0, 32, 23, 0.8, 0.8, 0, eng::kWhite, 1);
  d.text(48, 23, Fitted(d, texts.diamonds, g.DiamondV, kHudCellW));
  d.spriteExt(names.money, 0, 112, 23, 0.8, 0.8, 0, eng::kWhite, 1);
  d.text(128, 23, Fitted(d, texts.money, money, kHudCellW));
  d.setVAlign(eng::VAlign::Top);
  texts.line.done(d);
}
