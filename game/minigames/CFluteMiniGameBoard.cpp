/*
 * Reads melodies from the level file, plays the front melody note by note as rising coloured
 * pictures with sounds, and then enables the four hole buttons so the player can repeat it. The
 * pendingNotes queue serves both halves. Playback pops a note as each one sounds, and the player's
 * turn refills the queue and pops a note on each right press. A wrong press reloads the same
 * melody and plays it again. A finished melody is dropped from the melodies queue, and once that
 * queue is empty the board is solved. UpdateMelody drives the phases NotStarted, Playing,
 * PlayersTurn and AllDone, one fixed step per update.
 */
#include "game/minigames/CFluteMiniGameBoard.h"

#include "engine/KLog.h"
#include "framework/app/ButtonWidget.h"
#include "framework/app/WidgetManager.h"
#include "framework/graphics/VoroImage.h"
#include "game/scene/objects/CDrawableObject.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameTexts.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNode.h"
#include "game/shell/XmlNumbers.h"

#include <algorithm>

namespace {

const std::string kImages = "images/ep_2/flute_mini_game/";
// A sound path is this prefix followed by a number, so the red hole's sound 3 plays
// "…flute_mini_game_3".
const std::string kSounds = "sounds/ep_2/flute_mini_game/flute_mini_game_";
constexpr const char* kNoteAnimation = "data/animations/ep_2/flute_mini_game/note_0.anm";
constexpr int kNoteLayer = 25;
constexpr float kNoteTop = 250;
constexpr float kNoteFadeSpeed = 4.5f;
// The wrong-press sound, numbered in the same series as the holes' sounds 1 to 4.
constexpr int kFalseNote = 5;
// A note's rise must come to its end for the player's turn to begin: its speed is above 0.
constexpr Voro::FloatField kAnimationSpeed{"anim_speed", 0.01f, 100, 1};
// With an interval of 0, the timer reaches it on the first step, so one note plays in each update.
constexpr Voro::FloatField kNoteInterval{"time_between_notes", 0, kSecondsLimit, 1};

// One flute hole: its button id, the colour name used in melodies, its sound number and the centre
// where its button is placed.
struct Hole {
  int id;
  const char* colour;
  int sound;  // the note's number among the flute's sounds
  int centreX, centreY;
};

// The order of this table fixes the button indexes, so colourButtons[i] is always the button of
// kHoles[i].
const Hole kHoles[CFluteMiniGameBoard::kColourCount] = {
    {CFluteMiniGameBoard::kBlueButtonId, "blue", 2, 409, 480},
    {CFluteMiniGameBoard::kRedButtonId, "red", 3, 560, 480},
    {CFluteMiniGameBoard::kYellowButtonId, "yellow", 4, 720, 480},
    {CFluteMiniGameBoard::kGreenButtonId, "green", 1, 870, 480},
};

// A linear search over the four holes that returns null for any unknown colour.
const Hole* HoleOf(const std::string& colour) {
  for (const Hole& hole : kHoles)
    if (colour == hole.colour) return &hole;
  return nullptr;
}

const Hole* HoleOf(int id) {
  for (const Hole& hole : kHoles)
    if (id == hole.id) return &hole;
  return nullptr;
}

Voro::VoroImage* Image(const std::string& name) { return GameAppInstance->GetImage(kImages + name, true, true); }

}  // namespace

CFluteMiniGameBoard::CFluteMiniGameBoard(const std::string& levelPath) : CMiniGameBoard(levelPath, kLevelType) {}

CFluteMiniGameBoard::~CFluteMiniGameBoard() = default;

std::string CFluteMiniGameBoard::ColourOf(int id) {
  const Hole* hole = HoleOf(id);
  // Returns an empty string for an unknown id, and HoleOf(colour) finds no hole for that string.
  return hole ? hole->colour : "";
}

Voro::ButtonWidget* CFluteMiniGameBoard::ColourButton(int id) const {
  const Hole* hole = HoleOf(id);
  // The pointer difference gives the hole's index, 0 to 3. The slot stays empty until
  // AddedToManager fills it.
  return hole ? colourButtons[size_t(hole - kHoles)].get() : nullptr;
}

