// The demo's pictures: a 1024 x 768 background encoded to PNG and decoded again (tiled), a
// sprite drawn turning and tinted, and a picture drawn into a render target.
#include <cstdint>
#include <cstdio>
#include <memory>

#include "demo/Demo.h"
#include "engine/KGraphic.h"
#include "engine/KPixelBuffer.h"
#include "engine/KRenderer.h"

namespace {

// Owned through a shared_ptr by the step's lambda, so the object never moves and spritePixels
// keeps one address for as long as the sprite exists.
struct DemoPictures {
  std::unique_ptr<KGraphic> background, sprite, target;
  uint32_t spritePixels[64 * 64];  // kept: the sprite may upload them again
  float angle = 0;
};

// Red is x / 4 and green is y / 3, both 0 to 255 across the picture; blue picks 160 or 90 by bit 5
// of x ^ y, giving 32-pixel checks; alpha is opaque. For x = 100, y = 60: red 25, green 20, and x
// ^ y = 88 has bit 5 clear, so blue is 90.
void makeBackground(DemoPictures& pictures) {
  KPixelBuffer generated;
  auto* pixels = new uint32_t[1024 * 768];
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x)
      pixels[y * 1024 + x] = uint32_t(x / 4) | uint32_t(y / 3) << 8 |
                             uint32_t(((x ^ y) & 32) ? 160 : 90) << 16 | 0xFF000000u;
  generated.set(1024, 768, false, pixels);
  unsigned char* png = nullptr;
  long size = 0;
  pictures.background.reset(createKGraphic());
  // Decoding is tried only when the graphic was created and the PNG was encoded.
  if (pictures.background && encodePixelBuffer(K_IMAGE_PNG, generated, &png, &size)) {
    bool loaded = pictures.background->loadPictureFromMemory("background.png", png, int(size), true,
                                                             false, true, 0, nullptr);
    std::printf("background PNG of %ld bytes: %s\n", size, loaded ? "decoded, tiled" : "failed");
  }
  // png is still null if encoding did not run or failed, and delete[] of null does nothing.
  delete[] png;
}

void makeSprite(DemoPictures& pictures) {
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // A disc of radius 30 (30 squared is 900) centred at (32, 32): the left half is one colour
      // and the right half another, and outside the disc the pixels are 0.
      int dx = x - 32, dy = y - 32;
      pictures.spritePixels[y * 64 + x] =
          dx * dx + dy * dy < 900 ? (x < 32 ? 0xFFFFFFFFu : 0xFF2080FFu) : 0;
    }
  pictures.sprite.reset(createKGraphic());
  if (pictures.sprite)
    pictures.sprite->makePictureFromArray(pictures.spritePixels, 64, 64, true, true, false,
                                          nullptr);
}

void makeTarget(DemoPictures& pictures) {
  pictures.target.reset(createKGraphic());
  // The target is drawn from the sprite, so it needs the sprite to exist.
  if (!pictures.target || !pictures.sprite ||
      !pictures.target->makeRenderTarget(256, 128, 0, true, false))
    return;
  pictures.target->beginRenderToTarget();
  // Four copies, each 64 to the right and 16 below the last, from (0, 0) to (192, 48); the last
  // ends at 256 x 112, inside the 256 x 128 target.
  for (int i = 0; i < 4; ++i)
    pictures.sprite->blitAlphaRect(0, 0, 64, 64, short(i * 64), short(i * 16), false, false);
  pictures.target->endRenderToTarget();
}

void drawPictures(DemoPictures& pictures) {
  if (pictures.background) pictures.background->blitRect(0, 0, 1024, 768, 0, 0, false, false);
  if (pictures.sprite) {
    // One degree more per frame, with no wrap.
    pictures.angle += 1;
    pictures.sprite->setBlitColor(1, 1, 1, 1);
    pictures.sprite->blitAlphaRectFx(0, 0, 64, 64, 200, 300, pictures.angle, 2, 1, false, false, 0,
                                     0);
    pictures.sprite->setBlitColor(1, 0.3f, 0.3f, 1);
    pictures.sprite->blitAlphaRect(0, 0, 64, 64, 400, 300, false, false);
    // The colour is set back to white so the red tint does not carry over to the next draw of the
    // sprite.
    pictures.sprite->setBlitColor(1, 1, 1, 1);
  }
  if (pictures.target) pictures.target->blitAlphaRect(0, 0, 256, 128, 600, 500, false, false);
}

}  // namespace

DemoStep pictureStep() {
  auto pictures = std::make_shared<DemoPictures>();
  makeBackground(*pictures);
  makeSprite(*pictures);
  makeTarget(*pictures);
  return [pictures](KWindow&) { drawPictures(*pictures); };
}
