// Drawing: the recorded command list, sprite frames, text layout, the
// offscreen back end's pixels, and the fake audio and scripted ads services.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/ads.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/draw.h"
#include "engine/engine.h"
#include "engine/painted_frame.h"
#include "engine/sdl_backend.h"
#include "engine/sdl_painter.h"
#include "../scratch_dir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// A scratch asset folder with its own manifest.
class TempAssets {
 public:
  explicit TempAssets(const std::string& manifest) { std::ofstream(folder_ / "sprites.txt") << manifest; }
  const fs::path& dir() const { return folder_.path(); }

 private:
  scratch::Dir folder_{"draw"};
};

// --- an unchanged frame --------------------------------------------------------

// The window keeps its picture for a frame equal to the one it painted last,
// so any difference that shows must count as a change.
TEST(PaintedFrame, AFrameCountsAsUnchangedOnlyWhenEveryPartOfItIsTheSame) {
  auto mesh = std::make_shared<Mesh>(), otherMesh = std::make_shared<Mesh>();
  // The frame of the map at rest, with the part CHANGE names drawn otherwise.
  auto record = [&](Draw& d, View& v, Colour& background, std::string_view change) {
    d.beginFrame();
    v = View{};
    if (change == "the view") v.x += 1;
    background = change == "the background" ? kBlue : kBlack;
    d.setColour(change == "a colour" ? kRed : kWhite);
    d.setAlpha(change == "the alpha" ? 0.5 : 1);
    d.setFont(change == "the font" ? "font20" : "font12");
    d.mesh(change == "the mesh" ? otherMesh : mesh);
    d.text(10, 20, change == "a text" ? "Turn 2" : "Turn 1");
    d.sprite(change == "a sprite" ? "army" : "flag", change == "a sprite's frame" ? 1 : 0, 5, 5);
    d.rect(0, 0, 3, change == "a position" ? 4.5 : 4, false);
    d.primitiveBegin(PrimKind::TriangleList);
    d.vertex(0, 0);
    d.vertex(1, 0);
    d.vertex(1, change == "a vertex" ? 2 : 1);
    d.primitiveEnd();
    if (change == "one command more") d.line(0, 0, 1, 1);
  };
  for (std::string_view change : {"nothing", "a colour", "the alpha", "the font", "the mesh", "a text",
                                  "a sprite", "a sprite's frame", "a position", "a vertex",
                                  "one command more", "the view", "the background"}) {
    SCOPED_TRACE(std::string(change));
    const bool nothing = change == "nothing";
    Draw d;
    View v;
    Colour background = kBlack;
    PaintedFrame painted;
    record(d, v, background, "nothing");
    EXPECT_FALSE(painted.same(d, v, background));  // nothing painted yet
    record(d, v, background, "nothing");
    EXPECT_TRUE(painted.same(d, v, background));
    record(d, v, background, change);
    EXPECT_EQ(painted.same(d, v, background), nothing);
    // The changed frame is now the one painted: going back is a change too.
    record(d, v, background, "nothing");
    EXPECT_EQ(painted.same(d, v, background), nothing);
    EXPECT_TRUE(painted.same(d, v, background));
    painted.forget();
    EXPECT_FALSE(painted.same(d, v, background));
  }
}

// --- recorded state ------------------------------------------------------------

TEST(DrawState, PersistsAcrossCommandsAndFrames) {
  Draw d;
  d.setColour(kRed);
  d.setAlpha(0.5);
  d.setFont("font20");
  d.setHAlign(HAlign::Center);
  d.setVAlign(VAlign::Bottom);
  d.setBlend(Blend::Add);
  d.setShader(Shader::Outline);
  d.setShaderParams(0.25, 0.5);
  d.text(1, 2, "a");
  d.rect(0, 0, 1, 1, false);
  d.beginFrame();  // a new frame keeps the state
  d.line(0, 0, 1, 1);
  d.setColour(kBlue);
  d.circle(0, 0, 3, true);

  ASSERT_EQ(d.commands().size(), 2u);  // the old frame's commands are gone
  for (const DrawCommand& c : d.commands()) {
    EXPECT_EQ(c.state.alpha, 0.5);
    EXPECT_EQ(c.state.font, "font20");
    EXPECT_EQ(c.state.halign, HAlign::Center);
    EXPECT_EQ(c.state.valign, VAlign::Bottom);
    EXPECT_EQ(c.state.blend, Blend::Add);
    EXPECT_EQ(c.state.shader, Shader::Outline);
    EXPECT_EQ(c.state.pixelW, 0.25);
    EXPECT_EQ(c.state.pixelH, 0.5);
  }
  EXPECT_EQ(d.commands()[0].state.colour, kRed);
  EXPECT_EQ(d.commands()[1].state.colour, kBlue);
}

TEST(DrawState, CommandsCarryTheSpaceTheyWereDrawnIn) {
  Draw d;
  d.setSpace(Space::Room);
  d.rect(0, 0, 1, 1, false);
  d.setSpace(Space::Gui);
  d.text(0, 0, "hud");
  ASSERT_EQ(d.commands().size(), 2u);
  EXPECT_EQ(d.commands()[0].space, Space::Room);
  EXPECT_EQ(d.commands()[1].space, Space::Gui);
}

TEST(DrawState, PrimitiveCollectsVerticesWithColourAndAlpha) {
  Draw d;
  d.setColour(kYellow);
  d.setAlpha(0.25);
  d.primitiveBegin(PrimKind::LineStrip);
  d.vertex(1, 2);
  d.vertexColour(3, 4, kBlue, 0.75);
  d.primitiveEnd();
  ASSERT_EQ(d.commands().size(), 1u);
  const DrawCommand& c = d.commands()[0];
  EXPECT_EQ(c.op, DrawOp::Primitive);
  EXPECT_EQ(c.prim, PrimKind::LineStrip);
  ASSERT_EQ(c.vertices.size(), 2u);
  EXPECT_EQ(c.vertices[0].colour, kYellow);
  EXPECT_EQ(c.vertices[0].alpha, 0.25);
  EXPECT_EQ(c.vertices[1].x, 3);
  EXPECT_EQ(c.vertices[1].colour, kBlue);
  EXPECT_EQ(c.vertices[1].alpha, 0.75);
}

// --- sprite frames -------------------------------------------------------------

// Commands of a new frame reuse the storage of the last frame's; nothing of
// what an old command held may show through in a new one.
TEST(DrawState, ANewFrameCommandKeepsNothingOfTheOldOne) {
  Draw d;
  d.setFont("a font with a long name");
  d.text(5, 6, "a text long enough to need storage of its own");
  d.primitiveBegin(PrimKind::LineStrip);
  d.vertex(1, 2);
  d.vertex(3, 4);
  d.primitiveEnd();
  d.spriteExt("a sprite with a long name", 0, 1, 2, 3, 4, 45, kRed, 0.5);
  d.beginFrame();
  d.resetState();
  d.line(7, 8, 9, 10);
  d.sprite("s", 0, 1, 1);
  d.primitiveBegin(PrimKind::PointList);
  d.primitiveEnd();
  ASSERT_EQ(d.commands().size(), 3u);
  const DrawCommand fresh;
  for (const DrawCommand& c : d.commands()) {
    EXPECT_EQ(c.state.font, fresh.state.font);
    EXPECT_TRUE(c.text.empty());
    EXPECT_TRUE(c.vertices.empty());
    EXPECT_EQ(c.tint, fresh.tint);
    EXPECT_EQ(c.xscale, fresh.xscale);
    EXPECT_EQ(c.angle, fresh.angle);
  }
  EXPECT_EQ(d.commands()[0].op, DrawOp::Line);
  EXPECT_TRUE(d.commands()[0].sprite.empty());
  EXPECT_EQ(d.commands()[1].sprite, "s");
  EXPECT_EQ(d.commands()[2].prim, PrimKind::PointList);
}

