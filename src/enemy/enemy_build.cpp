/*
 * Turns the battle's inputs into a plan of enemy armies: places, classes and hold flags.
 * PlanEnemySc drives the rest in a fixed order: tactic, keys, curve, main commander, line, then
 * second and third commander. Above L 1 a class takes two steps: ChooseEnemySc fills a bag with
 * repeated names, then EnemyClassChooseSc draws by strength and penalises names already in
 * AITroopPointL. Line points go through SlotPoint, where a shape function writes its turn and
 * shift into ShapeState before TurnPoint applies them. One random source feeds everything, so
 * adding, dropping or moving a draw can change all later results for a seed.
 */
#include "enemy/enemy_build.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace enemy {

// The first entry with a matching Index wins. The pointer aims into source, so it holds only while
// that vector is left unchanged.
const SourceClass* ChoiceContext::find(const std::string& index) const {
  for (const SourceClass& s : source)
    if (s.Index == index) return &s;
  return nullptr;
}

// In mode 1 a unit other than Archers and Wizards draws a number on each call and gets weight 1
// about one time in ten. Mode 0 draws nothing.
double BacklineSc(const std::string& unit, int mode, eng::Random& rng) {
  if (unit == "Archers") return mode == 1 ? 8 : 2;
  if (unit == "Wizards") return mode == 1 ? 4 : 1;
  if (mode == 1) return rng.unit() <= 0.1 ? 1 : 0;
  return 0;
}

namespace {

// Relative weight of one class for a slot, 0 meaning it never enters the bag. ChooseEnemySc
// multiplies it by the era weight, so only the ratios between classes of one era matter.
double SlotWeight(const ChoiceContext& c, int slot, bool back, int backMode, bool machineGuns,
                  const SourceClass& s, eng::Random& rng) {
  const std::string& u = s.UnitClass;
  const bool narrow = c.BattleWidthIntegerV <= 7;
  switch (slot) {
    case 0: return u == "Swordsmen" ? 2 : u == "Spearmen" ? 1 : 0;
    case 1:
      if (!back) return u == "Swordsmen" ? 2 : (u == "Spearmen" || u == "Cavalry") ? 1 : 0;
      // With enough machine guns in the source, these take a fixed weight of 2 and classes below
      // era 6 are shut out of the back row.
      if (machineGuns) {
        if (s.Index == "Machine gun") return 2;
        return s.era >= 6 ? BacklineSc(u, backMode, rng) : 0;
      }
      return BacklineSc(u, backMode, rng);
    case 2:
      if (narrow) return (u == "Spearmen" || u == "Cavalry") ? 2 : 1;
      return u == "Cavalry" ? 2 : 1;
    default: {
      if (narrow) return (u == "Spearmen" || u == "Cavalry") ? 2 : 1;
      // Reads the second commander's class, so secondClass must be set before slot 3 is filled. An
      // unknown name such as "-1" gives null and counts as no missiles.
      const SourceClass* second = c.find(c.secondClass);
      const bool missiles = second && (second->UnitClass == "Archers" || second->UnitClass == "Wizards");
      if (missiles) return u == "Cavalry" ? 4 : 2;
      return u == "Cavalry" ? 4 : (u == "Archers" || u == "Wizards") ? 1 : 3;
    }
  }
}

}  // namespace

void ChooseEnemySc(const ChoiceContext& c, int slot, bool back, int backMode, eng::Random& rng, NameList& bag) {
  bag.clear();
  bool machineGuns = false;
  if (slot == 1 && back)
    if (const SourceClass* mg = c.find("Machine gun")) machineGuns = mg->troops >= 10;
  for (const SourceClass& s : c.source) {
    const int d = c.P - s.era;
    // The weight halves with each era of age: 128 for the current era, 64 for one older, 0.5 at
    // eight older. A class newer than P gets 1. Current Swordsmen in slot 0 thus enter 128 * 2 =
    // 256 times, while an age of nine with weight 1 rounds 0.25 down to no entry.
    const double eraWeight = d >= 0 ? std::ldexp(1.0, 7 - d) : 1;
    const double w = SlotWeight(c, slot, back, backMode, machineGuns, s, rng);
    const auto times = static_cast<long>(std::lround(eraWeight * w));
    for (long k = 0; k < times; ++k) bag.push_back(s.Index);
  }
}

