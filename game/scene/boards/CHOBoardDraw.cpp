// CHOBoard: the scene with the list to find under it, and the overlay above the dialogs.
#include "game/scene/boards/CHOBoard.h"

#include "framework/app/WidgetManager.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/VoroImage.h"
#include "game/scene/objects/InventoryFlyItem.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameStrips.h"
#include "game/shell/ScreenFader.h"

#include <algorithm>

namespace {

// Height of the single ho text line, the same 710 that GetListSlotPosition gives.
constexpr int kListTop = 710;
// At 2 per second the strike reaches full length 0.5 s after the line is found.
constexpr float kStrikeGrowthPerSecond = 2;

// Sets white, with the alpha cut to an int, for the next colourised drawing.
void WhiteAt(Voro::Graphics* g, float alpha) { g->SetColor(Voro::Color(255, 255, 255, int(alpha))); }

// A found line greys, and its strike-through grows over half a second.
int FoundLineGrey(const HOItem& item) { return std::max(150, int(255 - item.foundTime * 100)); }
// With foundTime 0.25 the strike is half grown. The grey above reaches 150 at 1.05 s; at 0.5 s it
// is 205.
float FoundLineStrike(const HOItem& item) {
  return std::clamp(item.foundTime * kStrikeGrowthPerSecond, 0.0f, 1.0f);
}

}  // namespace

// Layers from bottom to top: the scene, the help, the shade of a close-up over both, the HUD, the
// returning objects, then the carried object on top of everything.
void CHOBoard::Draw(Voro::Graphics* g) {
  CBaseBoard::Draw(g);
  help.Draw(g);
  GetScreenFader()->DrawWithAlpha(g, closeUpShadeAlpha);
  DrawHud(g);
  DrawReturningObjects(g);
  if (carriedObject) carriedObject->DrawDirect(g);
}

// Colourising is switched off again at the end, so later drawing is not tinted.
void CHOBoard::DrawHud(Voro::Graphics* g) {
  g->SetSmoothing(false);
  g->SetColorizeImages(false);
  g->SetDrawMode(0);
  DrawPanels(g);
  DrawItemList(g);
  g->SetColorizeImages(false);
}

// While the list fades out the inventory panel fades in under it.
void CHOBoard::DrawPanels(Voro::Graphics* g) {
  // As listAlpha falls the inventory rises to 1 - listAlpha, and the ho panel is tinted to
  // listAlpha. The HUD back and scroll are drawn untinted, so they stay at full alpha.
  const bool fading = listAlpha < 1;
  if (fading) {
    inventory.Draw(g, 0, nullptr, nullptr, 1 - listAlpha);
    g->SetColorizeImages(true);
    WhiteAt(g, listAlpha * 255);
  }
  const int bottom = GameAppInstance->height;
  if (hoPanelImage) g->DrawImage(hoPanelImage, 0, bottom - hoPanelImage->GetHeight() + 1);
  g->SetColorizeImages(false);
  if (hudBackImage) g->DrawImage(hudBackImage, 0, bottom - hudBackImage->GetHeight() + 1);
  // The scroll is anchored to 768, not to the app height used above.
  if (scrollImage) g->DrawImage(scrollImage, 0, 768 - scrollImage->GetHeight());
  if (fading) g->SetColorizeImages(true);
}

// An ho text replaces the lines with one line centred on x 512. A missing font draws nothing.
void CHOBoard::DrawItemList(Voro::Graphics* g) {
  if (!hoText.empty()) {
    Voro::ImageFont* font = GameAppInstance->HonamesFont;
    if (!font) return;
    const std::wstring line = GetListLineText(0);
    g->SetColorizeImages(true);
    WhiteAt(g, listAlpha * 255);
    font->DrawStringAt(*g, 512 - font->StringWidth(line) / 2, kListTop, line);
    return;
  }
  for (size_t i = 0; i < items.size(); ++i) DrawItem(g, items[i], int(i));
}

