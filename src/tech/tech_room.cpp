// The technology tree room: controller, drag handle, buttons, particles and
// the era splash.
#include "tech/tech_room.h"

#include <algorithm>
#include <cmath>

#include "data/screen.h"
#include "data/stores.h"
#include "engine/draw.h"
#include "economy/economy.h"
#include "map/map.h"
#include "tech/tutorial_tech.h"
#include "economy/boards.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Distance in room units from the centre to the six outer hubs. onDraw uses it for the spoke
// length, the large ring and the hub positions, so those three stay joined when it changes.
constexpr double kHub = 1856;
const eng::Colour kGreen = eng::MakeColour(0, 255, 0);
const eng::Colour kMagenta = eng::MakeColour(255, 0, 255);

}  // namespace

// ---------------------------------------------------------------- controller

void TechSystemO::onCreate() {
  Global& g = global();
  eng::Engine& e = engine();
  // 1. The room's flags.
  g.Tech.TechCardMarkNumberV = -1;
  g.Economy.OverlapClassIndexV = std::string(kNone);
  g.Map.MapAnimationFrameV = 0;
  // These flags live in Global and outlast the room. A TechPinchKey left at 1, for example, would
  // make TechMoveO ignore presses and steps.
  g.Tech.TechPinchKey = g.Tech.TechMagnifyKey = g.Tech.TechDragingKey = 0;
  g.StorageBoardKey = g.ExplanationBoardKey = 0;
  g.Tech.TechMoveStopKey = 0;
  // Emptied before the cards are created in step 6. onDraw walks this list for the arrows, so
  // handles from an earlier visit must not stay in it.
  g.Tech.TechItemsOL.clear();
  // 2. The controller.
  OpenEraKey = OpenEraButtonKey = AIKey = 0;
  // A negative row means the player's country has no record. The country count then falls back to
  // 0 and step 8 is left out.
  GlobalMyCountryID = g.countryRow(g.MyCountryV);
  MaxOcupationCountriesC =
      GlobalMyCountryID >= 0 ? static_cast<double>(g.OrvaneGameInforG[GlobalMyCountryID].OcupationCountriesL.size()) : 0;
  t = 0;
  RoomWidthV = e.room().width;
  RoomHeightV = e.room().height;
  const double cx = RoomWidthV / 2, cy = RoomHeightV / 2;
  // 3. The particles; 4. the first view, centred.
  e.create<TechParticlesO>(cx, cy, "EffectLayer");
  eng::View& v = e.view();
  // The size has to be set before the position, because x and y are worked out from v.w and v.h.
  // At a width of 450 the left edge lies 225 left of the centre.
  SetViewSize(v, tech::kFirstViewW, tech::kFirstViewH);
  v.x = cx - v.w / 2;
  v.y = cy - v.h / 2;
  // 5. Exit and help buttons.
  e.create<TechExitButtoO>(cx, cy, "GUILayer");
  e.create("ExplanationButtonO", cx, cy, "GUILayer");
  // 6. One card per technology, in technology order.
  const tech::TechTables& tables = tech::GetTechTables(g);
  for (int i = 0; i < static_cast<int>(tables.recs.size()); ++i) {
    // Set before the create call, so the global already equals the record's index while its card
    // is being made.
    g.Tech.TechCardNumberV = i;
    const tech::TechRec& r = tables.recs[static_cast<std::size_t>(i)];
    e.create<TechItemO>(cx + r.dx, cy + r.dy, "Instances");
  }
  // 7. Drag handle and storage button.
  e.create<TechMoveO>(cx, cy, "Instances");
  e.create("StorageButtonO", cx, cy, "Instances");
  e.create<TechSplashO>(cx, cy, "GUILayer");
  // 8. A player who meets the current era's conditions moves on at once.
  if (GlobalMyCountryID >= 0) {
    tech::TechEnv env = tech::MakeTechEnv(game());
    env.treeRoom = true;
    tech::OpenPeriodSc(env, GlobalMyCountryID, 0, MaxOcupationCountriesC);
  }
}

