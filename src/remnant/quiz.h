#pragma once
// The quiz stage controller SystemO and its answer boards, dormant: no room
// holds them. Everything they touch is the QuizStage below, never the live
// shared state, so a direct call cannot change a running game. A crystal
// spent on an answer is written through the store the caller hands in.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/colour.h"
#include "remnant/draws.h"

namespace eng { class IniStore; }

namespace remnant {

struct QuizStage {
  // ---- Quiz tables ----
  // RiddleG: 100 quizzes by 18 fields; quiz n (1..100) is column n - 1.
  static constexpr int kQuizzes = 100, kFields = 18;
  std::vector<std::string> RiddleG;
  std::map<std::string, std::vector<std::string>> RiddleLMap;
  double QuizNumberV = 0;
  // The field ROW of quiz N read as a number (0 when empty or not a number,
  // or when N is outside 1..100).
  double field(int n, int row) const;
  void setField(int n, int row, const std::string& text);

  // ---- Lists made by the controller ----
  std::vector<double> QuestionRevealV;  // RevealV of each question object
  std::vector<eng::Colour> RiddleColorL, RiddleColorChangeL, ColorL;
  std::vector<double> RecoveryTimeL;
  std::vector<std::string> PellardBookL;
  double MaxStageV = 0;
  double AdTTimeV = 0;

  // ---- Stage flags (the remnant's own; the live flags of the same names
  // are never touched) ----
  double HintKey = 0, ExplanKey = 0, BookArrowKey = 0, FirstClockKey = 0, AdTOffKey = 0;
  double AnswerColorV = 0, AnswerCountCV = 0, RiddleSectionKey = 0, AllRevealKey = 0;
  double BlankV = 0, SelectionKey = 0, AutoFailKey = 0, SuccessKey = 0, DialogueEventV = 0;
  double GameStartKey = 0;     // global.GameStartKey of the stage
  double MapKey = 0;           // global.MapKey of the stage
  double OwnGameStartKey = 0;  // the controller's own GameStartKey
  double FrameV = 0;           // blink phase
  double RiddleKey = 0, RiddleNumberV = 0, RiddleNumberLordV = 0;
  int pagesMade = 0, quizBoardsMade = 0;  // BookScriptO and RiddleO created

  // Frame timers of the controller: frames left, -1 while off.
  int timer1 = -1, timer3 = -1;

  // ---- The answer check ----
  double DiamondV = 0, ShopKey = 0, NowRiddleNumberV = 0;
  bool selectionBoard = false;  // a SelectionBoardO stands
  bool yesBoard = false, noBoard = false;
  // Blank and answer values nothing in the game sets: 0 until a caller sets them.
  double BlankColorV = 0, BlankCountC = 0, BlankAngleV = 0, CurrentAnswerSpriteV = 0;
  double AnswerSpriteV = 0, AnswerAngleV = 0, CorrectAnswerV = 0;
  double AnswerNumberForSumXV = 0, AnswerNumberForSumYV = 0;
  int solved = 0, failed = 0;  // RiddleSolveSc and WrongRiddleSolveSc runs

  // The YES board's row and column check (SumCheckSc): given the board's
  // cells, 0, the count of lines, 0, the line length and "w" or "h", it
  // leaves PassKey and QWrongNumberSumIndexV. The game leaves it empty.
  struct SumCheck {
    double PassKey = 0, QWrongNumberSumIndexV = 0;
  };
  std::function<void(const std::vector<std::string>& cells, double a, double b, double c, double d,
                     const std::string& mode, SumCheck& out)>
      SumCheckSc;
};

// SystemO's creation. NOW_MS is the time in milliseconds.
void SystemOCreate(QuizStage& s, double nowMs);
// One frame of the controller: its timers that run out, then the frame step.
void SystemOStep(QuizStage& s, double nowMs);
// Ends a stage: the stage objects leave and timer 1 drops the running flag.
void EndStageSc(QuizStage& s);

// The one quiz definition routine of this form, for quiz N.
void CoupleRiddleSc(QuizStage& s, int n);

// The answer check of quiz N (the YES board's step 3).
bool JudgeAnswerSc(const QuizStage& s, int n);

// The answer boards. Both vanish in the first frame without a selection board.
void AnswerBoardsStep(QuizStage& s);
// NO released.
void NoBoardRelease(QuizStage& s);
// YES released: only with no shop menu open and a crystal to spend. The
// crystal is written to "OrvaneOpen.ini" and "Orvane.ini" is reopened, both
// through STORE. False when nothing happened.
bool YesBoardRelease(QuizStage& s, eng::IniStore& store);

// The screen dimmer ScreenO.
struct Dimmer {
  double darkness = 0;
  bool alive = true;
  double alpha() const { return darkness / 255; }
};
// One frame of the dimmer; ATTACKS is the number of AttackO standing.
void DimmerStep(Dimmer& d, const QuizStage& s, int attacks);
// Whether the dimmer draws at all (only while TestDrawKey is 1).
inline bool DimmerDraws(double TestDrawKey) { return TestDrawKey == 1; }

// The scrolling page BookScriptO, with its own copy of the scroll state the
// titles board uses (the live values of those names are not touched).
struct BookPage {
  std::string CopySVC;
  double TextPostionV = 0, TextPostionStartV = 0, MousePYStartV = 0, MousePYSpanV = 0;
  double PressKey = 0, MovingKey = 0, MovingSpeedV = 0;
  std::vector<double> MousePYSpanAFrameL;
  int timer1 = -1;
  double x = 0, y = 0;
};
// Creation; OFFSET is the scroll offset it starts from.
BookPage BookScriptOCreate(double x, double y, double offset);
void BookPress(BookPage& b, double pointerY);
// One frame: the timer, then dragging while pressed or coasting.
void BookFrame(BookPage& b, double pointerY);
// A release on the page, or the pointer leaving it while pressed.
void BookLeftSc(BookPage& b);
// Where the page's text is drawn.
inline double BookTextY(const BookPage& b) { return b.y + 40 + b.TextPostionV; }

// The confetti emitter SParticleO: bursts of two particles of one colour.
struct Confetti {
  int timer0 = 2;
  bool alive = true;
  std::vector<eng::Colour> bursts;  // the colour of each burst emitted
};
void ConfettiStep(Confetti& c, const QuizStage& s, Draws& draws);

// The shop pointer NavigationO2 at frame T, beside the shop button.
struct Point {
  double x = 0, y = 0;
};
Point ShopPointerAt(Point shop, double t);

}  // namespace remnant
