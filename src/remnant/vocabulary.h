#pragma once
// A dormant word-study game: the vocabulary loader, the page line collector
// and the study achievements' start. The vocabulary file is not among the
// game's data, so the loader finds nothing and changes nothing.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace eng { class IniStore; }

namespace remnant {

struct Vocabulary {
  std::map<int, std::string> MapE, MapEKey, MapEClass;
  std::map<int, double> MapE_C, MapE_S, MapReview_S;
  double MapE_LengthV = 0;
};

// Reads "QuennicVocabulary.txt" records (key, word, word, class) up to
// "WordsEnd", at most 80000 lines. False when the file is absent.
bool StringListSc(Vocabulary& v, const std::filesystem::path& file);

// Adds the current line to the page list and starts a new line.
struct PageLines {
  std::string SrtingCopyLongV;
  double ParaStringLengthV = 0;
  std::vector<std::string> list;
};
void StringPutlistSc(PageLines& p);

struct StudyAchievements {
  std::vector<std::string> AchievementKeyL;
  std::map<std::string, double> AchievementKeyMap, AchievementVMap, AchievementGoalNumVMap;
  double MaxLv = 0, MaxPopulationV = 0, MaxOutpostV = 0, ReviewPlusV = 0, ReviewMinusV = 0,
         BlockDestroyV = 0;
  double LastWeekDayV = -1, LastMonthV = -1, LastDayV = -1;
  double AchievementMenuKey = 0;
  std::vector<int> AchievementObjectL;
};
// AchievementStartO's creation. GAME is the running game's store when
// "Orvane.ini" exists, nullptr when it does not.
void AchievementStartSc(StudyAchievements& a, const eng::IniStore* game);

}  // namespace remnant