void TechSystemO::onStep() {
  Global& g = global();
  g.FPS = 30;
  engine().setFps(g.FPS);
  g.Map.MapAnimationFrameV += 200 / g.FPS;
  // The global key is the request and the controller's own key is the latch. Without the latch the
  // timer would restart on each step while the splash is open, and its end would not be reached.
  if (g.Tech.OpenEraKey == 1 && OpenEraKey == 0) {
    OpenEraKey = 1;
    setTimer(1, g.FPS);
  }
  tech::TechViewStep(g, engine().view().x, RoomWidthV);
}

void TechSystemO::onTimer(int index) {
  if (index == 0) global().Tech.TechMagnifyKey = 0;
  if (index == 1) OpenEraButtonKey = 1;
}

void TechSystemO::onReleaseAnywhere() {
  // Until timer 1 has run, releases are ignored, so the splash stays up for a moment whatever the
  // finger does. Clearing all three keys afterwards lets a later era open the splash again.
  if (OpenEraButtonKey != 1) return;
  global().Tech.OpenEraKey = 0;
  OpenEraKey = 0;
  OpenEraButtonKey = 0;
}

void TechSystemO::zoom(double factor) {
  Global& g = global();
  eng::View& v = engine().view();
  // The centre is stored only at the first zoom of a run. Further zooms before timer 0 ends reuse
  // it, so the picture keeps one fixed point; each zoom starts that timer anew.
  if (g.Tech.TechMagnifyKey == 0) {
    g.Tech.TechCMX = v.x + v.w / 2;
    g.Tech.TechCMY = v.y + v.h / 2;
  }
  g.Tech.TechMagnifyKey = 1;
  setTimer(0, 3);
  // A factor above 1 widens the view and so shows more of the room. From 450, a factor of 1.1
  // gives 495, and x moves left by 22.5 to keep the centre.
  SetViewSize(v, v.w * factor, v.h * factor);
  v.x = g.Tech.TechCMX - v.w / 2;
  v.y = g.Tech.TechCMY - v.h / 2;
}

void TechSystemO::onPinch(eng::PinchDir dir) {
  Global& g = global();
  if (g.Tech.OpenEraKey == 1) return;
  const eng::View& v = engine().view();
  if (dir == eng::PinchDir::Together) {
    // The limit is tested before the step, not after it. A height just under 14000 still grows
    // once, to nearly 16170, and only the next pinch is refused.
    if (!(v.h < 14000)) return;
    g.Tech.TechPinchKey = 1;
    zoom(1.155);
  } else {
    if (!(v.w > 108.33)) return;
    g.Tech.TechPinchKey = 1;
    zoom(1 / 1.155);
    // Zooming in ends any drag or glide: with MoveKey at 0, TechMoveO::onStep returns early until
    // the next press sets it again.
    for (eng::Handle h : engine().all<TechMoveO>())
      if (auto* m = engine().get<TechMoveO>(h)) m->MoveKey = 0;
  }
}

void TechSystemO::onPinchEnd() { global().Tech.TechPinchKey = 0; }

void TechSystemO::onKeyPress(eng::Key k) {
  const eng::View& v = engine().view();
  if (k == eng::Key::Up && v.w < 4000) zoom(1.1);
  if (k == eng::Key::Down && v.w > 108.33) zoom(1 / 1.1);
}

