/*
 * Keeps a map from upper-cased path and variant to entries whose counts track the ImageRef handles
 * pointing at them. GetImage finds or inserts an entry and counts the caller's handle while still
 * locked. Release lowers the count, and Purge deletes the images of uncounted entries, or of every
 * entry.
 */
#include "framework/graphics/ImageCache.h"

#include "framework/graphics/ImageTransforms.h"
#include "framework/graphics/StringUtils.h"
#include "framework/graphics/VoroImage.h"

namespace Voro {

// ---- ImageRef ----

ImageRef::ImageRef(ImageCacheEntry* cacheEntry) { AssignEntry(cacheEntry); }

ImageRef::ImageRef(VoroImage* image, bool owns) : ownImage(image), ownsImage(owns) {}

ImageRef::ImageRef(const ImageRef& other) { AssignEntry(other.entry); }

VoroImage* ImageRef::Get() const {
  if (ownImage) return ownImage;
  return entry ? entry->image : nullptr;
}

ImageRef& ImageRef::AssignRef(const ImageRef& other) { return AssignEntry(other.entry); }

ImageRef& ImageRef::AssignEntry(ImageCacheEntry* cacheEntry) {
  // Counted before this handle lets go, so that assigning a handle its own entry keeps it.
  if (cacheEntry) ++cacheEntry->count;
  Release();
  entry = cacheEntry;
  return *this;
}

ImageCacheEntry* ImageRef::Release() {
  if (ownsImage) delete ownImage;
  ownImage = nullptr;
  ownsImage = false;
  ImageCacheEntry* previous = entry;
  if (entry) --entry->count;
  entry = nullptr;
  return previous;
}

// ---- ImageCache ----

ImageCache::~ImageCache() { Purge(true); }

ImageRef& ImageCache::GetImage(ImageRef& out, const std::wstring& path, const std::wstring& variant,
                               bool withAlpha, bool* created) {
  const ImageCacheKey key{UpperCaseW(path), UpperCaseW(variant)};
  lock.acquire();
  auto [place, isNew] = entries.try_emplace(key);
  ImageCacheEntry* entry = &place->second;
  // Counting the handle before unlocking keeps a concurrent Purge(false) from erasing a new entry
  // whose count would otherwise still be zero.
  out.AssignEntry(entry);
  lock.release();
  if (created) *created = isNew;
  // The image is loaded after the lock is dropped, so a slow load does not hold up other lookups;
  // a failed load leaves the image null.
  if (isNew) {
    entry->image =
        !path.empty() && path[0] == L'!' ? new VoroImage : LoadImageFileW(path, withAlpha);
  }
  return out;
}

void ImageCache::Purge(bool all) {
  lock.acquire();
  for (auto it = entries.begin(); it != entries.end();) {
    if (all || it->second.count == 0) {
      delete it->second.image;
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
  lock.release();
}

}  // namespace Voro
