/*
 * Keeps each game image under a normalised key, loading it on the first request and recording
 * failed loads so they are not tried again. Get and GetOptional share one path: look up the key,
 * otherwise load through LoadNew, which stores the image in the owning map and applies any XML
 * side file, then build a hit mask. A side file's alpha_from asks for another image through Get.
 * Unloading takes two steps: UnloadEpisode only queues a name, and UnloadRequestedEpisodes later
 * frees the listed keys, sparing images registered with KeepLoaded or claimed by the
 * held-elsewhere callback.
 */
#include "game/shell/GameImageStore.h"

#include "engine/KLog.h"
#include "framework/graphics/ImageTransforms.h"
#include "framework/graphics/PathUtils.h"
#include "framework/graphics/StringUtils.h"
#include "framework/graphics/VoroImage.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameTexts.h"
#include "game/shell/ImagePixels.h"
#include "game/shell/XmlNode.h"
#include "game/shell/XmlNumbers.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The fallback picture's path; GetNoImage loads it once and replaces it with the in-memory
// checkerboard when it fails.
constexpr const char* kNoImagePath = "images/no_image";
constexpr const char* kHintReloadingPath = "images/interface/hud/hint_reloading";
// Frame i passes i * 270 / 50 degrees to MaskImageToWedge: 0 for the first frame and 264.6 for the
// last, so 270 itself is never reached.
constexpr int kHintReloadFrameCount = 50;
constexpr float kHintReloadSweep = 270.0f;
constexpr float kHintReloadOffset = 90.0f;
// A placeholder that nobody can mistake for art: magenta and black squares.
constexpr int kPlaceholderSize = 16;
// Squares of 4 pixels make the 16-pixel image a 4 by 4 board of squares.
constexpr int kPlaceholderSquare = 4;

Voro::VoroImage* MakePlaceholderImage() {
  std::vector<uint32_t> pixels(kPlaceholderSize * kPlaceholderSize);
  for (int y = 0; y < kPlaceholderSize; ++y) {
    for (int x = 0; x < kPlaceholderSize; ++x) {
      // The parity of square column plus square row picks the colour: x 5, y 2 gives 1 + 0 = 1,
      // black; x 0, y 0 gives magenta.
      const bool magenta = (x / kPlaceholderSquare + y / kPlaceholderSquare) % 2 == 0;
      pixels[size_t(y) * kPlaceholderSize + x] = magenta ? 0xFFFF00FF : 0xFF000000;
    }
  }
  // The caller owns the new image; GetNoImage puts it in its unique_ptr.
  auto* image = new Voro::VoroImage;
  image->SetBits(pixels.data(), kPlaceholderSize, kPlaceholderSize);
  return image;
}

// A file whose path names PNG, or one that came with a separate alpha image.
bool HasAlpha(Voro::VoroImage* image) {
  // Any path containing ".png" anywhere counts, as does any non-empty alpha path.
  return Voro::ToNarrow(image->GetFilePath()).find(".png") != std::string::npos ||
         !image->GetAlphaPath().empty();
}

}  // namespace

// The callback may be empty; Holds tests it before calling it.
GameImageStore::GameImageStore(HoldCheck heldElsewhere)
    : heldElsewhere(std::move(heldElsewhere)) {}

GameImageStore::~GameImageStore() = default;

// For example "images/a/b.png" becomes "images/a/" plus "b", then "images\a\b".
std::string GameImageStore::ImageKey(const std::string& path) {
  std::string key = Voro::GetFileDir(path, true) + Voro::GetFileName(path, true);
  std::replace(key.begin(), key.end(), '/', '\\');
  return key;
}

Voro::VoroImage* GameImageStore::Get(const std::string& path, bool noImageFallback,
                                     bool hitMaskFromAlpha) {
  // GetOptional answers null both for a new failure and for a key that failed before.
  if (Voro::VoroImage* image = GetOptional(path, hitMaskFromAlpha)) return image;
  const std::string key = ImageKey(path);
  // insert reports true only for a key not yet in the set, so each missing key is logged once per
  // run.
  if (reportedMissing.insert(key).second) engineLog("Image \"%s\" not loaded", key.c_str());
  return noImageFallback ? GetNoImage() : nullptr;
}

Voro::VoroImage* GameImageStore::GetOptional(const std::string& path, bool hitMaskFromAlpha) {
  const std::string key = ImageKey(path);
  auto cached = images.find(key);
  // A cached image returns without a new mask, so hitMaskFromAlpha only matters on the load
  // itself.
  if (cached != images.end()) return cached->second.get();
  // A key in failedImages skips the load and the mask.
  Voro::VoroImage* image = failedImages.count(key) ? nullptr : LoadNew(path, key);
  if (image) MakeMask(key, image, hitMaskFromAlpha);
  return image;
}

Voro::VoroImage* GameImageStore::LoadNew(const std::string& path, const std::string& key) {
  // The file is loaded by the key (backslashes, no extension), not by the path as given.
  Voro::VoroImage* image = Voro::LoadImageFile(key, true);
  if (!image) {
    // Not tried again.
    failedImages.insert(key);
    return nullptr;
  }
  // Stored before the side file is read, so an alpha_from naming this same image finds it in the
  // map instead of loading it again.
  images[key].reset(image);
  ApplySideFile(path, image);
  return image;
}

