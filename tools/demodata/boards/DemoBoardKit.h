// The kit from which the generator writes a puzzle board's level: a board's own file
// describes its scene with the kit and hands back a DemoBoard, which DemoBoards() lists
// (one line per board) for the data set and the boards hall. Every scene object shows a
// picture of its own, an opaque shape in the board's colour with the object's number on
// it, so that a screenshot tells the pieces apart; clickable shapes leave their corners
// transparent for the pixel hit test.
#pragma once

#include "tools/demodata/scenes/DemoScene.h"
#include "tools/demodata/scenes/DemoWalkScene.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tools {

// The walk scene with a zone per board; no episode in its path, so the story stays silent.
inline const std::string kDemoBoardsHub = "data/levels/demo_boards/demo_boards.xml";
// Where the hall's copies of the boards lie: outside the episodes too.
inline const std::string kDemoBoardsHallFolder = "data/levels/demo_boards/boards/";

// One puzzle board of the data set, checked before anything is written.
struct DemoBoard {
  const wchar_t* label;  // its zone's label in the boards hall
  DemoLevel level;    // level.path is the board's level file
  // The copy the boards hall opens: the same board as a sandbox (the player's game is left
  // as it was) that goes back to the hall once won or skipped.
  DemoLevel hallLevel;
  std::vector<DemoPicture> pictures;
  // Level, scene and side files: path (relative to the data folder) and contents.
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<std::pair<int, const wchar_t*>> texts;
  std::vector<DemoTone> tones;
};

enum class DemoShape { Disc, Plate };

// The number in the kit's digits, centred on a picture of that size.
Shape Numeral(int number, int width, int height);
// A shape drawn for a picture of its own, set down with that picture's top-left at (x, y).
Shape At(const Shape& shape, float x, float y);

class DemoBoardKit {
 public:
  // The board of that `level_type` at its level file, its pictures under imageFolder
  // (ending in '/'), in the colour given; it goes on to the boards hall unless told
  // otherwise.
  DemoBoardKit(const std::string& levelPath, const std::string& levelType, const wchar_t* label,
               const std::string& imageFolder, uint32_t colour);

  // The board's back: a full-screen picture on the lowest layer, of one colour or drawn by
  // the board's own file.
  void Background(uint32_t colour);
  void Background(std::function<DemoCanvas()> draw);
  // A scene object (x, y its top-left corner) showing a new picture "<name>.png" of that
  // size: the shape, and the number drawn on it. Answers the picture's path.
  std::string Object(const std::string& name, int x, int y, int width, int height, int layer,
                     bool clickable, DemoShape shape, int number);
  // One more scene object showing a picture made already: objects that share a picture
  // share its name, as matching cards or a row of like switches do.
  void Place(const std::string& picturePath, int x, int y, int layer, bool clickable);
  // A picture no scene object shows (a board loads it by path), drawn the same way.
  std::string Picture(const std::string& name, int width, int height, DemoShape shape, int number);
  // The same in a colour of its own.
  std::string Picture(const std::string& name, int width, int height, DemoShape shape, int number,
                      uint32_t colour);
  // A picture "<name>.png" drawn by the board's own file: a piece whose look carries the
  // board's rules. Answers its path.
  std::string DrawnPicture(const std::string& name, std::function<DemoCanvas()> draw);
  // A see-through frame "<name>.png" the board lays over a piece: a rim in the board's
  // colour round a clear middle, so that the piece's number still reads. Answers its path.
  std::string Frame(const std::string& name, int width, int height);
  // Names the level's other files use for scene objects; each must be one of the scene's.
  void NamesObject(const std::string& name) { board_.level.objectNames.push_back(name); }
  void NamesZone(const std::string& name) { board_.level.zoneNames.push_back(name); }
  // A rectangular zone of the level's zone file (written with the level, named by its
  // `transfert_zones`); attributes are further XML attributes of the zone.
  void Zone(const std::string& name, int x, int y, int width, int height,
            const std::string& attributes = "");
  // A root attribute of the level file beside `level_type`, `background` and `next_level`.
  void Attribute(const std::string& key, const std::string& value);
  // XML inside the level's root element.
  void Child(const std::string& xml) { children_ += xml; }
  // Where a pass leads; the boards hall by default.
  void NextLevel(const std::string& path) { board_.level.nextLevel = path; }
  void File(const std::string& path, const std::string& contents);
  void Text(int id, const wchar_t* text) { board_.texts.emplace_back(id, text); }
  void Tone(const std::string& path, float frequency, float seconds, float decay);

  // The level file and the scene file written from all of the above, and the hall's copy.
  DemoBoard Finish();

 private:
  std::string PicturePath(const std::string& name, const char* extension) const;

  DemoBoard board_;
  std::string levelType_, imageFolder_;
  uint32_t colour_;
  std::string attributes_, children_, zones_;
};

// The name of a level's folder: "mirrors_minigame" of ".../mirrors_minigame/mirrors_minigame.xml".
std::string FolderName(const std::string& levelPath);

// What every board shows: the frame's HUD pictures and the labels of its buttons.
std::vector<DemoPicture> DemoBoardFramePictures();
std::vector<std::pair<int, const wchar_t*>> DemoBoardFrameTexts();

// The boards of the set, in the order of the hall's zones.
std::vector<DemoBoard> DemoBoards();

}  // namespace tools
