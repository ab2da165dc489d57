// Drawing: the recorded command list, sprite frames, text layout, the
// offscreen back end's pixels, and the fake audio and scripted ads services.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ads.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/draw.h"
#include "engine/engine.h"
#include "engine/sdl_backend.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// A scratch asset folder with its own manifest.
class TempAssets {
 public:
  explicit TempAssets(const std::string& manifest) {
    dir_ = fs::temp_directory_path() /
           ("orvane_draw_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    fs::create_directories(dir_);
    std::ofstream(dir_ / "sprites.txt") << manifest;
  }
  ~TempAssets() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const fs::path& dir() const { return dir_; }

 private:
  static inline int counter_ = 0;
  fs::path dir_;
};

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

TEST(DrawSprite, FrameWrapsPastTheFrameCount) {
  Assets assets;
  SpriteInfo s;
  s.name = "FourS";
  s.frames = 4;
  assets.addSprite(s);
  Draw d(&assets);
  struct Case { double frame; int wrapped; };
  const Case cases[] = {{0, 0}, {1, 1}, {3, 3}, {3.9, 3}, {4, 0}, {5, 1}, {9, 1},
                        {-1, 3}, {-0.5, 3}, {-4, 0}, {-5, 3}, {1e300, 0}};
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
  const std::pair<const char*, int> fonts[] = {{"font2", 2},   {"font8", 8},   {"font10", 10},
                                               {"font11", 11}, {"font12", 12}, {"font14", 14},
                                               {"Font16", 16}, {"font20", 20}};
  for (auto [name, size] : fonts) {
    EXPECT_EQ(a.font(name).size, size) << name;
    EXPECT_TRUE(fs::exists(a.font(name).file)) << name;
  }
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

}  // namespace
}  // namespace eng
