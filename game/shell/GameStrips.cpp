#include "game/shell/GameStrips.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/VoroImage.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"

namespace {

struct StripImages {
  Voro::VoroImage* left = nullptr;
  Voro::VoroImage* middle = nullptr;
  Voro::VoroImage* right = nullptr;

  bool Complete() const { return left && middle && right; }
};

// How many whole middle pieces fit between the ends; none for a piece without width.
int MiddleCount(int width, const StripImages& strip) {
  const int middleWidth = strip.middle->GetWidth();
  if (middleWidth <= 0) return 0;
  return (width - strip.left->GetWidth() - strip.right->GetWidth()) / middleWidth;
}

// The left piece at x, the middles from middleStart on, the right piece after them.
void DrawStrip(Voro::Graphics* g, int x, int middleStart, int y, int count,
               const StripImages& strip) {
  g->DrawImage(strip.left, x, y);
  int at = middleStart;
  for (int i = 0; i < count; ++i, at += strip.middle->GetWidth()) g->DrawImage(strip.middle, at, y);
  g->DrawImage(strip.right, at, y);
}

// The three pieces of a strip from the game's image store, which keeps them for the run.
// Asked for at every draw: the store answers from its map, and a strip kept here would
// outlive the application that owns its images.
StripImages StripOf(const char* stem) {
  StripImages strip;
  if (!GameAppInstance) return strip;
  const std::string base = std::string("images/interface/hud/") + stem;
  Voro::VoroImage** pieces[] = {&strip.left, &strip.middle, &strip.right};
  const char* suffixes[] = {"_left", "_middle", "_right"};
  for (int i = 0; i < 3; ++i) {
    *pieces[i] = GameAppInstance->GetImage(base + suffixes[i], false, false);
    if (*pieces[i]) GameAppInstance->KeepImageLoaded(*pieces[i]);
  }
  return strip;
}

}  // namespace

void DrawHorizontalBar(Voro::Graphics* g, int x, int y, int width, Voro::VoroImage* left,
                       Voro::VoroImage* middle, Voro::VoroImage* right) {
  g->SetSmoothing(false);
  g->SetDrawMode(0);
  g->SetColorizeImages(false);
  const StripImages strip{left, middle, right};
  if (!strip.Complete()) return;
  DrawStrip(g, x, x + left->GetWidth(), y, MiddleCount(width, strip), strip);
}

void DrawHudLine(Voro::Graphics* g, int x, int y, int width) {
  const StripImages strip = StripOf("line");
  if (!strip.Complete()) return;
  DrawStrip(g, x, x + strip.left->GetWidth(), y, MiddleCount(width, strip), strip);
}

int DrawTextBackStrip(Voro::Graphics* g, int x, int y, int width, bool measureOnly) {
  const StripImages strip = StripOf("text_back");
  if (!strip.Complete()) return 0;
  const int count = MiddleCount(width, strip);
  if (!measureOnly) {
    g->SetSmoothing(false);
    DrawStrip(g, x, x + strip.left->GetWidth() - 1, y, count, strip);
  }
  return strip.left->GetWidth() + count * strip.middle->GetWidth() + strip.right->GetWidth();
}