double TroopClassPointSc(const ChoiceContext& c, const SourceClass& s, double T, int mode) {
  if (T <= 0) return 0;
  const double e = mode == 1 ? 2.8 : 1;
  // Range scales the long damage: LongDamage 4 at Range 64 adds 20 * 4 * 64 / 32 = 160 to
  // ShortDamage. The divisor halves the score for each era the class lies behind ECountryPeriodID,
  // and raises it for a newer one.
  return s.Hp * (s.ShortDamage + 20 * s.LongDamage * s.Range / 32) * std::pow(T, e) /
         std::ldexp(1.0, static_cast<int>(c.ECountryPeriodID) - s.era);
}

std::string EnemyClassChooseSc(ChoiceContext& c, NameList& bag, DrawMode mode, eng::Random& rng) {
  // The draw loop below dereferences find() unchecked, so names without a source entry have to go
  // first.
  std::erase_if(bag, [&](const std::string& s) { return c.find(s) == nullptr; });
  if (c.source.empty()) return "-1";
  const int scoreMode = mode == DrawMode::Front ? 1 : 0;
  double sum = 0;
  const SourceClass* newest = &c.source.front();
  // Only a record above 0 displaces the first class, and on a tie the earlier one stays.
  int best = 0;
  for (const SourceClass& s : c.source) {
    sum += TroopClassPointSc(c, s, s.troops, scoreMode);
    if (s.record > best) {
      best = s.record;
      newest = &s;
    }
  }
  std::string out;
  // A newest class with at least 10 troops goes straight to the main commander, whatever the bag
  // holds.
  if (mode == DrawMode::Boss && newest->troops >= 10) return newest->Index;
  const double mean = sum / static_cast<double>(c.source.size());
  if (bag.empty()) {
    // With no bag the strongest class without range wins. Ranged classes count as 0, and starting
    // at -1 means some class is taken even when all scores are 0.
    double top = -1;
    for (const SourceClass& s : c.source) {
      const double v = s.Range > 0 ? 0 : TroopClassPointSc(c, s, s.troops, scoreMode);
      if (v > top) {
        top = v;
        out = s.Index;
      }
    }
  } else {
    const std::size_t n = bag.size();
    // Draws with replacement, at most as many times as the bag has entries. If none reaches the
    // mean, the last one drawn stands, so the loop ends with a valid class.
    for (std::size_t k = 0; k < n; ++k) {
      out = bag[static_cast<std::size_t>(rng.index(bag.size()))];
      const SourceClass& s = *c.find(out);
      const double score = TroopClassPointSc(c, s, s.troops, scoreMode);
      const auto u = std::count(c.AITroopPointL.begin(), c.AITroopPointL.end(), out);
      // Each earlier hand-out cuts the score by 10000. With a mean of 300, a class scoring 500
      // passes at first, but counts as 0.05 once it is in the list.
      if (score * std::pow(0.0001, static_cast<double>(u)) >= mean) break;
    }
  }
  // The main commander's class stays off the list, so the line may repeat it without penalty.
  if (mode != DrawMode::Boss) c.AITroopPointL.push_back(out);
  return out;
}

NumberList TacticBag(double L, bool attack, bool riverDefence, bool trap, bool trench) {
  if (L <= 3 || trench) return {0};
  if (riverDefence) return {0};
  // Four zeros keep tactic 0 the likeliest. Attacking with L 8 and no trap gives {0,0,0,0,1,2};
  // with L 25 the bag has ten entries, two of them 3 and two of them 4.
  NumberList bag(4, 0.0);
  if (!trap && L > 5 && attack) bag.insert(bag.end(), {1, 2});
  if (attack) {
    if (L > 10) bag.insert(bag.end(), {3, 4});
    if (L > 20) bag.insert(bag.end(), {3, 4});
  }
  return bag;
}

// ---------------------------------------------------------------- shapes

namespace {
constexpr double kDeg = std::numbers::pi / 180;
// Hoof and diagonal points as (x, y) pairs, slot 0 first.
constexpr std::array<Point, 9> kHoof = {{{321, 245}, {307, 245}, {294, 248}, {288, 260}, {283, 272},
                                         {288, 284}, {294, 296}, {307, 299}, {321, 299}}};
constexpr std::array<Point, 9> kDiagonal = {{{277, 198}, {259, 210}, {246, 226}, {234, 242}, {224, 260},
                                             {220, 281}, {217, 302}, {219, 322}, {216, 342}}};
// Slot I of a fixed table, by pairs, whatever the slot count (the first slots fill first).
Point TablePoint(const std::array<Point, 9>& t, int i, double cx, double cy) {
  const Point p = t[static_cast<std::size_t>(std::clamp(i, 0, 8))];
  return {cx + p.x, cy + p.y};
}
}  // namespace

