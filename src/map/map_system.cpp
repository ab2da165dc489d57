// The map controller: the room's set-up, the main loop of every frame, the
// camera's zoom and keys, and the map screen (prompt, HUD, win, game over).
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "data/flash.h"
#include "data/screen.h"
#include "economy/boards.h"
#include "engine/draw.h"
#include "data/map_data.h"
#include "map/map_objects.h"
#include "map/services.h"
#include "map/world_mesh.h"

namespace {

bool CountdownOrAnimation(const Global& g) {
  return g.Turn.WaitingKey != 0 || g.Turn.RevoltingKey != 0 || g.Turn.QuestWaitingKey != 0 || g.Map.MapAnimationKey != 0;
}

}  // namespace

void MapSystemO::onCreate() {
  Global& g = global();
  g.MainButtonV = "UnitInformation";
  g.Economy.MainButtonSubV = "-1";
  g.Map.AttackFrameMapV = 0;
  g.Map.QuestBuildingIndexV = "-1";
  g.Quests.ConferenceQuestKey = 0;
  // The registry keeps the bound the last quest making set; 8 before any.
  if (g.Quests.QuestCountNumberV < 8) g.Quests.QuestCountNumberV = 8;
  g.Map.RandomV = engine().random().unit();
  g.Map.MerchantProfitKey = 0;
  g.Map.MerchantTextV = "";
  g.Map.MerchantDrawKey = 0;
  g.Map.AnimationPX = g.Map.AnimationPY = -1;
  // A finger on a button when the room was left (ATTACK lies over the
  // Option button) never heard that button leave: no button of this visit
  // is under the finger yet, and a flag kept would make every marker deaf.
  g.Meta.InMenuShopKey = g.Meta.InMenuOptionKey = g.InMenuManagementKey = g.Map.InMenuEndTurnKey = 0;
  // The room opens with no board: a board flag left over from the room
  // before (a board removed by the room change) would keep every marker and
  // button deaf for the rest of the game.
  g.MenuKey = g.Map.AttackSelectionBoardKey = 0;
  g.QuestBoardKey = g.Meta.AchievementBoardKey = g.Adventure.STATBoardKey = g.Map.NewGameBoardKey = 0;
  g.DialogueKey = g.Map.NameKeyboardKey = 0;
  g.Map.MapAnimationKey = g.Map.MapAnimationFrameV = g.Map.MapAnimationKey_Sub1 = g.Map.MapAnimationKey_Sub2 = 0;
  g.MyCountryAttackKey = 1;
  g.StorageBoardKey = g.ExplanationBoardKey = 0;
  g.Map.PinchKey = g.Map.MapDragingKey = 0;
  g.Adventure.DiscardKey = 0;
  g.Adventure.QuestRoomStartKey = 1;
  g.Adventure.AdventurRoomOutKey = g.Adventure.PressKey = 0;
  g.Adventure.ChestItemIDL.clear();
  g.Map.ScreenWillV = g.WillV;
  g.Tech.TechnologyRoomMoveKey = 0;
  g.Turn.NavigationFindingCountryV = "-1";
  t = 0;
  AnimationStartKey = 0;
  AnimationStartAngleL_Z.clear();
  FindingFlashColorV = eng::MakeColour(255, 153, 153, 192);
  GameStartKey = 0;
  flashState = FlashState{};
  GameWinKey = 0;

  mapsvc::RestoreKingHp(game());
  game().hooks().map().ItemBagArrangeSc(game());

  // One marker per country at its data record's position.
  markers_.clear();
  markersFrom_ = MarkerStepFrom{};
  for (int r = 0; r < g.CountryNumberV; ++r) {
    const double lon = CountryDataNumber(g, r, "Longitude");
    const double lat = CountryDataNumber(g, r, "Latitude");
    g.Map.CountryID = r;
    markers_.push_back(engine().create("CountryPointO", lon, lat, kMapPointLayer));
  }
  engine().create("ShopO1", 0, 0, kMapGUILayer);
  engine().create("ExplanationButtonO", 0, 0, kMapGUILayer);

  if (g.OrvaneStartKey == 1) {
    CreateGUISc(game());
  } else {
    g.Map.GameStartRandomV = static_cast<double>(engine().random().integer(0, std::max(0, g.CountryNumberV - 1)));
    if (engine().ini().isOpen())
      engine().ini().writeReal("GameStartRandomV", "GameStartRandomV", g.Map.GameStartRandomV);
  }

  eng::View& v = engine().view();
  if (g.Map.StartMapMoveKey == 1 && g.Map.CameraWidthV > 0 && g.Map.CameraHeightV > 0) {
    SetViewSize(v, g.Map.CameraWidthV, g.Map.CameraHeightV);
    v.x = g.Map.CMX - v.w / 2;
    v.y = g.Map.CMY - v.h / 2;
  } else {
    // The starting view takes the same border and speed as any later size:
    // the drag's border zone (and so the glide) works before any zoom.
    SetViewSize(v, v.w, v.h);
  }
  keyCMX = v.x + v.w / 2;
  keyCMY = v.y + v.h / 2;

  // The world under the markers, when its mesh is shipped.
  if (!g.Map.WorldMeshCache) g.Map.WorldMeshCache = WorldMesh::Load(engine().config().assetDir / "world" / "land.txt");
}