// Each pair of calls recording into the same place of the list in turn
// (the earlier one twice, so that the second time it writes over itself):
// the later command must read exactly as it does from a Draw that never
// recorded anything before it.
TEST(DrawState, ACommandWrittenOverAnotherShowsNothingOfIt) {
  Assets assets;
  SpriteInfo s;
  s.name = "FourS";
  s.frames = 4;
  assets.addSprite(s);
  using Call = std::function<void(Draw&, DrawRun&)>;
  const std::pair<const char*, Call> calls[] = {
      {"sprite", [](Draw& d, DrawRun&) { d.sprite("FourS", 1, 10, 20); }},
      {"spriteExt", [](Draw& d, DrawRun&) { d.spriteExt("FourS", 2, 30, 40, -1, 2, 90, kRed, 0.5); }},
      {"spriteStretched", [](Draw& d, DrawRun&) { d.spriteStretched("FourS", 3, 1, 2, 50, 60, kLime, 0.25); }},
      {"tile run",
       [](Draw& d, DrawRun&) {
         const int frames[] = {3};
         d.tileRun(d.name("FourS"), frames, 1, 2, 16, 8);
       }},
      {"text", [](Draw& d, DrawRun&) { d.text(5, 6, "a text long enough to need storage of its own"); }},
      {"rect", [](Draw& d, DrawRun&) { d.rect(1, 2, 3, 4, true); }},
      {"ellipse", [](Draw& d, DrawRun&) { d.ellipse(5, 6, 7, 8, false); }},
      {"triangle", [](Draw& d, DrawRun&) { d.triangle(1, 2, 3, 4, 5, 6, true); }},
      {"line", [](Draw& d, DrawRun&) { d.line(9, 8, 7, 6, 3); }},
      {"arrow", [](Draw& d, DrawRun&) { d.arrow(1, 1, 5, 5, 2); }},
      {"round rect", [](Draw& d, DrawRun&) { d.roundRect(1, 2, 30, 40, 5, true); }},
      {"circle", [](Draw& d, DrawRun&) { d.circle(10, 10, 4, true); }},
      {"health bar",
       [](Draw& d, DrawRun&) { d.healthBar(0, 0, 50, 5, 40, kBlue, kRed, kLime, 2, false, false); }},
      {"shown-again run",
       [](Draw& d, DrawRun& run) {
         if (d.replay(run)) return;
         d.beginRun(run);
         d.spriteExt("FourS", 1, 7, 8, 3, 3, 45, kRed, 0.75);
         d.endRun(run);
       }},
  };
  for (const auto& [firstName, first] : calls) {
    for (const auto& [laterName, later] : calls) {
      SCOPED_TRACE(std::string(firstName) + " then " + laterName);
      Draw d(&assets), fresh(&assets);
      DrawRun run, freshRun;
      for (int frame = 0; frame < 2; ++frame) {
        d.beginFrame();
        d.setAlpha(0.5);
        first(d, run);
      }
      d.beginFrame();
      d.setAlpha(1);
      later(d, run);
      fresh.beginFrame();
      later(fresh, freshRun);
      ASSERT_EQ(d.commands().size(), fresh.commands().size());
      for (std::size_t i = 0; i < d.commands().size(); ++i) {
        const DrawCommand& c = d.commands()[i];
        const DrawCommand& f = fresh.commands()[i];
        EXPECT_EQ(c.op, f.op);
        EXPECT_EQ(c.sprite, f.sprite);
        EXPECT_EQ(c.frame, f.frame);
        EXPECT_EQ(c.text, f.text);
        EXPECT_EQ(c.state.alpha, f.state.alpha);
        for (auto field : {&DrawCommand::x, &DrawCommand::y, &DrawCommand::x2, &DrawCommand::y2, &DrawCommand::x3,
                           &DrawCommand::y3, &DrawCommand::xscale, &DrawCommand::yscale, &DrawCommand::angle,
                           &DrawCommand::alpha, &DrawCommand::width, &DrawCommand::radius, &DrawCommand::amount})
          EXPECT_EQ(c.*field, f.*field);
        EXPECT_EQ(c.tint, f.tint);
        EXPECT_EQ(c.outline, f.outline);
        EXPECT_EQ(c.backColour, f.backColour);
        EXPECT_EQ(c.minColour, f.minColour);
        EXPECT_EQ(c.maxColour, f.maxColour);
        EXPECT_EQ(c.direction, f.direction);
        EXPECT_EQ(c.showBack, f.showBack);
        EXPECT_EQ(c.showBorder, f.showBorder);
        EXPECT_EQ(c.run == nullptr, f.run == nullptr) << "a run held on by a command that is not one";
      }
    }
  }
}

