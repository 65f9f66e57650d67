// The layout of the scenes the story kit and episode 1 draw from their descriptions.
#pragma once

#include "tools/demodata/scenes/DemoCloseUp.h"
#include "tools/demodata/scenes/DemoScene.h"

#include <cstddef>
#include <string>

namespace tools {

// Where a generated scene's zone plates and pictures go: the plates in a band across the
// top, one beside the other, the pictures in rows below the band and above the HUD that
// covers the screen's bottom, none over another. A close-up is a window of its frame's size
// over its scene.
class StoryLayout {
 public:
  static constexpr int kThingWidth = 110, kThingHeight = 90;

  StoryLayout(bool closeUp, size_t plates, size_t places);

  int width() const { return grid_.width; }
  int height() const { return grid_.height; }
  int horizon() const { return grid_.horizon; }
  DemoRect Plate(size_t index) const;
  // The picture that takes the place, of the thing size.
  DemoRect Place(size_t index) const;

 private:
  struct Grid {
    int width, height, horizon;
    int platesPerRow, plateLeft, plateStep, plateTop, plateRowStep, plateHeight;
    int thingsPerRow, thingLeft, thingStep, thingTop, thingRowStep;
    // The lowest a picture may reach.
    int thingBottom;
  };
  Grid grid_;
  int thingTop_, thingRowStep_, thingsPerRow_, thingStep_;
};

// The colour a thing or a zone's plate is drawn in, from its name.
Rgba StoryColour(const std::string& name);
// Where a plaque carries its caption.
DemoRect StoryPlaqueCaptionBox();
// A thing's picture: a rounded plaque in its colour with a darker rim and transparent
// corners (so that it can be clicked), its caption across it or in the box given.
DemoCanvas StoryPlaque(const std::string& name, const std::wstring& caption,
                       const DemoRect& captionBox = StoryPlaqueCaptionBox());
// Something of the scene a player does not click (scenery, a frame of an animation,
// something the story only shows): a plain rounded shape in a muted tone of its colour,
// without rim or name, so that it does not pass for a plaque.
DemoCanvas StoryDecor(const std::string& name);
// The plate on a scene's background where a zone lies, so that the player sees where to
// click, with the zone's caption on it; and where on it the caption lies. Its rim is grey:
// the zone's emitter (StoryPlateEmitter) lights it while the zone is open, so that a closed
// zone, which draws nothing, shows a plate that is plainly shut.
void StoryPlate(DemoCanvas& canvas, const DemoRect& plate, const std::string& name, const std::wstring& caption);
DemoRect StoryPlateCaptionBox(const DemoRect& plate);
// The particle emitter that draws a plate's lit rim, by the plate's scene.
const char* StoryPlateEmitter(bool closeUp);

}  // namespace tools
