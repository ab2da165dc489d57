/*
 * Shows story texts one box at a time. OpenDialogueSc puts a request into the globals and creates
 * a DialogueO, which builds its pages from them in onCreate. Each tap replaces the box with a new
 * one for the next page, counted by the global textN. The tap on the last page goes through
 * DialogueSubSc, which frees DialogueKey and opens the next queued request.
 */
#include "quests/dialogue.h"

#include "data/data_files.h"
#include "data/text_helpers.h"
#include "map/map.h"
#include "quests/quest_board.h"

namespace quests {

namespace {

constexpr const char* kDialogueLayer = "DialogueLayer";

void Create(Game& game) {
  eng::Engine& e = game.engine();
  e.create("DialogueO", 0, 0, kDialogueLayer);
}

void SetRequest(Global& g, const DialogueRequest& r) {
  g.DialogueKindV = r.DialogueKindV;
  g.Quests.AchievementID = r.AchievementID;
  g.Quests.DialogueCloseKey = r.DialogueCloseKey;
}

}  // namespace

std::vector<std::string> DialoguePages(const Global& g) {
  if (g.DialogueKindV == "Achievement") {
    const int id = static_cast<int>(g.Quests.AchievementID);
    const std::string name = FIndVariableSc("Name", g.AchievementItemL, g.AchievementInfG, id).text();
    return {"Congratulations!\nYou got the new title!", "Now! " + TextScreenSc(g, name, id) + "!"};
  }
  if (g.DialogueKindV == "Quest") {
    const char* field = g.Quests.DialogueCloseKey == 1 ? "EndDialogueText" : "OpenDialogueText";
    return {FIndVariableSc(field, g.QuestItemL, g.QuestInfG, static_cast<int>(g.Quests.QuestID)).text()};
  }
  // A kind other than these two gives no pages: its box shows an empty band and the first accepted
  // tap closes it.
  return {};
}

void OpenDialogueSc(Game& game, const DialogueRequest& request) {
  Global& g = game.global();
  // The request globals are left alone here, because the box on screen reads them again when it
  // makes its next page.
  if (g.DialogueKey == 1) {
    g.Quests.DialogueQueue.push_back(request);
    return;
  }
  SetRequest(g, request);
  g.Quests.textN = 0;
  Create(game);
}

void DialogueSubSc(Game& game, eng::Handle self) {
  Global& g = game.global();
  g.Quests.textN = 0;
  // Must be 0 before OpenDialogueSc runs below, or the next request would go back into the queue
  // instead of opening.
  g.DialogueKey = 0;
  game.engine().destroy(self);
  if (g.Quests.DialogueQueue.empty()) return;
  // Copied, not referenced: the erase below removes the element it came from.
  const DialogueRequest next = g.Quests.DialogueQueue.front();
  g.Quests.DialogueQueue.erase(g.Quests.DialogueQueue.begin());
  OpenDialogueSc(game, next);
}

}  // namespace quests

void DialogueO::onCreate() {
  Global& g = global();
  DialogueKindV = g.DialogueKindV;
  pages = quests::DialoguePages(g);
  boxHalfW = 170;
  boxHalfH = 77;
  pinTo(170, 206);
  g.DialogueKey = 1;
  NextKey = false;
  StartB = false;
  setTimer(0, 15);
}

void DialogueO::onTimer(int index) {
  if (index == 0) StartB = true;
}

void DialogueO::onRemove(eng::RemoveCause cause) {
  // Turning a page also destroys a box, and then DialogueKey and textN must survive for the page
  // that follows.
  if (cause != eng::RemoveCause::RoomEnd) return;
  // The room ended under the box: nothing stays blocked, and a title not yet
  // read is announced again at the next check.
  Global& g = global();
  g.DialogueKey = 0;
  g.Quests.textN = 0;
  if (DialogueKindV == "Achievement") game().hooks().quests().TitleDialogueLeft(g, g.Quests.AchievementID);
}

void DialogueO::onPress() { pressedShown = StartB && NextKey; }

void DialogueO::onTap() {
  if (!StartB || !NextKey || !pressedShown) return;
  Global& g = global();
  // With two pages, textN 0 turns to the second and textN 1 closes. Subtracting in double makes an
  // empty list give -1, so it closes too.
  if (g.Quests.textN < static_cast<double>(pages.size()) - 1) {
    engine().destroy(handle());
    g.Quests.textN += 1;
    // The next page is a box of its own, built from the same request.
    engine().create("DialogueO", 0, 0, "DialogueLayer");
    return;
  }
  // Read before DialogueSubSc destroys this box and perhaps puts another request into the globals.
  const bool title = DialogueKindV == "Achievement";
  quests::DialogueSubSc(game(), handle());
  if (title) game().hooks().quests().TitleDialogueClosed(game());
  if (g.Adventure.AdventurRoomOutKey == 1) {
    g.Quests.AdventureSuccessKey = 1;
    if (engine().hasKind("AdventureSuccessBoardO"))
      engine().create("AdventureSuccessBoardO", 180, 312.5, "SuccessBoardLayer");
  }
}

void DialogueO::onDrawGui(eng::Draw& d) {
  Global& g = global();
  // Under the help or storage board the box is hidden and, unseen, takes no tap.
  if (g.ExplanationBoardKey == 1 || g.StorageBoardKey == 1) {
    NextKey = false;
    return;
  }
  d.setColour(eng::kWhite);
  d.setAlpha(209.0 / 255);
  d.rect(0, 129, 340, 283, false);
  d.setAlpha(1);
  d.setColour(eng::kBlack);
  const std::size_t page = static_cast<std::size_t>(g.Quests.textN);
  const std::string text =
      page < pages.size() ? TextExchangeSc(g, pages[page], g.Quests.QuestCountrySaveV, "") : std::string();
  if (DialogueKindV == "Achievement") {
    d.setFont("font14");
    d.setHAlign(eng::HAlign::Center);
    d.setVAlign(eng::VAlign::Middle);
    d.textExt(170, 206, text, -1, 300);
  } else {
    d.setFont("font12");
    d.setHAlign(eng::HAlign::Left);
    d.setVAlign(eng::VAlign::Top);
    d.textExt(5, 134, text, -1, 300);
  }
  d.setHAlign(eng::HAlign::Left);
  d.setVAlign(eng::VAlign::Top);
  // Set only once the page has really been drawn; together with StartB, which the timer sets, it
  // lets a press count.
  NextKey = true;
  if (g.NavigationKey >= 2.5 && g.NavigationKey <= 3) quests::DrawQuestPointer(game(), d, pointerT, 250, 249, false);
}
