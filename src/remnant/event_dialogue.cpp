/*
 * Plays an event's dialogue page by page and deals reward cards. Each DialogueBox serves one page:
 * the step opens it to taps after a delay, the draw advances the typewriter and sets NextKey, and
 * a release then needs both. DialogueStage carries the page number textN from box to box, so a
 * true release means a new box is due. Reward ranks come from one descending threshold table.
 */
#include "remnant/event_dialogue.h"

#include <algorithm>
#include <cmath>

namespace remnant {

// Must stay in descending order for UnitRankOf. With u even over 0 to 1, the gap to the next
// threshold is a rank's chance: C gets 0.5696 - 0.2826 = 0.287.
const std::vector<std::pair<std::string, double>> kRankThresholds = {
    {"D", 1},         {"C", 0.5696},   {"C+", 0.2826}, {"B", 0.1392},  {"B+", 0.0674},
    {"A", 0.0387},    {"A+", 0.0244},  {"S", 0.0129},  {"S+", 0.0057}, {"SS", 0.0014}};

DialogueBox DialogueO2Create(DialogueStage& s, const CardGame& c, const std::filesystem::path& eventFile) {
  s.DialogueKey = 1;
  DialogueBox b;
  EventDialogueStringListSc(c, eventFile, b.list);
  return b;
}

void DialogueO2Step(DialogueBox& b) {
  if (b.timer0 >= 0 && --b.timer0 == 0) {
    b.timer0 = -1;
    b.StartB = 1;
  }
}

std::string SpeakerOf(std::string_view page) {
  const auto open = page.find('[');
  const auto close = page.find(']');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) return "";
  return std::string(page.substr(open + 1, close - open - 1));
}

DrawnPage DialogueO2Draw(DialogueBox& b, const DialogueStage& s, const CardGame& c) {
  DrawnPage out;
  const auto n = static_cast<std::size_t>(std::max(0.0, s.textN));
  // A page number past the end reads as an empty page, which counts as fully shown after one draw,
  // so the dialogue can still be closed.
  const std::string page = n < b.list.size() ? b.list[n] : "";
  const std::string speaker = SpeakerOf(page);
  if (!speaker.empty()) {
    auto at = std::find(c.UnitNameL.begin(), c.UnitNameL.end(), speaker);
    if (at != c.UnitNameL.end()) out.portraitUnit = static_cast<int>(at - c.UnitNameL.begin());
  }
  // Three characters appear every five draws; a page of 10 lets the release through at draw 17,
  // when count passes 10.
  if (s.DialoguePassKey == 0)
    b.count += 0.6;
  else
    b.count = 100000;
  const auto shown = static_cast<std::size_t>(std::floor(b.count));
  out.text = page.substr(0, std::min(shown, page.size()));
  if (b.count > static_cast<double>(page.size())) b.NextKey = 1;
  return out;
}

bool DialogueO2Release(DialogueBox& b, DialogueStage& s, CardGame& c) {
  if (!b.alive || b.StartB != 1 || b.NextKey != 1) return false;
  // The size becomes a double before 1 is taken off, so an empty list gives -1 and closes the
  // dialogue instead of wrapping round.
  if (s.textN < static_cast<double>(b.list.size()) - 1) {
    s.textN += 1;
    b.alive = false;
    return true;
  }
  s.textN = 0;
  s.DialogueKey = 0;
  b.alive = false;
  // Has to run before the event keys are cleared below, since EventKey1 decides whether the event
  // number moves on.
  if (s.EventKey1 == 1 && !s.battleEnd) {
    ++s.battleEndRuns;
    c.EventNumberV += 1;
  }
  s.EventKey0 = s.EventKey1 = 0;
  s.DialoguePassKey = 1;
  return false;
}

double ServiceBadge(std::string_view service) {
  static constexpr std::string_view kKinds[] = {"Horse", "Foot", "Archers", "Prophet", "Priest"};
  for (std::size_t i = 0; i < std::size(kKinds); ++i)
    if (service == kKinds[i]) return static_cast<double>(i + 1);
  return 0;
}

