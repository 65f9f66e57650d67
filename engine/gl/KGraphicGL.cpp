/*
 * Keeps a picture as one or more OpenGL textures (several when it is tiled), fills them from
 * files, memory, a caller's array or the back buffer, and draws them through the shared KGLDrawing
 * state. A load decodes into pixel buffers; upload then picks tiles and texture sizes, fills each
 * slot (clearing texture space no pixel covers and preparing rows that need it) and, for an
 * untiled mipmapped picture, builds the smaller levels. Every draw first binds a slot through
 * bindOpaque, bindBlended or bindForBlit, which keep KGLDrawing's bound-texture, blend and colour
 * caches in step, then writes the quad arrays and ends in KGLDrawing::drawArrays. A picture can
 * also be a render target: a framebuffer over its first texture, pushed on and popped off
 * KGLDrawing's four-deep target stack, whose kept frame list must be resolved before its texture
 * is sampled. Game y becomes OpenGL y as targetFlipHeight - y, or as a negated offset under a
 * pivot matrix.
 */
#include "engine/gl/KGraphicGL.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/KLog.h"
#include "engine/KPictureTextures.h"
#include "engine/KPictureTiling.h"
#include "engine/KResourceArchive.h"
#include "engine/gl/KWindowGL.h"

namespace {

// setBlendFactors maps indices 0 to 10 onto this table in order, so index 4 gives GL_SRC_ALPHA and
// index 5 GL_ONE_MINUS_SRC_ALPHA; the upper bound 10 checked there must change with the table's
// length.
constexpr GLenum kBlendCodes[] = {GL_ZERO,
                                  GL_ONE,
                                  GL_DST_COLOR,
                                  GL_ONE_MINUS_DST_COLOR,
                                  GL_SRC_ALPHA,
                                  GL_ONE_MINUS_SRC_ALPHA,
                                  GL_DST_ALPHA,
                                  GL_ONE_MINUS_DST_ALPHA,
                                  GL_SRC_ALPHA_SATURATE,
                                  GL_SRC_COLOR,
                                  GL_ONE_MINUS_SRC_COLOR};

// With no current window this answers false, and texture sizes are then chosen as if the driver
// had no non-square textures.
bool nonSquareSupported() {
  return currentGLWindow() && currentGLWindow()->isNonSquareTextureSupported();
}

// Loads read whole files: their size must fit what the decoders take.
std::unique_ptr<unsigned char[]> readFile(const char* path, long* size) {
  // readWholeResource hands over its memory, which the unique_ptr then frees with delete[]; a null
  // path returns null before anything is read.
  unsigned char* data = nullptr;
  if (!path || !readWholeResource(path, &data, size)) return nullptr;
  return std::unique_ptr<unsigned char[]>(data);
}

}  // namespace

// Defaults are nearest filtering without mipmaps, ordinary mixing by source alpha, and clamped
// wrap; every slot's target starts as GL_TEXTURE_2D, the same value deleteTexture restores.
KGraphicGL::KGraphicGL()
    : filter(GL_NEAREST),
      blendSource(GL_SRC_ALPHA),
      blendDestination(GL_ONE_MINUS_SRC_ALPHA),
      wrap(GL_CLAMP_TO_EDGE) {
  for (TextureSlot& slot : textures) slot.target = GL_TEXTURE_2D;
}

// freePicture reaches KGLDrawing::current(), which is the idle state once no window is current, so
// a picture may outlive its window.
KGraphicGL::~KGraphicGL() { freePicture(); }

// ---- State ----

void KGraphicGL::setColorKey(bool enable, uint8_t k1, uint8_t k2, uint8_t k3) {
  colorKeyEnabled = enable;
  // The key packs as red*65536 + green*256 + blue: (255, 0, 128) gives 16711808. A disabled key
  // stores 0. Both take effect only at the next upload, which passes them on in KPictureSource.
  colorKey = enable ? uint32_t(k1) * 65536u + uint32_t(k2) * 256u + k3 : 0;
}

// Flags are ORed, so a change still pending survives until giveTextureParameters sends it at the
// slot's next bind; every slot is marked, in use or not.
void KGraphicGL::markAllDirty(bool filterChanged, bool wrapChanged) {
  for (TextureSlot& slot : textures) {
    slot.filterDirty |= filterChanged;
    slot.wrapDirty |= wrapChanged;
  }
}

void KGraphicGL::enableMipmaps(bool enable) {
  // Only the filter changes now: textures already uploaded get mipmap levels only when upload runs
  // again, since fillMipmapLevels is called from there.
  if (enable == mipmaps) return;
  mipmaps = enable;
  bool linear = filter == GL_LINEAR || filter == GL_LINEAR_MIPMAP_LINEAR;
  setTextureQuality(linear);
}

void KGraphicGL::setTextureQuality(bool linear) {
  // Four filters result: linear with mipmaps gives GL_LINEAR_MIPMAP_LINEAR, linear alone
  // GL_LINEAR, nearest with mipmaps GL_NEAREST_MIPMAP_NEAREST, nearest alone GL_NEAREST. Only
  // filter flags are dirtied; wrap stays as it was sent.
  if (linear)
    filter = mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
  else
    filter = mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
  markAllDirty(true, false);
}

void KGraphicGL::setAlphaMode(int mode) {
  // Modes 0 and 4 add source times alpha onto the destination; 1 mixes by source alpha; 2 adds the
  // source unscaled over the destination times one minus alpha; 3 only scales the destination by
  // one minus source alpha; 5 multiplies the destination by the source colour. Any other mode
  // keeps the current factors.
  switch (mode) {
    case 0:
    case 4:
      blendSource = GL_SRC_ALPHA, blendDestination = GL_ONE;
      break;
    case 1:
      blendSource = GL_SRC_ALPHA, blendDestination = GL_ONE_MINUS_SRC_ALPHA;
      break;
    case 2:
      blendSource = GL_ONE, blendDestination = GL_ONE_MINUS_SRC_ALPHA;
      break;
    case 3:
      blendSource = GL_ZERO, blendDestination = GL_ONE_MINUS_SRC_ALPHA;
      break;
    case 5:
      blendSource = GL_ZERO, blendDestination = GL_SRC_COLOR;
      break;
    default:
      break;
  }
}

void KGraphicGL::setBlendFactors(int source, int destination) {
  // An index outside 0 to 10 falls back per side: source alpha for the source, one for the
  // destination, so setBlendFactors(-1, 99) blends additively.
  blendSource = source >= 0 && source <= 10 ? int(kBlendCodes[source]) : GL_SRC_ALPHA;
  blendDestination = destination >= 0 && destination <= 10 ? int(kBlendCodes[destination]) : GL_ONE;
}

void KGraphicGL::setTextureWrap(int mode) {
  // Index 0 clamps, 1 repeats, 2 mirrors. An index out of range changes nothing, and rectangle
  // textures still clamp whatever is chosen here.
  const int modes[] = {GL_CLAMP_TO_EDGE, GL_REPEAT, GL_MIRRORED_REPEAT};
  if (mode < 0 || mode > 2) return;
  wrap = modes[mode];
  markAllDirty(false, true);
}

void KGraphicGL::setBlitColor(float r, float g, float b, float a) {
  const float values[4] = {r, g, b, a};
  // Each channel is clamped to 0 to 1, and the colour counts as set only if some channel ends
  // below 1: (1, 0.5, 1, 1) sets it, while (2, 1, 1, 1) clamps to white and leaves it unset, so
  // the bind calls skip glColor.
  blitColourSet = false;
  for (int i = 0; i < 4; ++i) {
    blitColour[i] = std::clamp(values[i], 0.0f, 1.0f);
    blitColourSet |= blitColour[i] < 1;
  }
}

float KGraphicGL::getTexCoordDivisorX() {
  // 2D textures take coordinates from 0 to 1, so source x 100 in a 128-wide texture becomes
  // 0.78125; rectangle textures take pixel coordinates, hence divisor 1. Only slot 0 is consulted.
  return textures[0].target == GL_TEXTURE_2D ? textures[0].width : 1;
}

float KGraphicGL::getTexCoordDivisorY() {
  return textures[0].target == GL_TEXTURE_2D ? textures[0].height : 1;
}

// ---- Loading ----

