// Named resources (images, sounds, music streams, fonts and movies) described by XML
// elements, grouped into named groups that are loaded and released as a whole and handed
// out by id. Loading goes through the application's image cache, font cache, sound manager
// and music manager.
#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/FontCache.h"
#include "framework/graphics/ImageCache.h"
#include "framework/graphics/VoroImage.h"

#include <exception>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Voro {

class XMLParser;
struct XMLElement;

class ResourceManagerException : public std::exception {
 public:
  explicit ResourceManagerException(const std::wstring& text);
  const char* what() const noexcept override { return narrowText.c_str(); }
  const std::wstring& GetText() const { return text; }

 private:
  std::wstring text;
  std::string narrowText;
};

// One resource as its element described it, with the object once loaded.
class BaseRes {
 public:
  enum Kind { ImageKind = 0, SoundKind = 1, MusicKind = 2, FontKind = 3, MovieKind = 4 };

  explicit BaseRes(int kind) : kind(kind) {}
  virtual ~BaseRes() = default;
  BaseRes(const BaseRes&) = delete;
  BaseRes& operator=(const BaseRes&) = delete;

  // Lets go of the loaded object; the record stays defined.
  virtual void ReleaseObject() = 0;
  virtual bool IsLoaded() const = 0;

  int kind;
  std::wstring id;
  std::wstring group;
  std::wstring path;
  std::map<std::wstring, std::wstring> attributes;
  // Made by the program ("!program"): never loaded from a file.
  bool fromProgram = false;
};

class ImageRes : public BaseRes {
 public:
  ImageRes() : BaseRes(ImageKind) {}
  void ReleaseObject() override { image.Release(); }
  bool IsLoaded() const override { return image.Get() != nullptr; }

  ImageRef image;
  std::wstring alphaImage;
  std::wstring alphaGrid;
  std::wstring variant;
  bool lookForAlpha = true;
  bool purge = true;
  // Without noblend the image is drawn unfiltered.
  bool setNoSmoothing = true;
  int wrapMode = 0;
  int rows = 1;
  int cols = 1;
  int totalCels = 1;
  AnimInfo animInfo;
  // All four -1: no colorizing.
  Color colorize{-1, -1, -1, -1};
  int rotation = 0;
  bool mirrorX = false;
  bool mirrorY = false;
  int hue = 0;
  // Read when the image is loaded, since "px" needs its size.
  std::wstring scaleX;
  std::wstring scaleY;
};

class SoundRes : public BaseRes {
 public:
  SoundRes() : BaseRes(SoundKind) {}
  void ReleaseObject() override;
  bool IsLoaded() const override { return soundId != -1; }

  int soundId = -1;
  int volume = 100;
};

class MusicRes : public BaseRes {
 public:
  MusicRes() : BaseRes(MusicKind) {}
  void ReleaseObject() override;
  bool IsLoaded() const override { return musicId != -1; }

  int musicId = -1;
  int volume = 100;
  bool forceLoad = false;
};

class FontRes : public BaseRes {
 public:
  FontRes() : BaseRes(FontKind) {}
  void ReleaseObject() override { font.Release(); }
  bool IsLoaded() const override { return font.GetFont() != nullptr; }

  FontRef font;
  std::wstring variant;
  bool hasSize = false;
  int size = 0;
};

class MovieRes : public BaseRes {
 public:
  MovieRes() : BaseRes(MovieKind) {}
  void ReleaseObject() override { movie.reset(); }
  bool IsLoaded() const override { return movie != nullptr; }

  std::unique_ptr<VoroMovie> movie;
  bool preload = false;
};

class ResourceManager {
 public:
  template <class R>
  using ResMap = std::map<std::wstring, std::unique_ptr<R>>;

  ResourceManager();
  ResourceManager(const ResourceManager&) = delete;
  ResourceManager& operator=(const ResourceManager&) = delete;
  virtual ~ResourceManager();

  // Defines the groups of a resource file: a root element holding "Resources" elements,
  // each naming its group with id and holding the resource elements. False on the first
  // error (GetErrorText).
  bool ParseResourcesFile(const std::wstring& path);

