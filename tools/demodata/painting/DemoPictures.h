// The pictures of the generated data set, each drawn in code: the placeholder, the
// cursors, the HUD, the main menu with its background and the first-run dialogs, and the
// splash logo. Their sizes fit the places where the game draws them.
#pragma once

#include "tools/demodata/painting/DemoCanvas.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tools {

struct DemoPicture {
  std::string path;  // relative to the data folder, with ".png" or ".jpg"
  std::function<DemoCanvas()> draw;
};

const std::vector<DemoPicture>& DemoPictures();

// The files of the pictures drawn so far, by path: the level check draws many of the
// pictures the set writes after it, and each of them is drawn once.
class DrawnPictures {
 public:
  // The picture drawn; its file is kept unless one is kept for its path already.
  DemoCanvas draw(const DemoPicture& picture);
  // The picture's file, the kept one or drawn now. False, with the reason, when the
  // drawing fails or cannot be encoded.
  bool file(const DemoPicture& picture, std::string* bytes, std::string* error) const;

 private:
  std::map<std::string, std::string> files_;
};

// Where the to-menu tab's picture carries its word: a box of 50 x 16, its letters centred
// in it.
constexpr float kMenuWordLeft = 89, kMenuWordTop = 28, kMenuWordWidth = 50;
// The HUD's buttons the walk and hidden-object boards lay over a scene: the to-menu tab
// and the hint button, which the boards place by their pictures' sizes.
constexpr int kMenuTabWidth = 150, kMenuTabHeight = 64;
constexpr int kHintButtonSize = 150;

// An item's icon is 100 x 100: the game centres it on an inventory slot, on the mouse while
// it is in hand, and in the found-item frame's well. Its drawing keeps within this distance
// of the middle, inside the slot's rim.
constexpr int kItemIconSize = 100;
constexpr float kItemIconReach = 32;
// The icon of an item drawn as a plain plaque of its colour.
DemoCanvas ItemIconPlaque(const Rgba& colour);

// Button pictures come in three states.
enum class Look { Normal, Over, Down };
Rgba Lit(const Rgba& colour, Look look);
// A gold-rimmed plaque with a vertical gradient, the look of every frame and button.
void Plaque(DemoCanvas& canvas, float left, float top, float right, float bottom, float radius,
            const Rgba& upper, const Rgba& lower, float rim);
// A dialog's frame of that size with its title (if any) along the top, centred on
// titleCentre (the middle of the frame when negative); the game draws the controls and
// texts below it.
DemoCanvas Frame(int width, int height, const std::wstring& title, float titleCentre = -1);

}  // namespace tools