bool KGraphicGL::loadPicture(const char* path, bool hi, bool alpha, bool tiled, int mode,
                             const KPictureTile* tileList) {
  // Mode 0 reads, decodes and uploads; mode 1 reads and decodes only; mode 2 uploads what an
  // earlier mode-1 call decoded, without reading the path. Any other mode fails.
  if (mode == 2) return loadPictureFromMemory(path, nullptr, 0, hi, alpha, tiled, 2, tileList);
  if (mode != 0 && mode != 1) return false;
  long size = 0;
  std::unique_ptr<unsigned char[]> data = readFile(path, &size);
  // The decoders take an int size, so files past 0x7FFFFFFF bytes fail here instead of being
  // truncated.
  if (!data || size > 0x7FFFFFFF) return false;
  return loadPictureFromMemory(path, data.get(), int(size), hi, alpha, tiled, mode, tileList);
}

bool KGraphicGL::decodeInto(KPixelBuffer& buffer, const char* name, const uint8_t* data, int size) {
  // The decoder is chosen by the name's extension; a null name or data, or a size of zero or less,
  // fails before decoding.
  return name && data && size > 0 && buffer.decode(imageTypeFromExtension(name), data, size);
}

bool KGraphicGL::loadPictureFromMemory(const char* name, const uint8_t* data, int size, bool hi,
                                       bool alpha, bool tiled, int mode,
                                       const KPictureTile* tileList) {
  // Mode 2 skips freePicture and the decode, reusing pixels and sizes from the mode-1 call;
  // finishLoad fails when nothing was decoded.
  if (mode < 0 || mode > 2) return false;
  if (mode != 2) {
    freePicture();
    if (!decodeInto(pixels, name, data, size)) return false;
    hiQuality = hi;
    hasAlpha = alpha;
    width = float(pixels.width);
    height = float(pixels.height);
    // Mode 1 stops with the decoded pixels held and width and height set but no texture made; a
    // mode-2 call finishes it.
    if (mode == 1) return true;
  }
  return finishLoad(tiled, tileList);
}

bool KGraphicGL::finishLoad(bool tiled, const KPictureTile* tileList) {
  // The decoded buffers are released whether or not the upload succeeds, so a failed finish needs
  // a fresh decode before it can be tried again.
  if (!pixels.pixels) return false;
  // A mask gives alpha through its green bytes whether or not its file has an alpha channel.
  if (!pixels.hasAlpha && !maskPixels.pixels && !colorKeyEnabled) hasAlpha = false;
  bool uploaded =
      upload(pixels.pixels, maskPixels.pixels, pixels.width, pixels.height, tiled, tileList);
  pixels.releasePixels();
  maskPixels.releasePixels();
  return uploaded;
}

bool KGraphicGL::loadPictureWithMask(const char* path, const char* maskPath, bool hi, bool tiled,
                                     int mode, const KPictureTile* tileList) {
  // Same mode rules as loadPicture; both files are read before either is decoded.
  if (mode == 2)
    return loadPictureWithMaskFromMemory(path, nullptr, 0, maskPath, nullptr, 0, hi, tiled, 2,
                                         tileList);
  if (mode != 0 && mode != 1) return false;
  long size = 0, maskSize = 0;
  std::unique_ptr<unsigned char[]> data = readFile(path, &size);
  if (!data) return false;
  std::unique_ptr<unsigned char[]> mask = readFile(maskPath, &maskSize);
  // On any failure both buffers are freed by their unique_ptrs when this returns.
  if (!mask || size > 0x7FFFFFFF || maskSize > 0x7FFFFFFF) return false;
  return loadPictureWithMaskFromMemory(path, data.get(), int(size), maskPath, mask.get(),
                                       int(maskSize), hi, tiled, mode, tileList);
}

bool KGraphicGL::loadPictureWithMaskFromMemory(const char* name, const uint8_t* data, int size,
                                               const char* maskName, const uint8_t* maskData,
                                               int maskSize, bool hi, bool tiled, int mode,
                                               const KPictureTile* tileList) {
  // A masked picture always has alpha, taken from the mask's green bytes, whatever the caller's
  // files hold.
  if (mode < 0 || mode > 2) return false;
  if (mode != 2) {
    freePicture();
    if (!decodeInto(pixels, name, data, size)) return false;
    if (!decodeInto(maskPixels, maskName, maskData, maskSize) || maskPixels.width != pixels.width ||
        maskPixels.height != pixels.height) {
      // A mask of another size would be read past its end.
      pixels.releasePixels();
      maskPixels.releasePixels();
      return false;
    }
    hiQuality = hi;
    hasAlpha = true;
    width = float(pixels.width);
    height = float(pixels.height);
    if (mode == 1) return true;
  }
  // Set again for mode 2, where the branch above is skipped; finishLoad then keeps it, since
  // maskPixels is present.
  hasAlpha = true;
  return finishLoad(tiled, tileList);
}

bool KGraphicGL::makePictureFromArray(const uint32_t* source, int w, int h, bool hi, bool alpha,
                                      bool tiled, const KPictureTile* tileList) {
  // No freePicture here: upload reuses or replaces the slots. The array is not copied: keptArray
  // holds the caller's pointer for reloadPictureFromArray, so the array must outlive the picture's
  // reloads.
  if (!source || w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) return false;
  width = float(w);
  height = float(h);
  hiQuality = hi;
  hasAlpha = alpha;
  if (!upload(source, nullptr, w, h, tiled, tileList)) return false;
  // keptArray changes only after a successful upload; a failure leaves the earlier array kept.
  keptArray = source;
  return true;
}

bool KGraphicGL::reloadPictureFromArray() {
  if (!keptArray) return false;
  KPictureTile current[kMaxPictureTiles];
  // upload rewrites tiles through takePictureTiles while reading tileList, so the tiles in use are
  // copied out first.
  std::copy(tiles, tiles + tileCount, current);
  // When the list is not full, the entry after the last copied tile is reset to a default tile, so
  // no stale entry follows them.
  if (tileCount < kMaxPictureTiles) current[tileCount] = KPictureTile();
  // width and height still hold the array's size from makePictureFromArray; the picture is tiled
  // again exactly when it was before.
  return upload(keptArray, nullptr, int(width), int(height), tileCount > 0, current);
}

void KGraphicGL::freePicture() {
  // The render target goes first: switching off its frame damage reads textures[0].name, which
  // must still exist.
  deleteRenderTarget();
  for (int slot = 0; slot < kMaxPictureTextures; ++slot) deleteTexture(slot);
  textureCount = 0;
  tileCount = 0;
  pixels.releasePixels();
  maskPixels.releasePixels();
}

void KGraphicGL::deleteTexture(int slot) {
  KGLDrawing& gl = KGLDrawing::current();
  TextureSlot& texture = textures[slot];
  if (texture.name != -1) {
    // The damage list hears of the change before the name is deleted, and a bound name is unbound
    // so KGLDrawing's cache cannot match the name when OpenGL hands it out again.
    gl.damage.textureChanged(texture.name);
    if (texture.name == gl.boundTexture) gl.unbindTexture();
    GLuint name = GLuint(texture.name);
    glDeleteTextures(1, &name);
  }
  texture = TextureSlot();
  texture.target = GL_TEXTURE_2D;
}

// ---- Upload ----