// Only ever raises the flag. The circle, hoof and diagonal shapes call it, the parabola does not.
void EnemyHoldSc(ShapeState& s) {
  if (s.attack && s.ECastleLvV <= 1) s.EnemyHoldKey = 1;
}

Point ParabolaVariableSc(ShapeState& s, int i, int n, double cx, double cy) {
  if (s.L != 3) {
    if (s.ParabolaRateV > 0 && s.attack) {
      s.PlusX = 64;
      s.PlusY = 0;
    } else if (s.ParabolaRateV < 0 && !s.attack) {
      s.PlusX = -64;
      s.PlusY = 0;
    }
  }
  // Spacing shrinks as the curve sharpens, from 20 on a straight line to FormationMinV at a rate
  // of 0.012. With a minimum of 13, a rate of 0.006 gives 16.5.
  const double d = 20 - (20 - s.FormationMinV) * std::abs(s.ParabolaRateV) / 0.012;
  // Integer division puts slot 4 of 9 on the centre, with offsets running from -4 to 4.
  const double x = cx + (i - n / 2) * d;
  // The bow is symmetric about the middle slot only if Boss1_Center_XX equals cx, which the plan
  // sets beforehand. At rate 0.006, slot 8 lies 66 along and 26.1 across; the 270 degree turn
  // makes that 66 down and 26.1 left.
  const double y = cy + s.ParabolaRateV * (x - s.Boss1_Center_XX) * (x - s.Boss1_Center_XX);
  s.RotationV = 270;
  s.RotationPlusV = s.attack ? -270 : 270;
  return {x, y};
}

Point CircleVariableSc(ShapeState& s, int i, int n, double cx, double cy) {
  const bool big = s.BigCircleKey == 1;
  const double r = big ? 64 : 16;
  // The big circle is an open arc, from 170 down to 10 degrees in steps of 20 for nine slots. The
  // small one closes, in steps of 40.
  const double th = (big ? 170 - (180.0 / n) * i : -(360.0 / n) * i) * kDeg;
  s.RotationPlusV = s.attack ? -270 : 270;
  s.RotationV = 270;
  EnemyHoldSc(s);
  return {cx + r * std::cos(th), cy + r * std::sin(th)};
}

Point HoofVariableSc(ShapeState& s, int i, int, double cx, double cy) {
  s.RotationPlusV = s.attack ? -180 : 180;
  s.RotationV = 0;
  EnemyHoldSc(s);
  return TablePoint(kHoof, i, cx, cy);
}

Point DiagonalVariableSc(ShapeState& s, int i, int, double cx, double cy) {
  // A defending line leaves RotationPlusV as it was, unlike the other shapes.
  if (s.attack) s.RotationPlusV = -100;
  s.RotationV = 0;
  EnemyHoldSc(s);
  return TablePoint(kDiagonal, i, cx, cy);
}

Point TurnPoint(Point p, double cx, double cy, double R, double px, double py) {
  // Whole quarter turns are exact, so a straight line stays on one vertical.
  double c = std::cos(R * kDeg), s = std::sin(R * kDeg);
  if (std::fmod(R, 90) == 0) {
    c = std::round(c);
    s = std::round(s);
  }
  const double dx = p.x - cx, dy = p.y - cy;
  // Positive R turns counter-clockwise on screen, since y grows downward. The shift is added after
  // the turn, so it follows the screen axes.
  return {cx + c * dx + s * dy + px, cy - s * dx + c * dy + py};
}

Point SlotPoint(ShapeState& s, int tactic, int i, int n, double cx, double cy) {
  Point p;
  switch (tactic) {
    case 1: p = CircleVariableSc(s, i, n, cx, cy); break;
    case 2: p = HoofVariableSc(s, i, n, cx, cy); break;
    case 3: p = DiagonalVariableSc(s, i, n, cx, cy); break;
    default: p = ParabolaVariableSc(s, i, n, cx, cy); break;
  }
  // Must follow the switch, because the shape functions set the rotation and shift read here.
  // Tactic 4 takes the default branch and differs only by its curve rate.
  return TurnPoint(p, cx, cy, s.RotationV, s.PlusX, s.PlusY);
}

// ---------------------------------------------------------------- line control

double Direction(double ax, double ay, double bx, double by) {
  const double d = std::atan2(-(by - ay), bx - ax) / kDeg;
  return d < 0 ? d + 360 : d;
}

double WrapSign(double F, double A) {
  auto norm = [](double a) {
    const double r = std::fmod(a, 360);
    return r < 0 ? r + 360 : r;
  };
  // Compares the normalised angles directly, not the shorter way round: F 10 and A 350 give -1.
  return norm(F) - norm(A) < 0 ? -1 : 1;
}

