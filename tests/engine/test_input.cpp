// Input: one finger, taps, the order of the input handlers, pinch and keys.
#include <gtest/gtest.h>

#include "probe.h"

namespace {

using probe::Fixture;
using probe::Probe;
using Strings = std::vector<std::string>;
using T = eng::InputEvent::Type;

const Strings kFingerEvents = {"enter", "leave", "press", "pressAny", "held", "tap", "releaseAny"};

TEST(Tap, ReachesStackedInstancesInCreationOrderBeforeTheAnywhereHandlers) {
  Fixture f;
  f.e().start();
  f.make("A", 100, 100);
  f.make("B", 110, 110);     // overlaps A around (120, 120)
  f.make("Far", 300, 300);
  f.input(T::Press, 120, 120);
  f.frames(1);
  EXPECT_EQ(f.only(kFingerEvents),
            (Strings{"A:enter", "B:enter", "A:press", "B:press", "A:pressAny", "B:pressAny",
                     "Far:pressAny", "A:held", "B:held", "Far:held"}));
  f.world.log.clear();
  f.input(T::Release, 120, 120);
  f.frames(1);
  EXPECT_EQ(f.only(kFingerEvents),
            (Strings{"A:tap", "B:tap", "A:releaseAny", "B:releaseAny", "Far:releaseAny"}));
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