namespace {

// Smallest texture side a render target is given, passed to textureSizeFor.
constexpr int kRenderTargetTextureMinimum = 64;

int targetFor(const KTextureSize& size) {
  // Only square sizes use 2D textures; a 256 x 128 texture becomes a rectangle texture, addressed
  // in pixels.
  return size.width == size.height ? GL_TEXTURE_2D : GL_TEXTURE_RECTANGLE_ARB;
}

// Zeros for the texture space no picture pixel covers, kept for the next upload.
const uint32_t* zeroPixels(size_t count) {
  // Grows to the largest count asked and never shrinks; nothing writes into it, so it stays all
  // zero.
  static std::vector<uint32_t> zeros;
  if (zeros.size() < count) zeros.assign(count, 0);
  return zeros.data();
}

// Room for prepared pixels, kept for the next upload: fresh memory costs a page fault every
// few thousand pixels.
uint32_t* preparedPixels(size_t count) {
  // Grows to the largest band asked; preparePictureRows overwrites it before each use, and the
  // pointer stays valid until a larger request resizes it.
  static std::vector<uint32_t> prepared;
  if (prepared.size() < count) prepared.resize(count);
  return prepared.data();
}

// Clears a rectangle of the bound texture `name`: where the driver can, without sending it
// zeros.
void clearTextureRect(int target, int name, int level, int x, int y, int w, int h) {
  // Empty rectangles are skipped. The clear entry point takes the texture name and null data,
  // which fills with zeros; the fallback sends zeros to whatever is bound at target, so the
  // texture must already be bound, as storeTexture leaves it.
  if (w <= 0 || h <= 0) return;
  if (auto clear = KGLDrawing::current().entry.clearTexSubImage) {
    clear(GLuint(name), level, x, y, 0, w, h, 1, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    return;
  }
  glTexSubImage2D(GLenum(target), level, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                  zeroPixels(size_t(w) * size_t(h)));
}

// Clears what lies right of and below a w x h picture in the top-left corner.
void clearOutside(int target, int name, int level, const KTextureSize& size, int w, int h) {
  // Two rectangles: the strip right of the picture over its rows, then the full-width band below
  // it. A 100 x 60 picture in a 128 x 64 texture clears 28 x 60 at (100, 0), then 128 x 4 at (0,
  // 60).
  clearTextureRect(target, name, level, w, 0, size.width - w, std::min(h, size.height));
  clearTextureRect(target, name, level, 0, h, size.width, size.height - h);
}

}  // namespace

bool KGraphicGL::upload(const uint32_t* source, const uint32_t* mask, int w, int h, bool tiled,
                        const KPictureTile* tileList) {
  // Order matters: tiles are chosen first, because the texture sizes, the slots to delete and each
  // slot's placements all depend on them.
  if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) return false;
  tileCount = tiled ? takePictureTiles(tileList, w, h, tiles) : 0;
  KTextureSize sizes[kMaxPictureTextures];
  textureCount = pictureTextureSizes(w, h, tileCount, tiles, nonSquareSupported(), mipmaps, sizes);
  // Slots beyond the new count are deleted, so a re-upload needing fewer textures leaves none from
  // before.
  for (int slot = textureCount; slot < kMaxPictureTextures; ++slot) deleteTexture(slot);
  const KPictureSource picture = {source, mask, w, h, colorKeyEnabled, colorKey};
  for (int slot = 0; slot < textureCount; ++slot) fillTexture(slot, sizes[slot], picture);
  // Mipmap levels are built for an untiled picture only, square, from the side of slot 0's
  // texture.
  if (tileCount == 0 && mipmaps) fillMipmapLevels(picture, sizes[0].width);
  // storeTexture left a texture bound while marking the cache as not knowing it; unbinding brings
  // OpenGL and the cache back into agreement.
  KGLDrawing::current().unbindTexture();
  return true;
}

void KGraphicGL::fillTexture(int slot, const KTextureSize& size, const KPictureSource& picture) {
  KTexturePlacement placements[kMaxPictureTiles];
  const int count =
      texturePlacements(slot, tileCount, tiles, picture.width, picture.height, placements);
  const int target = targetFor(size);
  storeTexture(slot, size.width, size.height, target, pictureFormat(), 0);
  const int name = textures[slot].name;
  // Fresh storage from glTexImage2D holds undefined contents, so space no placement covers is
  // zeroed: just the outside when one placement sits at the corner, the whole texture when several
  // placements leave gaps, nothing when they cover it.
  if (count == 1 && placements[0].x == 0 && placements[0].y == 0) {
    clearOutside(target, name, 0, size, placements[0].rect.width(), placements[0].rect.height());
  } else if (!coversTexture(placements, count, size)) {
    clearTextureRect(target, name, 0, 0, 0, size.width, size.height);
  }
  for (int i = 0; i < count; ++i) putPixels(target, 0, picture, placements[i]);
}

// Each level halves the previous picture (and mask), down to a 1 x 1 texture.
void KGraphicGL::fillMipmapLevels(const KPictureSource& picture, int side) {
  // The picture and mask are copied, since resample changes a buffer in place and the caller's
  // pixels must stay as they are.
  KPixelBuffer level, levelMask;
  auto copyOf = [](const uint32_t* from, int count) {
    auto* out = new uint32_t[size_t(count)];
    std::copy(from, from + count, out);
    return out;
  };
  const int count = picture.width * picture.height;
  level.set(picture.width, picture.height, hasAlpha, copyOf(picture.pixels, count));
  if (picture.mask) levelMask.set(picture.width, picture.height, true, copyOf(picture.mask, count));
  // Texture side and picture size halve separately, the picture no smaller than 1. A 200 x 100
  // picture in a 256 texture gives level 1 as 100 x 50 in 128, level 6 as 3 x 1 in 4 and levels 7
  // and 8 as 1 x 1 in 2 and 1.
  for (int index = 1; side > 1; ++index) {
    side /= 2;
    const int lw = std::max(1, level.width / 2), lh = std::max(1, level.height / 2);
    level.resample(lw, lh);
    if (picture.mask) levelMask.resample(lw, lh);
    const KPictureSource halved = {level.pixels, picture.mask ? levelMask.pixels : nullptr,
                                   level.width,  level.height,
                                   colorKeyEnabled, colorKey};
    // Levels above 0 never keep earlier storage: storeTexture allocates the level on every call.
    storeTexture(0, side, side, GL_TEXTURE_2D, pictureFormat(), index);
    clearOutside(GL_TEXTURE_2D, textures[0].name, index, {side, side}, level.width,
                 level.height);
    putPixels(GL_TEXTURE_2D, index, halved, {{0, 0, level.width, level.height}, 0, 0});
  }
}

// Opaque pictures keep their four bytes a pixel, as they are stored, with the texture's
// alpha read as 1; a driver that cannot do that converts them to RGB instead.
int KGraphicGL::pictureFormat() const {
  // An opaque picture stays four bytes a pixel when the driver can swizzle its alpha to one; high
  // quality asks for sized 8-bit formats, otherwise the driver chooses the precision.
  if (hasAlpha || KGLDrawing::current().caps.textureSwizzle)
    return hiQuality ? GL_RGBA8 : GL_RGBA;
  return hiQuality ? GL_RGB8 : GL_RGB;
}

namespace {

// Rows first to last (excluded) of the picture's rectangle, straight from its pixels.
void putPictureRows(int target, int level, const KPictureSource& picture,
                    const KTexturePlacement& placement, int first, int last) {
  const KPixelRect& rect = placement.rect;
  // Row length set to the picture's width lets a narrower rectangle be read from inside it; skip
  // pixels and rows start at its left edge and at row first. With rect.y1 10, first 42 and
  // placement.y 0, the rows land from texture row 32.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, picture.width);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, rect.x1);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, first);
  glTexSubImage2D(GLenum(target), level, placement.x, placement.y + first - rect.y1, rect.width(),
                  last - first, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels);
  // Reset to zero because prepared uploads pass tightly packed rows and would otherwise be read
  // with these offsets.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
}

}  // namespace

// Rows go from the picture straight into the texture, as they are stored, unless they must
// be prepared (a mask, a colour key, transparent pixels that may take a neighbour's colour):
// those are prepared first, a run of them at a time. Rows with alpha are looked at a band at
// a time, and each band goes into the texture right after the look, while its pixels are
// still in the processor's cache; opaque rows need no look and go in at once.
void KGraphicGL::putPixels(int target, int level, const KPictureSource& picture,
                           const KTexturePlacement& placement) const {
  constexpr int kBandPixels = 64 * 1024;
  const KPixelRect& rect = placement.rect;
  // With alpha, a band holds about 65536 pixels of rows, at least one row: a rect 1000 wide gives
  // 65 rows. Opaque pictures send the whole rectangle as one band, since no row needs looking at.
  const int bandRows = hasAlpha ? std::max(1, kBandPixels / rect.width()) : rect.height();
  // One flag per row of the largest band, reused for every band.
  std::vector<bool> prepares(size_t(std::min(bandRows, rect.height())));
  for (int first = rect.y1; first < rect.y2; first += bandRows)
    putBand(target, level, picture, placement, first, std::min(first + bandRows, rect.y2),
            prepares);
}

