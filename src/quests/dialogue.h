#pragma once
// The dialogue box: a short story text in a band across the screen, tapped
// through page by page. While it shows (global.DialogueKey 1) the rest of the
// game ignores taps. Boxes asked for while one shows wait their turn, each
// with its own title or text.
#include <string>
#include <vector>

#include "data/screen_object.h"
#include "data/quest_block.h"

class DialogueO : public ScreenObject {
 public:
  std::string DialogueKindV = "-1";
  std::vector<std::string> pages;
  bool StartB = false, NextKey = false;
  // The press began on this page after it was shown and could take taps, so
  // a finger already down when the box appeared never turns its page.
  bool pressedShown = false;
  double pointerT = 0;  // the tutorial pointer's turn

  void onCreate() override;
  void onRemove(eng::RemoveCause cause) override;
  void onTimer(int index) override;
  void onPress() override;
  void onTap() override;
  void onDrawGui(eng::Draw& d) override;
};

namespace quests {
// Opens a box for REQUEST, or queues it while another box shows.
void OpenDialogueSc(Game& game, const DialogueRequest& request);
// DialogueSubSc: closes box SELF; the next queued box, if any, opens.
void DialogueSubSc(Game& game, eng::Handle self);
// The pages of a box of the current request globals.
std::vector<std::string> DialoguePages(const Global& g);
}  // namespace quests

