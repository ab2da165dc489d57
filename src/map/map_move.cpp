// The map drag: the map point under the finger stays under it; a drag
// released in the border zone glides on; the view keeps within the room.
#include <algorithm>

#include "map/map_objects.h"

void MapMoveO::centre() {
  const eng::View& v = engine().view();
  x = v.x + 170 * v.w / 340;
  y = v.y + 302 * v.h / 605;
}

void MapMoveO::onCreate() {
  MoveKey = 0;
  DragStartCameraMouseX = engine().pointer().sx;
  DragStartCameraMouseY = engine().pointer().sy;
  DragStartCameraPosX = engine().view().x;
  DragStartCameraPosY = engine().view().y;
  centre();
  SavePX = x;
  SavePY = y;
  if (global().Map.GameStartMoveKey == 1) setTimer(0, 2);
}

void MapMoveO::onTimer(int index) {
  if (index != 0) return;
  centre();
  global().Map.GameStartMoveKey = 0;
}

void MapMoveO::onPressAnywhere() {
  Global& g = global();
  if (g.Map.PinchKey == 1) return;
  const eng::View& v = engine().view();
  CameraMouseX = engine().pointer().sx;
  CameraMouseY = engine().pointer().sy;
  CameraBorderX = v.borderX * 340 / v.w;
  CameraBorderY = v.borderY * 605 / v.h;
  g.Map.MapDragingKey = 1;
  DragStartCameraMouseX = CameraMouseX;
  DragStartCameraMouseY = CameraMouseY;
  DragStartCameraPosX = v.x;
  DragStartCameraPosY = v.y;
  // The finger comes down where it comes down: only a move from here on is
  // a drag. (Measured from where the last gesture ended, a tap on a button
  // would read as a drag and let a held countdown run under the board the
  // button opens.)
  SavePX = engine().pointerRoomX();
  SavePY = engine().pointerRoomY();
  MoveKey = 1;
  CameraMovingKey = 0;
}

void MapMoveO::clamp() {
  eng::View& v = engine().view();
  const eng::RoomDef& room = engine().room();
  v.x = std::clamp(v.x, -0.3 * v.w, room.width - v.w + 0.3 * v.w);
  v.y = std::clamp(v.y, -0.35 * v.h, room.height - v.h + 0.35 * v.h);
}

void MapMoveO::onStep() {
  Global& g = global();
  if (g.Map.PinchKey == 1 || MoveKey != 1) return;
  eng::View& v = engine().view();
  if (!MenuOrBoardOpen(g)) {
    x = engine().pointerRoomX();
    y = engine().pointerRoomY();
    if (x != SavePX || y != SavePY) {
      if (g.Turn.QuestWaitingKey == 1) {
        g.Turn.QuestHoldingKey = 0;
      } else if (g.DialogueKey == 0 && g.Turn.QuestStartKey == 0 && (g.Turn.WaitingKey == 1 || g.Turn.RevoltingKey == 1)) {
        g.Turn.HoldingKey = 0;
      }
    }
  } else {
    MoveKey = 0;
  }
  SavePX = x;
  SavePY = y;
  if (g.Map.MapDragingKey == 1) {
    CameraMouseX = engine().pointer().sx;
    CameraMouseY = engine().pointer().sy;
    v.x = DragStartCameraPosX - (CameraMouseX - DragStartCameraMouseX) * v.w / 340;
    v.y = DragStartCameraPosY - (CameraMouseY - DragStartCameraMouseY) * v.h / 605;
  } else {
    if (CameraMovingKey == 1) {
      v.x += CameraMoveDistanceX / 20;
      v.y += CameraMoveDistanceY / 20;
    }
    clamp();
  }
}

void MapMoveO::onReleaseAnywhere() {
  Global& g = global();
  if (g.Map.PinchKey == 1) return;
  const eng::View& v = engine().view();
  if (g.Map.MapDragingKey == 1 &&
      (CameraMouseX < CameraBorderX || CameraMouseX > 340 - CameraBorderX || CameraMouseY < CameraBorderY ||
       CameraMouseY > 605 - CameraBorderY)) {
    CameraMovingKey = 1;
    CameraMouseX = engine().pointer().sx;
    CameraMouseY = engine().pointer().sy;
    CameraMoveDistanceX = -(CameraMouseX - DragStartCameraMouseX) * v.w / 340;
    CameraMoveDistanceY = -(CameraMouseY - DragStartCameraMouseY) * v.h / 605;
  }
  g.Map.MapDragingKey = 0;
}