// Rows first to last (excluded) of the placement's rectangle; prepares has room for a flag
// per row.
void KGraphicGL::putBand(int target, int level, const KPictureSource& picture,
                         const KTexturePlacement& placement, int first, int last,
                         std::vector<bool>& prepares) const {
  const KPixelRect& rect = placement.rect;
  const int rows = last - first;
  for (int row = 0; row < rows; ++row)
    prepares[size_t(row)] = hasAlpha && rowNeedsPreparing(picture, rect, first + row);
  // A few rows between prepared ones are prepared with them: an upload of its own would
  // cost more than their copy.
  constexpr int kShortestDirectRun = 16;
  // A run of direct rows shorter than 16 is merged into preparation only when prepared rows lie on
  // both sides; runs touching the band's first or last row stay direct. Flags P D D D P become all
  // P: rows 1 to 3 form a run of 3 with row 0 before it and row 4 after.
  for (int row = 0; row < rows;) {
    int end = row;
    while (end < rows && !prepares[size_t(end)]) ++end;
    if (end - row < kShortestDirectRun && row > 0 && end < rows)
      std::fill(prepares.begin() + row, prepares.begin() + end, true);
    // Skips the prepared row that ended the run, since it needs no change.
    row = end + 1;
  }
  // Each run of equal flags goes as one upload: prepared rows through the scratch buffer, packed,
  // and direct rows straight from the picture.
  for (int row = 0; row < rows;) {
    const bool prepared = prepares[size_t(row)];
    int end = row + 1;
    while (end < rows && prepares[size_t(end)] == prepared) ++end;
    if (prepared) {
      uint32_t* pixels = preparedPixels(size_t(rect.width()) * size_t(end - row));
      preparePictureRows(picture, rect, first + row, first + end, pixels);
      glTexSubImage2D(GLenum(target), level, placement.x, placement.y + first + row - rect.y1,
                      rect.width(), end - row, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    } else {
      putPictureRows(target, level, picture, placement, first + row, first + end);
    }
    row = end;
  }
}

// Binds the slot's texture for filling, giving it storage unless it already has storage of
// this size and format.
void KGraphicGL::storeTexture(int slot, int textureWidth, int textureHeight, int target,
                              int format, int level) {
  KGLDrawing& gl = KGLDrawing::current();
  TextureSlot& texture = textures[slot];
  // Re-uploads of an unchanged size fill the texture they already have.
  const bool keep = level == 0 && texture.name != -1 && texture.format == format &&
                    texture.width == float(textureWidth) &&
                    texture.height == float(textureHeight) && texture.target == target;
  if (level == 0 && !keep) deleteTexture(slot);
  if (texture.name == -1) {
    GLuint name = 0;
    glGenTextures(1, &name);
    texture.name = int(name);
  }
  gl.damage.textureChanged(texture.name);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_TEXTURE_RECTANGLE_ARB);
  glBindTexture(GLenum(target), GLuint(texture.name));
  // Rows are read without padding between them, whatever their width.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (!keep)
    glTexImage2D(GLenum(target), level, format, textureWidth, textureHeight, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
  if (level == 0) {
    // Opaque pictures read alpha as one, pictures with alpha read their own; the swizzle is set
    // per texture at level 0.
    if (gl.caps.textureSwizzle)
      glTexParameteri(GLenum(target), GL_TEXTURE_SWIZZLE_A, hasAlpha ? GL_ALPHA : GL_ONE);
    texture.format = format;
    texture.width = float(textureWidth);
    texture.height = float(textureHeight);
    texture.target = target;
  }
  // Storage just allocated starts with OpenGL's default filter and wrap, so both are marked to be
  // sent at the next bind.
  texture.filterDirty = texture.wrapDirty = true;
  // The shared state no longer knows what is bound.
  gl.boundTexture = -1;
}

// ---- Binding ----

namespace {
// Skips all work when the name is already bound. Going from no texture to one enables the texture
// coordinate array; changing targets disables the other target so only one samples. The divisors
// recorded here are what drawSourceQuad and blitArbitraryQuad divide by.
void bindSlot(int name, int target, float textureWidth, float textureHeight) {
  KGLDrawing& gl = KGLDrawing::current();
  if (name == gl.boundTexture) return;
  if (name == -1) {
    gl.unbindTexture();
    return;
  }
  if (gl.boundTexture == -1) glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  if (target != gl.boundTextureTarget) {
    glDisable(target == GL_TEXTURE_2D ? GL_TEXTURE_RECTANGLE_ARB : GL_TEXTURE_2D);
    glEnable(GLenum(target));
    gl.boundTextureTarget = target;
  }
  glBindTexture(GLenum(target), GLuint(name));
  gl.boundTexture = name;
  bool twoD = target == GL_TEXTURE_2D;
  gl.texCoordDivisorX = twoD ? textureWidth : 1;
  gl.texCoordDivisorY = twoD ? textureHeight : 1;
}

void applyColour(const float* colour, float alpha) {
  KGLDrawing& gl = KGLDrawing::current();
  // Only alpha is scaled: colour (1, 0.5, 0.5, 0.8) at alpha 0.5 gives alpha 0.4. The flag makes
  // later binds reset the colour to white.
  glColor4f(colour[0], colour[1], colour[2], colour[3] * alpha);
  gl.colourModulated = true;
}
}  // namespace

namespace {
// Gives OpenGL the pending filter and wrap of the texture bound to the target.
void giveTextureParameters(int filter, int wrap, int target, bool& filterDirty, bool& wrapDirty) {
  // Rectangle textures accept no repeat and no mipmaps.
  int rectangleWrap = target == GL_TEXTURE_RECTANGLE_ARB ? GL_CLAMP_TO_EDGE : wrap;
  // Rectangle textures take no mipmap filter: linear mipmapping becomes GL_LINEAR, nearest
  // mipmapping GL_NEAREST.
  int rectangleFilter =
      target == GL_TEXTURE_RECTANGLE_ARB && filter != GL_NEAREST && filter != GL_LINEAR
          ? (filter == GL_LINEAR_MIPMAP_LINEAR ? GL_LINEAR : GL_NEAREST)
          : filter;
  if (filterDirty) {
    glTexParameteri(GLenum(target), GL_TEXTURE_MIN_FILTER, rectangleFilter);
    // The magnification filter takes only GL_NEAREST or GL_LINEAR, so it follows whether the
    // chosen filter is linear.
    glTexParameteri(GLenum(target), GL_TEXTURE_MAG_FILTER,
                    rectangleFilter == GL_LINEAR || rectangleFilter == GL_LINEAR_MIPMAP_LINEAR
                        ? GL_LINEAR
                        : GL_NEAREST);
    filterDirty = false;
  }
  if (wrapDirty) {
    glTexParameteri(GLenum(target), GL_TEXTURE_WRAP_S, rectangleWrap);
    glTexParameteri(GLenum(target), GL_TEXTURE_WRAP_T, rectangleWrap);
    wrapDirty = false;
  }
}

void bindWithParameters(int filter, int wrap, int name, int target, float w, float h,
                        bool& filterDirty, bool& wrapDirty) {
  // Parameters apply to whatever is bound at target, so the bind must come first; an empty slot
  // gets none, and its flags stay pending.
  bindSlot(name, target, w, h);
  if (name != -1) giveTextureParameters(filter, wrap, target, filterDirty, wrapDirty);
}
}  // namespace

void KGraphicGL::bindOpaque(int slot) {
  KGLDrawing& gl = KGLDrawing::current();
  // A render target with a kept frame list has that list drawn before its texture is sampled.
  resolveFrame();
  TextureSlot& t = textures[slot];
  bindWithParameters(filter, wrap, t.name, t.target, t.width, t.height, t.filterDirty, t.wrapDirty);
  glDisable(GL_BLEND);
  // Without a blit colour, white is set again only when an earlier draw changed the colour,
  // sparing a glColor call per draw.
  if (blitColourSet) {
    applyColour(blitColour, 1);
  } else if (gl.colourModulated) {
    glColor4f(1, 1, 1, 1);
    gl.colourModulated = false;
  }
}

void KGraphicGL::bindBlended(int slot, float alpha) {
  KGLDrawing& gl = KGLDrawing::current();
  resolveFrame();
  TextureSlot& t = textures[slot];
  bindWithParameters(filter, wrap, t.name, t.target, t.width, t.height, t.filterDirty, t.wrapDirty);
  glEnable(GL_BLEND);
  // Blend factors go through KGLDrawing's cache, which skips glBlendFunc when they are unchanged.
  gl.applyBlend(blendSource, blendDestination);
  if (blitColourSet) {
    applyColour(blitColour, alpha);
  } else if (alpha < 1) {
    const float white[4] = {1, 1, 1, 1};
    applyColour(white, alpha);
  } else if (gl.colourModulated) {
    glColor4f(1, 1, 1, 1);
    gl.colourModulated = false;
  }
}

// Blending over what lies beneath gives the picture itself when it is opaque and drawn at
// full alpha in a mode that mixes by its alpha; drawing it unblended spares the renderer
// reading the destination.
void KGraphicGL::bindForBlit(int slot, float alpha) {
  // An opaque picture with no blit colour drawn at alpha 1 in mode 1 or 2 binds opaque; at alpha
  // 0.9, or in additive mode 0, it binds blended, since the destination then changes the result.
  const float colourAlpha = (blitColourSet ? blitColour[3] : 1) * alpha;
  const bool mixesByAlpha = blendDestination == GL_ONE_MINUS_SRC_ALPHA &&
                            (blendSource == GL_SRC_ALPHA || blendSource == GL_ONE);
  if (!hasAlpha && colourAlpha >= 1 && mixesByAlpha)
    bindOpaque(slot);
  else
    bindBlended(slot, alpha);
}

// ---- Render targets ----

bool KGraphicGL::keepFrameDamage(bool enable) {
  KGLDrawing& gl = KGLDrawing::current();
  // Only render targets keep damage. Disabling acts only on the picture that is the damage target;
  // enabling replaces any other target and attaches this framebuffer and texture. Returns whether
  // damage is now kept here.
  if (!framebuffer) return false;
  if (!enable && gl.damageTarget != this) return false;
  gl.damageTarget = enable ? this : nullptr;
  gl.damage.attach(enable ? framebuffer : 0, textures[0].name, int(textures[0].width),
                   int(textures[0].height), gl.entry.bindFramebuffer);
  return enable;
}

void KGraphicGL::forgetFrameDamage() {
  KGLDrawing& gl = KGLDrawing::current();
  // Acts only when this picture is the damage target.
  if (gl.damageTarget == this) gl.damage.forget();
}

// The kept frame's pixels are about to be read: its list is drawn.
void KGraphicGL::resolveFrame() {
  KGLDrawing& gl = KGLDrawing::current();
  // Nothing is resolved while this picture is the current render target, where primitives are
  // still being kept in its list.
  if (gl.damageTarget == this && gl.renderTargets[0] != this) gl.damage.resolve();
}

bool KGraphicGL::makeRenderTarget(int w, int h, int, bool alpha, bool depth) {
  KGLDrawing& gl = KGLDrawing::current();
  // Needs a window and framebuffer support; sizes outside 1 to kMaxPictureSide fail before the old
  // picture is freed.
  if (!currentGLWindow() || !gl.caps.renderTargets) return false;
  if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) return false;
  freePicture();
  // Texture sides are at least 64, square when the driver has no non-square textures; width and
  // height below keep the requested size, which may be smaller than the texture.
  const KTextureSize size = textureSizeFor(w, h, kRenderTargetTextureMinimum, !nonSquareSupported());
  const int target = targetFor(size);
  hasAlpha = alpha;
  hiQuality = true;
  // Empty storage: render targets are always high quality, RGBA when they need alpha.
  storeTexture(0, size.width, size.height, target, alpha ? GL_RGBA8 : GL_RGB8, 0);
  gl.unbindTexture();
  textureCount = 1;

  gl.entry.genFramebuffers(1, &framebuffer);
  gl.entry.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  gl.entry.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GLenum(target),
                                GLuint(textures[0].name), 0);
  if (depth) {
    // The depth renderbuffer matches the texture's size, not the requested size, so both
    // attachments agree.
    gl.entry.genRenderbuffers(1, &depthStorage);
    gl.entry.bindRenderbuffer(GL_RENDERBUFFER, depthStorage);
    gl.entry.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, size.width,
                                 size.height);
    gl.entry.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                     depthStorage);
  }
  bool complete = gl.entry.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Completeness is checked while bound; then the enclosing render target, or the screen, is bound
  // again so creation does not redirect drawing in progress.
  gl.entry.bindFramebuffer(GL_FRAMEBUFFER,
                           gl.renderTargets[0] ? gl.renderTargets[0]->framebuffer : 0);
  if (!complete) {
    engineLog("OpenGL: wglCreatePbufferARB ERROR");
    // A failed framebuffer is deleted with the texture through freePicture.
    freePicture();
    return false;
  }
  width = float(w);
  height = float(h);
  tileCount = 0;
  // The first entry into the target clears it.
  clearPending = true;
  return true;
}

