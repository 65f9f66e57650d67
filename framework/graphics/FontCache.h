// The application's shared cache of fonts, keyed by path and variant and counted by the
// handles that hold them, and FontRef, the handle through which users hold a font.
#pragma once

#include "engine/KLock.h"

#include <map>
#include <string>

namespace Voro {

class VoroFont;

// Path and variant, both upper-cased.
struct FontCacheKey {
  std::wstring path;
  std::wstring variant;

  bool operator<(const FontCacheKey& other) const {
    return path != other.path ? path < other.path : variant < other.variant;
  }
};

struct FontCacheEntry {
  VoroFont* font = nullptr;  // null until made, or when it could not be made
  int count = 0;             // handles holding this entry
};

// Holds a cache entry (counted) or a font of the caller's (not owned, not counted).
class FontRef {
 public:
  FontRef() = default;
  FontRef(const FontRef& other);
  FontRef& operator=(const FontRef& other) { return AssignRef(other); }
  ~FontRef() { Release(); }

  // The own font, else the entry's, else null.
  VoroFont* GetFont() const;
  // Holds the other's entry and no own font.
  FontRef& AssignRef(const FontRef& other);
  FontRef& AssignEntry(FontCacheEntry* entry);
  // Holds the font as its own and no entry.
  FontRef& AssignFont(VoroFont* font);
  // Drops the entry and the own font; returns the entry.
  FontCacheEntry* Release();

 private:
  FontCacheEntry* entry = nullptr;
  VoroFont* ownFont = nullptr;
};

class FontCache {
 public:
  FontCache() = default;
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;
  virtual ~FontCache();

  // Makes out hold the entry of the path and variant, letter case aside. A new entry
  // makes its font outside the lock: a path beginning with "!" gives an empty font. The
  // variant only tells entries apart; callers set the size afterwards. created, when
  // given, tells whether the entry was new.
  FontRef& GetFont(FontRef& out, const std::wstring& path, const std::wstring& variant,
                   bool* created = nullptr);
  virtual VoroFont* MakeFont(const std::wstring& path);
  // Deletes the entries no handle holds, or every entry.
  void Purge(bool all);

 private:
  std::map<FontCacheKey, FontCacheEntry> entries;
  KLock lock;
};

}  // namespace Voro