void MapSystemO::onStep() {
  Global& g = global();
  // 1. Frame rate: 70 while the computer countries act, else 30.
  g.FPS = (g.Turn.MyTurnKey == 0 && g.Turn.MyBattleTurnKey == kBattleTurnCountries) ? 70 : 30;
  engine().setFps(g.FPS);
  // 2. A fresh random number for the room's other objects.
  g.Map.RandomV = engine().random().unit();
  // 3. The first camera lesson: drag the map east.
  if (g.MyCountryV != kNone) game().hooks().map().TutorialMapViewMoved(game(), engine().view().x);
  // 4. Exactly one kind of work.
  if (g.Turn.MyTurnKey == 0) {
    // A tree-room request made in the computer's half opens the room now (it
    // changes as the frame ends); the half goes on when the map is back.
    if (g.Tech.TechnologyRoomMoveKey == 1 && !engine().roomChangePending()) RoomMoveSc(game(), kRoomTechTree);
    if (!CountdownOrAnimation(g)) computerHalfPass();
  } else if (g.Map.MyOcupationKey == 1) {
    mapsvc::MapSystemStep(game());  // territory only while the conquest flag stands
    mapsvc::TurnSave(game());
    g.Map.MyOcupationKey = 0;
    if (g.Tech.TechnologyRoomMoveKey == 1) RoomMoveSc(game(), kRoomTechTree);
  } else if (g.GameStartKey == 1 && GameStartKey == 0) {
    firstFrameWork();
    GameStartKey = 1;
  } else if (g.Tech.TechnologyRoomMoveKey == 1 && !engine().roomChangePending()) {
    RoomMoveSc(game(), kRoomTechTree);
  }
  StepCountryPoints(engine(), g, markers_, markersFrom_);
}

// The territory pass of the computer half, with the economy of every
// country exactly once per turn: a request that already had its pass (the
// map room was left and entered again before the hand-back) runs territory
// only.
void MapSystemO::computerHalfPass() {
  Global& g = global();
  if (g.Turn.TurnStartKey == 1 && g.Turn.TurnEconomyDoneKey == 1) {
    g.Turn.TurnStartKey = 0;
    mapsvc::MapSystemStep(game());
    g.Turn.TurnStartKey = 1;
    return;
  }
  const bool due = g.Turn.TurnStartKey == 1;
  mapsvc::MapSystemStep(game());
  if (due) g.Turn.TurnEconomyDoneKey = 1;
}

