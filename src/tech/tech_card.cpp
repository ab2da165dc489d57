// A technology card: its check every frame, the level-up and selection
// taps, its drawing on the tree and its requirement panel.
#include <algorithm>
#include <cmath>

#include "economy/economy.h"
#include "engine/draw.h"
#include "tech/tutorial_tech.h"
#include "tech/tech_room.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// A level-up tap may move this far (virtual-screen units) between press and release.
constexpr double kTapSlop = 6;
const eng::Colour kGrey = eng::MakeColour(204, 204, 204, 168);
const eng::Colour kCyan = eng::MakeColour(0, 255, 255);
const eng::Colour kRed = eng::MakeColour(255, 0, 0);

// The relative luminance of a colour (0 black to 1 white), for choosing a
// card's text colour by contrast.
double Luminance(eng::Colour c) {
  auto lin = [](unsigned v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(eng::Red(c)) + 0.7152 * lin(eng::Green(c)) + 0.0722 * lin(eng::Blue(c));
}

// Black or white, whichever stands out more on a card of colour C.
eng::Colour TextOn(eng::Colour c) {
  const double l = Luminance(c);
  return (l + 0.05) / 0.05 >= 1.05 / (l + 0.05) ? eng::kBlack : eng::kWhite;
}

// Where a line from (FX, FY) to a card's centre (TX, TY) meets the card's edge;
// the centre itself when the line starts inside the card.
void CardEdge(double fx, double fy, double tx, double ty, double& ex, double& ey) {
  const double dx = tx - fx, dy = ty - fy;
  double k = 1;
  if (std::fabs(dx) > 0) k = std::min(k, tech::kCardHalfW / std::fabs(dx));
  if (std::fabs(dy) > 0) k = std::min(k, tech::kCardHalfH / std::fabs(dy));
  ex = tx - dx * k;
  ey = ty - dy * k;
}

bool Blocked(const Global& g, const eng::Engine& e) {
  return g.ExplanationBoardKey == 1 || g.StorageBoardKey == 1 || g.Tech.OpenEraKey == 1 ||
         e.count("TroopsSelectionBoardO") > 0;
}

// The arc of a prerequisite two or more eras away, counter-clockwise from
// START to END around (CX, CY), in sections of at most 3 degrees.
void DrawPartialCircleSc(eng::Draw& d, double cx, double cy, double start, double end, eng::Colour colour,
                         double radius, double alpha) {
  if (start < 0) start += 360;
  if (end < 0) end += 360;
  if (end < 90) end += 360;
  const double s = std::ceil((end - start) / 3);
  if (s <= 0) return;
  d.setColour(colour);
  d.setAlpha(alpha);
  // The strip as its sections, each a line of its own: the same picture,
  // recorded without a vertex list to allocate every frame.
  double px = cx + radius * std::cos(start * kPi / 180), py = cy - radius * std::sin(start * kPi / 180);
  for (int i = 1; i <= static_cast<int>(s); ++i) {
    const double a = (start + i * (end - start) / s) * kPi / 180;
    const double nx = cx + radius * std::cos(a), ny = cy - radius * std::sin(a);
    d.line(px, py, nx, ny);
    px = nx;
    py = ny;
  }
  d.setAlpha(1);
}

// The longest text piece recorded without allocating.
constexpr std::size_t kPieceChars = 15;

// The level line of levels below ten, kept so that drawing copies no new text.
constexpr const char* kLevelTexts[10] = {"LV 0", "LV 1", "LV 2", "LV 3", "LV 4",
                                         "LV 5", "LV 6", "LV 7", "LV 8", "LV 9"};

double AngleFrom(double cx, double cy, double x, double y) { return std::atan2(cy - y, x - cx) * 180 / kPi; }

}  // namespace