void TechSystemO::onDraw(eng::Draw& d) {
  const double cx = RoomWidthV / 2, cy = RoomHeightV / 2;
  d.setAlpha(168.0 / 255);
  d.setColour(kGreen);
  for (int i = 0; i < 6; ++i) {
    // Six spokes, 60 degrees apart. The sine is subtracted because y grows downward on screen, so
    // angles run counterclockwise from the right.
    const double a = 60.0 * i * kPi / 180;
    d.line(cx, cy, cx + kHub * std::cos(a), cy - kHub * std::sin(a));
  }
  for (double r : {100.0, 260.0, 420.0, 580.0}) d.circle(cx, cy, r, true);
  d.setColour(kMagenta);
  d.circle(cx, cy, 896, true);
  d.setColour(kGreen);
  d.circle(cx, cy, kHub, true);
  for (int k = 0; k < 6; ++k) {
    // The hubs sit midway between the spokes. k = 0 gives 90 degrees, straight above the centre; k
    // = 1 gives 150, upper left, and lacks the 420 ring; k = 4 gives 330, lower right, and alone
    // has the 580 ring.
    const double a = (60.0 * k + 90) * kPi / 180;
    const double hx = cx + kHub * std::cos(a), hy = cy - kHub * std::sin(a);
    d.circle(hx, hy, 100, true);
    d.circle(hx, hy, 260, true);
    if (k != 1) d.circle(hx, hy, 420, true);
    if (k == 4) d.circle(hx, hy, 580, true);
  }
  d.setAlpha(1);
  for (eng::Handle h : global().Tech.TechItemsOL)
    if (auto* card = engine().get<TechItemO>(h)) card->drawArrows(d);
}

void TechSystemO::onDrawGui(eng::Draw& d) {
  Global& g = global();
  if (g.ExplanationBoardKey == 1) return;
  if (g.StorageBoardKey == 0) {
    // While NavigationKey is 9.5 the sprite slides left and down as t grows. Once t passes 120, x
    // would fall below 180, so t returns to 0 and the slide repeats.
    if (g.NavigationKey == 9.5) {
      t += 100 / g.FPS;
      if (300 - t < 180) t = 0;
      d.spriteExt("NavigationS", 0, 300 - t, 302.5 + t, 1, 1, 0, eng::kWhite, 1);
    }
    DrawResourcesSc(game(), d);
    DrawGUISc(game(), d);
  }
  econ::StorageButtonSDrawSc(g, d);
  if (g.NavigationKey == 9.9) game().hooks().pointer().NavigationDrawSc(g, d, t, 272, 31, 1);
}

// ---------------------------------------------------------------- drag handle

// While the pointer is over the storage button (TechMoveStopKey 1) the view
// does not follow it: a press there starts no drag, and a drag running
// holds still until the pointer is off the button again.
void TechMoveO::onPressAnywhere() {
  Global& g = global();
  if (g.Tech.OpenEraKey != 0 || Overlaid(g) || g.Tech.TechPinchKey == 1 || g.Tech.TechMoveStopKey == 1) return;
  const VirtualPoint p = GetCameraMouseSc(engine());
  DragStartX = p.x;
  DragStartY = p.y;
  // The view's place at the press is kept along with the pointer's. onStep works from these fixed
  // starts instead of adding small moves, so rounding does not build up during a drag.
  DragStartViewX = engine().view().x;
  DragStartViewY = engine().view().y;
  g.Tech.TechDragingKey = 1;
  MoveKey = 1;
  // A new press stops a glide that is still running.
  CameraMovingKey = 0;
}

void TechMoveO::onStep() {
  Global& g = global();
  if (g.Tech.OpenEraKey != 0 || g.Tech.TechPinchKey == 1 || Overlaid(g) || MoveKey != 1) return;
  eng::View& v = engine().view();
  if (g.Tech.TechDragingKey == 1) {
    if (g.Tech.TechMoveStopKey == 1) return;
    const VirtualPoint p = GetCameraMouseSc(engine());
    CameraMouseX = p.x;
    CameraMouseY = p.y;
    // Pointer travel is scaled from window to room units by the view size, so the room stays under
    // the finger at any zoom. Moving right by half of kScreenW shifts a 450-wide view left by 225.
    v.x = DragStartViewX - (p.x - DragStartX) * v.w / eng::kScreenW;
    v.y = DragStartViewY - (p.y - DragStartY) * v.h / eng::kScreenH;
    // Returning here skips the clamp below, so a drag may pull the view past the room's edge. It
    // is brought back on a step after the release.
    return;
  }
  // The distances do not shrink, so the glide keeps a constant speed. It lasts until a press
  // clears CameraMovingKey or a zoom in clears MoveKey, and at an edge the clamp holds the view in
  // place.
  if (CameraMovingKey == 1) {
    v.x += CameraMoveDistanceX / 8;
    v.y += CameraMoveDistanceY / 12;
  }
  const eng::RoomDef& room = engine().room();
  if (v.x <= 0) v.x = 0;
  else if (v.x > room.width - v.w) v.x = room.width - v.w;
  if (v.y <= 0) v.y = 0;
  else if (v.y > room.height - v.h) v.y = room.height - v.h;
}