Point WrapPoint(Point E, Point P, double g, double s) {
  if (!(g > 0)) return E;
  // A gap g of 21 keeps the distance, 42 halves it. The neighbour's spacing therefore pulls the
  // army in or lets it out as it swings.
  const double D = std::hypot(E.x - P.x, E.y - P.y) * 21 / g;
  const double A = Direction(P.x, P.y, E.x, E.y) + 5 * s;
  return {P.x + D * std::cos(A * kDeg), P.y - D * std::sin(A * kDeg)};
}

bool PastEnd(Point E, Point P, double rotation) {
  const double t1 = std::tan((rotation + 270) * kDeg), t2 = std::tan(rotation * kDeg);
  // Moves the second boundary 32 off P, so an army must be clearly beyond the end. At rotation 45,
  // an army 40 left of P passes and one 20 left does not.
  const double c = t2 >= 0 ? 32 : -32;
  const double y1 = P.y + t1 * (E.x - P.x), y2 = P.y + t2 * (E.x - P.x) + c;
  const bool a = (t1 > 0 && E.y > y1) || (t1 < 0 && E.y < y1);
  const bool b = (t2 > 0 && E.y > y2) || (t2 < 0 && E.y < y2);
  return a && b;
}

// ---------------------------------------------------------------- the plan

namespace {

// The first hill point (stored corner + 16) on the enemy's half inside the
// band for which WANT holds, or none.
bool HillPoint(const BuildInput& in, bool upper, Point& out) {
  const std::size_t n = std::min(in.hillX.size(), in.hillY.size());
  for (std::size_t k = 0; k < n; ++k) {
    const double x = in.hillX[k] + 16, y = in.hillY[k] + 16;
    // Hills with y above 240 and up to 304 serve neither flank. When no hill fits, out is
    // untouched and the caller's default place stands.
    if (upper ? y > 240 : y <= 304) continue;
    if (y < in.top + 16 || y > in.bottom - 16) continue;
    const bool side = in.attack ? (x > in.OurPositionX + 16 && x <= 334) : (x < in.OurPositionX - 16 && x >= 26);
    if (!side) continue;
    out = {x, y};
    return true;
  }
  return false;
}

// Keeps a flank commander's y inside the band less 16 (closer, it would be
// removed before the battle starts).
double BandY(const BuildInput& in, double y) { return std::clamp(y, in.top + 16, std::max(in.top + 16, in.bottom - 16)); }

}  // namespace