// "<folder>/<name>.xml" beside the image may make it a cel sheet or give it its alpha
// from the grey of another image.
void GameImageStore::ApplySideFile(const std::string& path, Voro::VoroImage* image) {
  // Built from the path as given, so "images/a/b.png" looks for "images/a/b.xml".
  const std::string sideFile = Voro::GetFileDir(path, true) + Voro::GetFileName(path, true) + ".xml";
  if (!Voro::FileExists(sideFile)) return;
  std::unique_ptr<XmlNode> root = LoadXmlFile(sideFile);
  if (!root) return;
  // A cel is at least a pixel of the biggest picture a device takes.
  constexpr Voro::IntField kCols{"cols", 1, 16384, 1};
  constexpr Voro::IntField kRows{"rows", 1, 16384, 1};
  // The default delay is the one a fresh AnimInfo carries.
  const Voro::FloatField kFrameDelay{"frame_delay", 0.001f, kSecondsLimit, Voro::AnimInfo().frameDelay};
  // Each attribute is applied only when present; absent ones leave the image's own values as
  // loaded.
  if (root->FindAttribute(kCols.name)) image->SetCols(ReadNumber(*root, kCols));
  if (root->FindAttribute(kRows.name)) image->SetRows(ReadNumber(*root, kRows));
  if (root->FindAttribute(kFrameDelay.name)) {
    // Copied, changed and set back so the other animation fields keep their values.
    Voro::AnimInfo info = image->GetAnimInfo();
    info.frameDelay = ReadNumber(*root, kFrameDelay);
    image->SetAnimInfo(info);
  }
  // Asked with the fallback on, so a missing grey image hands over the no-image picture rather
  // than null.
  if (const XmlAttribute* alphaFrom = root->FindAttribute("alpha_from"))
    AlphaFromGrayImage(image, Get(alphaFrom->value, true, true));
}

void GameImageStore::MakeMask(const std::string& key, Voro::VoroImage* image, bool fromAlpha) {
  // The threshold is set on every mask built, chosen by whether the key contains
  // "chest_lid_closed".
  HitMaskAlphaThreshold = key.find("chest_lid_closed") != std::string::npos
                              ? ChestLidHitMaskThreshold
                              : DefaultHitMaskThreshold;
  if (fromAlpha && HasAlpha(image)) {
    ImageHitMasks[key] = MakeHitMask(image);
  } else {
    // Width times height entries, each 1, so every pixel counts as a hit: a 20 by 10 image gets
    // 200.
    ImageHitMasks[key].assign(size_t(image->GetWidth()) * image->GetHeight(), 1);
  }
}

Voro::VoroImage* GameImageStore::GetNoImage() {
  // Made once and returned unchanged until Clear resets it.
  if (!noImage) {
    noImage.reset(Voro::LoadImageFile(kNoImagePath, true));
    // Callers size themselves to the image: a missing file must still give a picture.
    if (!noImage) noImage.reset(MakePlaceholderImage());
  }
  return noImage.get();
}

void GameImageStore::MakeHintReloadFrames() {
  // Built once; after Clear empties the frames the next call builds them again.
  if (!HintReloadFrames.empty()) return;
  // With the fallback on, so the source is never null and a missing file yields frames of the
  // fallback picture.
  Voro::VoroImage* source = Get(kHintReloadingPath, true, false);
  for (int i = 0; i < kHintReloadFrameCount; ++i) {
    // The duplicate is owned by the frame list from here on.
    std::unique_ptr<Voro::VoroImage> frame(Voro::DuplicateImage(source));
    MaskImageToWedge(frame.get(), 0, i * kHintReloadSweep / kHintReloadFrameCount,
                     kHintReloadOffset);
    HintReloadFrames.push_back(std::move(frame));
  }
}

// ---------------------------------------------------------------------------------------
// Unloading an episode's images

void GameImageStore::UnloadEpisode(const std::string& episode) {
  // Only queued; a name queued twice makes the second pass find nothing left to free.
  episodesToUnload.push_back(episode);
}

void GameImageStore::KeepLoaded(Voro::VoroImage* image) {
  // Null is ignored.
  if (image) keptImages.insert(image);
}

void GameImageStore::UnloadRequestedEpisodes() {
  std::vector<std::string> episodes;
  // The queue is emptied before the work, so a request made while unloading waits for the next
  // call.
  episodes.swap(episodesToUnload);
  for (const std::string& episode : episodes) {
    auto listed = EpisodeImagePaths.find(episode);
    // An episode with no image list is skipped.
    if (listed == EpisodeImagePaths.end()) continue;
    // The listed paths are keys as they stand.
    for (const std::string& key : listed->second) Unload(key);
  }
}

void GameImageStore::Unload(const std::string& key) {
  auto found = images.find(key);
  if (found != images.end()) {
    // A held image returns before its mask is erased, so it keeps its mask too.
    if (Holds(found->second.get())) return;
    images.erase(found);
  }
  // A key with no loaded image still loses its mask; failedImages keeps the key, so a failed image
  // stays failed.
  ImageHitMasks.erase(key);
}

bool GameImageStore::Holds(Voro::VoroImage* image) const {
  // The kept set is checked first; the callback only when one was given.
  return keptImages.count(image) || (heldElsewhere && heldElsewhere(image));
}

void GameImageStore::Clear() {
  // reportedMissing and episodesToUnload are left as they are.
  ImageHitMasks.clear();
  images.clear();
  failedImages.clear();
  keptImages.clear();
  HintReloadFrames.clear();
  noImage.reset();
}
