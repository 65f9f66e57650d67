/*
 * Reads a resources XML file into records of five kinds (image, sound, music, font, movie), each
 * kept in its own map by id and listed under the group it was defined in. It then loads a group's
 * records one by one through the application's managers and caches and hands out what was loaded.
 * Parsing and loading report through Fail, which keeps only the first error until ClearError;
 * ParseResourcesFile and StartLoadGroup clear it first. A parse only defines records. Objects come
 * from LoadGroup or repeated LoadNextResource calls, are released by DeleteGroup or the
 * destructor, and the Get...Throw look-ups throw for anything not loaded.
 */
#include "framework/app/ResourceManager.h"

#include "engine/KLog.h"
#include "framework/app/MusicManager.h"
#include "framework/app/SoundManager.h"
#include "framework/app/VoroAppBase.h"
#include "framework/graphics/ImageTransforms.h"
#include "framework/graphics/PathUtils.h"
#include "framework/graphics/StringUtils.h"
#include "framework/graphics/VoroFont.h"
#include "framework/graphics/XMLParser.h"

#include <cwchar>

namespace Voro {

namespace {

// Without an application instance these answer null: loads of that kind then fail, and releases
// skip the manager.
SoundManager* AppSounds() { return AppBaseInstance ? AppBaseInstance->GetSoundManager() : nullptr; }
MusicManager* AppMusic() { return AppBaseInstance ? AppBaseInstance->GetMusicManager() : nullptr; }
ImageCache* AppImages() { return AppBaseInstance ? AppBaseInstance->GetImageCache() : nullptr; }
FontCache* AppFonts() { return AppBaseInstance ? AppBaseInstance->GetFontCache() : nullptr; }

// The integer at the start of the text (leading blanks and a sign allowed), 0 for none.
int LeadingInt(const std::wstring& text) {
  // wcstol stops at the first character that is not part of a number: "12px" gives 12, while "abc"
  // and "" give 0.
  return static_cast<int>(std::wcstol(text.c_str(), nullptr, 10));
}

// Presence alone counts, so nopurge="" and nopurge="0" both set the flag.
bool Has(const XMLElement& element, const wchar_t* name) {
  return element.attributes.count(name) != 0;
}

// The attribute's value, or "" when it is absent.
std::wstring Attribute(const XMLElement& element, const wchar_t* name) {
  auto found = element.attributes.find(name);
  return found == element.attributes.end() ? std::wstring() : found->second;
}

// Narrowed, one trailing separator removed, widened again.
std::wstring WithoutTrailingSlash(const std::wstring& text) {
  return ToWide(RemoveTrailingSlash(ToNarrow(text)));
}

// The low byte of each pixel of the source becomes the alpha of the target's pixel.
void CopyLowByteToAlpha(uint32_t& target, uint32_t source) {
  // The target keeps its low 24 bits: target 0xFF102030 with source 0x00000080 becomes 0x80102030.
  target = (target & 0x00FFFFFFu) | ((source & 0xFFu) << 24);
}

// One scale text: "" is 1, "N%" is N / 100, "Npx" is N / size, else a decimal number.
// False for a factor that is not above 0.
bool ReadScale(const std::wstring& text, int size, float& factor) {
  // Examples: "50%" gives 0.5, "64px" of a 128-pixel side gives 0.5, and "1.5" gives 1.5; "0%",
  // "-2", or "px" with a size of 0 answer false. The percent sign is looked for first.
  factor = 1.0f;
  if (text.empty()) return true;
  if (text.find(L'%') != std::wstring::npos) {
    factor = LeadingInt(text) / 100.0f;
  } else if (text.find(L"px") != std::wstring::npos) {
    const int pixels = LeadingInt(text);
    if (size <= 0) return false;
    factor = static_cast<float>(pixels) / size;
  } else {
    double value = 0;
    if (!ParseDouble(text, value)) return false;
    factor = static_cast<float>(value);
  }
  return factor > 0;
}

}  // namespace

// Keeps the message in both wide and narrow form.
ResourceManagerException::ResourceManagerException(const std::wstring& text)
    : text(text), narrowText(ToNarrow(text)) {}

void SoundRes::ReleaseObject() {
  // Setting the id to -1 makes a second release do nothing; the id is cleared even when no manager
  // is there to free it.
  if (soundId < 0) return;
  if (SoundManager* manager = AppSounds()) manager->ReleaseSample(soundId);
  soundId = -1;
}

void MusicRes::ReleaseObject() {
  if (musicId < 0) return;
  if (MusicManager* manager = AppMusic()) manager->UnloadMusic(musicId);
  musicId = -1;
}

// ---- Element vocabulary ----

struct ResourceManager::ElementKind {
  const wchar_t* element;
  const wchar_t* modifierName;  // in "Unknown ... modifier"
  bool (ResourceManager::*parse)(const XMLElement&);
  std::set<std::wstring> attributes;
};

// The attribute names each element accepts.
const ResourceManager::ElementKind* ResourceManager::FindElementKind(const std::wstring& name) {
  // Element names match exactly, and case matters, so "image" is an invalid section. Any attribute
  // not in an element's set fails the parse.
  static const ElementKind ResourceAttributeSets[] = {
      {L"SetDefaults", L"SetDefaults", &ResourceManager::ParseSetDefaults, {L"path", L"idprefix"}},
      {L"Image",
       L"image",
       &ResourceManager::ParseImage,
       {L"id", L"path", L"nopurge", L"noalpha", L"alphaimage", L"variant", L"alphagrid",
        L"noblend", L"wrapmode", L"rows", L"cols", L"total", L"anim", L"framedelay",
        L"begindelay", L"enddelay", L"perframedelay", L"framemap", L"colorize", L"rotation",
        L"mirrorx", L"mirrory", L"hue", L"scalex", L"scaley", L"alias"}},
      {L"Sound", L"sound", &ResourceManager::ParseSound, {L"id", L"path", L"volume", L"alias"}},
      {L"Music",
       L"music",
       &ResourceManager::ParseMusic,
       {L"id", L"path", L"volume", L"forceload", L"alias"}},
      {L"Font", L"font", &ResourceManager::ParseFont, {L"id", L"path", L"variant", L"size", L"alias"}},
      {L"Movie", L"movie", &ResourceManager::ParseMovie, {L"id", L"path", L"preload", L"alias"}},
  };
  for (const ElementKind& kind : ResourceAttributeSets)
    if (name == kind.element) return &kind;
  return nullptr;
}

// ---- Life ----

ResourceManager::ResourceManager() = default;

template <class R>
void ResourceManager::ReleaseGroupObjects(ResMap<R>& map, const std::wstring& group) {
  // An empty group releases every record of the map; the records themselves stay defined, and only
  // their loaded objects go.
  for (auto& entry : map)
    if (group.empty() || entry.second->group == group) entry.second->ReleaseObject();
}

ResourceManager::~ResourceManager() {
  ReleaseGroupObjects(images, L"");
  ReleaseGroupObjects(sounds, L"");
  ReleaseGroupObjects(music, L"");
  ReleaseGroupObjects(fonts, L"");
  ReleaseGroupObjects(movies, L"");
}

// ---- Errors ----

bool ResourceManager::Fail(const std::wstring& message) {
  // Only the first error is kept, and later calls just answer false. While a file is parsed, the
  // text gets the parser's line (when above 0) and the file name. The message reaches the engine
  // log only when its text contains "ResourceManager".
  if (hasError) return false;
  hasError = true;
  errorText = message;
  if (parser) {
    if (parser->LineNumber() > 0) errorText += L" On Line " + std::to_wstring(parser->LineNumber());
    errorText += L" in File '" + ToWide(parser->FileName()) + L"'.";
  }
  if (errorText.find(L"ResourceManager") != std::wstring::npos)
    engineLog("%s", ToNarrow(errorText).c_str());
  return false;
}

void ResourceManager::ClearError() {
  hasError = false;
  errorText.clear();
  lastFailureWasDuplicate = false;
}

// ---- Parsing ----

bool ResourceManager::ParseResourcesFile(const std::wstring& path) {
  ClearError();
  // The parser lives only for this call; Fail reads it to add the location, so errors while
  // loading carry none.
  parser = std::make_unique<XMLParser>();
  bool result = true;
  if (!parser->OpenFile(path)) {
    // A document of no characters at all defines nothing.
    if (parser->HasFailed()) result = Fail(parser->ErrorText());
  } else {
    result = ParseGroups();
  }
  parser.reset();
  return result;
}

// The root element holds the groups; each group element holds the resources.
bool ResourceManager::ParseGroups() {
  // The first start tag with no enclosing section names the root, and Resources start tags
  // directly inside it become groups, as in <Root><Resources id="Init">…</Resources></Root>. Any
  // other start tag or text fails; end tags and other kinds are passed over.
  XMLElement element;
  std::wstring root;
  while (parser->NextElement(element)) {
    if (element.kind == XMLElement::StartTag && element.section.empty()) {
      root = element.value;
    } else if (element.kind == XMLElement::StartTag && element.section == root &&
               element.value == L"Resources") {
      if (!Has(element, L"id")) return Fail(L"ERROR : No id specified.");
      currentGroup = Attribute(element, L"id");
      if (!ParseResources()) return false;
    } else if (element.kind == XMLElement::StartTag || element.kind == XMLElement::Text) {
      return Fail(L"ERROR : Element Not Expected '" + element.value + L"'.");
    }
  }
  return parser->HasFailed() ? Fail(parser->ErrorText()) : true;
}

bool ResourceManager::ParseResources() {
  XMLElement element;
  for (;;) {
    // A group ends at the first end tag. Each resource start tag must be followed at once by an
    // end tag, so nothing may sit inside a resource element.
    if (!parser->NextElement(element)) return ParserEnded();
    if (element.kind == XMLElement::EndTag) return true;
    if (element.kind == XMLElement::Text)
      return Fail(L"ERROR : Element Not Expected '" + element.value + L"'.");
    if (element.kind != XMLElement::StartTag) continue;
    if (!ParseElement(element)) return false;
    XMLElement end;
    if (!parser->NextElement(end)) return ParserEnded();
    if (end.kind != XMLElement::EndTag)
      return Fail(L"ERROR : Unexpected element found '" + end.value + L"'.");
  }
}

bool ResourceManager::ParserEnded() {
  // When input ends inside a group, this reports the parser's own error if it has one.
  if (parser->HasFailed()) return Fail(parser->ErrorText());
  return Fail(L"ERROR : Unexpected end of file.");
}

bool ResourceManager::ParseElement(const XMLElement& element) {
  const ElementKind* kind = FindElementKind(element.value);
  if (!kind) return Fail(L"ERROR : Invalid Section '" + element.value + L"'.");
  if (!CheckAttributes(element, kind->attributes, kind->modifierName)) return false;
  return (this->*(kind->parse))(element);
}

bool ResourceManager::CheckAttributes(const XMLElement& element, const std::set<std::wstring>& allowed,
                                      const std::wstring& kindName) {
  // attributeOrder is walked in document order, so the first unknown name is the one reported.
  for (const std::wstring& name : element.attributeOrder)
    if (!allowed.count(name))
      return Fail(L"ERROR : Unknown " + kindName + L" modifier: '" + name + L"'.");
  return true;
}

void ResourceManager::ParseIntList(const std::wstring& text, std::vector<int>& values) {
  // Each comma-separated part goes through LeadingInt: "1,x,3" gives 1, 0, 3; "1,2," gives 1, 2,
  // 0; and "" gives a single 0.
  values.clear();
  size_t start = 0;
  for (;;) {
    values.push_back(LeadingInt(text.substr(start)));
    const size_t comma = text.find(L',', start);
    if (comma == std::wstring::npos) return;
    start = comma + 1;
  }
}

bool ResourceManager::ParseResourceCommon(const XMLElement& element, BaseRes& resource) {
  if (!Has(element, L"path")) return Fail(L"ERROR : No path specified.");
  const std::wstring path = Attribute(element, L"path");
  // Paths starting with ! are kept as written, without the default path. Only "!program" marks a
  // record that the loader skips and that look-ups may accept as missing.
  if (!path.empty() && path[0] == L'!') {
    resource.path = path;
    resource.fromProgram = path == L"!program";
  } else {
    resource.path = defaultPath + path;
  }
  // The id is the prefix plus the id attribute, or, without one, the name from GetFileNameW. For
  // example, prefix "IMG_" and id "LOGO" give "IMG_LOGO".
  resource.id = idPrefix + (Has(element, L"id") ? Attribute(element, L"id") : GetFileNameW(path, true));
  resource.group = currentGroup;
  resource.attributes = element.attributes;
  return true;
}

template <class R>
R* ResourceManager::DefineRecord(const XMLElement& element, ResMap<R>& map) {
  auto record = std::make_unique<R>();
  if (!ParseResourceCommon(element, *record)) return nullptr;
  auto existing = map.find(record->id);
  // A second definition of an id in the same map fails unless allowRedefinition is set. In that
  // case the first record takes the new path and attributes and keeps its group, and the caller's
  // parse rewrites its other fields.
  if (existing != map.end()) {
    if (!allowRedefinition) {
      Fail(L"ERROR : Resource already defined.");
      lastFailureWasDuplicate = true;
      return nullptr;
    }
    existing->second->path = record->path;
    existing->second->attributes = record->attributes;
    return existing->second.get();
  }
  R* added = record.get();
  // Groups list records in definition order, which is the order LoadNextResource loads them in.
  groups[currentGroup].push_back(added);
  map.emplace(added->id, std::move(record));
  return added;
}

bool ResourceManager::ParseSetDefaults(const XMLElement& element) {
  // A default path of "gfx" or "gfx/" gives "gfx/"; the id prefix loses its trailing slash.
  if (Has(element, L"path")) defaultPath = WithoutTrailingSlash(Attribute(element, L"path")) + L"/";
  if (Has(element, L"idprefix")) idPrefix = WithoutTrailingSlash(Attribute(element, L"idprefix"));
  return true;
}

bool ResourceManager::ParseImage(const XMLElement& element) {
  ImageRes* image = DefineRecord(element, images);
  if (!image) return false;
  image->purge = !Has(element, L"nopurge");
  image->lookForAlpha = !Has(element, L"noalpha");
  image->setNoSmoothing = !Has(element, L"noblend");
  image->mirrorX = Has(element, L"mirrorx");
  image->mirrorY = Has(element, L"mirrory");
  image->alphaImage = Attribute(element, L"alphaimage");
  image->alphaGrid = Attribute(element, L"alphagrid");
  if (!image->alphaImage.empty() || !image->alphaGrid.empty()) image->lookForAlpha = false;
  image->variant = Attribute(element, L"variant");

  if (Has(element, L"wrapmode")) {
    const std::wstring mode = LowerCaseW(Attribute(element, L"wrapmode"));
    // Matching is case-insensitive: "Repeat" gives 1 and "MIRROR" gives 2, while anything else
    // fails.
    if (mode == L"repeat") image->wrapMode = 1;
    else if (mode == L"mirror") image->wrapMode = 2;
    else return Fail(L"ERROR : Invalid wrap mode: '" + Attribute(element, L"wrapmode") + L"'");
  }

  image->rows = Has(element, L"rows") ? LeadingInt(Attribute(element, L"rows")) : 1;
  image->cols = Has(element, L"cols") ? LeadingInt(Attribute(element, L"cols")) : 1;
  // total defaults to the grid size, so rows 2 and cols 4 give 8 cels.
  image->totalCels = Has(element, L"total") ? LeadingInt(Attribute(element, L"total"))
                                            : image->rows * image->cols;

  if (Has(element, L"anim")) {
    static const std::map<std::wstring, int> kinds = {
        {L"none", AnimInfo::None}, {L"once", AnimInfo::Once}, {L"loop", AnimInfo::Loop},
        {L"pingpong", AnimInfo::PingPong}};
    auto kind = kinds.find(LowerCaseW(Attribute(element, L"anim")));
    if (kind == kinds.end())
      return Fail(L"ERROR : Invalid animation type: '" + Attribute(element, L"anim") + L"'");
    image->animInfo.kind = kind->second;
  }
  // The delay and frame attributes are read only for an animated image; an absent begindelay or
  // enddelay counts as 0.
  if (image->animInfo.kind != AnimInfo::None) {
    AnimInfo& anim = image->animInfo;
    if (Has(element, L"framedelay")) anim.frameDelay = LeadingInt(Attribute(element, L"framedelay"));
    const int beginDelay = LeadingInt(Attribute(element, L"begindelay"));
    const int endDelay = LeadingInt(Attribute(element, L"enddelay"));
    if (Has(element, L"perframedelay")) ParseIntList(Attribute(element, L"perframedelay"), anim.perFrameDelays);
    if (Has(element, L"framemap")) ParseIntList(Attribute(element, L"framemap"), anim.frameMap);
    anim.Compute(image->totalCels, beginDelay, endDelay);
  }

  if (Has(element, L"colorize")) {
    std::vector<int> channels;
    ParseIntList(Attribute(element, L"colorize"), channels);
    // There must be exactly four values, each 0..255, as in "255,128,0,255". "255,128,0" fails,
    // and a part that is not a number reads as 0 and passes.
    bool inRange = channels.size() == 4;
    for (int channel : channels) inRange = inRange && channel >= 0 && channel <= 255;
    if (!inRange) return Fail(L"ERROR : Colorize color out of range.");
    image->colorize = Color(channels[0], channels[1], channels[2], channels[3]);
  }

  if (Has(element, L"rotation")) {
    const int rotation = LeadingInt(Attribute(element, L"rotation"));
    if (rotation != 90 && rotation != 180 && rotation != 270) return Fail(L"ERROR : Invalid rotation value.");
    image->rotation = rotation;
  }
  // A hue of 0, including when the attribute is absent, leaves the hue alone. The scale texts are
  // kept raw and read at load time, when the image's size is known.
  image->hue = LeadingInt(Attribute(element, L"hue"));
  image->scaleX = Attribute(element, L"scalex");
  image->scaleY = Attribute(element, L"scaley");
  return true;
}

bool ResourceManager::ParseSound(const XMLElement& element) {
  SoundRes* sound = DefineRecord(element, sounds);
  if (!sound) return false;
  if (Has(element, L"volume")) sound->volume = LeadingInt(Attribute(element, L"volume"));
  // The range is checked even without a volume attribute, on the record's default.
  if (sound->volume < 0 || sound->volume > 100)
    return Fail(L"ERROR : Failed to load sound: " + sound->path +
                L", modifier volume must be in range [MIN_VOLUME..MAX_VOLUME].");
  return true;
}

bool ResourceManager::ParseMusic(const XMLElement& element) {
  MusicRes* stream = DefineRecord(element, music);
  if (!stream) return false;
  if (Has(element, L"volume")) stream->volume = LeadingInt(Attribute(element, L"volume"));
  if (stream->volume < 0 || stream->volume > 100)
    return Fail(L"ERROR : Failed to load stream: " + stream->path +
                L", modifier volume must be in range [MIN_VOLUME..MAX_VOLUME]");
  // forceload becomes LoadMusic's forceNew, giving a second stream even for a path already loaded.
  stream->forceLoad = Has(element, L"forceload");
  return true;
}

bool ResourceManager::ParseFont(const XMLElement& element) {
  FontRes* font = DefineRecord(element, fonts);
  if (!font) return false;
  font->variant = Attribute(element, L"variant");
  font->hasSize = Has(element, L"size");
  if (font->hasSize) font->size = LeadingInt(Attribute(element, L"size"));
  // TrueType is told by the text after the path's last dot, in any case: "fonts/Main.TTF" needs a
  // size of at least 1, while other fonts may omit it.
  const size_t point = font->path.rfind(L'.');
  const bool trueType = point != std::wstring::npos && LowerCaseW(font->path.substr(point)) == L".ttf";
  if (trueType && !font->hasSize) return Fail(L"ERROR : FreeType Font needs modifier 'size'.");
  if (trueType && font->size < 1) return Fail(L"ERROR : Free Type Font modifier 'size' out of range.");
  return true;
}

bool ResourceManager::ParseMovie(const XMLElement& element) {
  MovieRes* movie = DefineRecord(element, movies);
  if (!movie) return false;
  movie->preload = Has(element, L"preload");
  return true;
}

// ---- Loading ----

void ResourceManager::StartLoadGroup(const std::wstring& group) {
  ClearError();
  currentGroup = group;
  // An unknown group gets an empty list here, so loading it succeeds with nothing loaded.
  loadList = &groups[group];
  loadPosition = 0;
}

bool ResourceManager::LoadNextResource() {
  // Answers true once per resource loaded, skipping loaded and "!program" records, and false when
  // the list is done or on a failure; hasError tells the two apart. A group of three with one
  // already loaded gives true, true, false when the other two load.
  if (hasError || !loadList) return false;
  while (loadPosition < loadList->size()) {
    BaseRes& resource = *(*loadList)[loadPosition++];
    if (resource.fromProgram || resource.IsLoaded()) continue;
    if (!LoadResource(resource)) return false;
    OnResourceLoaded(&resource);
    return true;
  }
  return false;
}

bool ResourceManager::LoadResource(BaseRes& resource) {
  switch (resource.kind) {
    case BaseRes::ImageKind: return DoLoadImage(static_cast<ImageRes&>(resource));
    case BaseRes::SoundKind: return DoLoadSound(static_cast<SoundRes&>(resource));
    case BaseRes::MusicKind: return DoLoadMusic(static_cast<MusicRes&>(resource));
    case BaseRes::FontKind: return DoLoadFont(static_cast<FontRes&>(resource));
    // Any kind not listed above is loaded as a movie.
    default: return DoLoadMovie(static_cast<MovieRes&>(resource));
  }
}

bool ResourceManager::LoadGroup(const std::wstring& group) {
  ClearError();
  StartLoadGroup(group);
  while (LoadNextResource()) {
  }
  if (hasError) return false;
  // A group counts as loaded only when no resource failed.
  loadedGroups.insert(group);
  return true;
}

// This is a hook for derived classes, called after each resource that LoadNextResource loads.
void ResourceManager::OnResourceLoaded(BaseRes*) {}

bool ResourceManager::DoLoadSound(SoundRes& resource) {
  SoundManager* manager = AppSounds();
  const int id = manager ? manager->LoadSampleByName(resource.path, resource.volume) : -1;
  if (id == -1) return Fail(L"Failed to load sound: " + resource.path);
  resource.soundId = id;
  return true;
}

bool ResourceManager::DoLoadMusic(MusicRes& resource) {
  MusicManager* manager = AppMusic();
  const int id = manager ? manager->LoadMusic(resource.path, resource.forceLoad) : -1;
  if (id == -1) return Fail(L"Failed to load stream: " + resource.path);
  resource.musicId = id;
  // The record's volume is applied after every load, including when LoadMusic handed back a stream
  // loaded before.
  manager->SetVolume(id, resource.volume);
  return true;
}

bool ResourceManager::DoLoadFont(FontRes& resource) {
  // GetFont is given the record's reference to fill; without a cache it stays empty and the load
  // fails. The size is set on the font after loading.
  if (FontCache* cache = AppFonts()) cache->GetFont(resource.font, resource.path, resource.variant);
  VoroFont* font = resource.font.GetFont();
  if (!font) {
    resource.font.Release();
    return Fail(L"Failed to load font: " + resource.path);
  }
  if (resource.hasSize) font->SetSize(resource.size);
  return true;
}

bool ResourceManager::DoLoadMovie(MovieRes& resource) {
  auto movie = std::make_unique<VoroMovie>();
  // The record takes the movie only when it loaded; a failed one is freed here.
  if (!movie->Load(resource.path, resource.preload))
    return Fail(L"ERROR : Failed to load Movie: " + resource.path);
  resource.movie = std::move(movie);
  return true;
}

bool ResourceManager::DoLoadImage(ImageRes& resource) {
  ImageRef ref;
  bool created = false;
  if (ImageCache* cache = AppImages())
    cache->GetImage(ref, resource.path, resource.variant, resource.lookForAlpha, &created);
  VoroImage* image = ref.Get();
  if (!image) return Fail(L"Failed to load image: " + resource.path);
  // Alpha sources are applied only when the cache made the image on this call, so a cached image
  // is not given its alpha twice.
  if (created && (!ApplyAlphaImage(resource, image) || !ApplyAlphaGrid(resource, image))) return false;

  image->BitsChanged();
  resource.image = ref;
  image->SetPurgeBits(resource.purge);
  if (resource.animInfo.kind != AnimInfo::None) image->SetAnimInfo(resource.animInfo);
  image->SetRows(resource.rows);
  image->SetCols(resource.cols);
  if (resource.setNoSmoothing) image->SetNoSmoothing(true);
  if (resource.wrapMode != 0) image->SetWrapMode(resource.wrapMode);
  // The cache may hand back an image transformed by an earlier load: the transforms run
  // on every load all the same.
  ApplyTransforms(resource, image);
  return ApplyScale(resource, image);
}

bool ResourceManager::ApplyAlphaImage(const ImageRes& resource, VoroImage* image) {
  if (resource.alphaImage.empty()) return true;
  // The alpha file is loaded by its attribute text as written, without the default path, and freed
  // on return.
  std::unique_ptr<VoroImage> alpha(LoadImageFileW(resource.alphaImage, false));
  if (!alpha) return Fail(L"Failed to load alpha image: " + resource.alphaImage);
  uint32_t* target = image->GetBits();
  const uint32_t* source = alpha->GetBits();
  if (alpha->GetWidth() != image->GetWidth() || alpha->GetHeight() != image->GetHeight() || !target ||
      !source)
    return Fail(L"ERROR : AlphaImage size mismatch between " + resource.path + L" and " +
                resource.alphaImage);
  const size_t count = size_t(image->GetWidth()) * size_t(image->GetHeight());
  for (size_t i = 0; i < count; ++i) CopyLowByteToAlpha(target[i], source[i]);
  return true;
}

bool ResourceManager::ApplyAlphaGrid(const ImageRes& resource, VoroImage* image) {
  if (resource.alphaGrid.empty()) return true;
  std::unique_ptr<VoroImage> grid(LoadImageFileW(resource.alphaGrid, false));
  if (!grid) return Fail(L"Failed to load AlphaGridImage: " + resource.alphaGrid);
  // The cel size of the resource's grid, not of whatever grid the cached image had.
  const int celWidth = resource.cols > 0 ? image->GetWidth() / resource.cols : 0;
  const int celHeight = resource.rows > 0 ? image->GetHeight() / resource.rows : 0;
  uint32_t* target = image->GetBits();
  const uint32_t* source = grid->GetBits();
  if (grid->GetWidth() != celWidth || grid->GetHeight() != celHeight || celWidth == 0 ||
      celHeight == 0 || !target || !source)
    return Fail(L"ERROR : AlphaGridImage size mismatch between " + resource.path + L" and " +
                resource.alphaGrid);
  const int width = image->GetWidth();
  // Example: a 256×128 image with 4 cols and 2 rows has 64×64 cels, so the grid must be 64×64, and
  // pixel (70, 10) takes grid pixel (6, 10). When the width does not divide evenly, pixels past
  // cols × cel width keep their alpha.
  for (int y = 0; y < celHeight * resource.rows; ++y)
    for (int x = 0; x < celWidth * resource.cols; ++x)
      CopyLowByteToAlpha(target[size_t(y) * width + x], source[(y % celHeight) * celWidth + x % celWidth]);
  return true;
}

void ResourceManager::ApplyTransforms(const ImageRes& resource, VoroImage* image) {
  const Color& tint = resource.colorize;
  // Colorize is skipped only when all four channels are -1. The order is colorize, rotation,
  // MirrorImage, FlipImage, then hue.
  if (tint.red != -1 || tint.green != -1 || tint.blue != -1 || tint.alpha != -1) ColorizeImage(image, tint);
  if (resource.rotation != 0) RotateImage90(image, resource.rotation);
  if (resource.mirrorX) MirrorImage(image);
  if (resource.mirrorY) FlipImage(image);
  if (resource.hue != 0) RotateImageHue(image, resource.hue);
}

bool ResourceManager::ApplyScale(const ImageRes& resource, VoroImage* image) {
  float scaleX = 1, scaleY = 1;
  // Scales are read from the size after the transforms, so a 200-pixel-wide image with scalex
  // "100px" is scaled by 0.5. A factor of 1 on both axes leaves the bits untouched.
  if (!ReadScale(resource.scaleX, image->GetWidth(), scaleX))
    return Fail(L"ERROR : Scale X out of range: " + resource.id);
  if (!ReadScale(resource.scaleY, image->GetHeight(), scaleY))
    return Fail(L"ERROR : Scale Y out of range: " + resource.id);
  if (scaleX != 1 || scaleY != 1) ScaleImageBits(image, scaleX, scaleY);
  return true;
}

// ---- Release ----

void ResourceManager::DeleteGroup(const std::wstring& group) {
  // The records stay defined, so the group can be loaded again with LoadGroup.
  ReleaseGroupObjects(images, group);
  ReleaseGroupObjects(sounds, group);
  ReleaseGroupObjects(music, group);
  ReleaseGroupObjects(fonts, group);
  ReleaseGroupObjects(movies, group);
  loadedGroups.erase(group);
}

// ---- Look-ups ----

template <class R>
R* ResourceManager::FindLoaded(ResMap<R>& map, const std::wstring& id, const wchar_t* missingText) {
  auto found = map.find(id);
  if (found != map.end()) {
    R* record = found->second.get();
    if (record->IsLoaded()) return record;
    // A missing "!program" record answers null instead of throwing when allowMissingProgramImages
    // is set, for every kind of resource. Otherwise the error is recorded, if it is the first, and
    // thrown; the exception carries this text even when an earlier error is kept.
    if (allowMissingProgramImages && record->fromProgram) return nullptr;
  }
  const std::wstring text = missingText + id;
  Fail(text);
  throw ResourceManagerException(text);
}

ImageRef ResourceManager::GetImageThrow(const std::wstring& id) {
  ImageRes* record = FindLoaded(images, id, L"ERROR : Image resource not found: ");
  return record ? record->image : ImageRef();
}

int ResourceManager::GetSoundThrow(const std::wstring& id) {
  SoundRes* record = FindLoaded(sounds, id, L"ERROR : Sound resource not found: ");
  // -1 here stands for a program resource that is not there.
  return record ? record->soundId : -1;
}

int ResourceManager::GetMusicThrow(const std::wstring& id) {
  MusicRes* record = FindLoaded(music, id, L"ERROR : Music resource not found: ");
  return record ? record->musicId : -1;
}

FontRef ResourceManager::GetFontThrow(const std::wstring& id) {
  FontRes* record = FindLoaded(fonts, id, L"ERROR : Font resource not found: ");
  return record ? record->font : FontRef();
}

VoroMovie* ResourceManager::GetMovieThrow(const std::wstring& id) {
  MovieRes* record = FindLoaded(movies, id, L"ERROR : Movie resource not found: ");
  return record ? record->movie.get() : nullptr;
}

}  // namespace Voro
