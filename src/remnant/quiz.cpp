/*
 * Runs a quiz stage on a QuizStage that the caller owns: the start and end of stages, the answer
 * check and the small objects drawn around it. SystemOCreate must come first, then SystemOStep
 * once a frame. MapKey is the signal between stages: EndStageSc raises it, the dimmer and confetti
 * die on seeing it, and SystemOStep lowers it when the next stage starts. YesBoardRelease ties the
 * paid answer to the store and to JudgeAnswerSc, which reads the quiz grid and the cells kept in
 * RiddleLMap.
 */
#include "remnant/quiz.h"

#include <cmath>
#include <string_view>

#include "engine/ini_store.h"
#include "remnant/draws.h"
#include "engine/value.h"

namespace remnant {

namespace {

double Number(std::string_view text) {
  double v = 0;
  return eng::ParseNumber(text, v) ? v : 0;
}

// Cells of a comma-separated text: characters gather until a comma, and
// what gathered is one cell at each comma and at the end of the text.
std::vector<std::string> SplitCells(std::string_view text) {
  std::vector<std::string> cells;
  std::string gathered;
  for (char c : text) {
    if (c == ',') {
      cells.push_back(gathered);
      gathered.clear();
    } else {
      gathered += c;
    }
  }
  // The last cell has no comma after it, so it is added here. Empty text gives one empty cell, and
  // "1," gives "1" and an empty one.
  cells.push_back(gathered);
  return cells;
}

}  // namespace

double QuizStage::field(int n, int row) const {
  if (n < 1 || n > kQuizzes || row < 0 || row >= kFields) return 0;
  // Fields lie row by row, one hundred quizzes to a row: quiz 3, row 2 is at 2 * 100 + 2 = 202.
  // The size test below covers a grid not yet filled.
  const std::size_t at = static_cast<std::size_t>(row) * kQuizzes + static_cast<std::size_t>(n - 1);
  return at < RiddleG.size() ? Number(RiddleG[at]) : 0;
}

void QuizStage::setField(int n, int row, const std::string& text) {
  if (n < 1 || n > kQuizzes || row < 0 || row >= kFields) return;
  // Brings the grid to its full 1800 cells before writing, so this works on a fresh stage too;
  // cells already there are kept.
  RiddleG.resize(static_cast<std::size_t>(kQuizzes) * kFields);
  RiddleG[static_cast<std::size_t>(row) * kQuizzes + static_cast<std::size_t>(n - 1)] = text;
}

void CoupleRiddleSc(QuizStage& s, int n) {
  const std::string k = std::to_string(n);
  s.RiddleLMap["Hint_" + k] = {"Every couple stands side by side."};
  s.RiddleLMap["Explan_" + k] = {"Pieces of one kind sit in pairs; the blank cell completes the last pair.",
                                 "50", "325", "ExplanCoupleS", "170", "335"};
  s.RiddleLMap["Sprite_" + k] = {"QuestionCoupleS"};
  s.RiddleLMap["MoveSprite_" + k] = {"MoveCoupleS"};
  s.RiddleLMap["BlockSprite_" + k] = {"BlockCoupleS"};
  s.RiddleLMap["AnswerP_Couple_" + k] = {"1", "4", "7", "9"};
  // 180 cells, twelve to a row, from the signed values the board knows.
  std::string text;
  static constexpr std::string_view kRow = "1,2,3,4,5,-1,-10,-25,1,2,3,4";
  for (int row = 0; row < 15; ++row) {
    // Commas go only between rows; one after the last row would add an empty 181st cell.
    if (row > 0) text += ',';
    text += kRow;
  }
  s.RiddleLMap["Number_Question_" + k] = SplitCells(text);
}

// Puts the stage back to its start but leaves the crystals, the shop flag, RiddleKey,
// RiddleNumberLordV and the answer boards as the caller set them.
void SystemOCreate(QuizStage& s, double nowMs) {
  s.HintKey = s.ExplanKey = s.BookArrowKey = s.FirstClockKey = s.AdTOffKey = 0;
  s.AdTTimeV = nowMs;
  s.AnswerColorV = s.AnswerCountCV = s.RiddleSectionKey = s.AllRevealKey = s.BlankV = 0;
  s.SelectionKey = s.AutoFailKey = s.SuccessKey = s.DialogueEventV = 0;
  s.GameStartKey = s.OwnGameStartKey = s.FrameV = 0;
  s.RiddleLMap.clear();
  s.QuizNumberV = 1;
  // Forty definitions are called, each with the same number; the couple
  // quiz is the one whose form is known, the other thirty-nine define nothing.
  CoupleRiddleSc(s, static_cast<int>(s.QuizNumberV));
  s.QuestionRevealV.clear();
  s.RiddleColorL = {eng::MakeColour(204, 204, 204)};
  s.RiddleColorChangeL = {eng::kWhite, eng::kRed, eng::kLime, eng::MakeColour(0, 255, 255),
                          eng::kYellow};
  s.PellardBookL.clear();
  s.RecoveryTimeL = {7, 11, 15, 18, 20};
  s.ColorL = {eng::kRed,    eng::kBlue, eng::kRed, eng::MakeColour(255, 0, 255),
              eng::kYellow, eng::MakeColour(0, 255, 255), eng::kWhite};
  s.MaxStageV = 100;
  // The quiz-text loader has no file in this game: the grid stands empty.
  s.RiddleG.assign(static_cast<std::size_t>(QuizStage::kQuizzes) * QuizStage::kFields, "");
  // Starts as if a stage had just ended: with GameStartKey at 0, the first SystemOStep begins a
  // new one.
  s.MapKey = 1;
  s.timer3 = 12;
}

void EndStageSc(QuizStage& s) {
  s.MapKey = 1;
  // The third step from here brings the timer to 0 and clears GameStartKey. The handshake in that
  // same step then starts the next stage, and the step after it makes the page.
  s.timer1 = 3;
}

void SystemOStep(QuizStage& s, double nowMs) {
  // Blinks FrameV between 0 and 1 every 12 frames.
  if (s.timer3 >= 0 && --s.timer3 == 0) {
    s.timer3 = 12;
    s.FrameV = s.FrameV == 0 ? 1 : 0;
  }
  // Must run before the handshake below, which waits for GameStartKey to be 0.
  if (s.timer1 >= 0 && --s.timer1 == 0) {
    s.timer1 = -1;
    s.GameStartKey = 0;
  }
  // AllRevealKey is 1 only if no question still has a 0. With no questions it keeps its last
  // value.
  if (!s.QuestionRevealV.empty()) {
    s.AllRevealKey = 1;
    for (double r : s.QuestionRevealV)
      if (r == 0) {
        s.AllRevealKey = 0;
        break;
      }
  }
  // The flag drops once more than 300000 ms, five minutes, have passed since AdTTimeV.
  if (s.AdTOffKey == 1 && nowMs - s.AdTTimeV > 300000) s.AdTOffKey = 0;
  // The stage handshake.
  if (s.MapKey == 1) {
    s.OwnGameStartKey = 0;
    s.AutoFailKey = 0;
    if (s.GameStartKey == 0) {
      s.GameStartKey = 1;
      s.MapKey = 0;
    }
  } else if (s.GameStartKey == 1 && s.OwnGameStartKey == 0) {
    // Reached in a frame after the one that cleared MapKey, and once per stage, because
    // OwnGameStartKey then blocks it.
    ++s.pagesMade;
    s.OwnGameStartKey = 1;
    if (s.RiddleKey == 1) {
      s.RiddleSectionKey = 1;
      // RiddleNumberLordV is read but not advanced: 4 there leaves RiddleNumberV at 5.
      s.RiddleNumberV = s.RiddleNumberLordV;
      ++s.quizBoardsMade;
      s.RiddleNumberV += 1;
    }
  }
}

// Field 0 picks the test. Type 0 compares colour and count; type 2 compares the sprite, or the
// number when fields 6 and 7 are both 0. Other types pass on any one of the angle, the sum check
// or the number.
bool JudgeAnswerSc(const QuizStage& s, int n) {
  const double type = s.field(n, 0);
  const bool answerCell = !(s.field(n, 6) == 0 && s.field(n, 7) == 0);
  const double stored = s.field(n, 15);
  // The number is stored with 13 added: 20 asks for 7, and 13 itself means no number answer.
  const bool numberAnswer = stored != 13 && stored - 13 == s.CorrectAnswerV;
  if (type == 0) return s.BlankColorV == s.AnswerColorV && s.BlankCountC == s.AnswerCountCV;
  if (type == 2) return answerCell ? s.CurrentAnswerSpriteV == s.AnswerSpriteV : numberAnswer;
  bool right = s.field(n, 8) == 1 && s.BlankAngleV == s.AnswerAngleV;
  const double sumType = s.field(n, 9);
  if (sumType != 0) {
    static const std::vector<std::string> kNoCells;
    const auto found = s.RiddleLMap.find("Number_Question_" + std::to_string(n));
    const std::vector<std::string>& cells = found == s.RiddleLMap.end() ? kNoCells : found->second;
    const double width = s.field(n, 1), height = s.field(n, 2);
    QuizStage::SumCheck rows;
    // Calling an empty std::function would throw; when it is unset the zeroed result stands and
    // PassKey cannot pass.
    if (s.SumCheckSc) s.SumCheckSc(cells, 0, width, 0, height, "w", rows);
    const double failingRow = sumType < 0 ? rows.QWrongNumberSumIndexV : 0;
    if (std::fabs(sumType) >= 2) {
      QuizStage::SumCheck columns;
      if (s.SumCheckSc) s.SumCheckSc(cells, 0, height, 0, width, "h", columns);
      // For -2 and below, the answer is the cell where the failing column and failing row cross.
      // Positions count from 0 and the indexes from 1, so X = 2, Y = 0 needs column 3 and row 1.
      if (sumType < 0 && s.AnswerNumberForSumXV + 1 == columns.QWrongNumberSumIndexV &&
          s.AnswerNumberForSumYV + 1 == failingRow)
        right = true;
    } else if (rows.PassKey == 1) {
      right = true;
    }
  }
  return right || numberAnswer;
}

void AnswerBoardsStep(QuizStage& s) {
  if (!s.selectionBoard) s.yesBoard = s.noBoard = false;
}

void NoBoardRelease(QuizStage& s) {
  if (!s.noBoard || s.ShopKey == 1) return;
  s.SelectionKey = 0;
  // The YES and NO boards go in the next AnswerBoardsStep, which sees that this one is gone.
  s.selectionBoard = false;  // AnswerSelectionSc closes the check
}

// The crystal is spent whether the answer proves right or wrong. A refused release changes neither
// the stage nor the store.
bool YesBoardRelease(QuizStage& s, eng::IniStore& store) {
  if (!s.yesBoard || s.ShopKey != 0 || s.DiamondV < 1) return false;
  s.selectionBoard = false;
  s.SelectionKey = 0;
  // Lowered before the write, so the file gets the new balance: 5 crystals are saved as 4.
  s.DiamondV -= 1;
  store.close();
  store.open("OrvaneOpen.ini");
  store.writeReal("Velmorrow", "Diamond", s.DiamondV);
  store.close();
  // The store holds one file at a time here, so "Orvane.ini" is opened again before judging, and
  // the caller gets it back open.
  store.open("Orvane.ini");
  if (JudgeAnswerSc(s, static_cast<int>(s.NowRiddleNumberV)))
    ++s.solved;
  else
    ++s.failed;
  store.close();
  store.open("Orvane.ini");
  return true;
}

void DimmerStep(Dimmer& d, const QuizStage& s, int attacks) {
  if (!d.alive) return;
  if (s.MapKey == 1) {
    d.alive = false;
    return;
  }
  // Full darkness, 102 or an alpha of 0.4, takes 51 frames to reach and 17 to clear. The clamps
  // matter because a step of -6 can pass 0.
  d.darkness += attacks > 0 ? 2 : -6;
  if (d.darkness < 0) d.darkness = 0;
  if (d.darkness > 102) d.darkness = 102;
}

BookPage BookScriptOCreate(double x, double y, double offset) {
  BookPage b;
  b.CopySVC = "AAAAAA";
  b.x = x;
  b.y = y;
  // BookFrame and BookLeftSc need this list non-empty; it holds the last five pointer positions.
  b.MousePYSpanAFrameL.assign(5, 0);
  b.TextPostionV = offset;
  b.TextPostionStartV = offset;
  return b;
}

void BookPress(BookPage& b, double pointerY) {
  b.PressKey = 1;
  b.MousePYStartV = pointerY;
  // Filled with the present position so that an earlier drag adds nothing to the release speed.
  b.MousePYSpanAFrameL.assign(5, pointerY);
  if (b.MovingKey == 0) {
    b.MovingKey = 1;
  } else {
    // Catching a moving page drags it from where it is. Held for 15 frames it loses MovingKey and
    // rests on release; let go sooner, BookLeftSc cancels the timer and it coasts again.
    b.timer1 = 15;
    b.TextPostionStartV = b.TextPostionV;
  }
}

void BookFrame(BookPage& b, double pointerY) {
  if (b.timer1 >= 0 && --b.timer1 == 0) {
    b.timer1 = -1;
    b.MovingKey = 0;
    b.MovingSpeedV = 0;
  }
  if (b.PressKey == 1) {
    b.MousePYSpanV = pointerY - b.MousePYStartV;
    // One position out and one in keeps the window at five.
    b.MousePYSpanAFrameL.erase(b.MousePYSpanAFrameL.begin());
    b.MousePYSpanAFrameL.push_back(pointerY);
    b.TextPostionV = b.TextPostionStartV + b.MousePYSpanV;  // never clamped
  } else if (b.MovingKey == 1) {
    b.TextPostionV += b.MovingSpeedV;
  }
}

void BookLeftSc(BookPage& b) {
  if (b.PressKey != 1) return;
  b.timer1 = -1;
  b.PressKey = 0;
  b.TextPostionStartV = b.TextPostionV;
  // Positions 100, 104, 108, 112, 120 give (120 - 100) / 5 = 4 pixels a frame, which BookFrame
  // adds without slowing down.
  b.MovingSpeedV = (b.MousePYSpanAFrameL.back() - b.MousePYSpanAFrameL.front()) / 5;
}

void ConfettiStep(Confetti& c, const QuizStage& s, Draws& draws) {
  if (!c.alive) return;
  if (s.MapKey == 1) {
    c.alive = false;  // and what it made for particles goes with it
    c.bursts.clear();
    return;
  }
  // The first burst comes on the second frame, later ones every third.
  if (--c.timer0 > 0) return;
  c.timer0 = 3;
  // An empty list would ask for a draw from 0 to -1.
  if (s.ColorL.empty()) return;
  const eng::Colour colour = s.ColorL[static_cast<std::size_t>(draws.integer(0, static_cast<std::int64_t>(s.ColorL.size()) - 1))];
  c.bursts.push_back(colour | 0xFF000000u);  // its alpha ignored
}

Point ShopPointerAt(Point shop, double t) {
  // The cosine's absolute value repeats every 18 frames: at t = 0 the pointer is at x + 30, y +
  // 15, and at t = 9 at x + 20, y + 5.
  const double bounce = 10 * std::fabs(std::cos(10 * t * 3.14159265358979323846 / 180));
  return {shop.x + 20 + bounce, shop.y + 5 + bounce};
}

}  // namespace remnant
