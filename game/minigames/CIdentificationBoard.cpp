/*
 * The animal search keeps an index into the icons read from the level and a list of hint flights.
 * A click on the scene object named for the current index moves the index on, and running past the
 * last icon solves the board. UseHint adds one flight per emitter kind. Each update, UpdatePuzzle
 * moves each flight's base straight toward the animal's starting centre and hands it to
 * SwingHintStream, and a flight is dropped once its elapsed time reaches its duration.
 */
#include "game/minigames/CIdentificationBoard.h"

#include "framework/graphics/Graphics.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameMath.h"
#include "game/shell/HintNames.h"

#include <algorithm>

namespace {

const char* const kAnimals[] = {"animal_monkey_with_bandana", "animal_baboon", "monkey6",
                                "animal_elephant", "wolf2", "animal_lynx", "bison",
                                "animal_parrot_on_giraffe"};
const Voro::Vector2 kIconPlace(518, 712);
const Voro::Vector2 kFirstStreamStart(916, 680), kSecondStreamStart(936, 684);
constexpr float kFadeSpeed = 2.5f;

}  // namespace

HintFlight::HintFlight(CDrawableObject* target, const Voro::Vector2& start, int kind)
    : kind(kind),
      points{start, start, start},
      target(target->GetPosition()),
      speed(HintFlightSpeed()),
      targetObject(target) {
  // The duration is the straight distance divided by speed * 100. For example, a 400-pixel path at
  // speed 4 gives a duration of 1.
  duration = (this->target - start).Length() / (speed * 100);
}

CIdentificationBoard::CIdentificationBoard(const std::string& levelPath)
    : CHintedPuzzleBoard(levelPath, kLevelType) {}

std::string CIdentificationBoard::AnimalName(int index) {
  // An index below 0 or past the table gives an empty name, so GetAnimalName at the starting -1
  // matches no object by name.
  return index >= 0 && index < kIconCount ? kAnimals[index] : "";
}

void CIdentificationBoard::ReadLevel() {
  ReadBackgroundAndNextLevel();
  for (int number = 1; number <= kIconCount; ++number) {
    CDrawableObject* icon = FindObject("icon_" + std::to_string(number));
    if (!icon) continue;
    icons.push_back(icon);
    // Every icon is parked at the same place in the panel and hidden; NextAnimal shows one at a
    // time.
    icon->SetPosition(kIconPlace.x, kIconPlace.y);
    icon->HideAfter(0);
  }
  // The index starts at -1, so this first call fades nothing out and shows icon 0. With no icons
  // found, the board is solved at once.
  NextAnimal();
}

bool CIdentificationBoard::IsCurrentAnimal(CDrawableObject* object) const {
  return object && object->GetName() == GetAnimalName();
}

// Missing icons shorten the search; the animals are still named by index.
void CIdentificationBoard::NextAnimal() {
  const auto isIcon = [this](int index) { return index >= 0 && index < int(icons.size()); };
  if (isIcon(animalIndex)) icons[animalIndex]->FadeOut(kFadeSpeed, 0, true);
  ++animalIndex;
  if (!isIcon(animalIndex)) {
    solved = true;
    return;
  }
  icons[animalIndex]->Show();
  icons[animalIndex]->FadeIn(kFadeSpeed, 0, true);
}

void CIdentificationBoard::MouseDown(int x, int y, int clicks) {
  // A press that only closes the task list is consumed here and is never tested as a find.
  if (solved || PressClosesTaskList()) return;
  CDrawableObject* object = ObjectAt(x, y, false);
  if (IsCurrentAnimal(object)) {
    PlayBoardSound("sounds/game_sounds/ho_click_right");
    NextAnimal();
    // The icon is swapped by NextAnimal; this fades the clicked animal itself out of the scene.
    object->FadeOut(kFadeSpeed, 0, true);
  } else if (clicks == 1 && advancedDifficulty) {
    // Misses make no sound.
    RecordWrongClick();
  }
}

void CIdentificationBoard::UseHint() {
  // No hint once the index has run past the icons.
  if (animalIndex < 0 || animalIndex >= int(icons.size())) return;
  CDrawableObject* animal = FindObject(GetAnimalName());
  if (!animal) return;
  // Any flights still in the air are dropped and both kinds start over from their start points.
  flights.clear();
  StartHint();
  flights.emplace_back(animal, kFirstStreamStart, 1);
  flights.emplace_back(animal, kSecondStreamStart, 2);
}

void CIdentificationBoard::UpdatePuzzle() {
  CHintedPuzzleBoard::UpdatePuzzle();
  UpdateHintFlight(1);
  UpdateHintFlight(2);
}

// A flight ends when its time is up; the first stream's arrival makes the animal pulse.
void CIdentificationBoard::UpdateHintFlight(int kind) {
  // UseHint clears the list before adding both flights, so there is at most one flight per kind.
  auto flight = std::find_if(flights.begin(), flights.end(), [&](const HintFlight& f) { return f.kind == kind; });
  // This runs every update, even with no flight, so an emitter without a stream is told to stop.
  RunHintEmitter(kind, flight != flights.end());
  if (flight == flights.end()) return;
  flight->elapsed += FixedUpdateStep;
  MovePointTowards(&flight->points.base, flight->target.x, flight->target.y, flight->speed);
  SwingHintStream(flight->points, flight->target, flight->elapsed, flight->duration, kind);
  if (flight->elapsed < flight->duration) return;
  InterruptHintEmitter(kind);
  if (kind == 1) flight->targetObject->PlayAnimation(HintNames::PulseAnimation, false, true, false);
  // The erase is the iterator's last use.
  flights.erase(flight);
}

// The icons show over the panel.
void CIdentificationBoard::DrawPuzzle(Voro::Graphics* g) {
  CHintedPuzzleBoard::DrawPuzzle(g);
  for (CDrawableObject* icon : icons) icon->DrawDirect(g);
}
