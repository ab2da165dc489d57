// The requirement and effect panel as drawn, and the "OkKey" check path,
// which allocates nothing once warm.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "data/text_helpers.h"
#include "engine/draw.h"
#include "tech_fixture.h"

namespace {
// Counts calls to the replaced operator new below and is never reset, so a test compares two
// readings. Relaxed order is enough, as the count guards no other data.
std::atomic<long> gAllocations{0};
}  // namespace

// Replaces the allocator for the whole test program, so allocations inside the engine and the
// standard library count too. malloc(0) may return null, which would wrongly throw here, so a size
// of 0 asks for 1 byte.
void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Both delete forms must go to free, because the memory comes from malloc; the compiler may call
// either one.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using tech::TechMode;
using tfx::Tech;

struct Panel : tfx::TechWorld {
  int me = -1;
  eng::Draw d;
  Panel() {
    resources({{"Wood", "Wood", "Natural", "-1", "Ancient", "-1", "1"}});
    me = country("France");
    g.MyCountryV = "France";
    g.WillV = 100;
    techs({Tech("Logging", "Ancient"),
           Tech("Bow", "Ancient", {{"Prerequisites1", "Logging"}, {"PrerequisitesLv1", "2"},
                                   {"NeedResource1", "Wood"}, {"NeedCoefficient1", "10"}, {"NeedIndexNumber1", "1.2"}}),
           Tech("Guild", "Ancient", {{"CitizenLevel", "1"}, {"CitizenNumber", "100"},
                                     {"NeedResource1", "Wood"}, {"NeedCoefficient1", "10"}, {"NeedIndexNumber1", "1"}}),
           Tech("Festival", "Ancient", {{"HappyIndex", "AllNumber"}, {"HappyCoefficient", "5"}}),
           Tech("Burial", "Ancient", {{"BuildingIndex1", "Ancient Landmarks"}}),
           Tech("Stirrups", "Ancient"),
           Tech("Feudalism", "Middle")});
  }
  // The panel of INDEX: the texts drawn, in order.
  std::vector<const eng::DrawCommand*> draw(const std::string& index) {
    // The returned pointers refer to the commands held by d, so use them before the next draw() or
    // text() on the same Panel.
    d.beginFrame();
    tech::TechItemContext c;
    tech::TechEnv e = env();
    // The three calls share c and must keep this order: set up for the row, load the technology,
    // then draw from what was loaded.
    tech::TechCSc(e, c, me);
    tech::TechStepSc(e, c, me, techNo(index));
    tech::TechItemSc(e, c, TechMode::Draw, me, techNo(index), &d);
    std::vector<const eng::DrawCommand*> out;
    for (const eng::DrawCommand& k : d.commands()) out.push_back(&k);
    return out;
  }
  const eng::DrawCommand* text(const std::string& index, const std::string& prefix) {
    // rfind from position 0 matches only at the start of a text. The first match wins, and null
    // means no such text was drawn.
    for (const eng::DrawCommand* k : draw(index))
      if (k->op == eng::DrawOp::Text && k->text.rfind(prefix, 0) == 0) return k;
    return nullptr;
  }
};

// Null, for a text that was not drawn, counts as not red.
bool Red(const eng::DrawCommand* k) { return k && k->state.colour == eng::MakeColour(255, 0, 0); }

TEST(TechPanel, ALargeWillPriceIsShortened) {
  Panel w;
  w.setLevel(w.me, "Logging", 8250);  // a one-level price near 1,500,000
  const eng::DrawCommand* will = w.text("Logging", "Will: - ");
  ASSERT_TRUE(will);
  // The text begins with the prefix sought, which is longer than two characters, so size() - 2
  // cannot wrap.
  EXPECT_EQ(will->text.substr(will->text.size() - 2), "E6") << will->text;
  EXPECT_EQ(NumberChangeSc(1500000), "1.50E6");
}

