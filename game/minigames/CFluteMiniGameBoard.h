// The flute: its four coloured holes play a short melody, each note sounding and floating
// up as a coloured note; then the player presses the holes in the same order. A wrong
// press sounds a false note and the melody plays again; a right melody leads, after a
// pause, to the next, longer one, and the last one passes the level.
#pragma once

#include "game/minigames/CMiniGameBoard.h"
#include "game/shell/LevelTypes.h"

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class XmlNode;
namespace Voro {
class ButtonWidget;
}

struct FluteMelody {
  std::vector<std::string> notes;  // colour names
  float animationSpeed = 1;
  float noteInterval = 1;  // seconds
  float noteTimerStart = 0;
};

class CFluteMiniGameBoard : public CMiniGameBoard {
 public:
  static constexpr int kLevelType = LevelTypeFlute;
  static constexpr int kBlueButtonId = 3, kRedButtonId = 4, kYellowButtonId = 5, kGreenButtonId = 6;
  static constexpr int kColourCount = 4;
  enum Phase { NotStarted, Playing, PlayersTurn, AllDone };
  // Seconds before the next melody after a right one.
  static constexpr float kNextMelodyDelay = 1.5f;

  explicit CFluteMiniGameBoard(const std::string& levelPath);
  ~CFluteMiniGameBoard() override;

  void AddedToManager(Voro::WidgetManager* manager) override;
  void RemovedFromManager(Voro::WidgetManager* manager) override;
  void ButtonDepress(int id) override;

  int GetPhase() const { return phase; }
  const std::deque<FluteMelody>& Melodies() const { return melodies; }
  const std::deque<std::string>& PendingNotes() const { return pendingNotes; }
  const std::vector<CDrawableObject*>& FlyingNotes() const { return flyingNotes; }
  // The hole of a colour button id (3 to 6); null for any other id or before the board is
  // on screen.
  Voro::ButtonWidget* ColourButton(int id) const;
  // The colour of a button id; empty for an id that is none of the four.
  static std::string ColourOf(int id);

 protected:
  void ReadLevel() override;
  void UpdatePuzzle() override { UpdateMelody(); }
  // The help opened by itself: the melody starts over once it is closed.
  void OnAutoHelp() override { StartMelody(); }

 private:
  void ReadLevelXml();
  void ReadMelodies(const XmlNode& notes);
  void LoadFirstMelody();
  void StartMelody();
  void StartPlayerTurn();
  void EnableColourButtons(bool enabled);
  void UpdateMelody();
  void RemoveFinishedNotes();
  void PlayNote(const std::string& colour, float speed);
  void PressColour(const std::string& colour);
  void NextMelody();

  std::array<std::unique_ptr<Voro::ButtonWidget>, kColourCount> colourButtons;
  std::deque<FluteMelody> melodies;
  std::vector<CDrawableObject*> flyingNotes;
  std::deque<std::string> pendingNotes;
  float animationSpeed = 1;
  float noteInterval = 1;
  float noteTimer = 0;
  Phase phase = NotStarted;
  float melodyDelay = 1.0f;
};
