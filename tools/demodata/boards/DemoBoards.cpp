// The puzzle boards of the data set, one line each, in the order of the hall's zones. A
// board's generator file (Demo<Board>.cpp) describes its level with the kit and declares
// its function here.
#include "tools/demodata/boards/DemoBoardKit.h"

namespace tools {

DemoBoard DemoHeliosKeys();
DemoBoard DemoMirrors();
DemoBoard DemoPuzzle();
DemoBoard DemoBuildHorse();
DemoBoard DemoCards();
DemoBoard DemoRepairBridge();
DemoBoard DemoFlute();
DemoBoard DemoFishing();
DemoBoard DemoRepairShip();
DemoBoard DemoDistillery();
DemoBoard DemoTriangles();
DemoBoard DemoPenelopeKeys();
DemoBoard DemoGatesKeys();
DemoBoard DemoOpenDoors();
DemoBoard DemoRepairFountain();
DemoBoard DemoCirceDoors();
DemoBoard DemoAidsAltar();
DemoBoard DemoTempleDoors();
DemoBoard DemoBow();
DemoBoard DemoUntangle();
DemoBoard DemoIdentification();
DemoBoard DemoTiresiusRoom();

std::vector<DemoBoard> DemoBoards() {
  return {DemoPuzzle(),        DemoBuildHorse(),     DemoCards(),       DemoMirrors(),       DemoHeliosKeys(),
          DemoRepairBridge(),  DemoFlute(),          DemoFishing(),     DemoRepairShip(),    DemoDistillery(),
          DemoTriangles(),     DemoPenelopeKeys(),   DemoGatesKeys(),   DemoOpenDoors(),     DemoRepairFountain(),
          DemoCirceDoors(),    DemoAidsAltar(),      DemoTempleDoors(), DemoBow(),           DemoUntangle(),
          DemoIdentification(), DemoTiresiusRoom()};
}

}  // namespace tools