TEST(TechPanel, PrerequisitesShowRedBelowAndBlackAtTheirLevel) {
  Panel w;
  w.setLevel(w.me, "Logging", 1);
  EXPECT_TRUE(Red(w.text("Bow", "Logging  LV 2")));
  w.setLevel(w.me, "Logging", 2);
  EXPECT_FALSE(Red(w.text("Bow", "Logging  LV 2")));
}

TEST(TechPanel, TheCitizenIconTakesTheFirstColumn) {
  Panel w;
  auto iconX = [&](const std::string& index) {
    for (const eng::DrawCommand* k : w.draw(index))
      if (k->op == eng::DrawOp::Sprite && k->sprite == "ResourcesS1") return k->x;
    return -1.0;
  };
  // Bow asks for no citizens, so its wood icon stands at 31; Guild asks for both, which moves the
  // wood icon 45 to the right, to 76.
  EXPECT_EQ(iconX("Bow"), 31);
  EXPECT_EQ(iconX("Guild"), 76);
}

TEST(TechPanel, ALockedEraShowsItsConditionsAndNoEffects) {
  Panel w;
  const auto cmds = w.draw("Feudalism");
  bool era = false, frame450 = false;
  for (const eng::DrawCommand* k : cmds) {
    // True only when the line is both drawn and red. The 20 is the first era's land threshold, 20
    // x (0 + 1).
    if (k->op == eng::DrawOp::Text && k->text.rfind("Occupy 20 countries or more.", 0) == 0) era = Red(k);
    if (k->op == eng::DrawOp::Rect && k->y2 == 450) frame450 = true;
  }
  EXPECT_TRUE(era);
  EXPECT_TRUE(frame450);
}

TEST(TechPanel, EffectRowTexts) {
  Panel w;
  w.setLevel(w.me, "Festival", 2);
  w.setLevel(w.me, "Stirrups", 3);
  // Festival is held at 2 and shows the gain at level 3: 3 x 5 = 15. Stirrups shows its held
  // level, 3.
  EXPECT_TRUE(w.text("Festival", "Happy Citizens +15"));
  EXPECT_TRUE(w.text("Burial", "Ancient Landmarks"));
  EXPECT_TRUE(w.text("Stirrups", "Cavalries: ×3"));
}

TEST(TechPanel, DrawingThePanelChangesNoData) {
  Panel w;
  // Will and wood are ample (a first study takes 10 wood), so a payment made while drawing would
  // show in the comparisons below.
  w.g.WillV = 1e6;
  fx::World::stock(w.g.OrvaneGameInforG[w.me], "Wood", 100);
  // A copy, not a reference, or the row would be compared with itself.
  const CountryRow before = w.g.OrvaneGameInforG[w.me];
  for (int i = 0; i < 3; ++i) w.draw("Guild");
  EXPECT_EQ(w.g.OrvaneGameInforG[w.me].ResourceL, before.ResourceL);
  EXPECT_EQ(w.g.OrvaneGameInforG[w.me].TechIndexL, before.TechIndexL);
  EXPECT_EQ(w.g.WillV, 1e6);
}

// A card runs the step and "OkKey" every frame: warm, no allocation.
TEST(TechPanel, TheOkKeyPathAllocatesNothing) {
  Panel w;
  fx::World::stock(w.g.OrvaneGameInforG[w.me], "Wood", 100);
  tech::TechItemContext c;
  tech::TechEnv e = w.env();
  tech::TechCSc(e, c, w.me);
  const int n = w.g.TechNumberV;
  auto frame = [&] {
    for (int t = 0; t < n; ++t) {
      tech::TechStepSc(e, c, w.me, t);
      tech::TechItemSc(e, c, TechMode::OkKey, w.me, t);
    }
  };
  // The first pass may allocate while buffers grow and tables are built; c is kept, so the second
  // pass can reuse them.
  frame();
  const long before = gAllocations.load();
  frame();
  EXPECT_EQ(gAllocations.load() - before, 0);
}

}  // namespace