void TechMoveO::onReleaseAnywhere() {
  Global& g = global();
  if (g.Tech.TechPinchKey == 1 || Overlaid(g)) return;
  if (g.Tech.TechDragingKey == 1) {
    const double x = CameraMouseX, y = CameraMouseY;
    // Only a drag whose last followed point lies near the window's border starts a glide. A drag
    // ending at (300, 200) glides because 300 exceeds 292; one ending at (170, 300) just stops.
    if (x < 48 || x > 292 || y < 96 || y > 509) {
      const eng::View& v = engine().view();
      const VirtualPoint p = GetCameraMouseSc(engine());
      CameraMovingKey = 1;
      // The whole drag's travel in room units, negated as in onStep so that the glide continues in
      // the direction of the drag.
      CameraMoveDistanceX = -(p.x - DragStartX) * v.w / eng::kScreenW;
      // The vertical distance is divided by the screen width as well.
      CameraMoveDistanceY = -(p.y - DragStartY) * v.h / eng::kScreenW;
    }
  }
  g.Tech.TechDragingKey = 0;
}

// ---------------------------------------------------------------- exit button

void TechExitButtoO::onCreate() {
  boxHalfW = boxHalfH = 16;
  pinTo(307, 103);
}

void TechExitButtoO::onDrawBegin(eng::Draw& d) {
  ScreenObject::onDrawBegin(d);
  imageAlpha = Overlaid(global()) ? 0 : 1;
}

void TechExitButtoO::onDrawGui(eng::Draw& d) {
  Global& g = global();
  if (Overlaid(g)) return;
  d.spriteExt("TechExitButtoOS", 0, CameraMoveX, CameraMoveY, 1, 1, 0, eng::kWhite, 1);
  if (g.NavigationKey == 10) game().hooks().pointer().NavigationDrawSc(g, d, t, CameraMoveX, CameraMoveY + 8, 1);
}

void TechExitButtoO::onTap() {
  Global& g = global();
  // pressSeen is set by the first press during this button's life. A tap whose press came before
  // the button existed therefore does not leave the room.
  if (Overlaid(g) || !pressSeen) return;
  tech::TechExitStep(g, engine().ini());
  for (eng::Handle h : engine().all<TechParticlesO>()) engine().destroy(h);
  engine().destroy(handle());
  engine().gotoRoom(kRoomMap);
}

// ---------------------------------------------------------------- entry button

void TechnologyTreeButtonO::onCreate() { boxHalfW = boxHalfH = 20; }

void TechnologyTreeButtonO::onStep() {
  if (global().MenuKey == 0) engine().destroy(handle());
}

void TechnologyTreeButtonO::onDrawBegin(eng::Draw& d) {
  ScreenObject::onDrawBegin(d);
  imageAlpha = Overlaid(global()) ? 0 : 1;
}

void TechnologyTreeButtonO::onDrawGui(eng::Draw& d) {
  const Global& g = global();
  if (Overlaid(g)) return;
  d.spriteExt("TechnologyTreeButtonOS", 0, CameraMoveX, CameraMoveY, 1, 1, 0, eng::kWhite, 1);
  if (ExplanationKey == 1 && g.Meta.AchievementBoardKey == 0 && g.Adventure.STATBoardKey == 0) {
    d.setColour(eng::kBlack);
    d.setFont("font8");
    // Bottom alignment makes the label end 16 above the button's centre. Top is put back
    // afterwards so the change does not reach later text.
    d.setVAlign(eng::VAlign::Bottom);
    d.text(CameraMoveX - 16, CameraMoveY - 16, "Technology Tree");
    d.setVAlign(eng::VAlign::Top);
  }
}

