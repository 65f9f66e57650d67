/*
 * Keeps a dialog's picture as a render target with its own Graphics. Retake rebuilds the target,
 * BeginRender empties it before each redraw, and DrawTransition draws it scaled and faded about
 * the dialog's centre. Every snapshot gets its Graphics from one shared maker, which tests may
 * replace.
 */
#include "game/shell/DialogSnapshot.h"

#include "engine/KGraphic.h"
#include "framework/app/Widget.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Transform.h"
#include "framework/graphics/VoroImage.h"

namespace {

// A function-local static, so the maker exists whenever SetGraphicsMaker or MakeGraphics first
// reaches it, whatever the order of static set-up.
DialogSnapshot::GraphicsMaker& Maker() {
  static DialogSnapshot::GraphicsMaker maker;
  return maker;
}

std::unique_ptr<Voro::Graphics> MakeGraphics(Voro::VoroImage* target) {
  // An empty maker falls back to a plain Graphics on the target.
  if (Maker()) return Maker()(target);
  return std::make_unique<Voro::Graphics>(target);
}

}  // namespace

DialogSnapshot::DialogSnapshot() = default;

// The Graphics goes before the picture it draws into.
DialogSnapshot::~DialogSnapshot() { graphics.reset(); }

void DialogSnapshot::SetGraphicsMaker(GraphicsMaker maker) { Maker() = std::move(maker); }

void DialogSnapshot::Retake(int width, int height) {
  // The old Graphics goes first, so it never outlives the picture it draws into.
  graphics.reset();
  image = std::make_unique<Voro::VoroImage>();
  image->Create(width, height);
  image->Clear();
  if (KGraphic* picture = image->GetPicture()) {
    picture->makeRenderTarget(width, height, 0, true, false);
    picture->clearRenderTarget();
  }
  graphics = MakeGraphics(image.get());
  graphics->ClearClipRect();
}

Voro::Graphics* DialogSnapshot::BeginRender() {
  if (!image) return nullptr;
  // A clear takes effect when the target is next begun: end it if it is still drawn into.
  if (Voro::ActiveRenderTarget == image.get()) Voro::EndActiveRenderTarget();
  if (KGraphic* picture = image->GetPicture()) picture->clearRenderTarget();
  graphics->transX = graphics->transY = 0;
  return graphics.get();
}

void DialogSnapshot::DrawTransition(Voro::Graphics* g, float time, bool closing, int width,
                                    int height) {
  // Example: time 0.1 gives share 0.25. Opening then draws at scale 0.25 and alpha 64; closing
  // draws at scale 0.75 and alpha 191, with the +0.5 rounding.
  const float share = time / DialogTransitionTime;
  const float scale = closing ? 1 - share : share;
  const float alpha = closing ? 255 - 255 * share : 255 * share;
  Voro::Transform transform;
  transform.Scale(scale, scale);
  g->SetDrawMode(0);
  g->SetColorizeImages(true);
  g->SetColor(Voro::Color(255, 255, 255, int(alpha + 0.5f)));
  g->DrawImageTransform(image.get(), transform, width / 2.0f, height / 2.0f);
  g->SetColorizeImages(false);
}

void DrawControlAtOffset(Voro::Graphics* g, Voro::Widget* control, const Voro::Widget& dialog) {
  g->PushState();
  // Example: a control at (300, 200) in a dialog at (250, 150) is drawn at (50, 50), and PopState
  // undoes the shift.
  g->Translate(control->x - dialog.x, control->y - dialog.y);
  control->Draw(g);
  g->PopState();
}