std::vector<std::pair<std::string, double>> PortraitLayers(const PortraitParts& p) {
  return {{"FaceSL", p.FaceV}, {"HairSL", p.HairV},   {"CapSL", p.CapV},     {"EyeSL", p.EyeV},
          {"MouthSL", p.MouthV}, {"NoseSL", p.NoseV}, {"BeardSL", p.BeardV},
          {"ServiceSL", ServiceBadge(p.ServiceI)}};
}

// The last threshold above u wins: 0.05 is below B+ at 0.0674 but not below A at 0.0387, so it
// gives B+.
std::string UnitRankOf(double u) {
  std::string rank = "D";
  for (std::size_t i = 1; i < kRankThresholds.size(); ++i)
    if (u < kRankThresholds[i].second) rank = kRankThresholds[i].first;
  return rank;
}

double RankRange(std::string_view chestRank) {
  for (const auto& [rank, threshold] : kRankThresholds)
    if (rank == chestRank) return threshold;
  return 1;
}

RewardCard RewardO1Create(DialogueStage& s, const CardGame& c, Draws& draws) {
  RewardCard r;
  // With no magic to give, every card is a unit card.
  if (draws.unit() > 0.96 && !s.MagicL.empty()) {
    r.ChestKey = 1;
    const auto n = static_cast<std::size_t>(draws.integer(0, static_cast<std::int64_t>(s.MagicL.size()) - 1));
    r.magic = s.MagicL[n];
    r.magicSprite = n < s.MagicSpriteL.size() ? s.MagicSpriteL[n] : -1;
    const auto m = static_cast<std::size_t>(std::max(0.0, r.magic));
    if (std::find(s.OurMagicL.begin(), s.OurMagicL.end(), r.magic) == s.OurMagicL.end()) {
      // The list is indexed by the magic number itself, with -1 in the gaps: magic 3 put into an
      // empty list makes -1, -1, -1, 3.
      if (s.OurMagicL.size() <= m) s.OurMagicL.resize(m + 1, -1);
      s.OurMagicL[m] = r.magic;
    }
    // Counted by position in MagicL, unlike OurMagicL above.
    if (s.GlobalMagicCardNL.size() <= n) s.GlobalMagicCardNL.resize(n + 1, 0);
    s.GlobalMagicCardNL[n] += 1;
    return r;
  }
  const double u = draws.range(0, RankRange("D"));
  r.rank = UnitRankOf(u);
  std::vector<int> candidates;
  for (std::size_t i = 0; i < c.UnitRankL.size(); ++i)
    if (c.UnitRankL[i] == r.rank) candidates.push_back(static_cast<int>(i));
  if (!candidates.empty())
    r.unit = candidates[static_cast<std::size_t>(draws.integer(0, static_cast<std::int64_t>(candidates.size()) - 1))];
  // These events replace the unit after the draws are made; r.rank keeps the rank that was drawn.
  static constexpr std::pair<double, int> kFixed[] = {{85, 51}, {35, 44}, {13, 37}, {27, 31}};
  for (const auto& [event, unit] : kFixed)
    if (c.EventNumberV == event) r.unit = unit;
  if (r.unit >= 0 && static_cast<std::size_t>(r.unit) < c.UnitNameL.size())
    s.addedItems.push_back(c.UnitNameL[static_cast<std::size_t>(r.unit)]);
  return r;
}

bool ChestButtonRelease(DialogueStage& s) {
  if (s.AchievementMenuKey != 0 || s.DestroyModeKey != 0 || s.BuildModeKey != 0 || s.VocaMenuKey != 0 ||
      s.GameMenuKey != 0 || s.DialogueKey != 0 || s.ChestOpenKey != 1)
    return false;
  if (s.chestBoard) return false;
  s.ChestBoardKey = 1;
  s.chestBoard = true;
  return true;
}

std::string ChestButtonLabel(const DialogueStage& s) { return " X " + std::to_string(s.ChestList.size()); }

// Room 5 keeps the position passed in. Once hidden, the label is not shown again from here.
Label NameOStep(Label l, int roomIndex, const CardGame& c) {
  if (roomIndex != 5) {
    l.x = 222;
    l.y = 561;
  }
  if (c.EventNumberV >= 70) l.visible = false;
  return l;
}

}  // namespace remnant
