// Where the first walk scene's tutorial writes its texts: the text id and its rectangle.
// The tutorial picture is drawn to fit them.
#pragma once

struct TutorialText {
  int id;
  int x, y, width, height;
};

inline constexpr TutorialText kTutorialTexts[] = {
    {4500, 495, 245, 130, 130}, {4501, 525, 395, 130, 130}, {4502, 730, 430, 120, 130},
    {4503, 625, 138, 130, 130}, {4504, 775, 180, 230, 100}, {4505, 48, 267, 285, 130},
    {4506, 730, 555, 270, 130}, {4507, 320, 580, 320, 130}, {4508, 67, 595, 170, 130},
};
