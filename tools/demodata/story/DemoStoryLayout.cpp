#include "tools/demodata/story/DemoStoryLayout.h"

#include "tools/demodata/painting/DemoCaption.h"

#include <algorithm>

namespace tools {

namespace {

// Scenes fill the screen above the HUD: the hint button at the bottom right reaches higher
// than the inventory panel and the hidden-object list's. Close-ups fill their frame inside
// its rim.
constexpr int kHudTop = 768 - kHintButtonSize, kCloseUpRim = 14;
// Inside a plaque's rounded rim and a plate's, clear of their corners.
constexpr int kPlaqueInsetX = 8, kPlaqueInsetY = 10, kPlateInset = 7;

}  // namespace

StoryLayout::StoryLayout(bool closeUp, size_t plates, size_t places)
    : grid_(closeUp ? Grid{kCloseUpWidth, kCloseUpHeight, 150, 4, 30, 125, 30, 75, 65, 4, 30, 125, 190, 105,
                           kCloseUpHeight - kCloseUpRim}
                    : Grid{1024, 768, 280, 8, 20, 124, 110, 90, 80, 7, 40, 140, 300, 120, kHudTop}) {
  // The pictures start below the plates' last row, and their rows close up to stay above
  // the bottom.
  const int plateRows = int((plates + size_t(grid_.platesPerRow) - 1) / size_t(grid_.platesPerRow));
  const int platesBottom = grid_.plateTop + (plateRows - 1) * grid_.plateRowStep + grid_.plateHeight;
  thingTop_ = plateRows ? std::max(grid_.thingTop, platesBottom + 10) : grid_.thingTop;
  thingsPerRow_ = grid_.thingsPerRow;
  thingStep_ = grid_.thingStep;
  const auto rowStep = [&] {
    const int rows = int((places + size_t(thingsPerRow_) - 1) / size_t(thingsPerRow_));
    return rows > 1 ? std::min(grid_.thingRowStep, (grid_.thingBottom - kThingHeight - thingTop_) / (rows - 1))
                    : grid_.thingRowStep;
  };
  // A crowded scene starts its rows right below the plates, then puts more pictures in a
  // row, so that no picture lies over another.
  thingRowStep_ = rowStep();
  if (thingRowStep_ < kThingHeight) {
    thingTop_ = plateRows ? platesBottom + 10 : grid_.plateTop;
    thingRowStep_ = rowStep();
  }
  const int widest = (grid_.width - 2 * grid_.thingLeft - kThingWidth) / (kThingWidth + 4) + 1;
  while (thingRowStep_ < kThingHeight && thingsPerRow_ < widest) {
    ++thingsPerRow_;
    thingStep_ = std::min(grid_.thingStep, (grid_.width - 2 * grid_.thingLeft - kThingWidth) / (thingsPerRow_ - 1));
    thingRowStep_ = rowStep();
  }
}

DemoRect StoryLayout::Plate(size_t index) const {
  const int left = grid_.plateLeft + int(index % size_t(grid_.platesPerRow)) * grid_.plateStep;
  const int top = grid_.plateTop + int(index / size_t(grid_.platesPerRow)) * grid_.plateRowStep;
  return {left, top, left + kThingWidth, top + grid_.plateHeight};
}

DemoRect StoryLayout::Place(size_t index) const {
  const int left = grid_.thingLeft + int(index % size_t(thingsPerRow_)) * thingStep_;
  const int top = thingTop_ + int(index / size_t(thingsPerRow_)) * thingRowStep_;
  return {left, top, left + kThingWidth, top + kThingHeight};
}


Rgba StoryColour(const std::string& name) {
  uint32_t hash = 2166136261u;
  for (char c : name) hash = (hash ^ uint8_t(c)) * 16777619u;
  return RgbaOf(0x404040 | (hash & 0xBFBFBF));
}

DemoRect StoryPlaqueCaptionBox() {
  constexpr int w = StoryLayout::kThingWidth, h = StoryLayout::kThingHeight;
  return {kPlaqueInsetX, kPlaqueInsetY, w - kPlaqueInsetX, h - kPlaqueInsetY};
}

DemoCanvas StoryPlaque(const std::string& name, const std::wstring& caption, const DemoRect& captionBox) {
  constexpr float w = StoryLayout::kThingWidth, h = StoryLayout::kThingHeight;
  DemoCanvas canvas{int(w), int(h)};
  const Rgba colour = StoryColour(name);
  canvas.fill(RoundedRect(2, 2, w - 2, h - 2, 18), Mix(colour, RgbaOf(0), 0.4f));
  canvas.fill(RoundedRect(6, 6, w - 6, h - 6, 14), colour);
  WriteCaption(canvas, caption, captionBox);
  return canvas;
}

DemoCanvas StoryDecor(const std::string& name) {
  constexpr float w = StoryLayout::kThingWidth, h = StoryLayout::kThingHeight;
  DemoCanvas canvas{int(w), int(h)};
  canvas.fill(Ellipse(w / 2, h / 2, w / 2 - 8, h / 2 - 14), Mix(StoryColour(name), RgbaOf(0x808080), 0.6f));
  return canvas;
}

DemoRect StoryPlateCaptionBox(const DemoRect& plate) {
  return {plate.left + kPlateInset, plate.top + kPlateInset, plate.right - kPlateInset, plate.bottom - kPlateInset};
}

void StoryPlate(DemoCanvas& canvas, const DemoRect& plate, const std::string& name, const std::wstring& caption) {
  const Rgba colour = StoryColour(name);
  const float left = float(plate.left), top = float(plate.top), right = float(plate.right), bottom = float(plate.bottom);
  const float rim = float(kPlateInset);
  canvas.fill(RoundedRect(left, top, right, bottom, 12), RgbaOf(0x6E6E6E));
  canvas.fill(RoundedRect(left + rim, top + rim, right - rim, bottom - rim, 6), Mix(colour, RgbaOf(0), 0.5f));
  WriteCaption(canvas, caption, StoryPlateCaptionBox(plate));
}

const char* StoryPlateEmitter(bool closeUp) { return closeUp ? "open_close_up_plate" : "open_plate"; }

}  // namespace tools