void TechnologyTreeButtonO::onTap() {
  Global& g = global();
  if (!pressSeen || g.Turn.QuestWaitingKey != 0 || g.Meta.AchievementBoardKey == 1 || g.Adventure.STATBoardKey == 1 || Overlaid(g)) return;
  // In the computer's half the map controller opens the room at its next step.
  if (g.Turn.MyTurnKey == 1) RoomMoveSc(game(), kRoomTechTree);
  else g.Tech.TechnologyRoomMoveKey = 1;
}

// ---------------------------------------------------------------- particles

void TechParticlesO::emit(double x, double y, double width, eng::Colour to) {
  eng::Random& rnd = engine().cosmeticRandom();
  // The array is a ring: the 513th star takes the first one's slot even if that star is still
  // alive. No memory is allocated while stars are emitted.
  Particle& p = particles_[next_];
  next_ = (next_ + 1) % particles_.size();
  // Denser toward the rim of the card's ellipse.
  const double a = rnd.range(0, 2 * kPi), rr = std::sqrt(rnd.range(0.5, 1)) * width / 2;
  p.x = x + rr * std::cos(a);
  p.y = y - rr * std::sin(a);
  p.dir = rnd.range(0, 360);
  p.speed = rnd.range(0.6, 1);
  p.size = rnd.range(0.1, 0.3);
  p.life = rnd.range(70, 119);
  p.age = 0;
  p.to = to;
}

void TechParticlesO::onStep() {
  for (Particle& p : particles_) {
    // Slots never filled have age and life 0, so this test skips them as well as the burnt-out
    // ones.
    if (p.age >= p.life) continue;
    p.age += 1;
    p.speed = std::max(0.0, p.speed - 0.01);
    p.x += p.speed * std::cos(p.dir * kPi / 180);
    // The direction is in degrees, unlike the angle in emit. The added rise grows with age: 0.03
    // on the first step, 3 at age 100, so stars curve upward as their own speed fades.
    p.y -= p.speed * std::sin(p.dir * kPi / 180) + 0.03 * p.age;
  }
}

void TechParticlesO::onDraw(eng::Draw& d) {
  d.setBlend(eng::Blend::Add);
  for (const Particle& p : particles_) {
    if (p.age >= p.life) continue;
    // Life cannot be 0 here, since age is below it. The first half is yellow at 0.8; after that
    // the alpha equals 1 - f, so age 75 of 100 gives the target colour at 0.25.
    const double f = p.age / p.life;
    d.spriteExt("TechStarS", 0, p.x, p.y, p.size, p.size, 0, f < 0.5 ? eng::kYellow : p.to,
                f < 0.5 ? 0.8 : 0.5 * (1 - f) * 2);
  }
  d.setBlend(eng::Blend::Normal);
}

// ---------------------------------------------------------------- splash and flash

void TechSplashO::onDrawGui(eng::Draw& d) {
  Global& g = global();
  const eng::Handle c = engine().first<TechSystemO>();
  const auto* sys = engine().get<TechSystemO>(c);
  // Hidden under the help board only: the storage board leaves it shown.
  if (sys && sys->OpenEraKey == 1 && g.ExplanationBoardKey == 0) {
    const int row = g.countryRow(g.MyCountryV);
    // Frames lag the era's position by one: era 3 shows frame 2. Position 0, or a country without
    // a record, shows frame 0.
    const int era = row >= 0 ? econ::StockPos(g.PeriodL, g.OrvaneGameInforG[row].PeriodV) : 0;
    d.spriteExt("EraSplashS", std::max(0, era - 1), 0, 0, 1, 1, 0, eng::kWhite, 1);
  }
  // The flash runs whether or not the splash is showing, and comes last so that it covers it.
  FlashSc(g, flash);
  DrawFlash(d, flash);
}