// A run shows again what was drawn while it was recorded, in its place
// among the frame's other commands, and leaves the state as the drawing did.
TEST(DrawRun, ShowsWhatWasRecordedInItsPlace) {
  Draw d;
  DrawRun run;
  auto drawn = [&](Draw& to) {
    to.setAlpha(1);
    to.setColour(kRed);
    to.sprite("marker", 0, 10, 20);
    to.setFont("font20");
    to.setHAlign(HAlign::Center);
    to.text(10, 30, "Atlantis");
    to.line(10, 20, 40, 50);
  };
  auto frame = [&](bool again) {
    d.beginFrame();
    d.resetState();
    d.rect(0, 0, 5, 5, false);
    if (!again || !d.replay(run)) {
      d.beginRun(run);
      drawn(d);
      d.endRun(run);
    }
    d.circle(1, 2, 3, true);
  };
  frame(false);
  const std::vector<DrawCommand> first = d.commands();
  const DrawState after = d.state();
  ASSERT_EQ(first.size(), 5u);
  frame(true);
  ASSERT_EQ(d.commands().size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(SameCommand(first[i], d.commands()[i])) << i;
  EXPECT_EQ(d.state().colour, after.colour);
  EXPECT_EQ(d.state().font, "font20");
  EXPECT_EQ(d.state().halign, HAlign::Center);

  // A run inside a run reads as its commands too.
  DrawRun outer;
  d.beginFrame();
  d.resetState();
  d.beginRun(outer);
  d.rect(0, 0, 5, 5, false);
  ASSERT_TRUE(d.replay(run));
  d.endRun(outer);
  d.beginFrame();
  d.resetState();
  ASSERT_TRUE(d.replay(outer));
  ASSERT_EQ(d.commands().size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(SameCommand(first[i], d.commands()[i])) << i;

  // Read in the middle of a frame, the list grows with what follows.
  d.line(1, 1, 2, 2);
  EXPECT_EQ(d.commands().size(), 5u);
  EXPECT_EQ(d.commands().back().op, DrawOp::Line);
}

// The commands carry the state they began in and the Draw's names: a run
// shows again only where that holds, and draws nothing where it does not.
TEST(DrawRun, ShowsAgainOnlyFromTheStateAndDrawItWasRecordedIn) {
  struct Case {
    const char* what;
    std::function<void(Draw&)> before;  // what differs from the recording
    bool otherDraw;
  };
  const Case cases[] = {
      {"another colour before it", [](Draw& d) { d.setColour(kBlue); }, false},
      {"another font before it", [](Draw& d) { d.setFont("font10"); }, false},
      {"the other space", [](Draw& d) { d.setSpace(Space::Gui); }, false},
      {"another Draw", [](Draw&) {}, true},
  };
  for (const Case& c : cases) {
    Draw d, other;
    DrawRun run;
    d.beginRun(run);
    d.sprite("marker", 0, 1, 2);
    d.setColour(kGreen);
    d.endRun(run);
    Draw& to = c.otherDraw ? other : d;
    to.beginFrame();
    to.resetState();
    to.setSpace(Space::Room);
    c.before(to);
    const DrawState before = to.state();
    EXPECT_FALSE(to.replay(run)) << c.what;
    EXPECT_TRUE(to.commands().empty()) << c.what;
    EXPECT_EQ(to.state().colour, before.colour) << c.what;
  }
  DrawRun never;
  Draw d;
  EXPECT_FALSE(d.replay(never));
}

// A mesh is recorded by reference: its buffer and placement, no vertices.
TEST(DrawMesh, RecordsTheBufferAndItsPlacement) {
  auto m = std::make_shared<Mesh>();
  m->addTriangle(0, 0, 10, 0, 0, 10, kRed);
  m->build(100);
  Draw d;
  d.setAlpha(0.5);
  d.mesh(m, 3, 4, 2, 0.5);
  d.mesh(nullptr);  // nothing to draw: no command
  ASSERT_EQ(d.commands().size(), 1u);
  const DrawCommand& c = d.commands()[0];
  EXPECT_EQ(c.op, DrawOp::Mesh);
  EXPECT_EQ(c.mesh.get(), m.get());
  EXPECT_EQ(c.x, 3);
  EXPECT_EQ(c.y, 4);
  EXPECT_EQ(c.xscale, 2);
  EXPECT_EQ(c.yscale, 0.5);
  EXPECT_EQ(c.state.alpha, 0.5);
  EXPECT_TRUE(c.vertices.empty());
}

// Building sorts every piece into exactly one tile whose bounds hold it.
TEST(DrawMesh, EveryPieceLandsInOneTileThatHoldsIt) {
  Mesh m;
  const float strip[] = {5, 5, 950, 40, 960, 900};
  for (int i = 0; i < 50; ++i) {
    const float x = static_cast<float>((i * 137) % 1000), y = static_cast<float>((i * 71) % 700);
    m.addTriangle(x, y, x + 30, y, x, y + 30, i % 2 ? kRed : kBlue);
  }
  m.addStrip(strip, 3, kLime);
  m.addStrip(strip, 1, kLime);  // one point is no line
  m.build(200);
  std::size_t triangles = 0, strips = 0;
  for (const Mesh::Tile& t : m.tiles()) {
    auto holds = [](const Mesh::Bounds& b, float x, float y) {
      return x >= b.l && x <= b.r && y >= b.t && y <= b.b;
    };
    for (std::uint32_t i = t.firstTriangle; i < t.firstTriangle + t.triangles; ++i)
      for (int k = 0; k < 6; k += 2)
        EXPECT_TRUE(holds(t.triangleBounds, m.triangleXY()[i * 6 + k], m.triangleXY()[i * 6 + k + 1]));
    for (std::uint32_t i = t.firstStrip; i < t.firstStrip + t.strips; ++i) {
      const Mesh::Strip& st = m.strips()[i];
      for (std::uint32_t k = st.first; k < st.first + st.points; ++k) {
        EXPECT_TRUE(holds(st.bounds, m.stripXY()[2 * k], m.stripXY()[2 * k + 1]));
        EXPECT_TRUE(holds(t.stripBounds, m.stripXY()[2 * k], m.stripXY()[2 * k + 1]));
      }
    }
    triangles += t.triangles;
    strips += t.strips;
  }
  EXPECT_EQ(triangles, 50u);
  EXPECT_EQ(strips, 1u);
  EXPECT_GT(m.tiles().size(), 4u);
  // Colours travel with their triangles.
  std::size_t red = 0;
  for (Colour c : m.triangleColours()) red += c == kRed;
  EXPECT_EQ(red, 25u);
}

TEST(DrawSprite, FrameWrapsPastTheFrameCount) {
  Assets assets;
  SpriteInfo s;
  s.name = "FourS";
  s.frames = 4;
  assets.addSprite(s);
  Draw d(&assets);
  struct Case { double frame; int wrapped; };
  const Case cases[] = {{0, 0}, {1, 1}, {3, 3}, {3.9, 3}, {4, 0}, {5, 1}, {9, 1},
                        {-1, 3}, {-0.5, 3}, {-4, 0}, {-5, 3}, {1e300, 0}, {std::nan(""), 0}};
  for (const Case& c : cases) {
    d.beginFrame();
    d.sprite("FourS", c.frame, 0, 0);
    d.spriteExt("FourS", c.frame, 0, 0, -1, 1, 90, kRed, 0.5);
    for (const DrawCommand& cmd : d.commands()) EXPECT_EQ(cmd.frame, c.wrapped) << "frame " << c.frame;
  }
}

TEST(DrawSprite, UnknownSpriteIsAOneFramePlaceholder) {
  Assets assets;
  Draw d(&assets);
  d.sprite("NotYetDrawnS", 7, 0, 0);
  EXPECT_EQ(d.commands()[0].frame, 0);
  ASSERT_TRUE(assets.hasSprite("NotYetDrawnS"));
  EXPECT_EQ(assets.sprite("NotYetDrawnS").width, 32);
  EXPECT_TRUE(assets.sprite("NotYetDrawnS").file.empty());
}

// Names are interned once per Draw and read as their text. A text's place
// only hints at its entry: a buffer reused for another name draws that
// name, a name interned by another Draw (with other art) is taken by its
// text, and a sprite added or changed after its first drawing wraps by its
// frame count as it stands.
TEST(DrawSprite, InternedNamesDrawTheNameTheyHold) {
  Assets assets, other;
  for (auto [name, frames] : {std::pair{"TwoS", 2}, std::pair{"TenS", 10}}) {
    SpriteInfo s;
    s.name = name;
    s.frames = frames;
    assets.addSprite(s);
  }
  Draw d(&assets), elsewhere(&other);
  std::string buffer = "TwoS";
  d.sprite(buffer, 3, 0, 0);
  buffer = "TenS";
  d.sprite(buffer, 3, 0, 0);
  d.spriteExt(elsewhere.name("TenS"), 3, 0, 0, 1, 1, 0, kWhite, 1);
  d.spriteStretched(d.name("TwoS"), 3, 0, 0, 4, 4);
  d.setFont(std::string("font20"));
  d.text(0, 0, "x");
  ASSERT_EQ(d.commands().size(), 5u);
  const std::pair<const char*, int> drawn[] = {{"TwoS", 1}, {"TenS", 3}, {"TenS", 3}, {"TwoS", 1}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(d.commands()[i].sprite, drawn[i].first) << i;
    EXPECT_EQ(d.commands()[i].frame, drawn[i].second) << i;
  }
  EXPECT_EQ(d.commands()[4].state.font, "font20");
  EXPECT_EQ(d.font(), "font20");
  EXPECT_TRUE(d.name("TenS") == d.commands()[1].sprite);
  SpriteInfo grown;
  grown.name = "TwoS";
  grown.frames = 3;
  assets.addSprite(grown);
  d.beginFrame();
  d.sprite("TwoS", 4, 0, 0);
  EXPECT_EQ(d.commands()[0].frame, 1);
}

// A tile layer's run records, cell for cell, what sprite() records: the
// frame wrapped by the count as it stands (or kept, with no art), the cell's
// place, the state and its alpha, and a name from another Draw taken by its text.
TEST(DrawSprite, TileRunRecordsWhatSpriteRecords) {
  Assets assets, other;
  SpriteInfo s;
  s.name = "FourS";
  s.frames = 4;
  assets.addSprite(s);
  const int frames[] = {0, 3, 4, -1, 9, -6};
  for (Assets* art : {&assets, static_cast<Assets*>(nullptr)}) {
    Draw run(art), one(art), elsewhere(&other);
    for (Draw* d : {&run, &one}) {
      d->setAlpha(0.5);
      d->setColour(kRed);
      d->setBlend(Blend::Add);
      d->sprite("FourS", 2, 0, 0);  // a used command, to be written over
      d->beginFrame();
    }
    run.tileRun(elsewhere.name("FourS"), frames, 6, 2, 16, 8);
    run.tileRun(run.name("FourS"), frames, 0, 0, 16, 8);
    for (int i = 0; i < 6; ++i) one.sprite("FourS", frames[i], (2 + i) * 16.0, 8);
    ASSERT_EQ(run.commands().size(), one.commands().size());
    for (std::size_t i = 0; i < one.commands().size(); ++i) {
      const DrawCommand &a = run.commands()[i], &b = one.commands()[i];
      EXPECT_EQ(a.op, b.op) << i;
      EXPECT_EQ(a.sprite, b.sprite) << i;
      EXPECT_EQ(a.frame, b.frame) << i;
      EXPECT_EQ(a.x, b.x) << i;
      EXPECT_EQ(a.y, b.y) << i;
      EXPECT_EQ(a.alpha, b.alpha) << i;
      EXPECT_EQ(a.xscale, b.xscale) << i;
      EXPECT_EQ(a.state.colour, b.state.colour) << i;
      EXPECT_EQ(a.state.blend, b.state.blend) << i;
      EXPECT_EQ(a.space, b.space) << i;
    }
    if (art) EXPECT_EQ(run.commands()[4].frame, 1);   // 9 wraps past four frames
    else EXPECT_EQ(run.commands()[4].frame, 9);
  }
}

TEST(DrawSprite, SpriteUsesStateAlphaAndSpriteExtItsOwn) {
  Draw d;
  d.setAlpha(0.5);
  d.sprite("A", 0, 0, 0);
  d.spriteExt("A", 0, 0, 0, 1, 1, 0, kWhite, 0.25);
  EXPECT_EQ(d.commands()[0].alpha, 0.5);
  EXPECT_EQ(d.commands()[1].alpha, 0.25);
}

// --- manifest ------------------------------------------------------------------

TEST(AssetsManifest, ReadsEveryEntryKind) {
  TempAssets dir(
      "# comment\n"
      "sprite ButtonS 40 20 20 10 3 button.png 2   # trailing comment\n"
      "bbox ButtonS 2 3 38 17\n"
      "speed ButtonS 0.5\n"
      "sprite PlainS 16 16 0 0 1\n"
      "font font12 /nonexistent/font.ttf 12\n"
      "sound beep - 1.5\n");
  fs::create_directories(dir.dir() / "world");
  std::ofstream(dir.dir() / "world" / "sprites.txt") << "sprite WorldS 8 8 4 4 2\n";
  Assets a;
  ASSERT_TRUE(a.load(dir.dir())) << a.error();
  const SpriteInfo& b = a.sprite("ButtonS");
  EXPECT_EQ(b.width, 40);
  EXPECT_EQ(b.xorigin, 20);
  EXPECT_EQ(b.frames, 3);
  EXPECT_EQ(b.columns, 2);
  EXPECT_EQ(b.file, dir.dir() / "button.png");
  EXPECT_EQ(b.bboxLeft, 2);
  EXPECT_EQ(b.bboxBottom, 17);
  EXPECT_EQ(a.sprite("PlainS").bboxRight, 16);  // bbox defaults to the frame
  EXPECT_EQ(b.speed, 0.5);
  EXPECT_EQ(a.sprite("PlainS").speed, 1);       // animates unless stated
  EXPECT_TRUE(a.hasSprite("WorldS"));           // from a sub-folder
  EXPECT_EQ(a.font("font12").size, 12);
  EXPECT_EQ(a.font("nosuchfont").size, 12);
  EXPECT_EQ(a.sound("beep").lengthSeconds, 1.5);
  EXPECT_TRUE(a.sound("beep").file.empty());
}

TEST(AssetsManifest, ErrorsNameFileAndLine) {
  struct Case { const char* manifest; const char* needle; };
  const Case cases[] = {
      {"sprite A 1 1 0 0 1\nsprite B 10\n", "sprites.txt:2:"},
      {"bbox Nobody 0 0 1 1\n", "unknown sprite"},
      {"speed Nobody 1\n", "unknown sprite"},
      {"sprite A 1 1 0 0 1\nspeed A fast\n", "sprites.txt:2:"},
      {"font f\n", "sprites.txt:1:"},
      {"colour red\n", "unknown entry"},
      {"sprite A 0 1 0 0 1\n", "positive"},
  };
  for (const Case& c : cases) {
    TempAssets dir(c.manifest);
    Assets a;
    EXPECT_FALSE(a.load(dir.dir())) << c.manifest;
    EXPECT_NE(a.error().find(c.needle), std::string::npos) << a.error();
  }
  Assets a;
  EXPECT_FALSE(a.load("/nonexistent/orvane/assets"));
  EXPECT_NE(a.error().find("/nonexistent/orvane/assets"), std::string::npos);
}

TEST(AssetsManifest, ShippedManifestNamesEveryFont) {
  Assets a;
  ASSERT_TRUE(a.load(ORVANE_ASSET_DIR)) << a.error();
  const std::pair<const char*, int> fonts[] = {{"font2", 12},  {"font8", 8},   {"font10", 10},
                                               {"font11", 11}, {"font12", 12}, {"font14", 14},
                                               {"Font16", 16}, {"font20", 20}};
  for (auto [name, size] : fonts) {
    EXPECT_EQ(a.font(name).size, size) << name;
    EXPECT_TRUE(fs::exists(a.font(name).file)) << name;
  }
}

// Every font name the game's code asks for is in the manifest (not the
// fallback), points at a font shipped under the asset folder, opens at its
// size and is big enough to read.
TEST(AssetsManifest, EveryFontTheCodeNamesIsBundledAndLoads) {
  std::set<std::string> named;
  const std::regex literal(R"re("([Ff]ont[0-9]+)")re");
  for (const auto& e : fs::recursive_directory_iterator(fs::path(ORVANE_TEST_DIR) / ".." / ".." / "src")) {
    if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
    std::ifstream in(e.path());
    std::stringstream t;
    t << in.rdbuf();
    const std::string text = t.str();
    for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) named.insert((*it)[1]);
  }
  ASSERT_TRUE(named.count("font12") && named.count("Font16")) << "the search misses the code's font names";
  Assets a;
  ASSERT_TRUE(a.load(ORVANE_ASSET_DIR)) << a.error();
  const fs::path bundled = fs::canonical(ORVANE_ASSET_DIR);
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  for (const std::string& name : named) {
    SCOPED_TRACE(name);
    const FontInfo& f = a.font(name);
    EXPECT_EQ(f.name, name) << "not in the manifest: drawn in the fallback font";
    EXPECT_GE(f.size, 8) << "too small to read on a phone";
    ASSERT_TRUE(fs::exists(f.file));
    const fs::path file = fs::canonical(f.file);
    EXPECT_EQ(std::mismatch(bundled.begin(), bundled.end(), file.begin()).first, bundled.end())
        << file << " is not shipped with the game";
    TTF_Font* font = TTF_OpenFont(file.string().c_str(), f.size);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    int w = 0, h = 0;
    EXPECT_EQ(TTF_SizeUTF8(font, "Victory 123", &w, &h), 0);
    EXPECT_GT(w, 0);
    EXPECT_GE(h, f.size);
    TTF_CloseFont(font);
  }
  TTF_Quit();
}

// --- text layout ---------------------------------------------------------------

// Every character 10 units wide, lines 20 high: layout can be checked by hand.
class FixedMeasure : public TextMeasure {
 public:
  double width(std::string_view, std::string_view line) const override {
    return 10.0 * static_cast<double>(line.size());
  }
  double lineHeight(std::string_view) const override { return 20; }
};

TEST(DrawText, WrapsOnSpacesAndBreaksOnNewlines) {
  FixedMeasure m;
  Draw d(nullptr, &m);
  struct Case { const char* text; double width; std::vector<std::string> lines; };
  const Case cases[] = {
      {"one two three", -1, {"one two three"}},
      {"one two three", 70, {"one two", "three"}},
      {"one two three", 69, {"one", "two", "three"}},
      {"one two three", 130, {"one two three"}},
      {"a\nb", -1, {"a", "b"}},
      {"a\n\nb", -1, {"a", "", "b"}},
      {"trailing\n", -1, {"trailing", ""}},
      {"averyveryverylongword x", 50, {"averyveryverylongword", "x"}},  // no break inside a word
      {"ab cd\nef gh", 30, {"ab", "cd", "ef", "gh"}},
      {"", 50, {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(d.wrapLines(c.text, c.width), c.lines) << c.text << " @" << c.width;
}

TEST(DrawText, MeasuresWidestLineAndAllLines) {
  FixedMeasure m;
  Draw d(nullptr, &m);
  EXPECT_EQ(d.textWidth("abc\nabcdef"), 60);
  EXPECT_EQ(d.textHeight("abc\nabcdef"), 40);
  EXPECT_EQ(d.textWidthExt("one two three", -1, 70), 70);
  EXPECT_EQ(d.textHeightExt("one two three", -1, 70), 40);
  EXPECT_EQ(d.textHeightExt("one two three", 15, 70), 30);  // separation replaces the font height
}

TEST(DrawText, ApproximatesWithoutFonts) {
  Draw d;  // no measure, no assets: the size comes from the font's name
  d.setFont("font10");
  EXPECT_DOUBLE_EQ(d.textWidth("abcd"), 24);
  EXPECT_DOUBLE_EQ(d.textHeight("a\nb"), 24);
  EXPECT_DOUBLE_EQ(d.textWidth("\xC3\xA9t\xC3\xA9"), 18);  // code points, not bytes
}

TEST(DrawText, RecordsWrapWidthSeparationAndTransform) {
  Draw d;
  d.text(1, 2, "plain");
  d.textExtTransformed(3, 4, "ext", 15, 300, 2, -1, 45);
  const DrawCommand& a = d.commands()[0];
  EXPECT_EQ(a.text, "plain");
  EXPECT_LT(a.width, 0);
  EXPECT_LT(a.separation, 0);
  const DrawCommand& b = d.commands()[1];
  EXPECT_EQ(b.separation, 15);
  EXPECT_EQ(b.width, 300);
  EXPECT_EQ(b.xscale, 2);
  EXPECT_EQ(b.yscale, -1);
  EXPECT_EQ(b.angle, 45);
}

// --- offscreen rendering ---------------------------------------------------------

struct Rgb {
  int r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
std::ostream& operator<<(std::ostream& o, const Rgb& c) {
  return o << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

// Renders one frame offscreen, saves it as PNG and reads the file back.
class OffscreenRender : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(assets_.load(ORVANE_ASSET_DIR)) << assets_.error();
    std::string error;
    backend_ = MakeOffscreenBackend(assets_, 1, error);
    ASSERT_TRUE(backend_) << error;
    draw_.setAssets(&assets_);
    draw_.setMeasure(backend_->measure());
    ASSERT_TRUE(folder_.made());
  }
  void TearDown() override {
    if (image_) SDL_FreeSurface(image_);
  }
  // Presents the recorded frame and loads the saved picture.
  void render(const View& view = View{}, Colour background = kBlack) {
    backend_->present(draw_, view, background);
    ASSERT_TRUE(backend_->screenshot(png_));
    SDL_Surface* loaded = IMG_Load(png_.string().c_str());
    ASSERT_TRUE(loaded) << IMG_GetError();
    if (image_) SDL_FreeSurface(image_);
    image_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(image_);
    ASSERT_EQ(image_->w, 340);
    ASSERT_EQ(image_->h, 605);
  }
  Rgb at(int x, int y) const {
    const auto* p = static_cast<const Uint8*>(image_->pixels) + y * image_->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
  // Pixels in a box brighter than dark grey.
  int litPixels(int x1, int y1, int x2, int y2) const {
    int n = 0;
    for (int y = std::max(0, y1); y < std::min(605, y2); ++y)
      for (int x = std::max(0, x1); x < std::min(340, x2); ++x) {
        Rgb c = at(x, y);
        n += c.r + c.g + c.b > 200;
      }
    return n;
  }

  Assets assets_;
  std::unique_ptr<Backend> backend_;
  Draw draw_;
  scratch::Dir folder_{"render"};
  fs::path png_ = folder_ / "frame.png";
  SDL_Surface* image_ = nullptr;
};

const Rgb kRedPx{255, 0, 0}, kBluePx{0, 0, 255}, kBlackPx{0, 0, 0}, kWhitePx{255, 255, 255},
    kGreenPx{0, 255, 0};

TEST_F(OffscreenRender, RoomSpaceFollowsTheViewAndGuiSpaceDoesNot) {
  struct Case {
    const char* what;
    View view;
    Space space;
    Rgb atInside;  // colour at (15, 15) of the screen
    Rgb atMoved;   // colour at (65, 15): where the view would move a room rect
  };
  View moved;
  moved.x = -50;  // the view looks 50 units left of the room's origin
  const Case cases[] = {
      {"room rect, view at origin", View{}, Space::Room, kRedPx, kBlackPx},
      {"room rect, view moved", moved, Space::Room, kBlackPx, kRedPx},
      {"gui rect, view moved", moved, Space::Gui, kRedPx, kBlackPx},
  };
  for (const Case& c : cases) {
    draw_.beginFrame();
    draw_.setSpace(c.space);
    draw_.setColour(kRed);
    draw_.rect(10, 10, 30, 30, false);
    render(c.view);
    EXPECT_EQ(at(15, 15), c.atInside) << c.what;
    EXPECT_EQ(at(65, 15), c.atMoved) << c.what;
    EXPECT_EQ(at(5, 5), kBlackPx) << c.what;
  }
}

TEST_F(OffscreenRender, ZoomedViewScalesRoomSpace) {
  View zoom;
  zoom.w = 170;  // twice as close
  zoom.h = 302.5;
  draw_.setColour(kBlue);
  draw_.rect(10, 10, 20, 20, false);  // lands on 20..40 of the screen
  render(zoom);
  EXPECT_EQ(at(35, 35), kBluePx);
  EXPECT_EQ(at(15, 15), kBlackPx);
  EXPECT_EQ(at(45, 45), kBlackPx);
}

// A mesh goes through its placement and the view; tiles out of sight are
// skipped but every tile in sight is drawn, triangles first, lines over them.
TEST_F(OffscreenRender, MeshDrawsThroughItsPlacementAndTheView) {
  auto m = std::make_shared<Mesh>();
  m->addTriangle(0, 0, 10, 0, 10, 10, kRed);
  m->addTriangle(0, 0, 10, 10, 0, 10, kRed);
  m->addTriangle(1000, 0, 1010, 0, 1010, 10, kBlue);
  m->addTriangle(1000, 0, 1010, 10, 1000, 10, kBlue);
  const float line[] = {0, 5, 1010, 5};
  m->addStrip(line, 2, kLime);
  m->build(100);
  draw_.mesh(m, 20, 100, 2, 2);  // the red square covers 20..40 x 100..120
  render();
  EXPECT_EQ(at(25, 105), kRedPx);
  EXPECT_EQ(at(35, 115), kRedPx);
  EXPECT_EQ(at(45, 105), kBlackPx);
  // The line, one unit wide, over the square and beyond it.
  auto green = [&](int x) { return at(x, 109) == kGreenPx || at(x, 110) == kGreenPx; };
  EXPECT_TRUE(green(30));
  EXPECT_TRUE(green(100));

  View far;
  far.x = 2000;  // the blue square is at 2020..2040 of the room
  render(far);
  EXPECT_EQ(at(25, 105), kBluePx);
  EXPECT_EQ(at(10, 105), kBlackPx);

  draw_.beginFrame();
  draw_.setSpace(Space::Gui);
  draw_.mesh(m, 20, 100, 2, 2);
  render(far);  // the virtual screen does not move with the view
  EXPECT_EQ(at(25, 105), kRedPx);
}

TEST_F(OffscreenRender, BackgroundClearAndAlpha) {
  draw_.setColour(kWhite);
  draw_.setAlpha(0.5);
  draw_.rect(0, 0, 50, 50, false);
  draw_.setAlpha(1);
  draw_.setColour(MakeColour(0, 255, 0, 0));  // a colour's own alpha byte does not hide it
  draw_.rect(100, 0, 150, 50, false);
  render(View{}, kBlue);
  EXPECT_EQ(at(200, 200), kBluePx);
  const Rgb half = at(25, 25);
  EXPECT_NEAR(half.r, 128, 2);
  EXPECT_NEAR(half.b, 255, 2);
  EXPECT_EQ(at(125, 25), kGreenPx);
}

// A two-frame strip: frame 0 red, frame 1 green, each 10 x 10.
class SpriteRender : public OffscreenRender {
 protected:
  void SetUp() override {
    OffscreenRender::SetUp();
    strip_ = folder_ / "strip.png";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, 10, 10}, right{10, 0, 10, 10};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    ASSERT_EQ(IMG_SavePNG(s, strip_.string().c_str()), 0);
    SDL_FreeSurface(s);
    SpriteInfo info;
    info.name = "StripS";
    info.width = info.height = 10;
    info.frames = 2;
    info.file = strip_;
    assets_.addSprite(info);
  }
  fs::path strip_;
};

TEST_F(SpriteRender, FramesMirroringRotationAndTint) {
  struct Case {
    const char* what;
    double frame, xscale, yscale, angle;
    Colour tint;
    int px, py;   // a point the sprite must cover (drawn at 100, 100, origin 0, 0)
    Rgb colour;
    int ex, ey;   // a point it must leave empty
  };
  const Case cases[] = {
      {"frame 0", 0, 1, 1, 0, kWhite, 105, 105, kRedPx, 95, 105},
      {"frame 1", 1, 1, 1, 0, kWhite, 105, 105, kGreenPx, 95, 105},
      {"frame -1 wraps to 1", -1, 1, 1, 0, kWhite, 105, 105, kGreenPx, 95, 105},
      {"mirrored left of the origin", 0, -1, 1, 0, kWhite, 95, 105, kRedPx, 105, 105},
      {"flipped above the origin", 0, 1, -1, 0, kWhite, 105, 95, kRedPx, 105, 105},
      {"double size", 0, 2, 2, 0, kWhite, 115, 115, kRedPx, 121, 105},
      {"90 degrees counter-clockwise turns it upward", 0, 1, 1, 90, kWhite, 105, 95, kRedPx, 105, 105},
      {"tint multiplies", 1, 1, 1, 0, kBlack, 105, 105, kBlackPx, 95, 105},
  };
  for (const Case& c : cases) {
    draw_.beginFrame();
    draw_.spriteExt("StripS", c.frame, 100, 100, c.xscale, c.yscale, c.angle, c.tint, 1);
    render();
    EXPECT_EQ(at(c.px, c.py), c.colour) << c.what;
    EXPECT_EQ(at(c.ex, c.ey), kBlackPx) << c.what;
  }
}

TEST_F(SpriteRender, FlashIsASilhouetteAndOutlineThickens) {
  draw_.setShader(Shader::Flash);
  draw_.sprite("StripS", 0, 100, 100);
  draw_.setShader(Shader::Outline);
  draw_.setShaderParams(2 / kTexturePage, 2 / kTexturePage);  // two units
  draw_.sprite("StripS", 1, 200, 100);
  draw_.setShader(Shader::None);
  render();
  EXPECT_EQ(at(105, 105), kWhitePx);
  EXPECT_EQ(at(205, 105), kGreenPx);
  EXPECT_EQ(at(199, 105), kWhitePx);  // the rim: the silhouette in the (white) tint
  EXPECT_EQ(at(196, 105), kBlackPx);
}

// The window paints a frame over a kept picture of the commands it shares
// with the frame before. Frame after frame, whatever changed and wherever it
// stands in the frame, the picture must be the one painted whole to the
// pixel, half-transparent layers over the kept ones included, and only the
// commands after the shared ones may be painted anew.
TEST_F(SpriteRender, AFramePaintedOverTheKeptOneIsThePicturePaintedWhole) {
  using namespace sdl;
  // The map at rest: a world, layers blended over it, a sprite, a text, then
  // the virtual screen's HUD; CHANGE names what this frame draws otherwise.
  auto record = [&](View& v, Colour& background, std::string_view change) {
    draw_.beginFrame();
    v = View{};
    background = change == "the background" ? kBlue : kBlack;
    if (change == "the view" || change == "the view, the screen's first") v.x = -7;
    if (change.ends_with("the screen's first")) {
      draw_.setSpace(Space::Gui);
      draw_.setColour(kLime);
      draw_.rect(0, 0, 340, 20, false);
    }
    draw_.setSpace(Space::Room);
    draw_.setColour(change == "the first command" ? kRed : MakeColour(0, 128, 128));
    draw_.rect(5, 5, 300, 500, false);
    for (int i = 0; i < 6; ++i) {
      draw_.setAlpha(0.5);
      draw_.setColour(i % 2 ? kRed : kWhite);
      draw_.circle(60 + 30 * i + (change == "a middle command" && i == 3 ? 4 : 0), 200, 40, false);
    }
    draw_.setAlpha(0.7);
    draw_.sprite("StripS", change == "a sprite's frame" ? 1 : 0, 150, 150);
    draw_.setAlpha(1);
    draw_.setFont("font20");
    draw_.text(20, 300, "Turn 12");
    draw_.setSpace(Space::Gui);
    draw_.setAlpha(0.6);
    draw_.setColour(kBlack);
    draw_.rect(0, 560, 340, 605, false);
    draw_.setAlpha(1);
    draw_.setColour(kWhite);
    draw_.text(10, 570, change == "the last command" ? "Gold 13" : "Gold 12");
    if (change == "one command more") draw_.line(0, 0, 300, 400);
    draw_.setSpace(Space::Room);
  };
  const std::size_t whole = [&] {
    View v;
    Colour b;
    record(v, b, "nothing");
    return draw_.commands().size();
  }();
  struct Step {
    std::string_view change;
    bool painted;      // false: the frame is the one the picture holds
    std::size_t kept;  // the commands shown from the kept picture (painted whole: none)
  };
  const Step steps[] = {
      {"nothing", true, 0},  // the first frame is painted whole
      {"nothing", false, 0},
      {"the last command", true, whole - 1},
      {"the last command", false, 0},
      {"nothing", true, whole - 1},
      {"a middle command", true, 4},
      {"a sprite's frame", true, 4},  // compared with the frame before it
      {"nothing", true, 7},           // the kept picture grows again
      {"one command more", true, whole},
      {"nothing", true, whole},  // one command fewer: nothing to paint over the copy
      {"the first command", true, 0},
      {"the first command", false, 0},
      {"nothing", true, 0},
      {"the background", true, 0},
      {"nothing", true, 0},
      {"the view", true, 0},
      {"nothing", true, 0},
      {"the screen's first", true, 0},
      {"the view, the screen's first", true, 1},  // the virtual screen does not move with the view
      {"the screen's first", true, 1},
      {"the screen's first", false, 0},
      {"nothing", true, 0},
  };
  // The window's way: the picture a texture of its own; and the headless way:
  // the renderer's own surface.
  for (bool texture : {true, false}) {
    SCOPED_TRACE(texture ? "into a texture" : "into the surface");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kScreenWi, kScreenHi, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* wholeSurface = SDL_CreateRGBSurfaceWithFormat(0, kScreenWi, kScreenHi, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(surface && wholeSurface);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    SDL_Renderer* wholeR = SDL_CreateSoftwareRenderer(wholeSurface);
    ASSERT_TRUE(r && wholeR) << SDL_GetError();
    // The picture painted whole goes into a target of the same kind.
    auto makeTarget = [&](SDL_Renderer* to) {
      return texture ? SDL_CreateTexture(to, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, kScreenWi, kScreenHi)
                     : nullptr;
    };
    SDL_Texture* picture = makeTarget(r);
    SDL_Texture* wholePicture = makeTarget(wholeR);
    ASSERT_TRUE((picture && wholePicture) || !texture);
    SDL_SetRenderTarget(wholeR, wholePicture);
    {
      Painter painter(assets_, r, 1), wholePainter(assets_, wholeR, 1);
      KeptPicture kept;
      std::vector<Uint8> got(kScreenWi * kScreenHi * 4), want(got.size());
      for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE("step " + std::to_string(i) + ": " + std::string(step.change));
        View v;
        Colour background;
        record(v, background, step.change);
        const long long kept0 = kept.keptCommands();
        const bool painted = kept.paint(painter, r, picture, kScreenWi, kScreenHi,
                                        texture ? Uint32{SDL_PIXELFORMAT_RGBA8888} : surface->format->format, draw_, v,
                                        background);
        EXPECT_EQ(painted, step.painted);
        if (painted) {
          EXPECT_EQ(kept.keptCommands() - kept0, static_cast<long long>(step.kept));
        }
        SDL_SetRenderTarget(r, picture);
        ASSERT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, got.data(), kScreenWi * 4), 0);
        wholePainter.clear(background);
        wholePainter.paint(draw_, v);
        ASSERT_EQ(SDL_RenderReadPixels(wholeR, nullptr, SDL_PIXELFORMAT_RGBA32, want.data(), kScreenWi * 4), 0);
        std::size_t differ = 0;
        for (std::size_t k = 0; k < got.size(); ++k) differ += got[k] != want[k];
        EXPECT_EQ(differ, 0u);
      }
      kept.drop();
    }
    if (picture) SDL_DestroyTexture(picture);
    if (wholePicture) SDL_DestroyTexture(wholePicture);
    SDL_DestroyRenderer(r);
    SDL_DestroyRenderer(wholeR);
    SDL_FreeSurface(surface);
    SDL_FreeSurface(wholeSurface);
  }
}

TEST_F(OffscreenRender, PlaceholderSpriteFillsItsBox) {
  SpriteInfo info;
  info.name = "NoArtYetS";
  info.width = 40;
  info.height = 20;
  info.xorigin = 20;
  info.yorigin = 10;
  assets_.addSprite(info);
  draw_.sprite("NoArtYetS", 0, 100, 100);
  render();
  EXPECT_NE(at(82, 92), kBlackPx);   // inside the 40 x 20 box centred on the origin
  EXPECT_NE(at(118, 108), kBlackPx);
  EXPECT_EQ(at(78, 100), kBlackPx);
  EXPECT_EQ(at(100, 88), kBlackPx);
}

TEST_F(OffscreenRender, TextAlignsAndWraps) {
  draw_.setSpace(Space::Gui);
  draw_.setColour(kWhite);
  draw_.setFont("font20");
  draw_.setHAlign(HAlign::Right);
  draw_.text(330, 100, "Right");
  draw_.setHAlign(HAlign::Center);
  draw_.setVAlign(VAlign::Middle);
  draw_.text(170, 300, "Mid");
  draw_.setHAlign(HAlign::Left);
  draw_.setVAlign(VAlign::Top);
  draw_.textExt(10, 400, "one two three four", 30, 100);
  render();
  EXPECT_GT(litPixels(250, 100, 330, 125), 20);
  EXPECT_EQ(litPixels(331, 95, 340, 130), 0);
  EXPECT_GT(litPixels(150, 288, 190, 312), 20);
  EXPECT_EQ(litPixels(150, 275, 190, 287), 0);
  // Wrapped at 100 with 30 between lines: more than one line, each within the width.
  const auto lines = draw_.wrapLines("font20", "one two three four", 100);
  ASSERT_GT(lines.size(), 1u);
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_GT(litPixels(10, 400 + 30 * int(i), 112, 400 + 30 * int(i) + 24), 10) << lines[i];
  EXPECT_EQ(litPixels(112, 395, 340, 520), 0);
}

TEST_F(OffscreenRender, MeasureUsesTheFontMetrics) {
  const TextMeasure* m = backend_->measure();
  ASSERT_TRUE(m);
  EXPECT_GT(m->width("font20", "Hello"), m->width("font10", "Hello"));
  EXPECT_GT(m->width("font12", "WWW"), m->width("font12", "iii"));
  EXPECT_NEAR(m->lineHeight("font20"), 23, 3);
}

TEST_F(OffscreenRender, ShapesAndHealthBar) {
  draw_.setColour(kRed);
  draw_.circle(50, 50, 20, false);
  draw_.line(100, 10, 200, 10, 4);
  draw_.triangle(10, 100, 50, 100, 10, 140, false);
  draw_.healthBar(100, 100, 200, 120, 50, kBlue, kRed, kLime, 0, true, false);
  draw_.healthBar(100, 150, 200, 170, 100, kBlue, kRed, kLime, 1, true, true);
  render();
  EXPECT_EQ(at(50, 50), kRedPx);
  EXPECT_EQ(at(50, 25), kBlackPx);
  EXPECT_EQ(at(150, 10), kRedPx);
  EXPECT_EQ(at(150, 14), kBlackPx);
  EXPECT_EQ(at(15, 105), kRedPx);
  EXPECT_EQ(at(45, 135), kBlackPx);
  const Rgb half = at(120, 110);  // half full: halfway from red to lime, from the left
  EXPECT_NEAR(half.r, 128, 1);
  EXPECT_NEAR(half.g, 128, 1);
  EXPECT_EQ(at(180, 110), kBluePx);
  EXPECT_EQ(at(150, 160), kGreenPx);
  EXPECT_EQ(at(100, 160), kBlackPx);  // the border
}

// --- audio ----------------------------------------------------------------------

TEST(FakeAudioTest, PlaysForItsLengthCountedInFrames) {
  Assets assets;
  assets.addSound(SoundInfo{"bell", {}, 1.0});
  FakeAudio audio(&assets);
  audio.play("bell");
  EXPECT_TRUE(audio.isPlaying("bell"));
  EXPECT_FALSE(audio.isPlaying("other"));
  for (int f = 0; f < 29; ++f) audio.advance(1.0 / 30);
  EXPECT_TRUE(audio.isPlaying("bell")) << "29 of 30 frames";
  audio.advance(1.0 / 30);
  EXPECT_FALSE(audio.isPlaying("bell")) << "after its 30 frames";
  EXPECT_EQ(audio.played(), std::vector<std::string>{"bell"});
}

TEST(FakeAudioTest, LoopStopAndStopAll) {
  Assets assets;
  assets.addSound(SoundInfo{"music", {}, 0.5});
  assets.addSound(SoundInfo{"fx", {}, 0.5});
  FakeAudio audio(&assets);
  audio.play("music", true);
  audio.play("fx");
  for (int f = 0; f < 100; ++f) audio.advance(1.0 / 30);
  EXPECT_TRUE(audio.isPlaying("music"));
  EXPECT_FALSE(audio.isPlaying("fx"));
  audio.play("fx");
  audio.stop("music");
  EXPECT_FALSE(audio.isPlaying("music"));
  EXPECT_TRUE(audio.isPlaying("fx"));
  audio.play("music", true);
  audio.stopAll();
  EXPECT_FALSE(audio.isPlaying("music"));
  EXPECT_FALSE(audio.isPlaying("fx"));
}

TEST(MixerAudioTest, WithoutADeviceStillKeepsLengths) {
  // Under the dummy audio driver a device may or may not open; either way the
  // sound plays (or is counted) and stopAll silences it.
  Assets assets;
  assets.addSound(SoundInfo{"tone", {}, 2.0});
  auto audio = MakeMixerAudio(&assets);
  ASSERT_TRUE(audio);
  audio->play("tone");
  audio->stopAll();
  EXPECT_FALSE(audio->isPlaying("tone"));
}

// --- advertising ----------------------------------------------------------------

TEST(ScriptedAdsTest, RecordsCallsAndDeliversQueuedEventsOnce) {
  ScriptedAds ads;
  ads.bannerAdd(0, 605);
  ads.bannerMove(10, 555.5);
  ads.interstitialInit();
  ads.interstitialLoad();
  EXPECT_TRUE(ads.interstitialShow());
  ads.rewardedLoad();
  ads.rewardedReady = false;
  EXPECT_FALSE(ads.rewardedShow());
  EXPECT_EQ(ads.calls(), (std::vector<std::string>{"bannerAdd 0 605", "bannerMove 10 555.5",
                                                   "interstitialInit", "interstitialLoad",
                                                   "interstitialShow", "rewardedLoad",
                                                   "rewardedShow"}));
  EXPECT_TRUE(ads.poll().empty());
  ads.send(AsyncEvent{kAdRewarded, kAdWatched});
  ads.send(AsyncEvent{kAdBannerLoad, kAdLoaded, 320, 50});
  auto events = ads.poll();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, "rewarded");
  EXPECT_EQ(events[0].subtype, "watched");
  EXPECT_EQ(events[1].width, 320);
  EXPECT_TRUE(ads.poll().empty());
}

// Polls until an event arrives or LIMIT frames pass; the events seen.
std::vector<std::string> PollFor(Ads& ads, int limit) {
  std::vector<std::string> seen;
  for (int f = 0; f < limit; ++f)
    for (const AsyncEvent& e : ads.poll()) seen.push_back(e.type + " " + e.subtype);
  return seen;
}

TEST(SimulatedAdsTest, NoBannerOnTheDesktopAndVideoIsWatchedOrSkipped) {
  auto ads = MakeSimulatedAds();
  EXPECT_FALSE(ads->rewardedShow());  // nothing loaded yet
  EXPECT_FALSE(ads->overlayTap(170, 300));
  ads->bannerAdd(0, 605);
  ads->rewardedLoad();
  // No advertising network here: the banner's load fails and nothing takes
  // its place on the screen.
  EXPECT_EQ(PollFor(*ads, 30), std::vector<std::string>{"banner_load failed"});
  ads->bannerMove(10, 555);
  Draw d;
  d.beginFrame();
  ads->drawOverlay(d);
  EXPECT_TRUE(d.commands().empty());
  // Shown and left to run: opened, started, watched, closed, in that order.
  ASSERT_TRUE(ads->rewardedShow());
  EXPECT_FALSE(ads->rewardedShow());  // one load, one show
  EXPECT_EQ(PollFor(*ads, 400), (std::vector<std::string>{"rewarded opened", "rewarded video_start",
                                                          "rewarded watched", "rewarded closed"}));
  // Skipped by a tap: closed without watched.
  ads->rewardedLoad();
  PollFor(*ads, 30);
  ASSERT_TRUE(ads->rewardedShow());
  EXPECT_EQ(PollFor(*ads, 5), (std::vector<std::string>{"rewarded opened", "rewarded video_start"}));
  EXPECT_TRUE(ads->overlayTap(170, 300));
  EXPECT_FALSE(ads->overlayTap(170, 300));  // the overlay is gone
  EXPECT_EQ(PollFor(*ads, 400), std::vector<std::string>{"rewarded closed"});
}

// --- window input ---------------------------------------------------------------

// The window back end under SDL's dummy video driver: SDL events in, the
// engine's finger out.
class WindowInput : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    EngineConfig config;
    config.assetDir = ORVANE_ASSET_DIR;
    engine_ = std::make_unique<Engine>(config);
    RoomDef room;
    room.name = "InputRoom";
    room.index = 0;
    engine_->addRoom(room);
    engine_->setFirstRoom("InputRoom");
    std::string error;
    auto backend = MakeWindowBackend(engine_->assets(), "test", error);
    if (!backend) GTEST_SKIP() << "no window: " << error;
    engine_->setBackend(std::move(backend));
    engine_->start();
  }
  void TearDown() override { engine_.reset(); }

  void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.which = which;
    }
    SDL_PushEvent(&e);
  }
  // Pumps the window's events and runs one frame.
  void frame() {
    ASSERT_TRUE(engine_->backend()->pump(*engine_));
    engine_->runFrame();
  }
  int scale() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(1), &w, &h);
    return std::max(1, w / 340);
  }

  std::unique_ptr<Engine> engine_;
};