void TechItemO::onCreate() {
  Global& g = global();
  TechCardNumberV = g.Tech.TechCardNumberV;
  GlobalMyCountryID = g.countryRow(g.MyCountryV);
  RoomWidthV = engine().room().width;
  RoomHeightV = engine().room().height;
  setDepth(700);
  tech::TechEnv env = tech::MakeTechEnv(game());
  tech::TechCSc(env, ctx, GlobalMyCountryID);
  ctx.AIKey = 0;
  ctx.YChangeV = -50;
  g.Tech.TechItemsOL.push_back(handle());
  const tech::TechTables& tables = tech::GetTechTables(g);
  const auto n = static_cast<std::size_t>(TechCardNumberV);
  if (n >= tables.recs.size()) return;
  const tech::TechRec& r = tables.recs[n];
  ImportanceV = r.Importance;
  TechPeriodIndexID = r.era;
  if (r.colourIndex < 0) {
    CardColourV = kGrey;
  } else {
    const auto b = static_cast<std::size_t>(r.colourIndex);
    CardColourV = b < g.Tech.TechColorL.size() ? g.Tech.TechColorL[b] : eng::kBlack;
  }
  // Cards are drawn opaque, so the rings and arrows behind do not cross the
  // name, and the name is black or white by the card's own colour.
  TextColorV = TextOn(CardColourV);
  imageBlend = CardColourV;
  imageAlpha = 1;
  // The name's lines, wrapped once: drawn line by line, each short enough
  // to be recorded without allocating.
  const eng::Draw& d = engine().draw();
  const std::vector<std::string> lines = d.wrapLines(r.font, r.Name, 93);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const double dy = -11 + 16.0 * (static_cast<double>(i) - (static_cast<double>(lines.size()) - 1) / 2);
    const double left = -d.lineWidth(r.font, line) / 2;
    for (std::size_t at = 0; at < line.size(); at += kPieceChars) {
      const std::string piece = line.substr(at, kPieceChars);
      namePieces.push_back({piece, left + d.lineWidth(r.font, line.substr(0, at)), dy});
    }
  }
}

void TechItemO::onStep() {
  tech::TechEnv env = tech::MakeTechEnv(game());
  const int n = static_cast<int>(TechCardNumberV);
  tech::TechStepSc(env, ctx, GlobalMyCountryID, n);
  tech::TechItemSc(env, ctx, tech::TechMode::OkKey, GlobalMyCountryID, n);
  setDepth(global().Tech.TechCardMarkNumberV == TechCardNumberV ? 690 : 700);
  if (ctx.TechColorChangeKey == 1) {
    const double f = ctx.TechColorChangeFrameV;
    if (std::fmod(f, 4) >= 2) {
      imageBlend = eng::kWhite;
      imageAlpha = 67.0 / 255;
    } else {
      imageBlend = CardColourV;
      imageAlpha = 1;
    }
    const Global& g = global();
    if (auto* p = engine().get<TechParticlesO>(engine().first<TechParticlesO>())) {
      const eng::Colour to = g.ColorList.empty()
                                 ? eng::kWhite
                                 : g.ColorList[static_cast<std::size_t>(engine().cosmeticRandom().integer(
                                       0, static_cast<std::int64_t>(g.ColorList.size()) - 1))];
      p->emit(x, y, 2 * tech::kCardHalfW, to);
    }
    ctx.TechColorChangeFrameV = f + 1;
    if (ctx.TechColorChangeFrameV > 70) {
      ctx.TechColorChangeKey = 0;
      ctx.TechColorChangeFrameV = 0;
      imageBlend = CardColourV;
      imageAlpha = 1;
    }
  }
}

bool TechItemO::hitTest(double px, double py) const {
  return std::fabs(px - x) <= tech::kCardHalfW && std::fabs(py - y) <= tech::kCardHalfH;
}

void TechItemO::onPress() {
  pressedHere = true;
  pressX = engine().pointer().sx;
  pressY = engine().pointer().sy;
}

// The card drawn over every other card under the pointer: the nearest by
// depth, and of equal depth the later one (drawn last).
bool TechItemO::topmostUnderPointer() const {
  const double px = engine().pointerRoomX(), py = engine().pointerRoomY();
  const TechItemO* top = nullptr;
  for (eng::Handle h : global().Tech.TechItemsOL) {
    const auto* c = engine().get<TechItemO>(h);
    if (!c || !c->hitTest(px, py)) continue;
    if (!top || c->depth() <= top->depth()) top = c;
  }
  return top == this;
}

void TechItemO::onTap() {
  Global& g = global();
  const bool began = pressedHere;
  pressedHere = false;
  if (Blocked(g, engine())) return;
  const double px = engine().pointerRoomX(), py = engine().pointerRoomY();
  const double moved = std::hypot(engine().pointer().sx - pressX, engine().pointer().sy - pressY);
  const bool tap = began && moved < kTapSlop;
  if (px > x && py > y && tap) {
    // A level-up needs a tap on this card and reaches the topmost card only.
    if (!topmostUnderPointer()) return;
    tech::TechEnv env = tech::MakeTechEnv(game());
    const int n = static_cast<int>(TechCardNumberV);
    tech::TechStepSc(env, ctx, GlobalMyCountryID, n);
    tech::TechItemSc(env, ctx, tech::TechMode::Release, GlobalMyCountryID, n);
    return;
  }
  SelectionKey = 1;
  g.Tech.TechCardMarkNumberV = TechCardNumberV;
  tech::TechNavigationSc(g, ctx.TechIndexV);
}