void KGraphicGL::beginRenderToTarget() {
  KGLDrawing& gl = KGLDrawing::current();
  if (!framebuffer || !currentGLWindow()) return;
  // Shifts the stack down one place, dropping the deepest entry when all four are in use: [A, B,
  // C, D] with E begun becomes [E, A, B, C].
  std::copy_backward(gl.renderTargets, gl.renderTargets + kRenderTargetDepth - 1,
                     gl.renderTargets + kRenderTargetDepth);
  gl.renderTargets[0] = this;
  enterTarget();
}

void KGraphicGL::enterTarget() {
  KWindowGL* window = currentGLWindow();
  // Drawing into the target changes its texture, so the damage list is told before the framebuffer
  // is bound.
  KGLDrawing::current().damage.textureChanged(textures[0].name);
  KGLDrawing::current().entry.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  // The window is given the texture's size, not the picture's, and whether to clear; clearPending
  // is consumed on the first entry only.
  window->enterRenderTarget(int(textures[0].width), int(textures[0].height), clearPending);
  clearPending = false;
}

void KGraphicGL::endRenderToTarget() {
  if (!framebuffer || !currentGLWindow()) return;
  KGLDrawing& gl = KGLDrawing::current();
  // Pending drawing is flushed before the screen framebuffer is bound again.
  glFlush();
  gl.entry.bindFramebuffer(GL_FRAMEBUFFER, 0);
  currentGLWindow()->leaveRenderTarget();
  KGraphicGL** stack = gl.renderTargets;
  // Pops the stack's first entry: [E, A, B, C] becomes [A, B, C, null], and A is entered again,
  // rebinding its framebuffer and telling the window its size.
  std::copy(stack + 1, stack + kRenderTargetDepth, stack);
  stack[kRenderTargetDepth - 1] = nullptr;
  if (stack[0]) stack[0]->enterTarget();
}

void KGraphicGL::deleteRenderTarget() {
  KGLDrawing& gl = KGLDrawing::current();
  if (!framebuffer) return;
  // Damage is switched off and the target ended first, while its framebuffer still exists.
  keepFrameDamage(false);
  if (gl.renderTargets[0] == this) endRenderToTarget();
  // Deeper entries for this picture are removed and the gaps closed in order: [A, this, B, null]
  // becomes [A, null, B, null], then [A, B, null, null].
  std::replace(gl.renderTargets, gl.renderTargets + kRenderTargetDepth, this,
               static_cast<KGraphicGL*>(nullptr));
  std::stable_partition(gl.renderTargets, gl.renderTargets + kRenderTargetDepth,
                        [](KGraphicGL* target) { return target != nullptr; });
  gl.entry.deleteFramebuffers(1, &framebuffer);
  framebuffer = 0;
  if (depthStorage) gl.entry.deleteRenderbuffers(1, &depthStorage);
  depthStorage = 0;
}

bool KGraphicGL::grabBackBuffer(KGrabFilter grabFilter, bool tiled, const KPictureTile* tileList) {
  if (!currentGLWindow()) return false;
  freePicture();
  KWindowGL& window = *currentGLWindow();
  // Pixel (x, y) is found from its index by the actual width. Its low byte is read as red, then
  // green and blue; a filtered pixel is rebuilt with alpha 255, an unfiltered one kept as read.
  std::vector<uint32_t> read = window.readDrawnArea();
  int w = window.getActualWidth(), h = window.getActualHeight();
  auto* copy = new uint32_t[read.size()];
  for (size_t i = 0; i < read.size(); ++i) {
    uint32_t pixel = read[i];
    if (grabFilter) {
      uint8_t r = uint8_t(pixel), g = uint8_t(pixel >> 8), b = uint8_t(pixel >> 16);
      grabFilter(int(i % size_t(w)), int(i / size_t(w)), &r, &g, &b);
      pixel = uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | 0xFF000000u;
    }
    copy[i] = pixel;
  }
  KPixelBuffer grabbed;
  grabbed.set(w, h, false, copy);
  // Aspect-corrected windows are resampled from the actual size to the game size.
  if (window.isAspectCorrected()) grabbed.resample(window.getWidth(), window.getHeight());
  width = float(grabbed.width);
  height = float(grabbed.height);
  hiQuality = true;
  // Grabbed pictures are opaque, so pictureFormat may pick RGB.
  hasAlpha = false;
  return upload(grabbed.pixels, nullptr, grabbed.width, grabbed.height, tiled, tileList);
}

