#include "game/minigames/CBuildHorseBoard.h"

#include "framework/app/WidgetManager.h"
#include "framework/graphics/Graphics.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameTexts.h"
#include "game/shell/XmlNode.h"
#include "game/shell/XmlNumbers.h"

#include <algorithm>

namespace {

// A contour's own draw layer, "name layer" in the level.
constexpr Voro::IntField kContourLayer{"contours", kLayerLow, kLayerHigh, 0};

constexpr const char* kContour = "_contour";
constexpr const char* kToTake = "_to_take";
constexpr const char* kShadow = "_shadow";
constexpr const char* kImages = "images/ep_1/build_horse/";
constexpr const char* kClickSound = "sounds/game_sounds/game_click";
constexpr float kHighlightStep = 3 * FixedUpdateStep;
// Sampling steps of the overlap tests: fine for the drop, coarse for the glow.
constexpr int kFitStep = 1, kHoverStep = 10;
// Filling one of these shows the next picture of the growing horse.
const std::pair<const char*, const char*> kStageContours[] = {
    {"part_11_contour", "horse_compl_shadow_02"},
    {"part_16_contour", "horse_compl_shadow_03"},
    {"part_13_contour", "horse_compl_shadow_04"},
};
const char* const kCompletionShadows[] = {"horse_compl_shadow_01", "horse_compl_shadow_02",
                                          "horse_compl_shadow_03", "horse_compl_shadow_04"};

bool NameHas(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The name with everything from `from` on replaced by `to`.
std::string Swap(const std::string& name, const char* from, const char* to) {
  return name.substr(0, name.find(from)) + to;
}

void ShowAndFadeIn(CDrawableObject* object, float speed) {
  object->Show();
  object->FadeIn(speed, 0, true);
}

// Current contours are drawn by the board, not the scene, and a hit test passes over
// objects the scene does not draw: both are tested as drawn.
template <class Test>
bool AsDrawn(CDrawableObject* part, CDrawableObject* contour, Test test) {
  const bool partSuppressed = part->IsDrawSuppressed(), contourSuppressed = contour->IsDrawSuppressed();
  part->SetDrawSuppressed(false);
  contour->SetDrawSuppressed(false);
  const bool result = test();
  part->SetDrawSuppressed(partSuppressed);
  contour->SetDrawSuppressed(contourSuppressed);
  return result;
}

}  // namespace

float CBuildHorseBoard::hoverThrottle = 1.0f;

CBuildHorseBoard::CBuildHorseBoard(const std::string& levelPath) : CMiniGameBoard(levelPath, kLevelType) {}

void CBuildHorseBoard::ReadLevel() {
  ReadLevelXml();
  RestoreDisabledObjects();
  RestoreAddedObjects();
  InitContourHighlights();
  FadeCompletionShadows(false);
  // A level with no contour of the scene has nothing to build.
  if (!NextGroup()) solved = true;
}

// Each child of `contours` is a group and each of its attributes a contour, "name" or
// "name layer".
void CBuildHorseBoard::ReadLevelXml() {
  std::unique_ptr<XmlNode> root = ReadLevelTree();
  const XmlNode* contours = root ? root->FindChild("contours") : nullptr;
  if (!contours) return;
  for (const auto& groupNode : contours->children) {
    std::vector<std::string> group;
    for (const auto& attribute : groupNode->attributes) {
      std::vector<std::string> words;
      SplitBySpaces(attribute->value, words);
      if (words.empty() || words.size() > 2) continue;
      group.push_back(words[0]);
      if (words.size() != 2) continue;
      if (const std::optional<int> layer = NumberInRange(*groupNode, words[1], kContourLayer))
        contourLayers[words[0]] = *layer;
    }
    contourGroups.push_back(group);
  }
}

// Contours wait hidden for their group; the board draws their glow.
void CBuildHorseBoard::InitContourHighlights() {
  for (CDrawableObject* object : scene.objects) {
    const std::string name = object->GetName();
    if (!NameHas(name, kContour)) continue;
    contourHighlights[name] = {GameAppInstance->GetImage(kImages + name + "_over", true, true), false, 0, 1};
    object->HideAfter(0);
    object->SetBoardDrawHook(true);
  }
}

void CBuildHorseBoard::FadeCompletionShadows(bool fade) {
  for (const char* name : kCompletionShadows) {
    CDrawableObject* shadow = FindObject(name);
    if (!shadow) continue;
    if (fade) {
      shadow->FadeOut(3, 0, true);
    } else {
      shadow->HideAfter(0);
    }
  }
}

// Names that no object of the scene bears could never be filled, and a group of none
// could never be finished: both are passed over.
bool CBuildHorseBoard::NextGroup() {
  while (!contourGroups.empty()) {
    std::vector<std::string> group = contourGroups.front();
    contourGroups.pop_front();
    group.erase(std::remove_if(group.begin(), group.end(),
                               [&](const std::string& name) { return !FindObject(name); }),
                group.end());
    if (group.empty()) continue;
    for (const std::string& name : group) {
      CDrawableObject* contour = FindObject(name);
      contour->Show();
      contour->FadeIn(2, 0, true);
      contour->SetDrawSuppressed(true);
    }
    currentGroup = group;
    if (contourGroups.size() == 3) {
      FadeCompletionShadows(true);
      if (CDrawableObject* first = FindObject(kCompletionShadows[0])) ShowAndFadeIn(first, 4);
    }
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------
// Taking, carrying and putting down

void CBuildHorseBoard::MouseDown(int x, int y, int clicks) {
  // Left single and double clicks only.
  if ((clicks != 1 && clicks != 2) || IsSwitchPending()) return;
  if (heldPart) {
    DropPart();
  } else {
    CDrawableObject* object = ObjectAt(x, y, false);
    if (object && NameHas(object->GetName(), "to_take")) {
      PickUpPart(object);
      lastMouseX = x;
      lastMouseY = y;
    }
    PlayBoardSound(kClickSound);
  }
  hoverDirty = true;
}

void CBuildHorseBoard::PickUpPart(CDrawableObject* part) {
  heldPart = part;
  pickUpPosition = part->GetDrawPosition(true);
  if (CDrawableObject* shadow = FindObject(part->GetName() + kShadow)) shadow->FadeOut(10, 0, true);
}

void CBuildHorseBoard::MouseMove(int x, int y) {
  hoverDirty = true;
  if (!heldPart) return;
  heldPart->MoveBy(float(x - lastMouseX), float(y - lastMouseY));
  lastMouseX = x;
  lastMouseY = y;
}

CDrawableObject* CBuildHorseBoard::ContourOf(CDrawableObject* part) {
  const std::string name = part->GetName();
  if (!NameHas(name, kToTake)) return nullptr;
  return FindObject(Swap(name, kToTake, kContour));
}

// The pointer over the contour or the part's pixels on it; a contour of a later group is
// hidden, and a hidden object is never hit.
bool CBuildHorseBoard::PartFitsContour(CDrawableObject* part) {
  CDrawableObject* contour = part ? ContourOf(part) : nullptr;
  if (!contour) return false;
  const Voro::WidgetManager* manager = GameAppInstance->widgetManager;
  return AsDrawn(part, contour, [&] {
    return contour->HitTest(manager->lastMouseX, manager->lastMouseY, false) ||
           contour->Overlaps(*part, kFitStep);
  });
}

void CBuildHorseBoard::DropPart() {
  if (!heldPart) return;
  if (PartFitsContour(heldPart)) {
    PlayBoardSound("sounds/game_sounds/build_horse_click_right");
    heldPart->HideAfter(0);
    PlacePart(ContourOf(heldPart)->GetName());
    hintTimer = 0;
  } else {
    PlayBoardSound("sounds/game_sounds/build_horse_click_wrong");
    heldPart->SetPosition(pickUpPosition.x, pickUpPosition.y);
    if (CDrawableObject* shadow = FindObject(heldPart->GetName() + kShadow)) ShowAndFadeIn(shadow, 10);
  }
  heldPart = nullptr;
}

// The contour becomes the finished piece, drawn by the scene again on its own layer.
void CBuildHorseBoard::PlacePart(const std::string& name) {
  for (const auto& [contour, stage] : kStageContours) {
    if (name != contour) continue;
    FadeCompletionShadows(true);
    if (CDrawableObject* shadow = FindObject(stage)) ShowAndFadeIn(shadow, 4);
  }
  currentGroup.erase(std::remove(currentGroup.begin(), currentGroup.end(), name), currentGroup.end());
  CDrawableObject* contour = FindObject(name);
  if (contour && NameHas(name, kContour)) {
    contour->ChangeImage(Swap(name, kContour, "_on_right_place"), 0, false);
    contour->SetDrawSuppressed(false);
    if (auto layer = contourLayers.find(name); layer != contourLayers.end())
      contour->SetRenderQueue(layer->second);
  }
  if (currentGroup.empty() && !NextGroup()) solved = true;
}

// Every part still loose fades away and every contour still open is filled, group by group,
// which ends solved.
void CBuildHorseBoard::AutoSolve() {
  for (CDrawableObject* object : scene.objects) {
    if (!object->IsVisible() || !NameHas(object->GetName(), "to_take")) continue;
    object->FadeOut(3, 0, true);
    if (CDrawableObject* shadow = FindObject(object->GetName() + kShadow)) shadow->FadeOut(3, 0, true);
  }
  while (!currentGroup.empty()) PlacePart(currentGroup.front());
}

// ---------------------------------------------------------------------------------------
// Hints and highlights

void CBuildHorseBoard::UpdatePuzzle() {
  hintTimer += FixedUpdateStep;
  if (hintTimer > kHintDelay && !heldPart) HintBlink();
  if (hoverDirty) UpdateContourHover();
  UpdateHighlightAlphas();
}

void CBuildHorseBoard::HintBlink() {
  hintTimer = 0;
  if (currentGroup.empty()) return;
  if (CDrawableObject* part = FindObject(Swap(currentGroup.front(), kContour, kToTake)))
    part->StartBlink(nullptr, 2);
}

// Only contours of the current group glow, and only while the carried part overlaps them.
void CBuildHorseBoard::UpdateContourHover() {
  hoverThrottle += FixedUpdateStep;
  if (hoverThrottle < kHoverInterval) return;
  hoverDirty = false;
  hoverThrottle = 0;
  for (auto& [name, highlight] : contourHighlights) {
    const bool current = std::find(currentGroup.begin(), currentGroup.end(), name) != currentGroup.end();
    CDrawableObject* contour = FindObject(name);
    if (!heldPart || !current) {
      highlight.hovered = false;
    } else if (contour) {
      highlight.hovered = AsDrawn(heldPart, contour, [&] { return heldPart->Overlaps(*contour, kHoverStep); });
    }
  }
}

void CBuildHorseBoard::UpdateHighlightAlphas() {
  for (auto& [name, highlight] : contourHighlights) {
    const float change = highlight.hovered ? highlight.rate * kHighlightStep : -kHighlightStep;
    highlight.alpha = std::clamp(highlight.alpha + change, 0.0f, 1.0f);
  }
}

ContourHighlight CBuildHorseBoard::Highlight(const std::string& contour) const {
  auto found = contourHighlights.find(contour);
  return found == contourHighlights.end() ? ContourHighlight{} : found->second;
}

// ---------------------------------------------------------------------------------------
// Drawing

void CBuildHorseBoard::DrawObjectExtra(Voro::Graphics* g, CDrawableObject* object) {
  const ContourHighlight& highlight = contourHighlights[object->GetName()];
  if (highlight.alpha == 0 || !highlight.overImage) return;
  g->SetColorizeImages(true);
  g->SetColor(Voro::Color(255, 255, 255, int(highlight.alpha * 255)));
  const Voro::Vector2 topLeft = object->GetTopLeft();
  g->DrawImage(highlight.overImage, int(topLeft.x), int(topLeft.y));
  g->SetColorizeImages(false);
}

// The current contours lie above the scene.
void CBuildHorseBoard::DrawPuzzle(Voro::Graphics* g) {
  for (const std::string& name : currentGroup) {
    CDrawableObject* contour = FindObject(name);
    if (contour && contour->GetRenderQueue() >= -255 && contour->GetRenderQueue() <= 254) contour->DrawDirect(g);
  }
}

// The carried part lies above everything, the HUD too.
void CBuildHorseBoard::Draw(Voro::Graphics* g) {
  CMiniGameBoard::Draw(g);
  if (heldPart) heldPart->DrawDirect(g);
}