BuildPlan PlanEnemySc(const BuildInput& in, ChoiceContext& c, eng::Random& rng) {
  BuildPlan p;
  const double L = in.L;
  // Picks left from an earlier plan would otherwise be penalised as repeats.
  c.AITroopPointL.clear();
  // Tactic.
  p.ChooseTacticsL = TacticBag(L, in.attack, in.riverDefence, in.trap, in.trench);
  p.TacticsV = static_cast<int>(p.ChooseTacticsL[static_cast<std::size_t>(rng.index(p.ChooseTacticsL.size()))]);
  // Overrides after the draw, so a forced tactic uses up the same random number as a drawn one.
  if (in.forceTactic >= 0) p.TacticsV = in.forceTactic;
  const int tactic = p.TacticsV;
  // Keys.
  if (tactic == 4 || in.riverDefence) p.AttackDetailKey = 0;
  else if (tactic == 3) p.AttackDetailKey = 1;
  else p.AttackDetailKey = L < 10 ? 0 : (rng.unit() < std::min(L / 200, 0.5) ? 1 : 0);
  if (tactic == 1 && L >= 10 && in.ECastleLvV <= 1) p.BigCircleKey = static_cast<double>(rng.integer(0, 1));
  if (L == 1 || L == 3) {
    p.AIBoss0Key = p.AIBoss2Key = p.AIBoss3Key = 0;
  } else {
    const bool holds = in.attack && rng.integer(0, 2) < 2;
    p.AIBoss0Key = holds ? 0 : 1;
    p.AIBoss2Key = p.AIBoss3Key = 1;
  }
  // Line shape.
  ShapeState& s = p.shape;
  s = {};
  s.FormationMinV = in.FormationMinV;
  s.L = L;
  s.attack = in.attack;
  s.ECastleLvV = in.ECastleLvV;
  s.BigCircleKey = p.BigCircleKey;
  const bool straight = in.riverDefence || in.trench || L == 1 || L == 3 || rng.integer(0, 2) == 0;
  if (tactic == 4) s.ParabolaRateV = rng.range(-0.004, -0.002);
  else if (straight) s.ParabolaRateV = 0;
  else s.ParabolaRateV = in.attack ? rng.range(-0.012, 0.01) : rng.range(-0.01, 0.012);
  // A curve sharper than 0.005 either way makes an attacked line hold, so -0.008 does and tactic
  // 4's -0.004 to -0.002 alone does not.
  if (in.attack && (std::abs(s.ParabolaRateV) > 0.005 || in.riverDefence || L == 3 || in.trench)) p.EnemyHoldKey = 1;
  // Main commander.
  NameList bag;
  ChooseEnemySc(c, 0, false, 0, rng, bag);
  const std::string boss = EnemyClassChooseSc(c, bag, DrawMode::Boss, rng);
  p.main = {true, {Mirror(304, in.attack), 272}, boss, boss};
  // The line's class pair.
  std::string front, back;
  if (L <= 1) {
    // The bag still holds the main commander's slot 0 names, as nothing refills it at this size.
    // "Warriors" is dropped again if the source lacks it.
    bag.push_back("Warriors");
    front = back = EnemyClassChooseSc(c, bag, DrawMode::Other, rng);
    p.EnemyHoldKey = 1;
  } else {
    if (L == 2) p.EnemyHoldKey = 0;
    ChooseEnemySc(c, 1, false, 0, rng, bag);
    front = EnemyClassChooseSc(c, bag, DrawMode::Front, rng);
    // Mode 0 gives missile units less weight and mode 1 favours them strongly.
    const int backMode = (s.ParabolaRateV > 0 || (L >= 10 && (tactic == 1 || tactic == 2))) ? 0 : 1;
    ChooseEnemySc(c, 1, true, backMode, rng, bag);
    back = EnemyClassChooseSc(c, bag, DrawMode::Other, rng);
  }
  // Line armies.
  bool second = true, third = true;
  if (L > 1) {
    // Hoof and diagonal tables hold field positions already, so their centre is 0, 0.
    const double cx = tactic == 1 ? Mirror(304, in.attack) : tactic >= 2 && tactic <= 3 ? 0 : Mirror(in.trench ? 207 : 200, in.attack);
    const double cy = tactic == 2 || tactic == 3 ? 0 : 272;
    s.Boss1_Center_XX = cx;
    for (int i = 0; i < 9; ++i) {
      p.line.push_back({true, SlotPoint(s, tactic, i, 9, cx, cy), front, back});
      // Drawn once per slot, nine times in all, and the last draw decides.
      if (tactic == 3) second = rng.integer(0, 3) != 0;
    }
    if (tactic == 0) second = third = L != 3;
    if (tactic == 1 || tactic == 2) second = third = false;
  }
  // Has to wait for the line loop, where the shapes may raise the flag.
  if (s.EnemyHoldKey == 1) p.EnemyHoldKey = 1;
  // Second commander.
  std::string cls2;
  if (L <= 1) {
    bag.push_back("Warriors");
    cls2 = EnemyClassChooseSc(c, bag, DrawMode::Other, rng);
  } else {
    ChooseEnemySc(c, 2, false, 0, rng, bag);
    cls2 = EnemyClassChooseSc(c, bag, DrawMode::Other, rng);
  }
  // Stored before slot 3 is weighed, which depends on it.
  c.secondClass = cls2;
  Point at2{Mirror(304, in.attack), tactic == 3 ? 372.0 : 180.0};
  if (tactic != 3) HillPoint(in, true, at2);
  at2.y = BandY(in, at2.y);
  p.second = {second, at2, cls2, cls2};
  // Third commander.
  std::string cls3;
  if (L <= 1) {
    bag.push_back("Warriors");
    cls3 = EnemyClassChooseSc(c, bag, DrawMode::Other, rng);
  } else {
    ChooseEnemySc(c, 3, false, 0, rng, bag);
    cls3 = EnemyClassChooseSc(c, bag, DrawMode::Other, rng);
    // The first pick is already on the list, so this second draw is penalised for repeating it.
    if (rng.unit() < (c.source.size() <= 2 ? 0.8 : 0.25)) {
      bag.push_back("Warriors");
      cls3 = EnemyClassChooseSc(c, bag, DrawMode::Other, rng);
    }
  }
  Point at3;
  if (tactic == 3) at3 = {Mirror(240, in.attack), 436};
  else if (L <= 1) at3 = {Mirror(204, in.attack), 272};
  else {
    at3 = {Mirror(304, in.attack), 380};
    HillPoint(in, false, at3);
  }
  if (tactic == 3 || L > 1) at3.y = BandY(in, at3.y);
  p.third = {third, at3, cls3, cls3};
  return p;
}

}  // namespace enemy