// With an ho text the count is of incomplete lines. Otherwise missing parts show only above one:
// needs 3, found 1 gives "text ( 2 )", and one missing shows the text alone.
std::wstring CHOBoard::GetListLineText(int index) const {
  if (!hoText.empty()) return hoText + L"( " + std::to_wstring(CountUnfoundItems()) + L" )";
  const HOItem& item = items[index];
  const int missing = int(item.needParts.size() - item.foundParts.size());
  return missing > 1 ? item.text + L" ( " + std::to_wstring(missing) + L" )" : item.text;
}

// Lines whose part lies in a container, under a cover or is made by use are drawn in the hide
// font.
void CHOBoard::DrawItem(Voro::Graphics* g, const HOItem& item, int index) {
  const bool hidden = !item.containerZone.empty() || !item.coverName.empty() || !item.useObjects.empty();
  Voro::ImageFont* font = hidden ? GameAppInstance->HonamesFontHide : GameAppInstance->HonamesFont;
  if (!font) return;
  const std::wstring text = GetListLineText(index);
  const int alpha = int(listAlpha * 255);
  g->SetColorizeImages(true);
  if (item.complete) {
    const int grey = FoundLineGrey(item);
    g->SetColor(Voro::Color(grey, grey, grey, alpha));
  } else {
    WhiteAt(g, float(alpha));
  }
  const Voro::Vector2 slot = GetListSlotPosition(index);
  const int width = font->StringWidth(text);
  const int left = int(slot.x) - width / 2;
  font->DrawStringAt(*g, left, int(slot.y), text);
  if (!item.complete) return;
  // The strike starts 10 left of the text and 8 above the slot, and is (width + 30) times its
  // growth: width 100 at half growth gives 65.
  const float grown = FoundLineStrike(item);
  WhiteAt(g, grown * 255 * listAlpha);
  DrawHudLine(g, left - 10, int(slot.y) - 8, int((width + 30) * grown));
}

// At rest means the list is gone, or fully shown while not all found. Each complete line must also
// have reached grey 150 (1.05 s) and a full strike (0.5 s); incomplete lines do not matter.
bool CHOBoard::IsListAtRest() const {
  const bool settled = listAlpha == 0 || (listAlpha == 1 && !AreAllItemsFound());
  return settled && std::all_of(items.begin(), items.end(), [](const HOItem& item) {
           return !item.complete || (FoundLineGrey(item) == 150 && FoundLineStrike(item) == 1);
         });
}

void CHOBoard::DrawReturningObjects(Voro::Graphics* g) {
  for (CDrawableObject* object : returningObjects) object->DrawDirect(g);
}

void CHOBoard::DrawFoundItemFlies(Voro::Graphics* g) {
  for (const std::unique_ptr<FoundItemFly>& flight : flights) flight->Draw(g);
}

// The translation is reset, so the overlay draws in screen coordinates. With a close-up open the
// flights are left to the close-up, which draws them above itself.
void CHOBoard::DrawOverlay(Voro::Graphics* g) {
  g->transX = g->transY = 0;
  hintRecharge.Draw(g, hintButton.get(), playTime);
  if (help.taskQuill->HasAnimation()) help.taskQuill->DrawDirect(g);
  g->SetDrawMode(0);
  g->SetColorizeImages(false);
  g->SetSmoothing(false);
  if (helmetImage) g->DrawImage(helmetImage, 1024 - helmetImage->GetWidth(), 768 - helmetImage->GetHeight());
  const bool closeUpOpen = IsDialogOpen(CGameApp::DialogCloseUp);
  if (!closeUpOpen) DrawFoundItemFlies(g);
  if (!HintAimsIntoCloseUp()) RenderHintEmitters();
  CBaseBoard::DrawOverlay(g);
  if (!closeUpOpen) {
    DrawDialogShade(g);
    help.DrawTaskList(g);
  }
  const bool dialogOpen = IsDialogOpen(CGameApp::DialogFoundItem) ||
                          IsDialogOpen(CGameApp::DialogOptions) ||
                          IsDialogOpen(CGameApp::DialogHelp) || closeUpOpen;
  // The penalty cursor follows the last mouse position only when none of these dialogs is open.
  if (!dialogOpen && IsPenaltyRunning()) {
    penaltyCursor->SetPosition(float(manager->lastMouseX), float(manager->lastMouseY));
    penaltyCursor->DrawDirect(g);
  }
  DrawDebugCounters(g);
}
