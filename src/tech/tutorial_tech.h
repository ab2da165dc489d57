#pragma once
// The tutorial's steps in the technology tree room (global.NavigationKey):
// each is a named routine that the room, its cards and the level-up engine
// call where the step moves on; the storage board reaches its two through
// the game's hook table.
#include <string>
#include <string_view>

struct Global;
namespace eng { class IniStore; }

namespace tech {

// TechNavigationSc: a card selected: 7 -> 8 on "Agriculture", 9.6 -> 9.7 on
// "Bow", 9.7 -> 9.8 on "Logging", 9.85 -> 9.9 on "Iron Working".
void TechNavigationSc(Global& g, std::string_view selectedIndex);
// A successful level-up of the player: 9 -> 9.5; 9.8 -> 9.85 from level 2 on.
void TechLevelUpStep(Global& g, double newLevel);
// The drag lesson: 9.5 -> 9.6 once the view's left edge reaches the middle + 170.
void TechViewStep(Global& g, double viewLeft, double roomWidth);
// The pointer leaving a card: 8 -> 9.
void TechCardLeaveStep(Global& g);
// The storage board's Open button (9.9 -> 9.95) and its Citizen tab
// (9.95 -> 10).
void TutorialStorageOpened(Global& g);
void TutorialCitizenTabChosen(Global& g);
// Leaving the room: a step from 7 to 10 becomes 12 and is stored in the
// settings; any other step stays and nothing is written.
void TechExitStep(Global& g, eng::IniStore& ini);
// The panel's note at step 9.7, naming the two technologies as their cards
// show them: BOW the one to develop, LOGGING the one it needs.
std::string TechStep97Text(std::string_view bow, std::string_view logging);

}  // namespace tech
