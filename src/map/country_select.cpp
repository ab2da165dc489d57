// The country choice of a new game: the board, eight colour swatches, YES and NO.
#include <algorithm>
#include <cmath>

#include "data/stores.h"
#include "engine/draw.h"
#include "map/map_objects.h"
#include "map/services.h"

namespace {
// The swatches, YES and NO ask this each step and remove themselves once it is true, so closing
// the board takes only the destruction of the board itself.
bool Gone(eng::Engine& e, eng::Handle board) { return !e.exists(board); }
}  // namespace

// Reads the country from MyCountryV, which the marker's tap sets before creating the board. Each
// button is given the board's handle after its creation, so that it can follow the board's end.
void SelectionBoardO1::onCreate() {
  Global& g = global();
  pinTo(170, 302.5);
  // Opaque: the options gear lies under the board and must not show through.
  imageAlpha = 1;
  boxHalfW = 0;
  boxHalfH = 0;
  card = CountryBasicInforSc(g, g.MyCountryV);
  // For a country that is not found the list stays empty, and the resource row draws nothing.
  if (card.CountryID >= 0) ProductionResourceL = g.OrvaneGameInforG[card.CountryID].ProductionResourceL;
  ClassDSc(g, card.ClassIndexV, ClassS);
  // Emptied first because each swatch adds itself to this list as it is created.
  g.Map.ColorChooseBL.clear();
  for (int i = 0; i < 8; ++i) {
    // The swatch's onCreate reads its number from this global, so it must be set before create().
    g.Map.ColorButtonIndexV = i;
    eng::Handle h = engine().create("ColorChooseButtonO", 0, 0, kSelectionBoardB1Layer);
    if (auto* b = engine().get<ColorChooseButtonO>(h)) {
      b->board = handle();
      // Spaced 30 apart from x 65 to 275, which centres the eight on the board's 170.
      b->pinTo(65 + 30 * i, 390);
    }
  }
  yes = engine().create("YesBoardOCountrySelection", 0, 0, kSelectionBoardB1Layer);
  if (auto* b = engine().get<YesBoardOCountrySelection>(yes)) {
    b->board = handle();
    b->pinTo(108, 440);
  }
  no = engine().create("NoBoardO11", 0, 0, kSelectionBoardB1Layer);
  if (auto* b = engine().get<NoBoardO11>(no)) {
    b->board = handle();
    b->pinTo(232, 440);
  }
  if (card.CountryNameV == "Korea" && g.NavigationKey > 0 && engine().hasKind("TutorialBoradO"))
    engine().create("TutorialBoradO", 0, 0, kMapSubMenuLayerF2);
}

void SelectionBoardO1::onDrawGui(eng::Draw& d) {
  d.setAlpha(imageAlpha);
  d.setColour(eng::kWhite);
  d.roundRect(kCountryBoardLeft, kCountryBoardTop, kCountryBoardRight, kCountryBoardBottom, 8, false);
  d.setColour(eng::kBlack);
  d.roundRect(kCountryBoardLeft, kCountryBoardTop, kCountryBoardRight, kCountryBoardBottom, 8, true);
  d.setAlpha(1);
  d.setFont("font12");
  d.setColour(eng::kBlack);
  CentredText(d, 170, 190, "Do you want to choose this country?");
  d.textExt(40, 210, "Country Name: " + card.CountryNameV, -1, 240);
  if (card.CountryID >= 0) CountryColorSc(d, 60, 260, 1.2, card.CountryID);
  DrawUnitIcon(d, card.UnitV, 130, 270, 1);
  if (!ClassS.empty()) d.spriteExt(ClassS, 0, 170, 270, 1, 1, 0, eng::kWhite, 1);
  // Swaps the two frames: MapV 0 shows frame 1 and MapV 1 shows frame 0.
  d.spriteExt("BackgroundS_Icon", std::fabs(card.MapV - 1), 210, 270, 0.5, 0.5, 0, eng::kWhite, 1);
  d.setColour(eng::kBlack);
  CentredText(d, 170, 370, "Color");
  CentredText(d, 170, 300, "Resource");
  const std::size_t n = ProductionResourceL.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Up to 13 icons make one row centred near 170: three stand at 146.5, 170.5 and 194.5. From 14
    // on, rows of 14 start at 14.5 and end at 326.5, and the fifteenth icon begins a second row at
    // y 349.
    const double x = n < 14 ? 182.5 - 12.0 * static_cast<double>(n) + 24.0 * static_cast<double>(i)
                            : 14.5 + 24.0 * static_cast<double>(i % 14);
    const double y = 325 + (n < 14 ? 0 : 24.0 * std::floor(static_cast<double>(i) / 14));
    d.spriteExt("ResourceBackS", 0, x, y, 0.7, 0.7, 0, eng::kWhite, 1);
    // Passes a list of one, so that each icon is drawn at its own place.
    DrawProductionResourceSc(game(), d, NameList{ProductionResourceL[i]}, x, y);
  }
  // While the replay prompt is up it draws its own face over this board.
}

