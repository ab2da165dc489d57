#pragma once
// The dormant card game's event dialogue box, portraits, chest button,
// reward card and name label. Their flags live in DialogueStage, apart from
// the live dialogue box's flags.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "remnant/cards.h"
#include "remnant/draws.h"

namespace remnant {

struct DialogueStage {
  double textN = 0, DialogueKey = 0;
  double EventKey0 = 0, EventKey1 = 0, DialoguePassKey = 0;
  bool battleEnd = false;  // a BattleEndO stands
  int battleEndRuns = 0;   // BattleEndOSc calls
  // Chests and the menus that block the chest button.
  std::vector<std::string> ChestList;
  double ChestOpenKey = 0, ChestBoardKey = 0;
  double AchievementMenuKey = 0, DestroyModeKey = 0, BuildModeKey = 0, VocaMenuKey = 0,
         GameMenuKey = 0;
  bool chestBoard = false;  // a ChestBoardO stands
  // Magic cards.
  std::vector<double> MagicL, MagicSpriteL, OurMagicL, GlobalMagicCardNL;
  std::vector<std::string> addedItems;  // what ItemAddSc was given
};

// The event dialogue box DialogueO_2.
struct DialogueBox {
  std::vector<std::string> list;  // the event's pages
  double count = 0;               // the typewriter
  double NextKey = 0, StartB = 0;
  int timer0 = 15;
  bool alive = true;
};
DialogueBox DialogueO2Create(DialogueStage& s, const CardGame& c, const std::filesystem::path& eventFile);
// Frame timer 0: taps count 15 frames after creation.
void DialogueO2Step(DialogueBox& b);
// One draw: the text shown, and the unit whose portrait is drawn (-1 none).
struct DrawnPage {
  std::string text;
  int portraitUnit = -1;
};
DrawnPage DialogueO2Draw(DialogueBox& b, const DialogueStage& s, const CardGame& c);
// A release. Returns true when it opened the next page's box (this one goes).
bool DialogueO2Release(DialogueBox& b, DialogueStage& s, CardGame& c);

// The speaker named between the first "[" and the first "]", or "".
std::string SpeakerOf(std::string_view page);

// The portrait's layers in drawing order: sprite list and index.
struct PortraitParts {
  double FaceV = 0, HairV = 0, CapV = 0, EyeV = 0, MouthV = 0, NoseV = 0, BeardV = 0;
  std::string ServiceI;
};
std::vector<std::pair<std::string, double>> PortraitLayers(const PortraitParts& p);
double ServiceBadge(std::string_view service);

// The unit rank a draw u gives, and the range a chest of RANK draws from.
std::string UnitRankOf(double u);
double RankRange(std::string_view chestRank);
extern const std::vector<std::pair<std::string, double>> kRankThresholds;

struct RewardCard {
  double ChestKey = 0;  // 1 for a magic card
  int unit = -1;        // unit card: the unit drawn (-1: no unit of that rank)
  std::string rank;
  double magic = -1, magicSprite = -1;
};
RewardCard RewardO1Create(DialogueStage& s, const CardGame& c, Draws& draws);

// A release on the chest button: true when it opened the chest board.
bool ChestButtonRelease(DialogueStage& s);
// The count the chest button shows: " X " and the chests held.
std::string ChestButtonLabel(const DialogueStage& s);

// The name label NameO.
struct Label {
  bool visible = true;
  double x = 0, y = 0;
};
Label NameOStep(Label l, int roomIndex, const CardGame& c);

}  // namespace remnant
