/*
 * Runs the battle's deployment bar: a strip that can be dragged sideways and the class buttons
 * that ride on it. A button loads its class at creation and files itself in ClassButtonL, the list
 * through which a tap moves the front or back mark from one button to another. Each step the
 * marked buttons publish their classes as ClassIndexTV1 and ClassIndexTV2. Strip and buttons
 * destroy themselves once BattleStartKey is 1.
 */
#include "battle/service_button.h"

#include <algorithm>
#include <cmath>

#include "battle/battle.h"
#include "engine/draw.h"
#include "engine/engine.h"

void ServiceButtonO::onCreate() {
  Global& g = global();
  // The slot number is read from the shared state, so it must be set before the button is made.
  ClassButtonNumberV = g.Battle.ClassButtonNumberV;
  XX = x;  // the strip stands at x 0 when the buttons are made
  ServiceButtonCrSc(g, static_cast<int>(ClassButtonNumberV), v);
  g.Battle.ClassButtonL.push_back(handle());
  sprite = "ClassButtonS";
  imageIndex = std::max(0, v.ClassID);
  imageSpeed = 0;
  imageXscale = imageYscale = 20.0 / 40.0;  // the 40-unit class button art at 20 x 20
  // The basic class: the first with troops, else the list's first, so a side
  // without troops still deploys a class the class table has.
  if (v.MyCountryID >= 0) {
    const CountryRow& row = g.OrvaneGameInforG[v.MyCountryID];
    // With troops 0, 0 and 30 the basic slot is 2, and that button starts with both marks.
    int basic = -1;
    for (std::size_t p = 0; p < row.TroopsL.size() && p < row.TroopsClassIndexL.size(); ++p)
      if (row.TroopsL[p] > 0) {
        basic = static_cast<int>(p);
        break;
      }
    if (basic < 0) basic = 0;
    if (basic == static_cast<int>(ClassButtonNumberV)) SelectionKey1 = SelectionKey2 = 1;
  }
}

void ServiceButtonO::takeMark(int mark) {
  Global& g = global();
  // Clearing the mark on all listed buttons first leaves this one as its only holder.
  for (eng::Handle h : g.Battle.ClassButtonL)
    if (ServiceButtonO* b = engine().get<ServiceButtonO>(h)) (mark == 1 ? b->SelectionKey1 : b->SelectionKey2) = 0;
  (mark == 1 ? SelectionKey1 : SelectionKey2) = 1;
}

void ServiceButtonO::onStep() {
  Global& g = global();
  if (g.Battle.BattleStartKey == 1) {
    // Leaves the list before being destroyed, so that no handle to a dead button stays in it.
    std::erase(g.Battle.ClassButtonL, handle());
    engine().destroy(handle());
    return;
  }
  const double step = g.Battle.BattleStartStepV;
  // In steps 1 and 2 front and back may differ; in other steps the front mark's class serves for
  // both.
  if (step == 1 || step == 2) {
    if (SelectionKey1 == 1) g.Battle.ClassIndexTV1 = v.ClassIndexV;
    if (SelectionKey2 == 1) g.Battle.ClassIndexTV2 = v.ClassIndexV;
  } else if (SelectionKey1 == 1) {
    g.Battle.ClassIndexTV1 = g.Battle.ClassIndexTV2 = v.ClassIndexV;
  }
  if (const ServiceButton_BoardO* strip = engine().get<ServiceButton_BoardO>(engine().first<ServiceButton_BoardO>()))
    x = strip->x + XX;
}

void ServiceButtonO::onTap() {
  Global& g = global();
  if (!(x < 280) || g.Battle.BattleStartKey == 1) return;
  if (v.UnitNumberV == 0) return;
  // Taken before the tap flips SelectionClassFrontKey, since the hook below needs to know which
  // mark this tap was for.
  const bool backMark = g.Battle.BattleStartStepV == 1 && g.Battle.SelectionClassFrontKey == 0;
  if (g.Battle.BattleStartStepV == 1) {
    if (g.Battle.SelectionClassFrontKey == 1 && SelectionKey1 == 0) takeMark(1);
    else if (g.Battle.SelectionClassFrontKey == 0 && SelectionKey2 == 0) takeMark(2);
    // Front and back take turns, and the turn passes even when the tapped button already held the
    // mark.
    g.Battle.SelectionClassFrontKey = g.Battle.SelectionClassFrontKey == 1 ? 0 : 1;
  } else {
    takeMark(1);
  }
  game().hooks().battle().BattleTutorialClassTap(game(), backMark);
}

// A square of 24 units, slightly larger than the 20-unit art.
bool ServiceButtonO::hitTest(double px, double py) const { return std::fabs(px - x) <= 12 && std::fabs(py - y) <= 12; }

void ServiceButtonO::onDraw(eng::Draw& d) {
  const Global& g = global();
  d.spriteExt(sprite, imageIndex, x, y, imageXscale, imageYscale, 0, eng::kWhite, 1);
  d.setAlpha(1);
  d.setFont("font8");
  d.setHAlign(eng::HAlign::Center);
  d.setVAlign(eng::VAlign::Middle);
  d.setColour(eng::kBlack);
  d.text(x, y + 17, eng::NumberText(std::ceil(v.UnitNumberV)));
  const bool step1 = g.Battle.BattleStartStepV == 1;
  if (SelectionKey1 == 1) {
    d.rect(x - 12, y - 12, x + 11, y + 11, true);
    if (step1) d.text(x - 12, y + 13, "F");
  }
  if (SelectionKey2 == 1 && step1) {
    d.setColour(eng::MakeColour(255, 0, 255));
    d.rect(x - 12, y - 12, x + 11, y + 11, true);
    d.text(x + 12, y + 13, "B");
  }
}

std::optional<double> ServiceButtonO::scriptField(std::string_view n) const {
  if (n == "SelectionKey1") return SelectionKey1;
  if (n == "SelectionKey2") return SelectionKey2;
  if (n == "UnitNumberV") return v.UnitNumberV;
  if (n == "ClassButtonNumberV") return ClassButtonNumberV;
  return Instance::scriptField(n);
}

// ---------------------------------------------------------------- the strip

void ServiceButton_BoardO::onCreate() {
  const double n = global().Battle.TroopsClassIndexLC;
  // Five classes fit in 350 units. Seven make the strip 460 wide, so it can slide left as far as x
  // -110.
  width = n <= 5 ? 350 : 350 + 55 * (n - 5);
  BoadMoveKey = n <= 5 ? 0 : 1;
}

void ServiceButton_BoardO::onStep() {
  Global& g = global();
  if (g.Battle.BattleStartKey == 1) {
    engine().destroy(handle());
    return;
  }
  if (BoadMoveKey == 1 && MovingKey == 1 && engine().pointer().down)
    x = std::clamp(engine().pointerRoomX() + XX, 350 - width, 0.0);
}

void ServiceButton_BoardO::onPress() {
  if (BoadMoveKey != 1) return;
  MovingKey = 1;
  // Stores the grab offset so the strip does not jump to the pointer: grabbed at 100 with x -20,
  // XX is -120, and moving to 90 gives x -30.
  XX = x - engine().pointerRoomX();
}

bool ServiceButton_BoardO::hitTest(double px, double py) const {
  return px >= x && px < x + width && py >= y && py < y + 77;
}
