// The script command "add-quest ID COUNTRY [BUILDING]": a quest of record ID
// at land COUNTRY in the first slot of the quest list, with no costs or
// rewards, so a script can reach an adventure (or, naming the building a
// building quest asks for, the BUILD board) by tapping its row and its
// target.
#include <cstdlib>

#include "data/game.h"
#include "engine/script.h"
#include "data/map_data.h"

void AddAdventureScriptCommands(Game& game, eng::ScriptRunner& runner) {
  runner.addCommand(
      "add-quest",
      [&game](eng::ScriptRunner& r, const eng::ScriptRunner::Call& call) {
        Global& g = game.global();
        char* end = nullptr;
        const double id = std::strtod(call.args[0].c_str(), &end);
        if (end == call.args[0].c_str() || *end != '\0' || id < 0 || id >= g.QuestNumberV) {
          r.error(call.line, "add-quest: ID is a quest record, not \"" + call.args[0] + "\"");
          return;
        }
        if (g.countryRow(call.args[1]) < 0) {
          r.error(call.line, "add-quest: no country \"" + call.args[1] + "\"");
          return;
        }
        if (call.args.size() > 2 &&
            RecordOf(g.BuildingItemL, g.BuildingInfG, g.BuildingNumberV, call.args[2]) < 0) {
          r.error(call.line, "add-quest: no building \"" + call.args[2] + "\"");
          return;
        }
        auto front = [](auto& list, auto value) { list.insert(list.begin(), value); };
        front(g.Quests.QuestsIDL, id);
        front(g.Quests.QuestsCountryL, call.args[1]);
        front(g.Quests.QuestSoldOutL, 0.0);
        front(g.Quests.QuestTradeCountryLL, NameList{});
        front(g.Quests.QuestBuildingIndexL, call.args.size() > 2 ? call.args[2] : std::string("-1"));
        front(g.Quests.QuestTradeAllNumberL, -1.0);
        front(g.Quests.QuestChangeL1, -1.0);
        front(g.Quests.QuestChangeNumberL1, 0.0);
        front(g.Quests.QuestChangeL2, -1.0);
        front(g.Quests.QuestChangeNumberL2, 0.0);
      },
      2, 3);
}
