/*
 * Sets up the word-study game's state: a vocabulary split over parallel maps, the lines of a page
 * and the achievement counters. Each function works on the struct passed to it, so they share
 * nothing and need no order among themselves. The vocabulary loader appends after the entries
 * already held, while the achievement start wipes its struct before it reads saved values.
 */
#include "remnant/vocabulary.h"

#include "engine/ini_store.h"
#include "engine/text_file.h"

namespace remnant {

bool StringListSc(Vocabulary& v, const std::filesystem::path& file) {
  eng::TextReader in;
  if (!in.open(file)) return false;
  // Loading resumes at the stored length, and w counts words, not lines. From 0, the first four
  // lines put the key at 0 and 1, the words at 0 and 1 and, with w now 2, the class back at 0 and
  // 1.
  int w = static_cast<int>(v.MapE_LengthV);
  for (int k = 0; k < 80000 && !in.eof(); ++k) {
    std::string line = in.readLine();
    // A carriage return left in place would keep "WordsEnd" from matching in a file with Windows
    // line ends.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "WordsEnd") break;
    switch (k % 4) {
      case 0:
        v.MapEKey[w] = line;
        v.MapEKey[w + 1] = line;
        break;
      case 3:
        v.MapEClass[w - 2] = line;
        v.MapEClass[w - 1] = line;
        break;
      default:
        v.MapE[w] = line;
        v.MapE_C[w] = v.MapE_S[w] = v.MapReview_S[w] = 0;
        ++w;
        break;
    }
  }
  v.MapE_LengthV = w;
  return true;
}

void StringPutlistSc(PageLines& p) {
  p.list.push_back(p.SrtingCopyLongV);
  p.ParaStringLengthV = 0;
}

void AchievementStartSc(StudyAchievements& a, const eng::IniStore* game) {
  a.MaxLv = a.MaxPopulationV = a.MaxOutpostV = a.ReviewPlusV = a.ReviewMinusV = a.BlockDestroyV = 0;
  a.LastWeekDayV = a.LastMonthV = a.LastDayV = -1;
  a.AchievementMenuKey = 0;
  a.AchievementObjectL.clear();
  a.AchievementKeyL = {"Achievement_VocaLvKey",    "Achievement_DayWordsKey",      "Achievement_PopulationKey",
                       "Achievement_HeroesKey",    "Achievement_SealStoneKey",     "Achievement_DayReviewKey",
                       "Achievement_DayReviewPlusKey", "Achievement_StoneKey",     "Achievement_OutpostKey",
                       "global.DayPassKey"};
  a.AchievementKeyMap.clear();
  a.AchievementVMap.clear();
  a.AchievementGoalNumVMap.clear();
  for (const std::string& key : a.AchievementKeyL)
    a.AchievementKeyMap[key] = a.AchievementVMap[key] = a.AchievementGoalNumVMap[key] = 0;
  // These two counters are not in AchievementKeyL, so the loop above misses them.
  a.AchievementVMap["CorrectAnswerV"] = a.AchievementVMap["DayReviewKey_CorrectAnswerV"] = 0;
  // Without an open store the values set above stand, so the reset has to come first.
  if (!game || !game->isOpen()) return;
  a.MaxPopulationV = game->readReal("Corvel", "global.MaxPopulationV", 0);
  a.MaxOutpostV = game->readReal("Corvel", "global.MaxOutpostV", 0);
  a.MaxLv = game->readReal("Corvel", "global.MaxLv", 0);
  for (const std::string& key : a.AchievementKeyL) {
    a.AchievementKeyMap[key] = game->readReal("AchevementKeyV", key, 1);
    a.AchievementGoalNumVMap[key] = game->readReal("global.AchievementGoalNumVMap", key, 0);
  }
  a.LastWeekDayV = game->readReal("Corvel", "global.LastWeekDayV", -1);
  a.LastMonthV = game->readReal("Corvel", "global.LastMonthV", -1);
  a.LastDayV = game->readReal("Corvel", "global.LastDayV", -1);
  for (const char* key : {"CorrectAnswerV", "DayReviewKey_CorrectAnswerV"})
    a.AchievementVMap[key] = game->readReal("AchevementV", key, 0);
  a.BlockDestroyV = game->readReal("Corvel", "global.BlockDestroyV", 0);
  a.ReviewPlusV = game->readReal("Corvel", "global.ReviewPlusV", 0);
  a.ReviewMinusV = game->readReal("Corvel", "global.ReviewMinusV", 0);
}

}  // namespace remnant
