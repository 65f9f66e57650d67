/*
 * Shares one font per path and variant, compared upper-cased. Each FontCacheEntry holds a font and
 * a count of the FontRef handles on it; GetFont, copies and assignments raise the count, and
 * Release lowers it. Purge deletes fonts whose count is zero, or every font when all is set, as on
 * destruction. A FontRef can instead hold an uncounted font through AssignFont.
 */
#include "framework/graphics/FontCache.h"

#include "framework/graphics/StringUtils.h"
#include "framework/graphics/VoroFont.h"

namespace Voro {

// ---- FontRef ----

FontRef::FontRef(const FontRef& other) : ownFont(other.ownFont) {
  if (other.entry) ++other.entry->count;
  entry = other.entry;
}

VoroFont* FontRef::GetFont() const {
  if (ownFont) return ownFont;
  return entry ? entry->font : nullptr;
}

FontRef& FontRef::AssignRef(const FontRef& other) { return AssignEntry(other.entry); }

FontRef& FontRef::AssignEntry(FontCacheEntry* cacheEntry) {
  // Counted before this handle lets go, so that assigning a handle its own entry keeps it.
  if (cacheEntry) ++cacheEntry->count;
  Release();
  entry = cacheEntry;
  return *this;
}

FontRef& FontRef::AssignFont(VoroFont* font) {
  Release();
  ownFont = font;
  return *this;
}

// Returns the entry that was let go; that entry stays in the cache, even at count 0, until a
// Purge.
FontCacheEntry* FontRef::Release() {
  ownFont = nullptr;
  FontCacheEntry* previous = entry;
  if (entry) --entry->count;
  entry = nullptr;
  return previous;
}

// ---- FontCache ----

FontCache::~FontCache() { Purge(true); }

FontRef& FontCache::GetFont(FontRef& out, const std::wstring& path, const std::wstring& variant,
                            bool* created) {
  const FontCacheKey key{UpperCaseW(path), UpperCaseW(variant)};
  lock.acquire();
  auto [place, isNew] = entries.try_emplace(key);
  FontCacheEntry* entry = &place->second;
  out.AssignEntry(entry);
  lock.release();
  if (created) *created = isNew;
  // The font is made after the lock is released. A path starting with '!' gets a plain VoroFont
  // instead of the one MakeFont would make.
  if (isNew) entry->font = !path.empty() && path[0] == L'!' ? new VoroFont : MakeFont(path);
  return out;
}

VoroFont* FontCache::MakeFont(const std::wstring& path) { return new VoroFont(path); }

void FontCache::Purge(bool all) {
  lock.acquire();
  for (auto it = entries.begin(); it != entries.end();) {
    if (all || it->second.count == 0) {
      delete it->second.font;
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
  lock.release();
}

}  // namespace Voro