void MapSystemO::firstFrameWork() {
  Global& g = global();
  if (g.OrvaneStartKey == 1) {
    mapsvc::SaveStartMapSystemStep(game());
    game().hooks().map().CheckAchievementSc(game());
    mapsvc::ProductionForecasts(game());
    mapsvc::TurnSave(game());
    if (g.Map.StartMapMoveKey == 0) {
      g.Map.StartMapMoveKey = 1;
      const int r = g.countryRow(g.MyCountryV);
      if (r >= 0) {
        eng::View& v = engine().view();
        v.x = CountryDataNumber(g, r, "Longitude") - v.w / 2;
        v.y = CountryDataNumber(g, r, "Latitude") - v.h / 2;
      }
      RoomMoveCameraSc(global(), engine().view());
    }
    if (g.Tech.TechnologyRoomMoveKey == 1) RoomMoveSc(game(), kRoomTechTree);
    OcupationCountriesLC = GetHappyVSc(g);
  } else {
    // A new game's first frame: colour codes and the first economy pass.
    g.Map.StartMapMoveKey = 1;
    mapsvc::MapSystemStep(game());
    g.Turn.TurnStartKey = 0;
    mapsvc::TurnSave(game());
    g.OrvaneStartKey = 1;
    if (g.Tech.TechnologyRoomMoveKey == 1) RoomMoveSc(game(), kRoomTechTree);
  }
}

void MapSystemO::onTimer(int index) {
  Global& g = global();
  if (index == 0) g.Map.MagnifyKey = 0;
  if (index == 1) {
    const eng::Colour red = eng::MakeColour(255, 153, 153, 192);
    FindingFlashColorV = FindingFlashColorV == red ? eng::MakeColour(255, 255, 255, 192) : red;
  }
}

void MapSystemO::onPressAnywhere() {
  Global& g = global();
  if (g.Map.MapAnimationKey == 1 && g.Map.MapAnimationKey_Sub2 == 1)
    g.Map.MapAnimationKey = g.Map.MapAnimationKey_Sub1 = g.Map.MapAnimationKey_Sub2 = 0;
  g.Map.MerchantDrawKey = 0;
}

void MapSystemO::onReleaseAnywhere() {
  game().hooks().map().TutorialMapReleased(global());
}

void MapSystemO::zoom(double f, bool pinch, bool apart) {
  Global& g = global();
  eng::View& v = engine().view();
  const bool allowed = f > 1 ? (pinch ? v.h < kZoomOutLimit : v.w < kZoomOutLimit) : v.w > kZoomInLimit;
  if (pinch) KeepViewSize(g, v);
  if (!allowed) return;
  if (pinch) g.Map.PinchKey = 1;
  double& ax = pinch ? g.Map.CMX : keyCMX;
  double& ay = pinch ? g.Map.CMY : keyCMY;
  if (g.Map.MagnifyKey == 0) {
    ax = v.x + v.w / 2;
    ay = v.y + v.h / 2;
  }
  g.Map.MagnifyKey = 1;
  setTimer(0, 3);
  SetViewSize(v, v.w * f, v.h * f);
  if (pinch) KeepViewSize(g, v);
  v.x = ax - v.w / 2;
  v.y = ay - v.h / 2;
  if (apart) {
    for (eng::Handle h : engine().all("MapMoveO")) {
      if (auto* m = engine().get<MapMoveO>(h)) {
        m->MoveKey = 0;
        m->x = ax;
        m->y = ay;
      }
    }
    game().hooks().map().TutorialPinchedOut(game(), v.w);
  }
}

void MapSystemO::onPinch(eng::PinchDir dir) {
  if (dir == eng::PinchDir::Together) zoom(1.05, true, false);
  else zoom(1 / 1.05, true, true);
}

void MapSystemO::onPinchEnd() { global().Map.PinchKey = 0; }

void MapSystemO::onKeyPress(eng::Key k) {
  if (k == eng::Key::Up) zoom(1.1, false, false);
  if (k == eng::Key::Down) {
    game().hooks().map().TutorialZoomInKey(global());
    zoom(1 / 1.1, false, false);
  }
}

void MapSystemO::onKeyHeld(eng::Key k) {
  // While the keyboard types a name, its letters are the name's, not a pan.
  if (engine().keyboard().visible()) return;
  eng::View& v = engine().view();
  if (k == eng::Key::W) v.y -= 20;
  if (k == eng::Key::S) v.y += 20;
  if (k == eng::Key::A) v.x -= 20;
  if (k == eng::Key::D) v.x += 20;
}