void TechItemO::onLeave() {
  SelectionKey = 0;
  tech::TechCardLeaveStep(global());
}

void TechItemO::onDraw(eng::Draw& d) {
  const tech::TechTables& tables = tech::GetTechTables(global());
  const auto n = static_cast<std::size_t>(TechCardNumberV);
  if (n >= tables.recs.size()) return;
  const tech::TechRec& r = tables.recs[n];
  d.spriteExt("TechItemS", 0, x, y, 1, 1, 0, imageBlend, imageAlpha);
  d.setAlpha(1);
  d.setColour(TextColorV);
  d.setFont(r.font);
  d.setHAlign(eng::HAlign::Center);
  d.setVAlign(eng::VAlign::Middle);
  d.setHAlign(eng::HAlign::Left);
  for (const NamePiece& p : namePieces) d.text(x + p.dx, y + p.dy, p.text);
  d.setHAlign(eng::HAlign::Left);
  if (ctx.TechLvV > 0) {
    d.setFont("font12");
    if (ctx.TechLvV < 10 && ctx.TechLvV == std::floor(ctx.TechLvV))
      d.text(x - 54, y + 18, kLevelTexts[static_cast<int>(ctx.TechLvV)]);
    else
      d.text(x - 54, y + 18, "LV " + eng::NumberText(ctx.TechLvV));
  }
  if (ctx.LvUpOkKey == 1) {
    // The tag in the card's lower right corner, in a size that reads at the
    // first view's scale.
    d.spriteExt("TechLvButtonS", 0, x + 30, y + 14, 1, 1, 0, eng::kWhite, 1);
    d.setFont("font12");
    d.setColour(eng::kBlack);
    d.setHAlign(eng::HAlign::Center);
    d.text(x + 30, y + 14, ctx.TechLvV > 0 ? "LV UP" : "STUDY");
    d.setHAlign(eng::HAlign::Left);
  }
  d.setVAlign(eng::VAlign::Top);
  drawPointers(d);
  d.spriteExt("TechFrameS", r.golden ? 1 : 0, x, y, 0.33, 0.4, 0, eng::kWhite, 1);
}

void TechItemO::drawArrows(eng::Draw& d) {
  Global& g = global();
  const tech::TechTables& tables = tech::GetTechTables(g);
  // A card whose number names no technology draws nothing, its arrows included.
  const auto n = static_cast<std::size_t>(TechCardNumberV);
  if (n >= tables.recs.size()) return;
  const tech::TechRec& r = tables.recs[n];
  const bool marked = g.Tech.TechCardMarkNumberV == TechCardNumberV;
  const bool cyan = marked && std::fmod(g.Map.MapAnimationFrameV, 8) > 4;
  const eng::Colour colour = cyan ? kCyan : eng::kWhite;
  const double alpha = cyan ? 1 : 130.0 / 255, arcAlpha = cyan ? 1 : 0.5;
  const int q = r.era;
  const double cx = RoomWidthV / 2, cy = RoomHeightV / 2;
  for (int j = 0; j < r.preCount; ++j) {
    const tech::TechPrereq& p = r.pre[j];
    if (p.record < 0 || static_cast<std::size_t>(p.record) >= g.Tech.TechItemsOL.size()) continue;
    const auto* P = engine().get<TechItemO>(g.Tech.TechItemsOL[static_cast<std::size_t>(p.record)]);
    if (!P) continue;
    d.setColour(colour);
    if (std::abs(p.era - q) <= 1 || p.era <= 1 || q <= 1) {
      double ex = x, ey = y;
      CardEdge(P->x, P->y, x, y, ex, ey);
      d.setAlpha(alpha);
      d.arrow(P->x, P->y, ex, ey, 10);
      d.setAlpha(1);
      continue;
    }
    const double radius = 2200 + 9 * (TechCardNumberV - 65) + 3 * j;
    const double a1 = AngleFrom(cx, cy, P->x, P->y), a2 = AngleFrom(cx, cy, x, y);
    DrawPartialCircleSc(d, cx, cy, a1, a2, colour, radius, arcAlpha);
    d.setColour(colour);
    const double sx = cx + radius * std::cos(a2 * kPi / 180), sy = cy - radius * std::sin(a2 * kPi / 180);
    double ex = x, ey = y;
    CardEdge(sx, sy, x, y, ex, ey);
    d.arrow(sx, sy, ex, ey, 10);
    d.line(cx + radius * std::cos(a1 * kPi / 180), cy - radius * std::sin(a1 * kPi / 180), P->x, P->y);
  }
}