// ---------------------------------------------------------------------------------------
// The level

// A level without a melody has nothing to play: it counts as played at once.
void CFluteMiniGameBoard::ReadLevel() {
  ReadLevelXml();
  if (melodies.empty()) {
    engineLog("Flute %s holds no melody: solved at once", levelPath.c_str());
    phase = AllDone;
    solved = true;
  } else {
    LoadFirstMelody();
  }
}

void CFluteMiniGameBoard::ReadLevelXml() {
  // If the file cannot be loaded, melodies stays empty, so ReadLevel counts the level as solved.
  std::unique_ptr<XmlNode> root = LoadXmlFile(levelPath);
  if (!root) return;
  if (const XmlAttribute* background = root->FindAttribute("background")) LoadSceneObjects(background->value);
  if (const XmlAttribute* zones = root->FindAttribute("transfert_zones")) LoadZones(zones->value);
  if (const XmlAttribute* next = root->FindAttribute("next_level")) nextLevel = next->value;
  if (const XmlNode* notes = root->FindChild("notes")) ReadMelodies(*notes);
}

// Every child is a melody and every named child of a melody a note, whatever their names.
void CFluteMiniGameBoard::ReadMelodies(const XmlNode& notes) {
  for (const auto& melodyNode : notes.children) {
    FluteMelody melody;
    // Speed and interval are read per melody. noteTimerStart is not read and keeps its default of
    // 0.
    melody.animationSpeed = ReadNumber(*melodyNode, kAnimationSpeed);
    melody.noteInterval = ReadNumber(*melodyNode, kNoteInterval);
    for (const auto& note : melodyNode->children)
      if (const XmlAttribute* name = note->FindAttribute("name")) melody.notes.push_back(name->value);
    melodies.push_back(melody);
  }
}

void CFluteMiniGameBoard::LoadFirstMelody() {
  const FluteMelody& first = melodies.front();
  // The melody's notes are copied into the queue, so both playback and the player's input consume
  // the copy and melodies.front() stays whole for the next replay.
  pendingNotes.assign(first.notes.begin(), first.notes.end());
  animationSpeed = first.animationSpeed;
  noteInterval = first.noteInterval;
  // The first note waits until noteTimer, counting up from here, reaches noteInterval.
  noteTimer = first.noteTimerStart;
}

// ---------------------------------------------------------------------------------------
// The holes

// Disabled they show their colours; enabled, plain holes.
void CFluteMiniGameBoard::AddedToManager(Voro::WidgetManager* manager) {
  CMiniGameBoard::AddedToManager(manager);
  for (size_t i = 0; i < colourButtons.size(); ++i) {
    const Hole& hole = kHoles[i];
    auto button = std::make_unique<Voro::ButtonWidget>(hole.id, this);
    button->normalImage = Image("flute_btn");
    button->overImage = Image("flute_btn_over");
    button->downImage = Image("flute_btn_down");
    // A disabled hole shows its colour picture; this is how the melody's colours appear while the
    // buttons are locked.
    button->disabledImage = Image(std::string(hole.colour) + "_btn_colored");
    const int width = button->normalImage->GetWidth(), height = button->normalImage->GetHeight();
    // Centres the button on its hole: an image 100 wide at centreX 409 gets its left edge at 359.
    button->Resize(hole.centreX - width / 2, hole.centreY - height / 2, width, height);
    button->SetDisabled(true);
    manager->AddWidget(button.get());
    // The board keeps ownership of the button and the manager holds only the raw pointer, which
    // RemovedFromManager takes back.
    colourButtons[i] = std::move(button);
  }
}

void CFluteMiniGameBoard::RemovedFromManager(Voro::WidgetManager* manager) {
  CMiniGameBoard::RemovedFromManager(manager);
  // The null check covers slots that were never filled because the board was never added.
  for (const auto& button : colourButtons)
    if (button) manager->RemoveWidget(button.get());
}

void CFluteMiniGameBoard::EnableColourButtons(bool enabled) {
  for (const auto& button : colourButtons)
    if (button) button->SetDisabled(!enabled);
}

