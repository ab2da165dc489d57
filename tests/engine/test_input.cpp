// Input: one finger, taps, the order of the input handlers, pinch and keys.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>

#include "probe.h"

namespace {

using probe::Fixture;
using probe::Probe;
using Strings = std::vector<std::string>;
using T = eng::InputEvent::Type;

const Strings kFingerEvents = {"enter", "leave", "press", "pressAny", "held", "tap", "releaseAny"};

// Every instance under the finger gets the press and the tap, topmost first
// (equal depth here: the one created, and so drawn, last is on top).
TEST(Tap, ReachesStackedInstancesTopmostFirstBeforeTheAnywhereHandlers) {
  Fixture f;
  f.e().start();
  f.make("A", 100, 100);
  f.make("B", 110, 110);     // overlaps A around (120, 120)
  f.make("Far", 300, 300);
  f.input(T::Press, 120, 120);
  f.frames(1);
  EXPECT_EQ(f.only(kFingerEvents),
            (Strings{"A:enter", "B:enter", "B:press", "A:press", "A:pressAny", "B:pressAny",
                     "Far:pressAny", "A:held", "B:held", "Far:held"}));
  f.world.log.clear();
  f.input(T::Release, 120, 120);
  f.frames(1);
  EXPECT_EQ(f.only(kFingerEvents),
            (Strings{"B:tap", "A:tap", "A:releaseAny", "B:releaseAny", "Far:releaseAny"}));
}

// A second kind, to ask for one kind among stacked instances.
class Other : public Probe {};

// Three overlapping instances around (120, 120), created A, B, C, each with
// the depth of its case; point queries and taps must follow what is drawn
// on top (lowest depth; on equal depth the one drawn last).
TEST(Tap, StackedInstancesAreTakenInDrawOrderFromTheTop) {
  struct Case {
    const char* what;
    double depthA, depthB, depthC;
    const char* topProbe;   // topmost "Probe"
    Strings taps;
  };
  const Case cases[] = {
      {"equal depth: the last created is on top", 0, 0, 0, "B", {"C:tap", "B:tap", "A:tap"}},
      {"the nearest is on top whenever it was made", -5, 0, 10, "A", {"A:tap", "B:tap", "C:tap"}},
      {"army depths: further down the field is nearer", 100 - 0.1 * 110, 100 - 0.1 * 100,
       100 - 0.1 * 105, "A", {"A:tap", "C:tap", "B:tap"}},
      {"a tie below a nearer one", 3, 3, -1, "B", {"C:tap", "B:tap", "A:tap"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.e().registerKind<Other>("Other");
    f.e().start();
    auto a = f.make("A", 100, 110);
    auto b = f.make("B", 110, 100);
    f.world.nextName = "C";
    auto cc = f.e().create<Other>(105, 105);
    f.get(a)->setDepth(c.depthA);
    f.get(b)->setDepth(c.depthB);
    f.get(cc)->setDepth(c.depthC);
    const eng::Handle byName[] = {a, b, cc};
    const std::string top = c.topProbe;
    EXPECT_EQ(f.e().topmostAt("Probe", 120, 120), byName[top[0] - 'A']);
    EXPECT_EQ(f.e().topmostAt<Other>(120, 120), cc);
    const auto under = f.e().at(120, 120);
    ASSERT_EQ(under.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(under[i], byName[c.taps[i][0] - 'A']);
    f.input(T::Press, 120, 120);
    f.input(T::Release, 120, 120);
    f.frames(2);
    EXPECT_EQ(f.only({"tap"}), c.taps);
  }
}

// A probe that takes taps while shown, as the game's buttons and boards do.
class Taker : public Probe {
 public:
  bool shown = true;
  bool takesTaps() const override { return shown; }
};

// One tap, one taker: the topmost instance that hears a tap keeps it from
// what lies beneath when it takes taps, creates or destroys something, or
// claims it; a hidden button, or one whose handler leaves the tap unheard,
// lets it through. The top one here only counts its taps (a value, nothing
// made or removed) unless its case does more.
TEST(Tap, OneTakerPerTap) {
  struct Case {
    const char* what;
    bool taker, shown, heard, claims, makes;
    Strings taps;  // the taps heard, topmost first
    int counted;   // the top one's count after the tap
  };
  const Case cases[] = {
      {"a shown button that only changes a value", true, true, true, false, false, {"Top:tap"}, 1},
      {"a hidden button", true, false, true, false, false, {"Top:tap", "Below:tap"}, 1},
      {"a shown button that leaves the tap unheard", true, true, false, false, false, {"Top:tap", "Below:tap"}, 0},
      {"an object that is no taker", false, true, true, false, false, {"Top:tap", "Below:tap"}, 1},
      {"an object that claims the tap", false, true, true, true, false, {"Top:tap"}, 1},
      {"an object that makes something", false, true, true, false, true, {"Top:tap"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.e().registerKind<Taker>("Taker");
    f.e().start();
    f.make("Below", 100, 100);
    eng::Handle top;
    if (c.taker) {
      f.world.nextName = "Top";
      top = f.e().create<Taker>(105, 105);
      f.e().get<Taker>(top)->shown = c.shown;
    } else {
      top = f.make("Top", 105, 105);
    }
    int counted = 0;
    f.world.act["Top:tap"] = [&](Probe& p) {
      // A kind that leaves onTap to the default does not hear taps.
      if (!c.heard) return p.eng::Instance::onTap();
      ++counted;
      if (c.claims) p.engine().takeTap();
      if (c.makes) f.make("Made", 500, 500);
    };
    f.input(T::Press, 120, 120);
    f.input(T::Release, 120, 120);
    f.frames(2);
    EXPECT_EQ(f.only({"tap"}), c.taps);
    EXPECT_EQ(counted, c.counted);
  }
}

TEST(Tap, TheTopmostQueryGivesNoneWhereNothingOfTheKindIs) {
  Fixture f;
  f.e().registerKind<Other>("Other");
  f.e().start();
  f.make("A", 100, 100);
  EXPECT_FALSE(f.e().topmostAt("Probe", 500, 500));
  EXPECT_FALSE(f.e().topmostAt<Other>(110, 110));
  EXPECT_TRUE(f.e().topmostAt("", 110, 110));
  EXPECT_THROW(f.e().topmostAt("Nothing", 110, 110), std::invalid_argument);
}

// An instance made by an input handler hears input from the next frame on:
// the whole input phase runs over the instances that were there when it
// began, and the new one joins the frame at the every-frame phase.
TEST(Input, AnInstanceMadeDuringInputJoinsAtTheEveryFramePhase) {
  struct Case {
    const char* what;
    const char* makerEvent;   // A's handler that makes B
    bool release;             // the gesture ends in this frame (else it begins)
    bool key;                 // a key instead of the finger
  };
  const Case cases[] = {
      {"made by a press: no press-anywhere or held", "A:press", false, false},
      {"made by press-anywhere: no held", "A:pressAny", false, false},
      {"made by a tap: no release-anywhere", "A:tap", true, false},
      {"made by a key press: no held key", "A:keyPress8", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.world.quiet = false;
    f.e().start();
    f.make("A", 100, 100);
    if (c.release) {
      f.input(T::Press, 110, 110);
      f.frames(1);
    }
    f.world.act[c.makerEvent] = [&](Probe&) { f.make("B", 100, 100); };
    if (c.key) f.key(T::KeyDown, eng::Key::Return);
    else f.input(c.release ? T::Release : T::Press, 110, 110);
    f.world.log.clear();
    f.frames(1);
    Strings ofB;
    for (const auto& l : f.world.log)
      if (l.rfind("B:", 0) == 0) ofB.push_back(l);
    EXPECT_EQ(ofB, (Strings{"B:create", "B:step", "B:endstep", "B:drawbegin", "B:draw", "B:gui"}));
  }
}

// A drag handler that moves the view must not move the pointer's room
// position for the handlers after it in the same frame.
TEST(Finger, TheRoomPositionIsTakenOnceAFrame) {
  Fixture f;
  f.e().start();
  f.make("Camera");
  f.make("Reader");
  std::vector<double> seen;
  f.world.act["Camera:step"] = [](Probe& p) { p.engine().view().x += 100; };
  f.world.act["Reader:endstep"] = [&](Probe& p) { seen.push_back(p.engine().pointerRoomX()); };
  f.world.quiet = false;
  f.input(T::Press, 50, 60);
  f.frames(2);
  // Frame 1: the view is at 0 when input is applied; frame 2: at 100.
  EXPECT_EQ(seen, (std::vector<double>{50, 150}));
  EXPECT_EQ(f.e().pointerRoomY(), 60);
}

TEST(Tap, IsTheReleaseOverTheInstanceWhereverThePressBegan) {
  Fixture f;
  f.e().start();
  f.make("A", 100, 100);
  f.make("B", 200, 200);
  f.input(T::Press, 210, 210);   // on B
  f.input(T::Move, 110, 110);
  f.input(T::Release, 110, 110);  // over A
  f.frames(4);
  EXPECT_EQ(f.only({"press", "tap", "enter", "leave"}),
            (Strings{"B:enter", "B:press", "A:enter", "B:leave", "A:tap"}));
}

TEST(Tap, APressAndReleaseQueuedTogetherStillMakeATap) {
  Fixture f;
  f.e().start();
  f.make("A", 100, 100);
  f.input(T::Press, 110, 110);
  f.input(T::Release, 110, 110);
  f.frames(1);
  EXPECT_EQ(f.only({"press", "tap"}), (Strings{"A:press"}));
  f.frames(1);
  EXPECT_EQ(f.only({"press", "tap"}), (Strings{"A:press", "A:tap"}));
}

// A button made in reaction to a press must hear the release that follows
// within two frames of its creation.
struct LateButtonCase {
  const char* label;
  int createdInFrame;      // made by the controller's step in this frame
  const char* phase;       // the controller's handler that creates it
  int releaseAppliedFrame; // the release is applied in this frame
};
// Listings name a case by its label.
void PrintTo(const LateButtonCase& c, std::ostream* os) { *os << c.label; }

class LateButton : public ::testing::TestWithParam<LateButtonCase> {};

TEST_P(LateButton, TheReleaseReachesIt) {
  const auto& c = GetParam();
  Fixture f;
  f.e().start();
  f.make("Controller", 900, 900);
  f.world.act[std::string("Controller:") + c.phase] = [&](Probe& p) {
    if (p.engine().frame() == c.createdInFrame) f.make("Button", 100, 100);
  };
  f.input(T::Press, 110, 110);   // applied in frame 1
  f.frames(c.releaseAppliedFrame - 1);
  f.input(T::Release, 110, 110);
  f.frames(2);
  EXPECT_EQ(f.only({"tap"}), (Strings{"Button:tap"})) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Frames, LateButton,
    ::testing::Values(LateButtonCase{"made on the press frame, released next", 1, "step", 2},
                      LateButtonCase{"made on the press frame, released two later", 1, "step", 3},
                      LateButtonCase{"made by the press handler itself", 1, "pressAny", 2},
                      LateButtonCase{"made in the frame before the release", 2, "endstep", 3}));

TEST(Finger, MovesNothingWhileUp) {
  Fixture f;
  f.e().start();
  f.make("A", 100, 100);
  f.input(T::Move, 110, 110);    // hovering over A
  f.input(T::Move, 115, 115);
  f.frames(3);
  EXPECT_EQ(f.e().pointer().sx, 0);
  EXPECT_EQ(f.e().pointer().sy, 0);
  EXPECT_TRUE(f.only(kFingerEvents).empty());
  // Down, it drags; up again, it stays where it was released.
  f.input(T::Press, 10, 10);
  f.frames(1);
  f.input(T::Move, 110, 110);
  f.frames(1);
  f.input(T::Release, 50, 60);
  f.input(T::Move, 200, 200);
  f.frames(2);
  EXPECT_EQ(f.e().pointer().sx, 50);
  EXPECT_EQ(f.e().pointer().sy, 60);
  EXPECT_FALSE(f.e().pointer().down);
  EXPECT_EQ(f.only({"enter", "leave", "held"}), (Strings{"A:held", "A:enter", "A:held", "A:leave"}));
}

TEST(Finger, HitTestsGoThroughTheViewAndTheSpriteScale) {
  Fixture f;
  f.e().start();
  auto a = f.make("A", 500, 400);
  f.get(a)->imageXscale = -2;    // mirrored and doubled: covers x 436..500
  f.e().view().x = 400;
  f.e().view().y = 300;
  f.input(T::Press, 50, 110);    // room (450, 410)
  f.input(T::Release, 50, 110);
  f.frames(2);
  EXPECT_EQ(f.only({"tap"}), (Strings{"A:tap"}));
  EXPECT_DOUBLE_EQ(f.e().pointerRoomX(), 450);
  f.world.log.clear();
  f.input(T::Press, 110, 110);   // room (510, 410): right of the mirrored box
  f.input(T::Release, 110, 110);
  f.frames(2);
  EXPECT_TRUE(f.only({"tap"}).empty());
}

// Exact-image hits: a two-frame sheet at two texels a unit, frame 0 opaque
// on its left half, frame 1 on its top half, origin in the middle.
class PreciseHit : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto png = f.dir() / "halves.png";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    SDL_Rect left{0, 0, 10, 20}, top{20, 0, 20, 10};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    ASSERT_EQ(IMG_SavePNG(s, png.string().c_str()), 0);
    SDL_FreeSurface(s);
    eng::SpriteInfo info;
    info.name = "HalvesS";
    info.width = info.height = 10;
    info.xorigin = info.yorigin = 5;
    info.bboxRight = info.bboxBottom = 10;
    info.frames = 2;
    info.file = png;
    f.e().assets().addSprite(info);
    f.e().start();
  }
  eng::Handle make(const std::string& sprite, double frame, double xscale, double angle) {
    auto h = f.make("P", 100, 100);
    Probe* p = f.get(h);
    p->sprite = sprite;
    p->preciseHit = true;
    p->imageIndex = frame;
    p->imageSpeed = 0;   // the frame is chosen, not played
    p->imageXscale = xscale;
    p->imageAngle = angle;
    return h;
  }
  Fixture f;
};

TEST_F(PreciseHit, OnlyTheOpaqueTexelsOfTheShownFrameHit) {
  struct Case {
    const char* what;
    const char* sprite;
    double frame, xscale, angle, px, py;
    bool hit;
  };
  const Case cases[] = {
      {"frame 0, left half", "HalvesS", 0, 1, 0, 98, 100, true},
      {"frame 0, right half is clear", "HalvesS", 0, 1, 0, 102, 100, false},
      {"frame 1, top half", "HalvesS", 1, 1, 0, 100, 98, true},
      {"frame 1, bottom half is clear", "HalvesS", 1, 1, 0, 100, 102, false},
      {"frame 2 wraps to frame 0", "HalvesS", 2, 1, 0, 98, 100, true},
      {"mirrored: the art is on the right", "HalvesS", 0, -1, 0, 102, 100, true},
      {"mirrored: the left is clear", "HalvesS", 0, -1, 0, 98, 100, false},
      {"doubled: reaches further", "HalvesS", 0, 2, 0, 92, 100, true},
      {"doubled: still clear on the right", "HalvesS", 0, 2, 0, 108, 100, false},
      {"outside the frame", "HalvesS", 0, 2, 0, 89, 100, false},
      {"turned 90 degrees: the left half points down", "HalvesS", 0, 1, 90, 100, 102, true},
      {"turned 90 degrees: up is clear", "HalvesS", 0, 1, 90, 100, 98, false},
      {"a placeholder keeps its box", "box", 0, 1, 0, 130, 130, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto h = make(c.sprite, c.frame, c.xscale, c.angle);
    const auto under = f.e().at(c.px, c.py);
    EXPECT_EQ(std::find(under.begin(), under.end(), h) != under.end(), c.hit);
    f.e().destroy(h);
  }
}

TEST_F(PreciseHit, ATapOnAClearTexelFallsThroughToTheInstanceBelow) {
  f.make("Below", 90, 90);          // a 32 x 32 box under the sprite
  make("HalvesS", 0, 1, 0);
  f.world.log.clear();
  f.input(T::Press, 102, 100);      // the clear half
  f.input(T::Release, 102, 100);
  f.input(T::Press, 98, 100);       // the opaque half
  f.input(T::Release, 98, 100);
  f.frames(4);
  EXPECT_EQ(f.only({"tap"}), (Strings{"Below:tap", "P:tap", "Below:tap"}));
}

TEST(Pinch, StepsThenAnEndTwoFramesAfterTheLast) {
  Fixture f;
  f.e().start();
  f.make("A");
  std::vector<std::string> byFrame;
  f.world.act["A:pinchApart"] = [&](Probe& p) { byFrame.push_back("apart@" + std::to_string(p.engine().frame())); };
  f.world.act["A:pinchTogether"] = [&](Probe& p) { byFrame.push_back("together@" + std::to_string(p.engine().frame())); };
  f.world.act["A:pinchEnd"] = [&](Probe& p) { byFrame.push_back("end@" + std::to_string(p.engine().frame())); };
  f.e().queueInput({T::Wheel, 0, 1, eng::Key::Return, {}});
  f.frames(1);
  f.e().queueInput({T::Wheel, 0, 1, eng::Key::Return, {}});
  f.frames(1);
  f.frames(4);
  f.e().queueInput({T::Wheel, 0, -1, eng::Key::Return, {}});
  f.frames(4);
  EXPECT_EQ(byFrame, (Strings{"apart@1", "apart@2", "end@4", "together@7", "end@9"}));
}

TEST(Keys, PressOnceThenHeldEveryFrameUntilUp) {
  Fixture f;
  f.world.quiet = false;
  f.e().start();
  f.make("A");
  f.key(T::KeyDown, eng::Key::W);
  f.frames(1);
  EXPECT_TRUE(f.e().keyDown(eng::Key::W));
  f.frames(1);
  f.key(T::KeyUp, eng::Key::W);
  f.frames(2);
  EXPECT_FALSE(f.e().keyDown(eng::Key::W));
  const std::string w = std::to_string(int(eng::Key::W));
  EXPECT_EQ(f.only({"keyPress" + w, "keyHeld" + w}),
            (Strings{"A:keyPress" + w, "A:keyHeld" + w, "A:keyHeld" + w}));
}

TEST(Keys, TypedTextEntersTheBufferAtTheNextFrame) {
  Fixture f;
  f.e().start();
  f.e().keyboard().show();
  f.e().queueInput({T::Text, 0, 0, eng::Key::Return, "Ab\xC3\xA9"});
  EXPECT_EQ(f.e().keyboard().text(), "");
  f.frames(1);
  EXPECT_EQ(f.e().keyboard().text(), "Ab\xC3\xA9");
  f.key(T::KeyDown, eng::Key::Backspace);
  f.frames(1);
  EXPECT_EQ(f.e().keyboard().text(), "Ab");
}

TEST(Async, AdvertisingResultsReachEveryInstanceAfterInput) {
  Fixture f;
  f.e().start();
  f.make("A");
  f.make("B");
  auto& ads = dynamic_cast<eng::ScriptedAds&>(f.e().ads());
  ads.send({"rewarded", "watched", 0, 0});
  f.frames(2);
  EXPECT_EQ(f.only({"async"}), (Strings{"A:async:rewarded/watched", "B:async:rewarded/watched"}));
}

}  // namespace
