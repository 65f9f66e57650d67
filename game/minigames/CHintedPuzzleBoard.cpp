/*
 * A base board for puzzles with a hint: it draws the HUD panel, owns a recharging hint button and
 * a scroll button that opens the task list, and moves two particle emitters along the hint's
 * swinging streams. The emitters are acquired in the constructor, parked off-screen when idle and
 * released in the destructor. The overlay is drawn in screen coordinates, with the board's
 * translation saved and restored around it. Subclasses call StartHint, then SwingHintStream with
 * RunHintEmitter on each update, and InterruptHintEmitter when a stream ends. Each kind, 1 or 2,
 * selects one emitter.
 */
#include "game/minigames/CHintedPuzzleBoard.h"

#include "framework/app/ButtonWidget.h"
#include "framework/app/Dialog.h"
#include "framework/app/WidgetManager.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Transform.h"
#include "framework/graphics/VoroImage.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameMath.h"
#include "game/shell/GameWidgets.h"
#include "platform/particles/MP_Emitter.h"

#include <cmath>

namespace {

constexpr const char* kHud = "images/interface/hud/";
// An off-screen point where idle emitters wait, so they draw nothing visible.
const Voro::Vector2 kParkedEmitter(-100, 900);
// Emitter state values: running, and interrupted, where remaining particles finish but no new ones
// appear.
constexpr int kEmitterRunning = 1, kEmitterInterrupted = 2;
// The trail's emitter steps, in milliseconds, for each pixel the stream moved.
constexpr float kTrailStep = 15;

Voro::VoroImage* HudImage(const char* name) {
  return GameAppInstance->GetImage(std::string(kHud) + name, true, true);
}

std::unique_ptr<Voro::ButtonWidget> HudButton(int id, Voro::ButtonListener* listener, const char* normal,
                                              const char* over) {
  auto button = std::make_unique<Voro::ButtonWidget>(id, listener);
  // The pressed state reuses the normal image.
  button->normalImage = button->downImage = HudImage(normal);
  button->overImage = HudImage(over);
  return button;
}

void PlaceEmitter(MP_Emitter* emitter, const Voro::Vector2& point) {
  // A missing emitter is ignored; its depth is always 0.
  if (emitter) emitter->SetPosition(MP_Position{point.x, point.y, 0});
}

// The point (length, 0) turned as a transform rotated by the angle turns it.
Voro::Vector2 Turned(float length, float angle) {
  Voro::Transform turn;
  turn.RotateRad(angle);
  return turn.GetMatrix().TransformPoint(Voro::Vector2(length, 0));
}

}  // namespace

CHintedPuzzleBoard::CHintedPuzzleBoard(const std::string& levelPath, int type)
    : CMiniGameBoard(levelPath, type), recharge(HintTime) {
  AddPart(&help);
  panelImage = HudImage("hud_back_hiddenobjscenes_panel");
  hudBackImage = HudImage("hud_back");
  scrollImage = HudImage("scroll");
  helmetImage = HudImage("helmet");
  for (MP_Emitter*& emitter : emitters) {
    emitter = GameAppInstance->AcquireEmitter("help_particles");
    PlaceEmitter(emitter, kParkedEmitter);
    // A null emitter is skipped here and in every later use.
    if (emitter) emitter->SetLoopMode(1);
  }
  GameAppInstance->MakeHintReloadFrames();
}

CHintedPuzzleBoard::~CHintedPuzzleBoard() {
  for (MP_Emitter* emitter : emitters) GameAppInstance->ReleaseEmitter(emitter);
}

// ---------------------------------------------------------------------------------------
// The HUD

void CHintedPuzzleBoard::AddedToManager(Voro::WidgetManager* manager) {
  CMiniGameBoard::AddedToManager(manager);
  // The base menu button is moved to the bottom left and loses its text label.
  menuButton->Resize(10, 635, menuButton->normalImage->GetWidth(), menuButton->normalImage->GetHeight());
  menuButton->label.clear();
  hintButton = HudButton(kHintButtonId, this, "button_hint", "button_hint_over");
  const int hintWidth = hintButton->normalImage->GetWidth(), hintHeight = hintButton->normalImage->GetHeight();
  // Places the hint button flush with the bottom-right corner of the screen.
  hintButton->Resize(ScreenWidth - hintWidth, ScreenHeight - hintHeight, hintWidth, hintHeight);
  manager->AddWidget(hintButton.get());
  scrollButton = HudButton(kScrollButtonId, this, "scroll", "scroll_over");
  const int scrollWidth = scrollButton->normalImage->GetWidth(), scrollHeight = scrollButton->normalImage->GetHeight();
  scrollButton->Resize(0, ScreenHeight - scrollHeight, scrollWidth, scrollHeight);
  scrollButton->insets.top = 25;
  scrollButton->insets.right = 25;
  manager->AddWidget(scrollButton.get());
}

void CHintedPuzzleBoard::RemovedFromManager(Voro::WidgetManager* manager) {
  CMiniGameBoard::RemovedFromManager(manager);
  for (Voro::ButtonWidget* button : {hintButton.get(), scrollButton.get()})
    if (button) manager->RemoveWidget(button);
}

void CHintedPuzzleBoard::ButtonDepress(int id) {
  CMiniGameBoard::ButtonDepress(id);
  if (id == kHintButtonId) {
    UseHint();
  } else if (id == kScrollButtonId && !IsInputBlocked() && objectsPlayingOnce.empty()) {
    OpenTaskList();
  }
}

void CHintedPuzzleBoard::OpenTaskList() { SetTaskListOpen(true, hintButton.get(), scrollButton.get()); }

void CHintedPuzzleBoard::CloseTaskList() { SetTaskListOpen(false, hintButton.get(), scrollButton.get()); }

