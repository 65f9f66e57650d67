// The application's shared cache of images, keyed by path and variant and counted by the
// references that hold them, and ImageRef, the handle through which users hold an image.
#pragma once

#include "engine/KLock.h"

#include <map>
#include <string>

namespace Voro {

class VoroImage;

// Path and variant, both upper-cased.
struct ImageCacheKey {
  std::wstring path;
  std::wstring variant;

  bool operator<(const ImageCacheKey& other) const {
    return path != other.path ? path < other.path : variant < other.variant;
  }
};

struct ImageCacheEntry {
  VoroImage* image = nullptr;  // null when the load failed
  int count = 0;               // references to this entry
};

// Refers to a cache entry (counted) or holds an image of its own.
class ImageRef {
 public:
  explicit ImageRef(ImageCacheEntry* entry = nullptr);
  // An image of the caller's; with owns, the handle deletes it when released.
  ImageRef(VoroImage* image, bool owns);
  // Refers to the same entry; an own image is not shared.
  ImageRef(const ImageRef& other);
  ImageRef& operator=(const ImageRef& other) { return AssignRef(other); }
  ~ImageRef() { Release(); }

  // The own image, else the entry's, else null.
  VoroImage* Get() const;
  ImageRef& AssignRef(const ImageRef& other);
  ImageRef& AssignEntry(ImageCacheEntry* entry);
  // Drops the own image (deleting it when owned) and the entry; returns the entry.
  ImageCacheEntry* Release();

 private:
  ImageCacheEntry* entry = nullptr;
  VoroImage* ownImage = nullptr;
  bool ownsImage = false;
};

class ImageCache {
 public:
  ImageCache() = default;
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;
  ~ImageCache();

  // Makes out refer to the entry of the path and variant, letter case aside. A new entry
  // loads its image (outside the lock); a path beginning with "!" gives an empty image for
  // the program to draw. A failed load stays cached as a null image until purged.
  // created, when given, tells whether the entry was new.
  ImageRef& GetImage(ImageRef& out, const std::wstring& path, const std::wstring& variant,
                     bool withAlpha, bool* created);
  // Deletes the entries no reference holds, or every entry.
  void Purge(bool all);

 private:
  std::map<ImageCacheKey, ImageCacheEntry> entries;
  KLock lock;
};

}  // namespace Voro