// ---- Drawing ----

void KGraphicGL::setUpUntextured(float r, float g, float b, float a) {
  KGLDrawing& gl = KGLDrawing::current();
  // Untextured primitives are always blended with this picture's factors and drawn from the quad
  // arrays, which a batch may have pointed elsewhere.
  gl.unbindTexture();
  glEnable(GL_BLEND);
  gl.applyBlend(blendSource, blendDestination);
  gl.colourModulated = true;
  glColor4f(r, g, b, a);
  gl.useQuadArrays();
}

void KGraphicGL::drawStrip(int corners) {
  // Four corners make a quad as a triangle strip.
  KGLDrawing::current().drawArrays(GL_TRIANGLE_STRIP, 0, corners);
}

void KGraphicGL::drawPoint(float x, float y, float r, float g, float b, float a) {
  KGLDrawing& gl = KGLDrawing::current();
  // Zero or negative alpha draws nothing, before any state changes.
  if (a <= 0) return;
  setUpUntextured(r, g, b, a);
  gl.quadPositions[0] = x;
  gl.quadPositions[1] = gl.targetFlipHeight - y;
  gl.drawArrays(GL_POINTS, 0, 1);
}

void KGraphicGL::drawLine(float x1, float y1, float x2, float y2, float r, float g, float b,
                          float a) {
  KGLDrawing& gl = KGLDrawing::current();
  if (a <= 0) return;
  setUpUntextured(r, g, b, a);
  const float line[4] = {x1, gl.targetFlipHeight - y1, x2, gl.targetFlipHeight - y2};
  std::copy(line, line + 4, gl.quadPositions);
  gl.drawArrays(GL_LINES, 0, 2);
}

void KGraphicGL::drawRect(float x1, float y1, float x2, float y2, float r, float g, float b,
                          float a) {
  // Corners go clockwise from top-left, the order drawQuad expects.
  drawQuad(x1, y1, x2, y1, x2, y2, x1, y2, r, g, b, a);
}

void KGraphicGL::drawQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                          float y4, float r, float g, float b, float a) {
  KGLDrawing& gl = KGLDrawing::current();
  if (a <= 0) return;
  setUpUntextured(r, g, b, a);
  const float f = KGLDrawing::current().targetFlipHeight;
  // Corners 1 to 4 go around the quad; the strip takes them as 1, 2, 4, 3, drawing triangles (1,
  // 2, 4) and (2, 4, 3).
  const float strip[8] = {x1, f - y1, x2, f - y2, x4, f - y4, x3, f - y3};
  std::copy(strip, strip + 8, gl.quadPositions);
  drawStrip(4);
}

void KGraphicGL::drawSourceQuad(float sx1, float sy1, float sx2, float sy2, float left, float top,
                                float right, float bottom, float flipBase, bool flipX, bool flipY) {
  KGLDrawing& gl = KGLDrawing::current();
  // Also catches a picture whose load failed, since its slot has no texture to bind.
  if (gl.boundTexture == -1) return;  // an empty picture draws nothing
  gl.useQuadArrays();
  // Flips swap destination edges, not source coordinates, so the texture is mirrored. Source x 0
  // to 64 in a 128-wide 2D texture gives u from 0 to 0.5.
  if (flipX) std::swap(left, right);
  if (flipY) std::swap(top, bottom);
  const float u1 = sx1 / gl.texCoordDivisorX, u2 = sx2 / gl.texCoordDivisorX;
  const float v1 = sy1 / gl.texCoordDivisorY, v2 = sy2 / gl.texCoordDivisorY;
  const float texCoords[8] = {u1, v1, u2, v1, u1, v2, u2, v2};
  // flipBase is targetFlipHeight for a direct draw and 0 under a pivot matrix, which has already
  // flipped y at the pivot.
  const float t = flipBase - top, b = flipBase - bottom;
  const float positions[8] = {left, t, right, t, left, b, right, b};
  std::copy(texCoords, texCoords + 8, gl.quadTexCoords);
  std::copy(positions, positions + 8, gl.quadPositions);
  drawStrip(4);
}

void KGraphicGL::blitRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                          bool flipX, bool flipY) {
  blitRectF(sx1, sy1, sx2, sy2, float(dx), float(dy), flipX, flipY);
}

void KGraphicGL::blitRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                           bool flipX, bool flipY) {
  KGLDrawing& gl = KGLDrawing::current();
  // Tiled pictures go through the tiled path with no turn and zoom 1; an unflipped render target
  // may be copied by the framebuffer blit instead of drawn.
  if (tileCount > 0) return blitTiledRectFxF(sx1, sy1, sx2, sy2, dx, dy, 0, 1, flipX, flipY, 0, 0);
  if (!flipX && !flipY && copyToScreen(sx1, sy1, sx2, sy2, dx, dy)) return;
  bindOpaque(0);
  // Drawn at the source's size, with blending off.
  drawSourceQuad(sx1, sy1, sx2, sy2, dx, dy, dx + sx2 - sx1, dy + sy2 - sy1, gl.targetFlipHeight,
                 flipX, flipY);
}

namespace {
bool isWhole(float value) { return value == std::floor(value); }

// The matrices the window sets for the screen with its world view reset: game units are
// the drawn area's pixels.
bool drawsScreenUnscaled(int width, int height) {
  // Compares against an orthographic projection for width x height with a tolerance of 1e-6, and
  // requires an exact identity model-view (i % 5 == 0 picks the diagonal). For width 800, element
  // 0 must be 0.0025.
  float projection[16], modelView[16];
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
  const float ortho[16] = {2.0f / float(width), 0, 0, 0, 0, 2.0f / float(height), 0, 0,
                           0, 0, -0.01f, 0, -1, -1, 0, 1};
  for (int i = 0; i < 16; ++i) {
    if (std::fabs(projection[i] - ortho[i]) > 1e-6f) return false;
    if (modelView[i] != (i % 5 == 0 ? 1.0f : 0.0f)) return false;
  }
  return true;
}
}  // namespace

// A render target copied unscaled onto the screen at whole pixels: the framebuffer blit
// gives the very pixels the textured quad would, without the renderer sampling a texture.
bool KGraphicGL::copyToScreen(float sx1, float sy1, float sx2, float sy2, float dx, float dy) {
  KGLDrawing& gl = KGLDrawing::current();
  KWindowGL* window = currentGLWindow();
  int originX = 0, originY = 0;
  // The kept frame list is drawn first even if the copy is then refused, since the quad path reads
  // the same texture.
  resolveFrame();
  if (!framebuffer || !gl.entry.blitFramebuffer || !window || blitColourSet ||
      !window->screenPixelOrigin(&originX, &originY))
    return false;
  // Fractional coordinates would need sampling between pixels, so they take the quad path.
  for (float value : {sx1, sy1, sx2, sy2, dx, dy})
    if (!isWhole(value)) return false;
  if (!drawsScreenUnscaled(window->getWidth(), window->getHeight())) return false;
  // OpenGL rows count from the bottom: with height 600, origin 0 and dy 100, top is 500. Source
  // rows 0 to 50 go to rows 500 down to 450, the reversed y turning the target's top-first rows
  // upright.
  const int left = originX + int(dx), top = originY + window->getHeight() - int(dy);
  gl.entry.bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  gl.entry.blitFramebuffer(int(sx1), int(sy1), int(sx2), int(sy2), left, top,
                           left + int(sx2 - sx1), top - int(sy2 - sy1), GL_COLOR_BUFFER_BIT,
                           GL_NEAREST);
  // The read framebuffer is set back to 0 after the copy.
  gl.entry.bindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return true;
}

void KGraphicGL::blitAlphaRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                               bool flipX, bool flipY) {
  blitAlphaRectF(sx1, sy1, sx2, sy2, float(dx), float(dy), flipX, flipY);
}