void MapSystemO::onDraw(eng::Draw& d) {
  Global& g = global();
  if (g.Map.WorldMeshCache) g.Map.WorldMeshCache->draw(d, engine().view());
  // The compass arrow toward the land being sought.
  if (g.Turn.NavigationFindingCountryV != kNone) {
    if (!timerRunning(1)) setTimer(1, 30);
    const int r = g.countryRow(g.Turn.NavigationFindingCountryV);
    if (r >= 0) {
      const eng::View& v = engine().view();
      d.setColour(FindingFlashColorV & 0xFFFFFF);
      d.setAlpha(192.0 / 255);
      const double cx = v.x + v.w / 2, cy = v.y + v.h / 2;
      const double mx = CountryDataNumber(g, r, "Longitude"), my = CountryDataNumber(g, r, "Latitude");
      // The arrow's tip stops short of the marker, which stays in sight to be tapped.
      const double gap = kCompassTipGap * v.w / eng::kScreenW, dist = std::hypot(mx - cx, my - cy);
      if (dist > gap) {
        const double k = (dist - gap) / dist;
        const double tx = cx + (mx - cx) * k, ty = cy + (my - cy) * k;
        d.line(cx, cy, tx, ty, 17.5 * v.w / 680);
        d.arrow(cx, cy, tx, ty, 70 * v.w / 680);
      }
      d.setAlpha(1);
    }
  }
}

void MapSystemO::onDrawGui(eng::Draw& d) {
  Global& g = global();
  d.setAlpha(1);
  if (g.GameStartKey == 0) {
    if (!MenuOrBoardOpen(g)) {
      d.setColour(eng::kWhite);
      d.setAlpha(138.0 / 255);
      d.rect(0, 90, 340, 127, false);
      d.setAlpha(1);
      d.setColour(eng::kBlack);
      d.setFont("font12");
      CentredText(d, 170, 100, "Click the country where you want to play.");
    }
    drawHints(d);
    return;
  }
  if (g.Map.MapAnimationKey == 1) drawAnimations(d);
  if (g.Map.MerchantDrawKey == 1 && g.Map.MapAnimationKey == 0) {
    d.spriteExt("MerchantS", g.Map.MerchantProfitKey, 170, 302.5, 1, 1, 0, eng::kWhite, 0.7);
    d.setFont("font12");
    d.setHAlign(eng::HAlign::Center);
    d.setColour(eng::kWhite);
    d.setShader(eng::Shader::Outline);
    d.textExt(170, 362.5, g.Map.MerchantTextV, -1, 300);
    d.setShader(eng::Shader::None);
    d.setColour(eng::kBlack);
    d.textExt(170, 362.5, g.Map.MerchantTextV, -1, 300);
    d.setHAlign(eng::HAlign::Left);
  }
  const bool overlay = g.StorageBoardKey == 1 || g.ExplanationBoardKey == 1;
  const bool sideBoard = g.Meta.AchievementBoardKey == 1 || g.Adventure.STATBoardKey == 1;
  // The player's row, found once for the band, the line and the win test
  // (nothing drawn here renames a row or changes the player).
  const int me = g.countryRow(g.MyCountryV);
  if (!overlay && !sideBoard && g.QuestBoardKey == 0) OcupationCountriesLC = DrawResourcesSc(game(), d, me);
  if (!overlay && !sideBoard) DrawGUISc(game(), d, me);
  if (g.MainButtonV != "STAT" && g.MainButtonV != "Achievement") {
    // The storage button's face follows from the two boards' flags alone.
    const StorageFaceFrom now{g.StorageBoardKey == 1, g.ExplanationBoardKey == 1, d.measuredBy()};
    if (!storageFace_.showAgain(d, now)) {
      econ::StorageButtonSDrawSc(g, d);
      storageFace_.done(d);
    }
  }
  winTest(d, me);
  flash(d);
  if (g.GameOverKey == 1) {
    d.spriteExt("GameOverS", 0, 170, 302.5, 1, 1, 0, eng::kWhite, 0.5);
    d.setColour(eng::kWhite);
    d.setFont("font20");
    CentredText(d, 170, 302.5, "GAME OVER");
  }
  DrawFlash(d, flashState);
  drawHints(d);
}