void TechItemO::drawPointers(eng::Draw& d) {
  const Global& g = global();
  const std::string& idx = ctx.TechIndexV;
  const double k = g.NavigationKey;
  auto at = [&](double px, double py) { game().hooks().pointer().NavigationDrawSc(g, d, t, px, py, 1); };
  const bool ok = ctx.LvUpOkKey == 1;
  if (idx == "Agriculture") {
    if (k == 7 && ok) at(x - 25, y - 6);
    if (k == 8) at(x - 120, y - 280);
    if (k == 9 && ok) at(x + 27, y + 19);
  } else if (idx == "Bow" && (k == 9.5 || k == 9.6)) {
    at(x - 25, y - 6);
  } else if (idx == "Logging") {
    if (k == 9.7) at(x + 50, y - 6);
    if (k == 9.8 && ok) at(x + 27, y + 19);
  } else if (idx == "Iron Working" && k == 9.85) {
    at(x - 50, y + 12);
  }
}

void TechItemO::onDrawGui(eng::Draw& d) {
  Global& g = global();
  if (SelectionKey != 1 || g.StorageBoardKey == 1 || g.ExplanationBoardKey == 1) return;
  const tech::TechTables& tables = tech::GetTechTables(g);
  const tech::TechRec& r = tables.recs[static_cast<std::size_t>(TechCardNumberV)];
  d.setAlpha(1);
  d.setColour(eng::kWhite);
  d.rect(0, 200 + ctx.YChangeV, 350, 510, false);
  d.setColour(eng::kBlack);
  d.setFont("font10");
  tech::TechEnv env = tech::MakeTechEnv(game());
  const int n = static_cast<int>(TechCardNumberV);
  tech::TechStepSc(env, ctx, GlobalMyCountryID, n);
  tech::TechItemSc(env, ctx, tech::TechMode::Draw, GlobalMyCountryID, n, &d);
  d.setColour(eng::kBlack);
  d.setFont("font10");
  d.setHAlign(eng::HAlign::Center);
  d.setVAlign(eng::VAlign::Middle);
  d.text(170, 165, r.Name);
  if (ctx.TechLvV > 0) d.text(170, 183, "LV " + eng::NumberText(ctx.TechLvV));
  d.setHAlign(eng::HAlign::Left);
  d.setVAlign(eng::VAlign::Top);
  d.textExt(20, 455, r.Explanation, 15, 300);
  const double k = g.NavigationKey;
  if (k == 8 || k == 10) {
    t1 += 1;
    if (std::fmod(t1, 35) > 16) {
      d.setColour(kRed);
      d.setAlpha(76.0 / 255);
      d.rect(10, 453, 330, 486, false);
      d.setAlpha(1);
    }
  } else if (k == 9.7) {
    t1 += 1;
    d.setColour(kRed);
    if (std::fmod(t1, 16) > 8) {
      d.setAlpha(76.0 / 255);
      d.rect(18, 217, 103, 270, true);
      d.rect(17, 216, 104, 271, true);
      d.setAlpha(1);
    }
    d.setFont("font12");
    if (tutorialNote.empty()) {
      auto shown = [&](std::string_view index) -> std::string_view {
        const int rec = tables.record(index);
        return rec >= 0 ? std::string_view(tables.recs[static_cast<std::size_t>(rec)].Name) : index;
      };
      tutorialNote = tech::TechStep97Text(shown("Bow"), shown("Logging"));
    }
    d.textExt(20, 302, tutorialNote, 15, 300);
  } else if (k == 9.9) {
    t1 += 1;
    if (std::fmod(t1, 16) > 8) {
      d.setColour(kRed);
      d.setAlpha(76.0 / 255);
      d.rect(18, 242, 43, 270, true);
      d.rect(17, 241, 44, 271, true);
    }
    d.setColour(eng::kWhite);
    d.setAlpha(199.0 / 255);
    d.rect(46, 237, 318, 277, false);
    d.setAlpha(1);
    d.setColour(eng::kBlack);
    d.setFont("font12");
    d.textExt(48, 237, "Some technologies require citizens\nwho have a specific degree or higher.", 15, 300);
  }
}