bool CHintedPuzzleBoard::PressClosesTaskList() {
  // Returns true when this press was used to close the open task list, and false when the list was
  // already closed.
  if (!help.taskListOpen) return false;
  CloseTaskList();
  return true;
}

void CHintedPuzzleBoard::UpdatePuzzle() { recharge.Update(this, hintButton.get()); }

void CHintedPuzzleBoard::DrawPuzzle(Voro::Graphics* g) { DrawPanel(g); }

void CHintedPuzzleBoard::DrawPanel(Voro::Graphics* g) {
  g->SetColorizeImages(false);
  g->SetSmoothing(false);
  g->SetDrawMode(0);
  for (Voro::VoroImage* image : {panelImage, hudBackImage})
    if (image) g->DrawImage(image, 0, float(height - image->GetHeight() + 1));
  if (scrollImage) g->DrawImage(scrollImage, 0, float(ScreenHeight - scrollImage->GetHeight()));
}

void CHintedPuzzleBoard::DrawOverlay(Voro::Graphics* g) {
  // The translation is zeroed so that the HUD draws at fixed screen positions; it is restored at
  // the end.
  const float savedX = g->transX, savedY = g->transY;
  g->transX = g->transY = 0;
  recharge.Draw(g, hintButton.get(), playTime);
  DrawHelmetAndQuill(g);
  DrawHudItems(g);
  for (MP_Emitter* emitter : emitters)
    if (emitter) emitter->Render();
  DrawPenaltyCursor(g);
  CBaseBoard::DrawOverlay(g);
  // While a close-up dialog is open, neither the shade nor the task list is drawn.
  if (!IsDialogOpen(CGameApp::DialogCloseUp)) {
    DrawDialogShade(g);
    help.DrawTaskList(g);
  }
  g->transX = savedX;
  g->transY = savedY;
}

void CHintedPuzzleBoard::DrawHelmetAndQuill(Voro::Graphics* g) {
  g->SetDrawMode(0);
  g->SetColorizeImages(false);
  g->SetSmoothing(false);
  if (helmetImage)
    g->DrawImage(helmetImage, float(ScreenWidth - helmetImage->GetWidth()),
                 float(ScreenHeight - helmetImage->GetHeight()));
  if (help.taskQuill && help.taskQuill->HasAnimation()) help.taskQuill->DrawDirect(g);
}

// ---------------------------------------------------------------------------------------
// The hint's streams

void CHintedPuzzleBoard::StartHint() {
  recharge.UseUp(hintButton.get());
  // Every emitter goes back off-screen, so a new hint starts with no leftover trail.
  for (MP_Emitter* emitter : emitters) PlaceEmitter(emitter, kParkedEmitter);
}

void CHintedPuzzleBoard::RunHintEmitter(int kind, bool flying) {
  // Kind 1 selects emitters[0] and kind 2 selects emitters[1].
  MP_Emitter* emitter = emitters[kind - 1];
  if (!emitter) return;
  if (!flying) {
    // Its last particles run out.
    if (emitter->GetState() == kEmitterInterrupted) emitter->Update(HintFlightSpeed() * 15);
    return;
  }
  // The state is set only when it changes, so a running emitter is left as it is.
  if (emitter->GetState() != kEmitterRunning) emitter->SetState(kEmitterRunning);
}

void CHintedPuzzleBoard::InterruptHintEmitter(int kind) {
  if (MP_Emitter* emitter = emitters[kind - 1]) emitter->SetState(kEmitterInterrupted);
}

// The streams swing out to either side of the straight path and back, widest half-way;
// the emitter is stepped along the way the stream moved so that its trail has no gaps.
void CHintedPuzzleBoard::SwingHintStream(HintStreamPoints& points, const Voro::Vector2& aim, float elapsed,
                                         float duration, int kind) {
  // The last drawn point is kept so that the trail can be filled in between.
  points.previous = points.emitter;
  points.emitter = points.base;
  // Once the duration is over, the stream rests on its base point.
  if (elapsed >= duration) return;
  // The value rises from 0 to about 1 at half the duration and falls back; 3.14 stands in for pi.
  const float s = std::sin(elapsed * 3.14f / duration);
  // The 100-pixel cap limits the swing. For example, with a duration of 2 at the half-way point, s
  // = 1 gives min(50, 100) × 1 = 50 pixels.
  const float swing = MinFloat(duration * 25 * s, 100) * s;
  // The angle of the path is taken from the y part of the unit vector towards the aim.
  const float angle = ClampedAcos((aim - points.emitter).Normalized().y);
  const float side = kind == 1 ? -1.0f : 1.0f;
  const Voro::Vector2 away = Turned(swing, angle);
  // A 12-pixel shake is laid over the swing, faster for kind 2, so the two streams do not move in
  // step.
  const Voro::Vector2 wobble = Turned(12 * std::sin(elapsed * (kind == 1 ? 25.0f : 30.0f)), angle);
  points.emitter = points.emitter + Voro::Vector2(side * (away.x - wobble.x), side * (away.y - wobble.y));
  MP_Emitter* emitter = emitters[kind - 1];
  if (!emitter) return;
  const Voro::Vector2 moved = points.emitter - points.previous;
  const Voro::Vector2 step = moved.Normalized();
  // The emitter is placed at each whole pixel along the move. For a 5.7-pixel move, count is 5,
  // giving points 1 to 4, followed by the end point.
  const int count = int(moved.Length());
  for (int i = 1; i < count; ++i) {
    PlaceEmitter(emitter, points.previous + Voro::Vector2(step.x * i, step.y * i));
    emitter->Update(kTrailStep);
  }
  PlaceEmitter(emitter, points.emitter);
}
