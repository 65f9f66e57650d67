/*
 * Looks up the default TrueType font and sets the cursor through the global application instance;
 * both do nothing without one.
 */
#include "framework/app/ControlSupport.h"

#include "framework/app/VoroAppBase.h"
#include "framework/graphics/AppFolders.h"
#include "framework/graphics/FontCache.h"
#include "framework/graphics/VoroFont.h"

#include <string>

namespace Voro {

void TakeSystemFont(FontRef& handle, int size) {
  FontCache* cache = AppBaseInstance ? AppBaseInstance->GetFontCache() : nullptr;
  // Without an application or a cache the handle is left as it was.
  if (!cache) return;
  // The size doubles as the cache variant, so 12 becomes "12" and each size gets its own entry.
  cache->GetFont(handle, WindowsFontsFolder() + L"arial.ttf", std::to_wstring(size));
  if (VoroFont* font = handle.GetFont()) font->SetSize(size);
}

void SetAppCursor(int kind) {
  if (AppBaseInstance) AppBaseInstance->SetCursor(kind);
}

}  // namespace Voro
