#pragma once
// The map room's layers, back to front: the map's own objects and the
// economy's boards that open over the map are made on them.

// Map-room layers, back to front.
inline constexpr const char* kMapPointLayer = "MapPointLayer";
inline constexpr const char* kMapGUILayer = "MapGUILayer";
inline constexpr const char* kSelectionBoardLayer = "SelectionBoardLayer";
inline constexpr const char* kSelectionBoardB1Layer = "SelectionBoardB1Layer";
inline constexpr const char* kAttackUnitsLayer = "AttackUnitsLayer";
inline constexpr const char* kMapSubMenuLayerF2 = "MapSubMenuLayerF2";