  // Loads every resource of the group that is not loaded yet.
  virtual bool LoadGroup(const std::wstring& group);
  virtual void StartLoadGroup(const std::wstring& group);
  // Loads the next resource of the current group; false at its end or on an error.
  virtual bool LoadNextResource();
  virtual void OnResourceLoaded(BaseRes* resource);
  // Releases the group's objects; its records stay defined.
  virtual void DeleteGroup(const std::wstring& group);

  virtual ImageRef GetImageThrow(const std::wstring& id);
  virtual int GetSoundThrow(const std::wstring& id);
  virtual int GetMusicThrow(const std::wstring& id);
  virtual FontRef GetFontThrow(const std::wstring& id);
  virtual VoroMovie* GetMovieThrow(const std::wstring& id);

  bool HadError() const { return hasError; }
  const std::wstring& GetErrorText() const { return errorText; }
  bool IsGroupLoaded(const std::wstring& group) const { return loadedGroups.count(group) != 0; }

 protected:
  virtual void ParseIntList(const std::wstring& text, std::vector<int>& values);
  virtual bool ParseResourceCommon(const XMLElement& element, BaseRes& resource);
  virtual bool ParseImage(const XMLElement& element);
  virtual bool ParseSound(const XMLElement& element);
  virtual bool ParseMusic(const XMLElement& element);
  virtual bool ParseFont(const XMLElement& element);
  virtual bool ParseMovie(const XMLElement& element);
  virtual bool ParseSetDefaults(const XMLElement& element);
  // Fails on the first attribute outside the element's set; kindName names the element
  // in the message ("image", "sound", ...).
  virtual bool CheckAttributes(const XMLElement& element, const std::set<std::wstring>& allowed,
                               const std::wstring& kindName);
  // Reads resource elements up to the end of the enclosing element.
  virtual bool ParseResources();
  virtual bool DoLoadImage(ImageRes& resource);
  virtual bool DoLoadSound(SoundRes& resource);
  virtual bool DoLoadMusic(MusicRes& resource);
  virtual bool DoLoadFont(FontRes& resource);
  virtual bool DoLoadMovie(MovieRes& resource);
  // On every record of the map whose group is the given one; on all for an empty name.
  template <class R>
  void ReleaseGroupObjects(ResMap<R>& map, const std::wstring& group);

  // Records the first error (with the parser's line and file while one is reading) and
  // answers false.
  bool Fail(const std::wstring& message);
  void ClearError();

  // Never set by the framework; a derived manager may.
  bool allowMissingProgramImages = false;
  bool allowRedefinition = false;
  bool lastFailureWasDuplicate = false;

 private:
  struct ElementKind;
  static const ElementKind* FindElementKind(const std::wstring& name);

  bool ParseElement(const XMLElement& element);
  bool ParseGroups();
  // The end of the document before the enclosing element was closed.
  bool ParserEnded();
  bool LoadResource(BaseRes& resource);
  template <class R>
  R* DefineRecord(const XMLElement& element, ResMap<R>& map);
  template <class R>
  R* FindLoaded(ResMap<R>& map, const std::wstring& id, const wchar_t* missingText);
  bool ApplyAlphaImage(const ImageRes& resource, VoroImage* image);
  bool ApplyAlphaGrid(const ImageRes& resource, VoroImage* image);
  static void ApplyTransforms(const ImageRes& resource, VoroImage* image);
  bool ApplyScale(const ImageRes& resource, VoroImage* image);

  std::set<std::wstring> loadedGroups;
  ResMap<ImageRes> images;
  ResMap<SoundRes> sounds;
  ResMap<MusicRes> music;
  ResMap<FontRes> fonts;
  ResMap<MovieRes> movies;
  std::map<std::wstring, std::vector<BaseRes*>> groups;
  std::wstring currentGroup;
  const std::vector<BaseRes*>* loadList = nullptr;
  size_t loadPosition = 0;
  std::unique_ptr<XMLParser> parser;
  std::wstring errorText;
  bool hasError = false;
  std::wstring defaultPath;
  std::wstring idPrefix;
};

}  // namespace Voro
