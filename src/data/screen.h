#pragma once
// The 340 x 605 virtual screen over the room seen through view 0: interface
// objects pin themselves to a virtual point whatever the camera shows, and
// the map camera is kept across a visit to another room.
#include "engine/engine.h"

class Game;
struct Global;

struct VirtualPoint {
  double x = 0, y = 0;
};

// Moves OBJ to the room position of virtual point (sx, sy) and sets its
// drawing scale to XScaleV x view width / 340 and YScaleV x view height / 605.
void CameraMoveSc(const eng::View& view, eng::Instance& obj, double XScaleV, double YScaleV,
                  double sx, double sy);
// The virtual point of room position (x, y): CameraMoveX, CameraMoveY (and
// the same mapping serves GetCameraPositionSc).
VirtualPoint GetCameraMoveSc(const eng::View& view, double x, double y);
// The pointer on the virtual screen: CameraMouseX, CameraMouseY.
VirtualPoint GetCameraMouseSc(const eng::Engine& engine);
// The map camera's zoom limits: the wheel zooms out while the view is less
// than kZoomOutLimit high (the Up key while it is less than that wide), and
// both zoom in while it is more than kZoomInLimit wide.
constexpr double kZoomOutLimit = 3792;
constexpr double kZoomInLimit = 108.33;
// The width of a view kZoomOutLimit high (2131.0): the wheel's zoom-out always
// gets this far, whatever zoom it starts from, so the zoom-out lesson ends here.
constexpr double kWheelZoomOutWidth = kZoomOutLimit * 340 / 605;
// The lowest edge of a board laid over the map: over the options gear,
// whose face ends at y 455, and clear of the map buttons' row from y 459.
constexpr double kBoardBottomOverGear = 455;
// Applies a new size to the view: its scroll border and speed follow it.
void SetViewSize(eng::View& v, double w, double h);
// Stores the view's size, speeds and borders into the saved map camera (a
// pinch keeps the centre as the zoom anchor, so it is not written).
void KeepViewSize(Global& g, const eng::View& view);
// Stores the view into the saved map camera.
void RoomMoveCameraSc(Global& g, const eng::View& view);
// The view of a later visit to the map room, from the saved map camera.
void RestoreMapCamera(const Global& g, eng::View& view);
// Leaves the map room for room ROOM (1 the technology tree, 2 the
// adventure): keeps the camera, closes the management menu (committing the
// running store), pays 100 will at tutorial step 7, then changes room.
void RoomMoveSc(Game& game, int room);