TEST_F(WindowInput, MouseActsAsTheFingerOnlyWhileDown) {
  const int k = scale();
  mouse(SDL_MOUSEMOTION, 100 * k, 100 * k);  // hovering moves nothing
  frame();
  EXPECT_FALSE(engine_->pointer().down);
  EXPECT_EQ(engine_->pointer().sx, 0);

  mouse(SDL_MOUSEBUTTONDOWN, 50 * k, 60 * k);
  frame();
  EXPECT_TRUE(engine_->pointer().down);
  EXPECT_EQ(engine_->pointer().sx, 50);
  EXPECT_EQ(engine_->pointer().sy, 60);

  mouse(SDL_MOUSEMOTION, 70 * k, 80 * k);
  frame();
  EXPECT_EQ(engine_->pointer().sx, 70);

  mouse(SDL_MOUSEBUTTONUP, 90 * k, 100 * k);
  frame();
  EXPECT_FALSE(engine_->pointer().down);
  EXPECT_EQ(engine_->pointer().sx, 90);

  mouse(SDL_MOUSEMOTION, 10 * k, 10 * k);  // after release the finger stays put
  frame();
  EXPECT_EQ(engine_->pointer().sx, 90);
  EXPECT_EQ(engine_->pointer().sy, 100);
}

TEST_F(WindowInput, TouchIsNotDeliveredTwice) {
  // A touch arrives as a finger event; the mouse event made of it is ignored.
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 7;
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.5f;
  SDL_PushEvent(&f);
  mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);
  frame();
  EXPECT_TRUE(engine_->pointer().down);
  EXPECT_NEAR(engine_->pointer().sx, 170, 0.01);
  EXPECT_NEAR(engine_->pointer().sy, 302.5, 0.01);
  f.type = SDL_FINGERUP;
  SDL_PushEvent(&f);
  frame();
  EXPECT_FALSE(engine_->pointer().down);
  EXPECT_NEAR(engine_->pointer().sx, 170, 0.01);
}

}  // namespace
}  // namespace eng