void KGraphicGL::blitAlphaRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                bool flipX, bool flipY) {
  KGLDrawing& gl = KGLDrawing::current();
  if (tileCount > 0)
    return blitTiledAlphaRectFxF(sx1, sy1, sx2, sy2, dx, dy, 0, 1, 1, flipX, flipY, 0, 0);
  // Alpha 1: bindForBlit may still bind opaque for an opaque picture.
  bindForBlit(0, 1);
  drawSourceQuad(sx1, sy1, sx2, sy2, dx, dy, dx + sx2 - sx1, dy + sy2 - sy1, gl.targetFlipHeight,
                 flipX, flipY);
}

void KGraphicGL::blitRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                            float angle, float zoom, bool flipX, bool flipY, float cx, float cy) {
  blitRectFxF(sx1, sy1, sx2, sy2, float(dx), float(dy), angle, zoom, flipX, flipY, cx, cy);
}

void KGraphicGL::blitRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                             float angle, float zoom, bool flipX, bool flipY, float cx, float cy) {
  // Zero or negative zoom draws nothing.
  if (zoom <= 0) return;
  if (tileCount > 0)
    return blitTiledRectFxF(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, flipX, flipY, cx, cy);
  blitPivoted(false, sx1, sy1, sx2, sy2, dx, dy, angle, zoom, 1, flipX, flipY, cx, cy);
}

void KGraphicGL::blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                                 float angle, float zoom, float alpha, bool flipX, bool flipY,
                                 float cx, float cy) {
  blitAlphaRectFxF(sx1, sy1, sx2, sy2, float(dx), float(dy), angle, zoom, alpha, flipX, flipY, cx,
                   cy);
}

void KGraphicGL::blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                  float angle, float zoom, float alpha, bool flipX, bool flipY,
                                  float cx, float cy) {
  // Nothing is drawn at zero zoom or alpha.
  if (zoom <= 0 || alpha <= 0) return;
  if (tileCount > 0)
    return blitTiledAlphaRectFxF(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, alpha, flipX, flipY, cx,
                                 cy);
  blitPivoted(true, sx1, sy1, sx2, sy2, dx, dy, angle, zoom, alpha, flipX, flipY, cx, cy);
}

namespace {
// Moves the model-view to the pivot (a game point), turned and zoomed.
void pushPivot(float pivotX, float pivotY, float angle, float zoom) {
  KGLDrawing& gl = KGLDrawing::current();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  // The pivot's y is flipped here, so quads under this matrix flip with base 0. glRotatef takes
  // degrees about z; the caller pops the matrix.
  glTranslatef(pivotX, gl.targetFlipHeight - pivotY, 0);
  glRotatef(angle, 0, 0, 1);
  glScalef(zoom, zoom, 1);
}
}  // namespace

void KGraphicGL::blitPivoted(bool blended, float sx1, float sy1, float sx2, float sy2, float dx,
                             float dy, float angle, float zoom, float alpha, bool flipX, bool flipY,
                             float cx, float cy) {
  if (blended)
    bindForBlit(0, alpha);
  else
    bindOpaque(0);
  // The pivot is the source rectangle's centre moved by (cx, cy). Source 0 to 100 by 0 to 50 at
  // (10, 20) with no offset gives pivot (60, 45) and a quad from -50 to 50 by -25 to 25, landing
  // at 10 to 110 by 20 to 70 unturned at zoom 1.
  float hw = (sx2 - sx1) / 2 + cx, hh = (sy2 - sy1) / 2 + cy;
  pushPivot(dx + hw, dy + hh, angle, zoom);
  drawSourceQuad(sx1, sy1, sx2, sy2, -hw, -hh, sx2 - sx1 - hw, sy2 - sy1 - hh, 0, flipX, flipY);
  glPopMatrix();
}

void KGraphicGL::blitTiledRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                                 float angle, float zoom, bool flipX, bool flipY, float cx,
                                 float cy) {
  blitTiledRectFxF(sx1, sy1, sx2, sy2, float(dx), float(dy), angle, zoom, flipX, flipY, cx, cy);
}

void KGraphicGL::blitTiledAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx,
                                      short dy, float angle, float zoom, float alpha, bool flipX,
                                      bool flipY, float cx, float cy) {
  blitTiledAlphaRectFxF(sx1, sy1, sx2, sy2, float(dx), float(dy), angle, zoom, alpha, flipX, flipY,
                        cx, cy);
}

void KGraphicGL::blitTiledRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                  float angle, float zoom, bool flipX, bool flipY, float cx,
                                  float cy) {
  blitTiled(false, sx1, sy1, sx2, sy2, dx, dy, angle, zoom, 1, flipX, flipY, cx, cy);
}

void KGraphicGL::blitTiledAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx,
                                       float dy, float angle, float zoom, float alpha, bool flipX,
                                       bool flipY, float cx, float cy) {
  if (alpha <= 0) return;
  blitTiled(true, sx1, sy1, sx2, sy2, dx, dy, angle, zoom, alpha, flipX, flipY, cx, cy);
}

void KGraphicGL::blitTiled(bool blended, float sx1, float sy1, float sx2, float sy2, float dx,
                           float dy, float angle, float zoom, float alpha, bool flipX, bool flipY,
                           float cx, float cy) {
  // Untiled pictures and zero zoom draw nothing here.
  if (tileCount == 0 || zoom <= 0) return;
  float hw = (sx2 - sx1) / 2 + cx, hh = (sy2 - sy1) / 2 + cy;
  pushPivot(dx + hw, dy + hh, angle, zoom);
  // Each piece binds its own texture; binding the same texture again is skipped by bindSlot's
  // cache.
  walkTileBands(tileCount, tiles, sx1, sy1, sx2, sy2, [&](const KTilePiece& piece) {
    if (blended)
      bindForBlit(piece.texture, alpha);
    else
      bindOpaque(piece.texture);
    // Where the piece lies in the destination, mirrored within the source rectangle.
    float left = flipX ? sx2 - piece.x2 : piece.x1 - sx1;
    // With flipX, source 0 to 200 and a piece from 0 to 128, left is 72: the piece lands at the
    // right, and drawSourceQuad mirrors its texture.
    float top = flipY ? sy2 - piece.y2 : piece.y1 - sy1;
    float w = piece.x2 - piece.x1, h = piece.y2 - piece.y1;
    drawSourceQuad(piece.textureX, piece.textureY, piece.textureX + w, piece.textureY + h,
                   left - hw, top - hh, left + w - hw, top + h - hh, 0, flipX, flipY);
  });
  glPopMatrix();
}

void KGraphicGL::stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1,
                                  float dx2, float dy2, float alpha, float angle, bool flipX,
                                  bool flipY, float cx, float cy) {
  if (alpha <= 0) return;
  // Reads slot 0 only, tiled or not; the pivot is the destination's centre moved by (cx, cy), at
  // zoom 1.
  bindForBlit(0, alpha);
  float hw = (dx2 - dx1) / 2 + cx, hh = (dy2 - dy1) / 2 + cy;
  pushPivot(dx1 + hw, dy1 + hh, angle, 1);
  drawSourceQuad(sx1, sy1, sx2, sy2, -hw, -hh, dx2 - dx1 - hw, dy2 - dy1 - hh, 0, flipX, flipY);
  glPopMatrix();
}

namespace {

// True when the fractional part lies within 0.001 of 0.5: 10.5 and -0.5 both count.
bool atHalfPixel(float v) { return std::fabs(v - std::floor(v) - 0.5f) < 1e-3f; }

// A picture of odd size placed by its centre stands at a half pixel. Direct3D's pixel
// centres lie on whole coordinates, so it covers the picture's pixels exactly; OpenGL's lie
// on the quad's edges, which shifts it a pixel or drops a one-pixel piece altogether. An
// upright quad of the source's own size at a half pixel is moved on by that half.
void placeOnWholePixels(float sw, float sh, float& dx1, float& dy1, float& dx2, float& dy2,
                        float& dx3, float& dy3, float& dx4, float& dy4) {
  // Only upright quads qualify: corners 1 and 4 share x, 2 and 3 share x, 1 and 2 share y, 3 and 4
  // share y. Widths compare in absolute value, so mirrored quads qualify; source width 33 at 100.5
  // to 133.5 moves to 101 to 134.
  if (dx1 != dx4 || dx2 != dx3 || dy1 != dy2 || dy3 != dy4) return;
  if (std::fabs(std::fabs(dx2 - dx1) - std::fabs(sw)) < 1e-3f && atHalfPixel(dx1)) {
    for (float* x : {&dx1, &dx2, &dx3, &dx4}) *x += 0.5f;
  }
  if (std::fabs(std::fabs(dy4 - dy1) - std::fabs(sh)) < 1e-3f && atHalfPixel(dy1)) {
    for (float* y : {&dy1, &dy2, &dy3, &dy4}) *y += 0.5f;
  }
}

}  // namespace

