// The HUD band keeps its number texts from frame to frame: whatever changes
// what a text shows, the band drawn from the kept texts is the band drawn
// afresh.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/game.h"
#include "engine/draw.h"
#include "economy/tables.h"
#include "engine/engine.h"
#include "map/map.h"
#include "running_game.h"

namespace {

using mapt::GameSession;

class HudBand : public ::testing::Test {
 public:
  void SetUp() override { ASSERT_TRUE(s.start("France")); }
  // The band's texts and the crystal and money line as D draws them now.
  std::vector<std::string> band(eng::Draw& d) {
    d.beginFrame();
    d.setSpace(eng::Space::Gui);
    DrawResourcesSc(*s.game, d);
    DrawGUISc(*s.game, d);
    std::vector<std::string> out;
    for (const eng::DrawCommand& c : d.commands())
      if (c.op == eng::DrawOp::Text) out.push_back(c.text);
    return out;
  }
  // The same with nothing kept: every text made anew.
  std::vector<std::string> fresh(eng::Draw& d) {
    s.g().Map.HudTextCache.reset();
    return band(d);
  }
  CountryRow& me() { return *s.g().country("France"); }
  GameSession s;
};

TEST_F(HudBand, EveryChangeOfAShownNumberShowsAtOnce) {
  struct Case {
    const char* what;
    std::function<void(HudBand&)> change;
  };
  const Case cases[] = {
      {"a stock", [](HudBand& t) { t.me().ResourceL.at(0) += 12345; }},
      {"a stock past its cell", [](HudBand& t) { t.me().ResourceL.at(0) = 9876543210.0; }},
      {"money", [](HudBand& t) { t.me().MonyV = 98765; }},
      {"crystals", [](HudBand& t) { t.s.g().DiamondV = 4321; }},
      {"turn", [](HudBand& t) { t.s.g().TurnNumberV += 1; }},
      {"will", [](HudBand& t) { t.s.g().WillV = t.s.g().Map.ScreenWillV = 4242; }},
      {"loyalty", [](HudBand& t) { t.s.g().Map.PopularityV = 55.5; }},
      {"loyalty under the same flag", [](HudBand& t) { t.s.g().Map.PopularityV = 66.5; }},
      {"lands",
       [](HudBand& t) {
         t.me().OcupationCountriesL.push_back("Spain");
         t.s.g().OrvaneGameInforG.noteChanged();
       }},
      {"the land count", [](HudBand& t) { t.s.g().CountryNumberV -= 1; }},
      {"a stock named as one of another kind", [](HudBand& t) {
         // Its amount moves from one kind's sum to another's.
         CountryRow& me = t.me();
         const econ::Tables& tables = econ::EconomyTables(t.s.g());
         const econ::ResourceRec* was = tables.resource(me.ResourceIndexL.at(0));
         ASSERT_NE(was, nullptr);
         for (const econ::ResourceRec& r : tables.resources)
           if (r.Kind1 != was->Kind1 && (r.Kind1 == "Food" || r.Kind1 == "Metal")) {
             me.ResourceIndexL[0] = r.Index;
             break;
           }
         me.ResourceL.at(0) = 55555;
       }},
      {"a stock added", [](HudBand& t) {
         const econ::Tables& tables = econ::EconomyTables(t.s.g());
         for (const econ::ResourceRec& r : tables.resources)
           if (r.Kind1 == "Animal") {
             t.me().ResourceIndexL.push_back(r.Index);
             t.me().ResourceL.resize(t.me().ResourceIndexL.size(), 0);
             t.me().ResourceL.back() = 66666;
             break;
           }
       }},
      {"the elements", [](HudBand& t) {
         t.s.g().Economy.MainButtonSubV = "Drift";
         t.me().ElementsL.assign(4, 777);
       }},
  };
  eng::Draw d(&s.engine().assets());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> before = band(d);
    c.change(*this);
    const std::vector<std::string> kept = band(d);
    EXPECT_NE(kept, before) << "the change shows nowhere";
    EXPECT_EQ(kept, fresh(d));
  }
}

// The shown will runs towards the will over many frames while the rest of
// the band stays as it was: every frame shows the will it has reached.
TEST_F(HudBand, TheShownWillShowsEachStepOfItsRun) {
  eng::Draw d(&s.engine().assets());
  Global& g = s.g();
  g.Map.ScreenWillV = 0;
  g.WillV = 5000;
  std::vector<std::string> last = band(d);
  for (int frame = 0; frame < 5; ++frame) {
    SCOPED_TRACE(frame);
    const std::vector<std::string> kept = band(d);
    EXPECT_NE(kept, last) << "the shown will did not move";
    // Drawn afresh at the will reached (the run holds still for it).
    const double target = g.WillV;
    g.WillV = g.Map.ScreenWillV;
    EXPECT_EQ(kept, fresh(d));
    g.WillV = target;
    last = kept;
  }
}

// A fitted count depends on how wide its text measures: drawn under a
// measure of wider digits after the headless one, it is fitted again.
TEST_F(HudBand, ACountIsFittedAgainUnderAnotherMeasure) {
  struct Wide : eng::TextMeasure {
    double width(std::string_view, std::string_view line) const override { return 12.0 * static_cast<double>(line.size()); }
    double lineHeight(std::string_view) const override { return 14; }
  } wide;
  for (double& r : me().ResourceL) r = 8888888;
  me().MonyV = s.g().DiamondV = 8888888;
  eng::Draw plain(&s.engine().assets());
  eng::Draw wider(&s.engine().assets(), &wide);
  const std::vector<std::string> headless = band(plain);
  const std::vector<std::string> kept = band(wider);
  EXPECT_NE(kept, headless) << "the two measures fit the counts alike: the case shows nothing";
  EXPECT_EQ(kept, fresh(wider));
}

// The storage button's face is shown again from frame to frame: what the
// boards' flags make it show follows them at once, and stays.
TEST_F(HudBand, TheStorageButtonFollowsTheBoardsFlags) {
  auto texts = [&](std::string_view t) {
    return s.countDrawn([&](const eng::DrawCommand& c) { return c.op == eng::DrawOp::Text && c.text == t; });
  };
  struct Case {
    const char* what;
    double storage, help;
    int open, close;
  };
  const Case cases[] = {
      {"closed", 0, 0, 2, 0},
      {"the storage board open", 1, 0, 0, 2},
      {"the help board over it", 1, 1, 0, 0},
      {"the help board alone", 0, 1, 0, 0},
      {"both closed again", 0, 0, 2, 0},
  };
  Global& g = s.g();
  s.frames(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g.StorageBoardKey = c.storage;
    g.ExplanationBoardKey = c.help;
    for (int f = 0; f < 2; ++f) {  // the frame of the change and the one after
      s.frame();
      EXPECT_EQ(texts("OPEN"), c.open) << "frame " << f;
      EXPECT_EQ(texts("CLOSE"), c.close) << "frame " << f;
    }
  }
}

}  // namespace