void MapSystemO::winTest(eng::Draw& d, int me) {
  Global& g = global();
  // The land count is computed here: the HUD that would leave it may not
  // have drawn this frame (a board hides it). PlayerLandCount, from the row.
  const double lands =
      g.MyCountryV != kNone && me >= 0 ? static_cast<double>(g.OrvaneGameInforG[me].OcupationCountriesL.size()) : 0;
  OcupationCountriesLC = lands;
  if (lands < g.CountryNumberV || g.CountryNumberV == 0) return;
  GetHappyVSc(g);
  if (g.Map.PopularityV >= 100 && g.GameOverKey == 0) {
    if (g.Map.GameWinKey == 0) g.FlashKey = 1;
    if (GameWinKey == 0) {
      g.Map.GameWinTextHoldKey = 1;
      g.Map.GameWinTextKey = 1;
      g.Map.GameWinKey = 1;
      RoomMoveCameraSc(global(), engine().view());
      GameWinKey = 1;
      engine().gotoRoom("EndR");
    }
  } else if (g.Map.PopularityV < 100 && !MenuOrBoardOpen(g)) {
    d.setColour(eng::kYellow);
    d.ellipse(288, 71, 336, 119, true);
    if (g.Turn.MyBattleTurnKey != kBattleTurnRevolts) {
      d.setColour(eng::kWhite);
      d.setAlpha(135.0 / 255);
      d.rect(0, 129, 340, 149, false);
      d.setAlpha(1);
      d.setFont("font12");
      d.setColour(eng::kBlack);
      CentredText(d, 170, 130, "Great! Visit people, make their loyalty 100%.");
      d.setColour(eng::kYellow);
      CentredText(d, 172, 132, "Great! Visit people, make their loyalty 100%.");
    }
  }
}

void MapSystemO::flash(eng::Draw&) { FlashSc(global(), flashState); }

