/*
 * Holds one picture in up to three forms: the raw bytes of a colour file and an optional alpha
 * file (KeptFile), decoded 32-bit pixels, and the engine KGraphic. Load finds and keeps the file
 * bytes and uploads them straight to the picture. GetBits decodes and merges the kept bytes into
 * pixels on demand, and GetPicture uploads the pixels whenever they changed or were never
 * uploaded. With purgeBits set, an upload frees the pixels and kept bytes, which GetBits then
 * reads back from the files. AnimInfo turns a time into a cel index for the grid that GetCelRect
 * and GetAnimCelRect slice.
 */
#include "framework/graphics/VoroImage.h"

#include "engine/KGraphic.h"
#include "engine/KPixelBuffer.h"
#include "engine/KRenderer.h"
#include "engine/KResourceArchive.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/PathUtils.h"
#include "framework/graphics/StringUtils.h"

#include <algorithm>
#include <cstring>

namespace Voro {

namespace {

// Tried in this order after the path as given. No decoder reads the three JPEG 2000
// forms, so such a file is found but fails to decode.
const wchar_t* const kImageExtensions[] = {L".jpg", L".png", L".tga", L".bmp",
                                           L".jpf", L".jp2", L".j2k"};

// Returns seven paths: the stem with each extension, in the table's order.
std::vector<std::wstring> withEachExtension(const std::wstring& stem) {
  std::vector<std::wstring> paths;
  for (const wchar_t* extension : kImageExtensions) paths.push_back(stem + extension);
  return paths;
}

}  // namespace

// ---- AnimInfo ----

void AnimInfo::Compute(int celCount, int firstFrameDelay, int lastFrameDelay) {
  // Forces at least one frame and a delay of at least 1, so GetFrame always has something to
  // divide by.
  frameCount = std::max(celCount, 1);
  if (frameDelay <= 0) frameDelay = 1;
  // Ping-pong plays forward and then back without repeating the ends: 4 cels give 0 1 2 3 2 1,
  // which is six frames. Any other kind keeps a frame map that was already set.
  if (kind == PingPong && frameCount > 1) {
    frameMap.clear();
    for (int i = 0; i < frameCount; ++i) frameMap.push_back(i);
    for (int i = frameCount - 2; i >= 1; --i) frameMap.push_back(i);
  }
  // A frame map, whether built here or given, sets the frame count.
  if (!frameMap.empty()) frameCount = int(frameMap.size());
  if (firstFrameDelay > 0) {
    // Resizing fills with 0, and the loop below replaces each 0 with the common delay.
    if (perFrameDelays.empty()) perFrameDelays.resize(1);
    perFrameDelays[0] = firstFrameDelay;
  }
  if (lastFrameDelay > 0) {
    if (int(perFrameDelays.size()) < frameCount) perFrameDelays.resize(size_t(frameCount));
    perFrameDelays[size_t(frameCount - 1)] = lastFrameDelay;
  }
  if (perFrameDelays.empty()) {
    totalDuration = int(float(frameCount) * frameDelay);
  } else {
    // For example, 3 frames with delay 50 and a first delay of 200 give 200 50 50 and a total of
    // 300.
    perFrameDelays.resize(size_t(frameCount));
    totalDuration = 0;
    for (int& delay : perFrameDelays) {
      if (delay < 1) delay = int(frameDelay);
      totalDuration += delay;
    }
  }
  if (!frameMap.empty()) frameMap.resize(size_t(frameCount));
}

int AnimInfo::GetFrame(int time) const {
  // A one-shot animation holds its last frame once its time has run out, mapped through the frame
  // map when there is one.
  if (kind == Once && time >= totalDuration)
    return frameMap.empty() ? frameCount - 1 : frameMap.back();
  const int delay = int(frameDelay);
  // An animation never computed, or with no usable delay, has no frame to divide into.
  if (totalDuration <= 0 || frameCount <= 0 || (perFrameDelays.empty() && delay < 1)) return 0;

  // The time loops over the total: 650 over a total of 600 leaves 50, which with delay 100 is
  // frame 0.
  int t = time % totalDuration;
  int index = frameCount - 1;
  if (perFrameDelays.empty()) {
    index = (t / delay) % frameCount;
  } else {
    for (size_t i = 0; i < perFrameDelays.size(); ++i) {
      // Subtracting each delay in turn finds the frame whose span holds t: with delays 200 50 50
      // and t 220, the remainder goes negative at index 1.
      t -= perFrameDelays[i];
      if (t < 0) {
        index = int(i);
        break;
      }
    }
  }
  if (frameMap.empty()) return index;
  // The index is mapped to a cel: in the ping-pong map above, index 4 is cel 2. An index outside
  // the map gives 0.
  return size_t(index) < frameMap.size() ? frameMap[size_t(index)] : 0;
}

// ---- VoroImage::KeptFile ----

bool VoroImage::KeptFile::Read(const std::string& path) {
  unsigned char* read = nullptr;
  long readSize = 0;
  // On failure the bytes already kept are left untouched.
  if (!readWholeResource(path.c_str(), &read, &readSize)) return false;
  data.reset(read);
  size = readSize;
  return true;
}

void VoroImage::KeptFile::Free() {
  data.reset();
  size = 0;
}

VoroImage::KeptFile VoroImage::KeptFile::Copy() const {
  KeptFile copy;
  // Makes a deep copy; an empty file copies as empty.
  if (data) {
    copy.data.reset(new unsigned char[size_t(size)]);
    std::memcpy(copy.data.get(), data.get(), size_t(size));
    copy.size = size;
  }
  return copy;
}

// ---- VoroImage ----

VoroImage::VoroImage() : picture(createKGraphic()) {}

VoroImage::VoroImage(const VoroImage& other)
    : filePath(other.filePath),
      alphaPath(other.alphaPath),
      width(other.width),
      height(other.height),
      rows(other.rows),
      cols(other.cols),
      fileBytes(other.fileBytes.Copy()),
      alphaBytes(other.alphaBytes.Copy()),
      noSmoothing(other.noSmoothing),
      bitsChanged(other.bitsChanged),
      purgeBits(other.purgeBits),
      picture(createKGraphic()),
      wrapMode(other.wrapMode) {
  // width and height are already copied by this point, so they size the pixel copy.
  if (other.bits) {
    const size_t count = size_t(width) * size_t(height);
    bits.reset(new uint32_t[count]);
    std::copy(other.bits.get(), other.bits.get() + count, bits.get());
  }
  // The copy gets its own picture, uploaded from the kept bytes if there are any, else from the
  // copied pixels. Its size is then read back from the picture, and the wrap mode is applied to
  // the new picture.
  fileDataDecoded = UploadFileData(1);
  if (fileDataDecoded || UploadBits()) TakePictureSize();
  animInfo = other.animInfo;
  if (picture) picture->setTextureWrap(wrapMode);
}

VoroImage::~VoroImage() {
  // A picture being rendered into must not stay the render target once it is gone.
  if (ActiveRenderTarget == this) EndActiveRenderTarget();
}

void VoroImage::TakePictureSize() {
  picture->setTextureQuality(true);
  width = int(picture->getWidth());
  height = int(picture->getHeight());
}

void VoroImage::Create(int newWidth, int newHeight) {
  bits.reset();
  width = newWidth;
  height = newHeight;
  BitsChanged();
}

void VoroImage::Clear() {
  uint32_t* pixels = GetBits();
  // Negative sizes count as 0. When there are no pixels to decode, a buffer of this size is
  // allocated, so every pixel ends as 0.
  const size_t count = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
  if (!pixels) {
    bits.reset(new uint32_t[count]);
    pixels = bits.get();
  }
  std::fill(pixels, pixels + count, 0u);
  BitsChanged();
}

int VoroImage::GetWidth() { return width; }
int VoroImage::GetHeight() { return height; }
int VoroImage::GetRows() { return rows; }
int VoroImage::GetCols() { return cols; }

KGraphic* VoroImage::GetPicture() {
  // Pixels take priority over file data: they are uploaded when marked changed, or when they exist
  // but were never uploaded. The changed flag is cleared even when the upload fails.
  if (bitsChanged || (!uploaded && bits)) {
    uploaded = UploadBits();
    bitsChanged = false;
  }
  // Mode 2 here, unlike the mode 1 used by Load, lets a successful upload purge (see
  // UploadFileData).
  if (fileDataDecoded && !uploaded) uploaded = UploadFileData(2);
  return picture.get();
}

bool VoroImage::LoadA(const std::string& path, bool withAlpha) {
  return Load(ToWide(path), withAlpha);
}

std::wstring VoroImage::ReadFirst(KeptFile& file, const std::vector<std::wstring>& candidates) {
  for (const std::wstring& candidate : candidates)
    if (file.Read(ToNarrow(candidate))) return candidate;
  return std::wstring();
}

bool VoroImage::Load(const std::wstring& path, bool withAlpha) {
  std::vector<std::wstring> candidates = withEachExtension(path);
  // The path as given is tried before any extension is added: "art/hero" tries "art/hero", then
  // "art/hero.jpg", and so on.
  candidates.insert(candidates.begin(), path);
  std::wstring found = ReadFirst(fileBytes, candidates);
  if (found.empty()) return false;
  filePath = found;
  // The alpha file is looked for beside the file actually found.
  if (withAlpha) LoadAlpha(filePath);
  fileDataDecoded = UploadFileData(1);
  if (fileDataDecoded) TakePictureSize();
  // A file that is found but not decoded keeps its bytes, and the call returns false.
  return fileDataDecoded;
}

void VoroImage::LoadAlphaA(const std::string& path) { LoadAlpha(ToWide(path)); }

void VoroImage::LoadAlpha(const std::wstring& path) {
  // Any previous alpha bytes are dropped first; if no new file is found, alphaPath keeps its old
  // value.
  alphaBytes.Free();
  const std::wstring folder = GetFileDirW(path, true);
  const std::wstring name = GetFileNameW(path, true);
  // Tries the name with a leading underscore first, then with a trailing one, each with every
  // extension.
  std::wstring found = ReadFirst(alphaBytes, withEachExtension(folder + L"_" + name));
  if (found.empty()) found = ReadFirst(alphaBytes, withEachExtension(folder + name + L"_"));
  if (!found.empty()) alphaPath = found;
}

int VoroImage::GetCelWidth() { return cols == 0 ? 0 : width / cols; }
int VoroImage::GetCelHeight() { return rows == 0 ? 0 : height / rows; }

Rect VoroImage::GetCelRectByIndex(int index) {
  // Indices wrap modulo the cel count: with 2 rows and 3 columns, index 7 becomes 1, which is
  // column 1, row 0.
  const int count = std::max(rows * cols, 1);
  // A grid without columns has only cel 0.
  const int columns = std::max(cols, 1);
  index %= count;
  return GetCelRect(index % columns, index / columns);
}

Rect VoroImage::GetCelRect(int col, int row) {
  const int celWidth = GetCelWidth(), celHeight = GetCelHeight();
  return Rect(col * celWidth, row * celHeight, celWidth, celHeight);
}

int VoroImage::GetAnimCel(int time) { return animInfo.GetFrame(time); }

Rect VoroImage::GetAnimCelRect(int time) {
  const int frame = GetAnimCel(time);
  // With fewer than two columns the cels are stacked, so frame 2 of cels 32 high is the full-width
  // band at y 64. Otherwise the frames run across: with 4 columns and width 256, frame 2 starts at
  // x 128 and is 64 wide.
  if (cols < 2) return Rect(0, frame * GetCelHeight(), width, GetCelHeight());
  return Rect(frame * GetCelWidth(), 0, GetCelWidth(), height);
}

bool VoroImage::DecodeKept(KeptFile& file, const std::wstring& path, KPixelBuffer& out) {
  const std::string name = ToNarrow(path);
  if (!file.data && !file.Read(name)) return false;
  // The decoder is chosen by the path's extension. The kept bytes are released only after a
  // successful decode, so a failed decode can be tried again.
  if (!out.decode(imageTypeFromExtension(name.c_str()), file.data.get(), file.size)) return false;
  file.Free();
  return true;
}

void VoroImage::TakeBits(int newWidth, int newHeight) {
  // The buffer is left uninitialised; each caller fills all width x height pixels.
  bits.reset(new uint32_t[size_t(newWidth) * size_t(newHeight)]);
  width = newWidth;
  height = newHeight;
}

uint32_t* VoroImage::GetBits() {
  if (!bits) {
    KPixelBuffer colour, alpha;
    const bool haveColour = DecodeKept(fileBytes, filePath, colour);
    const bool haveAlpha = DecodeKept(alphaBytes, alphaPath, alpha);
    if (haveColour && haveAlpha) {
      // The alpha and colour images must be the same size; otherwise no pixels are made and null
      // is returned.
      if (colour.width == alpha.width && colour.height == alpha.height) {
        TakeBits(colour.width, colour.height);
        const size_t count = size_t(width) * size_t(height);
        for (size_t i = 0; i < count; ++i)
          bits[i] = (alpha.pixels[i] << 24) | (colour.pixels[i] & 0xFFFFFFu);
      }
    } else if (haveColour) {
      TakeBits(colour.width, colour.height);
      std::copy(colour.pixels, colour.pixels + size_t(width) * size_t(height), bits.get());
    } else if (haveAlpha) {
      TakeBits(alpha.width, alpha.height);
      const size_t count = size_t(width) * size_t(height);
      // An alpha file alone gives white pixels carrying that alpha.
      for (size_t i = 0; i < count; ++i) bits[i] = (alpha.pixels[i] << 24) | 0xFFFFFFu;
    }
    // Marked changed so that the next GetPicture uploads the decoded pixels.
    bitsChanged = true;
  }
  if (!bits) return nullptr;
  // Clearing purgeBits keeps the returned pointer valid; otherwise an upload would free the pixels
  // out from under the caller.
  purgeBits = false;
  return bits.get();
}

void VoroImage::SetBits(const uint32_t* pixels, int newWidth, int newHeight) {
  // Passing the image's own buffer copies nothing and does not mark it changed; BitsChanged does
  // that.
  if (pixels != bits.get()) {
    if (newWidth != width || newHeight != height || !bits) {
      bits.reset(new uint32_t[size_t(std::max(newWidth, 0)) * size_t(std::max(newHeight, 0))]);
      width = newWidth;
      height = newHeight;
    }
    std::copy(pixels, pixels + size_t(width) * size_t(height), bits.get());
    bitsChanged = true;
  }
  // The kept file bytes are dropped in every case, leaving these pixels as the picture's source.
  fileBytes.Free();
  alphaBytes.Free();
}

void VoroImage::SetPurgeBits(bool purge) { purgeBits = purge; }
void VoroImage::BitsChanged() { bitsChanged = true; }

void VoroImage::SetWrapMode(int mode) {
  // Only modes 0, 1 and 2 are accepted; any other value is ignored.
  if (mode < 0 || mode > 2) return;
  wrapMode = mode;
  if (picture) picture->setTextureWrap(mode);
}

int VoroImage::GetWrapMode() { return wrapMode; }
bool VoroImage::GetNoSmoothing() { return noSmoothing; }
void VoroImage::SetNoSmoothing(bool value) { noSmoothing = value; }
void VoroImage::SetRows(int value) { rows = value; }
void VoroImage::SetCols(int value) { cols = value; }
void VoroImage::SetAnimInfo(const AnimInfo& info) { animInfo = info; }
AnimInfo VoroImage::GetAnimInfo() { return animInfo; }

bool VoroImage::UploadFileData(int mode) {
  if (!picture) return false;
  const std::string colourName = ToNarrow(filePath), alphaName = ToNarrow(alphaPath);
  // Alpha counts only when its bytes are kept and its path is known.
  const bool haveAlpha = alphaBytes.data && !alphaPath.empty();
  bool loaded;
  if (fileBytes.data && !filePath.empty()) {
    if (haveAlpha)
      loaded = picture->loadPictureWithMaskFromMemory(
          colourName.c_str(), fileBytes.data.get(), int(fileBytes.size), alphaName.c_str(),
          alphaBytes.data.get(), int(alphaBytes.size), true, true, mode, nullptr);
    else
      loaded = picture->loadPictureFromMemory(colourName.c_str(), fileBytes.data.get(),
                                              int(fileBytes.size), true, true, true, mode, nullptr);
  } else if (haveAlpha) {
    // With only an alpha file kept, that file is loaded by itself.
    loaded = picture->loadPictureFromMemory(alphaName.c_str(), alphaBytes.data.get(),
                                            int(alphaBytes.size), true, false, true, mode, nullptr);
  } else {
    return false;
  }
  // Mode 1 never purges, so Load and the copy constructor keep the pixels and bytes.
  if (loaded && mode != 1 && purgeBits) FreeBits();
  return loaded;
}

bool VoroImage::UploadBits() {
  if (!bits || !picture) return false;
  if (!picture->makePictureFromArray(bits.get(), GetWidth(), GetHeight(), true, true, true,
                                     nullptr))
    return false;
  uploaded = true;
  // After purging, GetBits reads the files from disk again.
  if (purgeBits) FreeBits();
  return true;
}

void VoroImage::FreeBits() {
  // Drops the pixels and both kept files; a later GetBits decodes again from the paths through
  // DecodeKept.
  bits.reset();
  fileBytes.Free();
  alphaBytes.Free();
  purgeBits = false;
}

}  // namespace Voro