void KGraphicGL::blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                                   float sx4, float sy4, float dx1, float dy1, float dx2, float dy2,
                                   float dx3, float dy3, float dx4, float dy4) {
  // Source width comes from corners 1 and 2, height from corners 1 and 4.
  placeOnWholePixels(sx2 - sx1, sy4 - sy1, dx1, dy1, dx2, dy2, dx3, dy3, dx4, dy4);
  KGLDrawing& gl = KGLDrawing::current();
  const float f = KGLDrawing::current().targetFlipHeight;
  if (tileCount == 0) {
    bindForBlit(0, 1);
    // bindForBlit leaves nothing bound for an empty picture, which then draws nothing.
    if (gl.boundTexture == -1) return;
    gl.useQuadArrays();
    // Strip order 1, 2, 4, 3.
    const float texCoords[8] = {sx1 / gl.texCoordDivisorX, sy1 / gl.texCoordDivisorY,
                                sx2 / gl.texCoordDivisorX, sy2 / gl.texCoordDivisorY,
                                sx4 / gl.texCoordDivisorX, sy4 / gl.texCoordDivisorY,
                                sx3 / gl.texCoordDivisorX, sy3 / gl.texCoordDivisorY};
    const float positions[8] = {dx1, f - dy1, dx2, f - dy2, dx4, f - dy4, dx3, f - dy3};
    std::copy(texCoords, texCoords + 8, gl.quadTexCoords);
    std::copy(positions, positions + 8, gl.quadPositions);
    drawStrip(4);
    return;
  }
  // The quad splits into triangles (1, 2, 3) and (1, 3, 4) in source space, each clipped against
  // every tile piece.
  const float source[2][6] = {{sx1, sy1, sx2, sy2, sx3, sy3}, {sx1, sy1, sx3, sy3, sx4, sy4}};
  const float dest[2][6] = {{dx1, dy1, dx2, dy2, dx3, dy3}, {dx1, dy1, dx3, dy3, dx4, dy4}};
  KPictureTile pieces[64];
  // At most 64 pieces are asked for.
  int count = splitAreaOverTiles(tileCount, tiles, width, height, pieces, 64);
  for (int p = 0; p < count; ++p) {
    const KPictureTile& piece = pieces[p];
    if (piece.x2 - piece.x1 <= 0 || piece.y2 - piece.y1 <= 0) continue;
    for (int t = 0; t < 2; ++t) {
      const float* s = source[t];
      const float* d = dest[t];
      float clipped[kMaxClippedTriangles * 6];
      int triangles = clipTriangleToRect(s[0], s[1], s[2], s[3], s[4], s[5], piece.x1, piece.y1,
                                         piece.x2, piece.y2, clipped);
      if (triangles == 0) continue;
      bindForBlit(piece.texture, 1);
      if (gl.boundTexture == -1) return;
      gl.useQuadArrays();
      // Twice the source triangle's signed area; a triangle of zero area cannot map points to the
      // destination and is skipped.
      float area = (s[2] - s[0]) * (s[5] - s[1]) - (s[4] - s[0]) * (s[3] - s[1]);
      if (area == 0) continue;
      for (int i = 0; i < triangles; ++i) {
        for (int corner = 0; corner < 3; ++corner) {
          float px = clipped[i * 6 + corner * 2], py = clipped[i * 6 + corner * 2 + 1];
          // Texture coordinates are the clipped point's offset within the piece plus its offset in
          // that tile's texture; the destination point is mapped through the triangle from source
          // to destination.
          gl.quadTexCoords[corner * 2] = (px - piece.x1 + piece.offsetX) / gl.texCoordDivisorX;
          gl.quadTexCoords[corner * 2 + 1] = (py - piece.y1 + piece.offsetY) / gl.texCoordDivisorY;
          float x, y;
          interpolateTexCoords(area, s[0], s[1], s[2], s[3], s[4], s[5], px, py, d[0], d[1], d[2],
                               d[3], d[4], d[5], &x, &y);
          gl.quadPositions[corner * 2] = x;
          gl.quadPositions[corner * 2 + 1] = f - y;
        }
        // Each clipped triangle is drawn alone, as its corners are rewritten in the arrays.
        gl.drawArrays(GL_TRIANGLES, 0, 3);
      }
    }
  }
}

void KGraphicGL::blitRectWithMask(float sx1, float sy1, float sx2, float sy2, KGraphic* maskPicture,
                                  float mx1, float my1, float mx2, float my2, float dx1, float dy1,
                                  float dx2, float dy2, bool flipX, bool flipY) {
  KGLDrawing& gl = KGLDrawing::current();
  auto* mask = dynamic_cast<KGraphicGL*>(maskPicture);
  // Needs a mask picture drawn through OpenGL, a window and multitexturing; slot 0 of each is
  // used, tiled or not, and both must have a texture.
  if (!mask || !currentGLWindow() || !gl.caps.multitexture) return;
  if (textures[0].name == -1 || mask->textures[0].name == -1) return;
  const float du = getTexCoordDivisorX(), dv = getTexCoordDivisorY();
  const float mu = mask->getTexCoordDivisorX(), mv = mask->getTexCoordDivisorY();
  float texCoords[8] = {sx1 / du, sy1 / dv, sx2 / du, sy1 / dv,
                        sx1 / du, sy2 / dv, sx2 / du, sy2 / dv};
  float maskCoords[8] = {mx1 / mu, my1 / mv, mx2 / mu, my1 / mv,
                         mx1 / mu, my2 / mv, mx2 / mu, my2 / mv};
  float left = dx1, right = dx2, top = dy1, bottom = dy2;
  if (flipX) std::swap(left, right);
  if (flipY) std::swap(top, bottom);
  const float f = KGLDrawing::current().targetFlipHeight;
  const float positions[8] = {left, f - top, right, f - top, left, f - bottom, right, f - bottom};

  // Two texture units are more than the list holds.
  gl.drawPastList();
  gl.useQuadArrays();
  // Unit 0: this picture, blended with its own factors.
  bindBlended(0, 1);
  // The blit colour is set as stored, replacing what bindBlended applied, and its alpha is not
  // scaled.
  glColor4f(blitColour[0], blitColour[1], blitColour[2], blitColour[3]);
  gl.colourModulated = true;
  std::copy(texCoords, texCoords + 8, gl.quadTexCoords);
  std::copy(positions, positions + 8, gl.quadPositions);
  // Unit 1: the mask's alpha multiplies the result of unit 0.
  TextureSlot& m = mask->textures[0];
  gl.entry.activeTexture(GL_TEXTURE1);
  gl.entry.clientActiveTexture(GL_TEXTURE1);
  glEnable(GLenum(m.target));
  glBindTexture(GLenum(m.target), GLuint(m.name));
  // The mask's own filter and wrap are sent through its slot's pending flags; KGLDrawing's cache
  // does not track unit 1.
  giveTextureParameters(mask->filter, mask->wrap, m.target, m.filterDirty, m.wrapDirty);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glTexCoordPointer(2, GL_FLOAT, 0, maskCoords);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  // Colour passes on from unit 0; alpha becomes the mask texture's alpha times unit 0's.
  glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
  glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PREVIOUS);
  glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
  glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_TEXTURE);
  glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA, GL_PREVIOUS);
  // Drawn directly, not through KGLDrawing::drawArrays, so it never enters the kept list.
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  // Unit 1 is switched off and its environment returned to modulate, so later single-texture draws
  // behave as before.
  glDisable(GLenum(m.target));
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  gl.entry.activeTexture(GL_TEXTURE0);
  gl.entry.clientActiveTexture(GL_TEXTURE0);
  // Unit 0's coordinate pointer is aimed at quadTexCoords again and the colour reset to white,
  // matching what the caches record.
  glTexCoordPointer(2, GL_FLOAT, 0, gl.quadTexCoords);
  glColor4f(1, 1, 1, 1);
  gl.colourModulated = false;
}
