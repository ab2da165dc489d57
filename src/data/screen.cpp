/*
 * Maps between room positions and the virtual screen, and carries the map camera across a room
 * change. RoomMoveSc stores the view's size and centre in Global before leaving; RestoreMapCamera
 * rebuilds the view from them. Mapped positions go stale once the camera moves or zooms.
 */
#include "data/screen.h"

#include "data/game.h"
#include "data/global.h"
#include "data/manage_end.h"

void CameraMoveSc(const eng::View& v, eng::Instance& obj, double XScaleV, double YScaleV, double sx,
                  double sy) {
  obj.x = v.x + sx * v.w / eng::kScreenW;
  obj.y = v.y + sy * v.h / eng::kScreenH;
  obj.imageXscale = XScaleV * v.w / eng::kScreenW;
  obj.imageYscale = YScaleV * v.h / eng::kScreenH;
}

// The inverse of CameraMoveSc's position mapping; the view's width and height must not be zero.
VirtualPoint GetCameraMoveSc(const eng::View& v, double x, double y) {
  return {(x - v.x) * eng::kScreenW / v.w, (y - v.y) * eng::kScreenH / v.h};
}

VirtualPoint GetCameraMouseSc(const eng::Engine& engine) {
  return {engine.pointer().sx, engine.pointer().sy};
}

void SetViewSize(eng::View& v, double w, double h) {
  v.w = w;
  v.h = h;
  v.borderX = w / 7;
  v.borderY = h / 6.7;
  v.speedX = w / 34;
  v.speedY = w / 34;
}

void KeepViewSize(Global& g, const eng::View& v) {
  g.Map.CameraWidthV = v.w;
  g.Map.CameraHeightV = v.h;
  g.Map.ViewSpeedXV = v.speedX;
  g.Map.ViewSpeedYV = v.speedY;
  g.Map.CameraBorderX = v.borderX;
  g.Map.CameraBorderY = v.borderY;
}

void RoomMoveCameraSc(Global& g, const eng::View& v) {
  KeepViewSize(g, v);
  g.Map.CMX = v.x + v.w / 2;
  g.Map.CMY = v.y + v.h / 2;
}

void RestoreMapCamera(const Global& g, eng::View& v) {
  v.w = g.Map.CameraWidthV;
  v.h = g.Map.CameraHeightV;
  v.borderX = v.w / 7;
  v.borderY = v.h / 6.7;
  v.speedX = v.w / 34;
  v.speedY = v.w / 34;
  // The width must be restored first: a view 340 wide at x 100 was stored as centre 270, and 270 -
  // 170 gives 100 again.
  v.x = g.Map.CMX - v.w / 2;
  v.y = g.Map.CMY - v.h / 2;
}

void RoomMoveSc(Game& game, int room) {
  Global& g = game.global();
  RoomMoveCameraSc(g, game.engine().view());
  econ::ManageEndSc(game);
  g.WillV += game.hooks().data().TutorialRoomMoveWill(g);
  game.engine().gotoRoom(room);
}