void ColorChooseButtonO::onCreate() {
  Global& g = global();
  g.Map.ColorChooseBL.push_back(handle());
  ColorButtonIndexV = g.Map.ColorButtonIndexV;
  const auto i = static_cast<std::size_t>(ColorButtonIndexV);
  // A number past the end of the colour list gives white instead of reading outside it.
  ColorV = i < g.ColorList.size() ? g.ColorList[i] : eng::kWhite;
  // The blend is made opaque, and the colour's own alpha is kept apart in imageAlpha, so 255
  // becomes 1.0.
  imageBlend = ColorV | 0xFF000000u;
  imageAlpha = eng::Alpha(ColorV) / 255.0;
  ChooseKey = ColorButtonIndexV == 0 ? 1 : 0;
  boxHalfW = 12;
  boxHalfH = 12;
}

void ColorChooseButtonO::onStep() {
  if (Gone(engine(), board)) engine().destroy(handle());
}

// The colour goes straight into MyColorV, which YES later stores. Going through the whole list
// marks the tapped swatch and clears the others, so one stays chosen.
void ColorChooseButtonO::onTap() {
  Global& g = global();
  g.MyColorV = ColorV;
  for (eng::Handle h : g.Map.ColorChooseBL) {
    if (auto* b = engine().get<ColorChooseButtonO>(h)) b->ChooseKey = h == handle() ? 1 : 0;
  }
}

void ColorChooseButtonO::onDrawGui(eng::Draw& d) {
  // The top byte is masked off because the alpha is set separately on the next line.
  d.setColour(ColorV & 0xFFFFFF);
  d.setAlpha(imageAlpha);
  d.rect(CameraMoveX - 10, CameraMoveY - 10, CameraMoveX + 10, CameraMoveY + 10, false);
  d.setAlpha(1);
  d.setColour(eng::kBlack);
  d.rect(CameraMoveX - 10, CameraMoveY - 10, CameraMoveX + 10, CameraMoveY + 10, true);
  if (ChooseKey == 1) {
    d.setColour(eng::kWhite);
    d.rect(CameraMoveX - 7.5, CameraMoveY - 8.5, CameraMoveX + 7.5, CameraMoveY + 7.5, true);
  }
}

void YesBoardOCountrySelection::onStep() {
  if (Gone(engine(), board)) engine().destroy(handle());
}

// Starts the game with the chosen country, stores the choice and then closes the board. The tap
// does nothing while the tutorial board is up.
void YesBoardOCountrySelection::onTap() {
  Global& g = global();
  if (g.Meta.TutorialBoardKey != 0) return;
  mapsvc::GameStart(game());
  CreateGUISc(game());
  g.Map.ColorChooseBL.clear();
  // The marker's tap set this when it opened the board, and markers ignore taps until it is back
  // at 0.
  g.MenuKey = 0;
  eng::IniStore& ini = engine().ini();
  // After NEW GAME the store was kept closed until now, so the game's
  // random offset is written here too, not only when the room was entered.
  if (!ini.isOpen()) ini.open(kRunningStore);
  ini.writeReal("GameStartRandomV", "GameStartRandomV", g.Map.GameStartRandomV);
  ini.writeReal("OrvaneStart", "OrvaneStart", 1);
  ini.writeString("OrvaneMyCountryIndexV", "OrvaneMyCountryIndexV", g.Map.MyCountryIndexV);
  ini.writeReal("OrvaneMyColorV", "OrvaneMyColorV", g.MyColorV);
  ini.closeDeferred();  // written by the writer thread as the next frame begins
  // Saving the steps commits the running store on the way.
  if (!game().hooks().map().TutorialCountryConfirmed(game(), g.MyCountryV)) mapsvc::CommitRunning(game());
  // The store was closed after the writes above, so it is opened again before the map goes on.
  if (!ini.isOpen()) ini.open(kRunningStore);
  engine().destroy(board);
  engine().create("NameBoardO", 0, 0, kSelectionBoardLayer);
}

void YesBoardOCountrySelection::onDrawGui(eng::Draw& d) {
  Global& g = global();
  d.setColour(eng::kBlack);
  d.setFont("font14");
  CentredText(d, CameraMoveX, CameraMoveY, "YES");
  // At step 0 Korea gets the tutorial's pointer on YES, and any other country gets the skip
  // question.
  if (g.NavigationKey != 0) return;
  if (g.MyCountryV == "Korea") game().hooks().pointer().NavigationDrawSc(g, d, t, CameraMoveX, CameraMoveY + 8, 1);
  else game().hooks().map().DrawSkipQuestion(d);
}

void NoBoardO11::onStep() {
  if (Gone(engine(), board)) engine().destroy(handle());
}

// Undoes what the marker's tap set: the country goes back to "-1" and MenuKey to 0, so another
// land can be tapped. Nothing is written to the store.
void NoBoardO11::onTap() {
  Global& g = global();
  if (g.Meta.TutorialBoardKey != 0) return;
  g.Map.ColorChooseBL.clear();
  g.MenuKey = 0;
  g.MyCountryV = "-1";
  engine().destroy(board);
}

void NoBoardO11::onDrawGui(eng::Draw& d) {
  d.setColour(eng::kBlack);
  d.setFont("font14");
  CentredText(d, CameraMoveX, CameraMoveY, "NO");
}
