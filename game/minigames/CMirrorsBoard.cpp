/*
 * Runs the mirror puzzle as a small graph. BeamGraph builds eight entries, each naming the mirror
 * the beam goes to for either direction, and TraceBeam follows the beam from mirror 1, lighting
 * mirrors until one repeats. ReadLevel binds the entries to scene objects and sets the start.
 * Every click and AutoSolve then run HideLights, Evaluate and ShowLitLights in that order, so the
 * old beam fades before the new one shows.
 */
#include "game/minigames/CMirrorsBoard.h"

#include "game/shell/UserProfile.h"
#include "game/shell/XmlNumbers.h"

#include <cstdlib>

namespace {

// The two digits that end a mirror's name.
constexpr Voro::IntField kMirrorNumber{"mirror number", 0, 99, 0};

constexpr const char* kLeft = "left";
constexpr const char* kRight = "right";
// Mirror 8 sends the beam back to the first and never turns.
constexpr int kFixedMirror = 8;
constexpr float kTurnCrossFadeSpeed = 25;
constexpr float kLightFadeOutSpeed = 10;
constexpr float kLightFadeInSpeed = 5.5f;
// "mirror_<n>_": a mirror's name without its direction.
constexpr size_t kMirrorStemLength = 9;

// For "mirror_1_left" this keeps "mirror_1_", and TurnMirror appends the new direction to it.
std::string MirrorStem(const std::string& name) { return name.substr(0, kMirrorStemLength); }

MirrorState* FindIn(std::vector<MirrorState>& mirrors, int index) {
  for (MirrorState& state : mirrors)
    if (state.index == index) return &state;
  return nullptr;
}

std::string LightName(int index, const std::string& direction) {
  return "light_" + std::to_string(index) + "_" + direction;
}

}  // namespace

CMirrorsBoard::CMirrorsBoard(const std::string& levelPath) : CMiniGameBoard(levelPath, kLevelType) {}

std::vector<MirrorState> CMirrorsBoard::BeamGraph() {
  // Row i holds mirror i+1's {left, right} next mirror. With every mirror left the beam runs 1, 2,
  // …, 8 and back to 1, so all eight light. With mirror 1 right it goes 1, 8, 1, and only mirrors
  // 1 and 8 light.
  const int next[kMirrorCount][2] = {{2, 8}, {3, 6}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 1}, {1, 4}};
  std::vector<MirrorState> graph;
  for (int i = 0; i < kMirrorCount; ++i) graph.push_back({kLeft, i + 1, false, next[i][0], next[i][1], nullptr});
  return graph;
}

void CMirrorsBoard::TraceBeam(std::vector<MirrorState>& graph) {
  // The loop stops on a null entry or on the first mirror already lit, so a cycle ends after one
  // lap.
  for (MirrorState* state = FindIn(graph, 1); state && !state->lit;) {
    state->lit = true;
    state = FindIn(graph, state->direction == kLeft ? state->leftNext : state->rightNext);
  }
}

void CMirrorsBoard::ReadLevel() {
  ReadBackgroundAndNextLevel();
  mirrors = BeamGraph();
  for (MirrorState& state : mirrors)
    state.mirror = FindObject("mirror_" + std::to_string(state.index) + "_" + kLeft);
  // The start has mirrors 1 to 7 right and mirror 8 left, so the beam goes 1, 8, 1 and the board
  // is unsolved.
  for (int index = 1; index < kFixedMirror; ++index) SetMirrorDirection(index, kRight);
  HideLights(false);
  Evaluate();
  ShowLitLights();
  // Evaluate shows the star only when solved, which this start never is; this hides it at once.
  if (CDrawableObject* star = FindObject("star")) star->HideAfter(0);
}

MirrorState* CMirrorsBoard::FindMirror(int index) { return FindIn(mirrors, index); }

void CMirrorsBoard::SetMirrorDirection(int index, const std::string& direction) {
  MirrorState* state = FindMirror(index);
  if (!state) return;
  state->direction = direction;
  if (state->mirror) state->mirror->ChangeImage("mirror_" + std::to_string(index) + "_" + direction, 0, false);
}

void CMirrorsBoard::TurnMirror(MirrorState& state, CDrawableObject* object, const std::string& direction) {
  state.direction = direction;
  if (!object) return;
  object->SetCrossFadeSpeed(kTurnCrossFadeSpeed);
  object->ChangeImage(MirrorStem(object->GetName()) + direction, 0, true);
}

std::vector<CDrawableObject*> CMirrorsBoard::LightObjects() {
  std::vector<CDrawableObject*> lights;
  for (int index = 1; index <= kMirrorCount; ++index)
    for (const char* direction : {kLeft, kRight})
      if (CDrawableObject* light = FindObject(LightName(index, direction))) lights.push_back(light);
  return lights;
}

void CMirrorsBoard::HideLights(bool gradual) {
  for (CDrawableObject* light : LightObjects()) {
    light->SetClickable(false);
    light->FadeOut(gradual ? kLightFadeOutSpeed : 255, 0, true);
  }
}

// Only the directions decide the win; the trace only says which stretches light up.
void CMirrorsBoard::Evaluate() {
  // Every lit flag must be cleared first: TraceBeam stops on a lit mirror, so stale flags would
  // cut the new beam short.
  solved = true;
  for (MirrorState& state : mirrors) {
    state.lit = false;
    if (state.direction != kLeft) solved = false;
  }
  TraceBeam(mirrors);
  if (!solved) return;
  if (CDrawableObject* star = FindObject("star")) star->Show();
}

// The beam leaving mirror 8 shows whether it is lit or not.
void CMirrorsBoard::ShowLitLights() {
  std::vector<std::string> names;
  for (const MirrorState& state : mirrors)
    if (state.lit) names.push_back(LightName(state.index, state.direction));
  // Added every time; when mirror 8 is lit its light is already listed and gets Show and FadeIn
  // twice.
  names.push_back(LightName(kFixedMirror, kLeft));
  for (const std::string& name : names) {
    CDrawableObject* light = FindObject(name);
    if (!light) continue;
    light->Show();
    light->FadeIn(kLightFadeInSpeed, 0, true);
  }
}

void CMirrorsBoard::MouseDown(int x, int y, int clicks) {
  if (solved) return;
  CDrawableObject* object = ObjectAtRect(x, y);
  if (!object || object->GetName().find("mirror") == std::string::npos || object->IsCrossFading()) return;
  const std::string stem = MirrorStem(object->GetName());
  if (stem.size() <= 3) return;
  // The number ends at the underscore after it.
  const int index = NumberInRange(stem.substr(stem.size() - 2), kMirrorNumber, levelPath).value_or(0);
  // Mirror 8 is excluded, so a click only ever turns mirrors 1 to 7.
  MirrorState* state = index == kFixedMirror ? nullptr : FindMirror(index);
  if (!state) return;
  // The new direction comes from the clicked object's name, not from state->direction.
  const bool wasLeft = object->GetName().find(kLeft) != std::string::npos;
  TurnMirror(*state, object, wasLeft ? kRight : kLeft);
  PlayBoardSound("sounds/ep_3/mirrors_minigame/skrip1");
  HideLights(true);
  Evaluate();
  ShowLitLights();
}

void CMirrorsBoard::AutoSolve() {
  for (MirrorState& state : mirrors)
    if (state.direction == kRight) TurnMirror(state, state.mirror, kLeft);
  HideLights(true);
  Evaluate();
  ShowLitLights();
}
