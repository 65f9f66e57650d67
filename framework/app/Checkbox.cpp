/*
 * Keeps a checked flag, flips it on single presses, tells the CheckboxListener of each change, and
 * draws from two whole images, from two rectangles of the unchecked image or, without images, as
 * an outlined box with a cross.
 */
#include "framework/app/Checkbox.h"

#include "framework/graphics/Graphics.h"

namespace Voro {

Checkbox::Checkbox(VoroImage* unchecked, VoroImage* checked, int boxId,
                   CheckboxListener* checkboxListener)
    : listener(checkboxListener), id(boxId), uncheckedImage(unchecked), checkedImage(checked) {
  doFinger = true;
}

void Checkbox::SetChecked(bool on, bool tellListener) {
  checked = on;
  // Tells the listener even when the state did not change; passing false sets the state silently.
  if (tellListener && listener) listener->CheckboxChecked(id, checked);
  MarkDirty();
}

void Checkbox::MouseDownButton(int px, int py, int button, int count) {
  Widget::MouseDownButton(px, py, button, count);
  // Counts of 2 or -2 are the second press of a double click, so the box stays as the first press
  // left it.
  if (count == 2 || count == -2) return;
  checked = !checked;
  if (listener) listener->CheckboxChecked(id, checked);
  MarkDirty();
}

void Checkbox::Draw(Graphics* g) {
  if (checkedRect.width == 0 && uncheckedImage && checkedImage) {
    // Below full opacity the image is tinted; opacity 0.5 gives alpha 127.
    const bool faded = opacity != 1.0f;
    if (faded) {
      g->SetColorizeImages(true);
      g->SetColor(Color(255, 255, 255, int(opacity * 255)));
    }
    g->DrawImage(checked ? checkedImage : uncheckedImage, 0, 0);
    // Switched off in every case, tinted or not.
    g->SetColorizeImages(false);
    return;
  }
  if (checkedRect.width != 0 && uncheckedImage) {
    // Both states come from the unchecked image; checkedImage is not read on this path.
    g->DrawImageSrc(uncheckedImage, 0, 0, checked ? checkedRect : uncheckedRect);
    return;
  }
  // A box given only one of its images draws nothing.
  if (!uncheckedImage && !checkedImage) DrawPlain(g);
}

void Checkbox::DrawPlain(Graphics* g) {
  g->SetColor(outlineColor);
  g->FillRect(0, 0, width, height);
  g->SetColor(fillColor);
  // The outline fill leaves a one-pixel border around the inner fill.
  g->FillRect(1, 1, width - 2, height - 2);
  if (!checked) return;
  g->SetColor(crossColor);
  g->DrawLine(1, 1, width - 2, height - 2);
  g->DrawLine(width - 1, 1, 1, height - 2);
}

}  // namespace Voro