void MapSystemO::drawAnimations(eng::Draw& d) {
  Global& g = global();
  const eng::View& v = engine().view();
  const double px = (g.Map.AnimationPX - v.x) / v.w * 340, py = (g.Map.AnimationPY - v.y) / v.h * 605;
  const double F = g.Map.MapAnimationFrameV;
  const double fps = g.FPS > 0 ? g.FPS : 30;
  constexpr double kDeg = 3.14159265358979323846 / 180;
  if (g.Map.MapAnimationKey_Sub2 == 1) {
    if (AnimationStartKey == 0) {
      AnimationStartKey = 1;
      AnimaL = AnimaL2 = 1;
      AnimationStartAngleV = engine().cosmeticRandom().range(0, 360);
      AnimationStartAngleL_Z.clear();
      for (int k = 0; k < 8; ++k) AnimationStartAngleL_Z.push_back(engine().cosmeticRandom().range(0, 85));
    }
    d.setColour(eng::kWhite);
    d.setAlpha(37.0 / 255);
    d.rect(0, 0, 340, 605, false);
    d.setAlpha(1);
    if (F < fps * 0.7) {
      AnimaL += 490 / fps;
      AnimaL2 += 420 / fps;
    } else if (F > fps * 10) {
      AnimaL += 4200 / fps;
      AnimaL2 += 490 / fps;
    } else {
      AnimaL += 21 / fps;
      AnimaL2 += 7 / fps;
    }
    const double a = std::max(0.0, 1 - 0.0005 * AnimaL);
    double frame = 0;
    // The "Index" field found once for the loop, not once a record.
    const int indexField = FieldOf(g.AchievementItemL, "Index");
    for (int i = g.AchievementNumberV - 1; i >= 0; --i) {
      const std::string& idx = CellAt(g.AchievementInfG, i, indexField).text();
      auto at = std::find(g.Meta.AchievementIndexGetL.begin(), g.Meta.AchievementIndexGetL.end(), idx);
      if (at != g.Meta.AchievementIndexGetL.end()) {
        frame = static_cast<double>(at - g.Meta.AchievementIndexGetL.begin());
        break;
      }
    }
    if (&d == &engine().draw()) {
      if (animationNames_.arms.empty())
        animationNames_ = {d.name("ShieldSetS"), d.name("ShieldS_2"), d.name("ShortArmsS")};
    } else {
      animationNames_ = {};
    }
    const AnimationNames& names = animationNames_;
    auto spriteExt = [&](const eng::DrawName& name, const char* text, double f, double x, double y, double xs,
                         double ys, double angle, eng::Colour tint, double alpha) {
      if (name.empty()) d.spriteExt(text, f, x, y, xs, ys, angle, tint, alpha);
      else d.spriteExt(name, f, x, y, xs, ys, angle, tint, alpha);
    };
    spriteExt(names.shieldSet, "ShieldSetS", frame, px, py, AnimaL2 * 2 / 100, AnimaL2 * 2 / 100, 0, eng::kWhite,
              0.8 * a);
    spriteExt(names.shield, "ShieldS_2", 0, px, py, AnimaL * 2 / 320, AnimaL * 2 / 320, 0,
              eng::MakeColour(255, 213, 0), 0.8 * a);
    ArmAngles& arms = arms_;
    bool same = arms.start == AnimationStartAngleV;
    for (int k = 0; k < 8; ++k) {
      const double z = AnimationStartAngleL_Z.size() > static_cast<std::size_t>(k) ? AnimationStartAngleL_Z[k] : 0;
      same = same && arms.z[k] == z;
    }
    if (!same) {
      arms.start = AnimationStartAngleV;
      for (int k = 0; k < 8; ++k) {
        const double z = AnimationStartAngleL_Z.size() > static_cast<std::size_t>(k) ? AnimationStartAngleL_Z[k] : 0;
        const double ak = (AnimationStartAngleV - 45 * k) * kDeg;
        arms.z[k] = z;
        arms.cosA[k] = std::cos(ak);
        arms.sinA[k] = std::sin(ak);
        arms.cosZ[k] = std::cos(z * kDeg);
        arms.sinZ[k] = std::sin(z * kDeg);
      }
    }
    for (int k = 0; k < 8; ++k) {
      const double z = arms.z[k];
      const double r = AnimaL * arms.cosZ[k];
      spriteExt(names.arms, "ShortArmsS", g.Map.AttackFrameMapV, px + r * arms.cosA[k], py - r * arms.sinA[k],
                1 + 0.003 * AnimaL * arms.sinZ[k], 1 + 0.003 * AnimaL * arms.sinZ[k], -75 + (90 - z) * AnimaL * 0.01,
                eng::kWhite, a);
    }
  } else if (g.Map.MapAnimationKey_Sub1 == 1) {
    AnimationStartKey = 0;
    for (int k = 0; k < 8; ++k) {
      d.setColour(eng::kBlack);
      d.setAlpha(12.0 / 255);
      d.rect(0, 0, 340, 605, false);
      d.setAlpha(1);
      const double r = (350 * std::exp(-0.01 * F) + 40) * std::cos(F * kDeg) + 70;
      const double ak = (45 * k - 0.5 * F) * kDeg;
      d.spriteExt("ShortArmsS", g.Map.AttackFrameMapV, px + r * std::cos(ak), py - r * std::sin(ak), 1, 1, -75,
                  eng::kWhite, 1);
    }
  }
  g.Map.MapAnimationFrameV += 200 / fps;
  if (g.Map.MapAnimationKey_Sub2 == 1 && g.Map.MapAnimationFrameV > 600) {
    g.Map.MapAnimationKey = g.Map.MapAnimationFrameV = g.Map.MapAnimationKey_Sub1 = g.Map.MapAnimationKey_Sub2 = 0;
    AnimationStartKey = 0;
  }
}

void MapSystemO::drawHints(eng::Draw& d) { game().hooks().map().MapTutorialHints(global(), d, t, engine().view().w); }