// Only the four holes are notes: the menu button's release, among others, is none.
void CFluteMiniGameBoard::ButtonDepress(int id) {
  CMiniGameBoard::ButtonDepress(id);
  if (phase == PlayersTurn && HoleOf(id)) PressColour(ColourOf(id));
}

void CFluteMiniGameBoard::PressColour(const std::string& colour) {
  if (pendingNotes.empty()) return;
  // A wrong colour throws away the player's progress, because StartMelody reloads the whole
  // melody.
  if (pendingNotes.front() != colour) {
    PlayBoardSound(kSounds + std::to_string(kFalseNote));
    StartMelody();
    return;
  }
  // The id was checked by ButtonDepress, so this colour always has a hole.
  GameAppInstance->PlayGameSound(kSounds + std::to_string(HoleOf(colour)->sound), false, 100, true);
  pendingNotes.pop_front();
  // The last right note of a melody moves on to the next melody.
  if (pendingNotes.empty()) NextMelody();
}

// ---------------------------------------------------------------------------------------
// Playback

// The melody delay is not renewed here: a replay starts one note interval after.
void CFluteMiniGameBoard::StartMelody() {
  if (melodies.empty()) return;
  phase = Playing;
  LoadFirstMelody();
  EnableColourButtons(false);
}

void CFluteMiniGameBoard::StartPlayerTurn() {
  // Playback emptied the queue, so it is refilled and the player repeats the melody from its first
  // note.
  if (!melodies.empty()) LoadFirstMelody();
  phase = PlayersTurn;
  EnableColourButtons(true);
}

void CFluteMiniGameBoard::NextMelody() {
  if (melodies.empty()) return;
  // The melody just played correctly is dropped, so Melodies() shrinks by one with each success.
  melodies.pop_front();
  if (melodies.empty()) {
    phase = AllDone;
    solved = true;
    return;
  }
  melodyDelay = kNextMelodyDelay;
  StartMelody();
}

// The player's turn begins in the update after the last note has floated away.
void CFluteMiniGameBoard::UpdateMelody() {
  // The first update starts the first melody, after the initial melodyDelay of 1 second.
  if (phase == NotStarted) StartMelody();
  if (phase != Playing) return;
  // The delay counts down in fixed steps, and notes wait until it has run out.
  if (melodyDelay > 0) {
    melodyDelay -= FixedUpdateStep;
    return;
  }
  if (!pendingNotes.empty()) {
    noteTimer += FixedUpdateStep;
    if (noteTimer >= noteInterval) {
      PlayNote(pendingNotes.front(), animationSpeed);
      noteTimer = 0;
      pendingNotes.pop_front();
    }
  } else if (flyingNotes.empty()) {
    StartPlayerTurn();
  }
  RemoveFinishedNotes();
}

void CFluteMiniGameBoard::RemoveFinishedNotes() {
  for (auto it = flyingNotes.begin(); it != flyingNotes.end();) {
    if ((*it)->IsAnimationFinished()) {
      // The object is deleted from the board before its pointer is erased. erase returns the next
      // iterator, which keeps the loop valid.
      DeleteObject(*it);
      it = flyingNotes.erase(it);
    } else {
      ++it;
    }
  }
}

// A colour none of the four shows its picture and sounds nothing.
void CFluteMiniGameBoard::PlayNote(const std::string& colour, float speed) {
  // flyingNotes keeps a second pointer to the note so that RemoveFinishedNotes can delete it once
  // its animation has finished.
  auto* note = new CDrawableObject(kImages + "note_" + colour);
  note->SetAnimation(kNoteAnimation, false, true);
  note->SetAnimationSpeed(speed);
  note->SetRenderQueue(kNoteLayer);
  note->SetTopLeft(0, kNoteTop);
  // The note starts invisible and fades in at its own speed while it rises from the top.
  note->SetAlpha(0);
  note->FadeIn(kNoteFadeSpeed, 0, true);
  AddObject(note);
  flyingNotes.push_back(note);
  if (const Hole* hole = HoleOf(colour))
    GameAppInstance->PlayGameSound(kSounds + std::to_string(hole->sound), false, 100, true);
}
