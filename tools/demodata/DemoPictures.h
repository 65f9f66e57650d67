// The pictures of the generated data set, each drawn in code: the placeholder, the
// cursors, the HUD, the main menu with its background and the first-run dialogs, and the
// splash logo. Their sizes fit the places where the game draws them.
#pragma once

#include "tools/demodata/DemoCanvas.h"

#include <functional>
#include <string>
#include <vector>

namespace tools {

struct DemoPicture {
  std::string path;  // relative to the data folder, with ".png" or ".jpg"
  std::function<DemoCanvas()> draw;
};

const std::vector<DemoPicture>& DemoPictures();

}  // namespace tools
