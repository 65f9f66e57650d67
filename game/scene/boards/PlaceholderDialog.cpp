/*
 * A modal dialog with blank texts that only draws its frame image at its origin and asks its
 * manager to close it on any mouse press.
 */
#include "game/scene/boards/PlaceholderDialog.h"

#include "framework/app/WidgetManager.h"
#include "framework/graphics/Graphics.h"

PlaceholderDialog::PlaceholderDialog(Voro::VoroImage* frame, int number)
    : Dialog(nullptr, nullptr, number, true, L"", L"", L"", 0), frame(frame) {}

void PlaceholderDialog::Draw(Voro::Graphics* g) {
  if (frame) g->DrawImage(frame, 0, 0);
}

void PlaceholderDialog::MouseDownButton(int, int, int, int) {
  if (manager) manager->CloseDialogWidget(this);
}
