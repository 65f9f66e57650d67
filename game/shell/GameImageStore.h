// The game's images: one per image key, loaded on first use with its hit mask and its
// side file, kept until the episode that lists it is unloaded or the run ends.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Voro {
class VoroImage;
}

class GameImageStore {
 public:
  // Answers whether something that outlives a board (a cursor, an item icon...) still
  // points at the image: such an image stays when its episode is unloaded.
  using HoldCheck = std::function<bool(Voro::VoroImage*)>;
  explicit GameImageStore(HoldCheck heldElsewhere);
  ~GameImageStore();

  // The folder with its separator and the file name without extension, every '/' made
  // '\': "a/b.png" and "a\b.jpg" share one key.
  static std::string ImageKey(const std::string& path);
  // The image of the path's key, loaded on first use and owned here. A load that failed
  // is not tried again: the placeholder with the fallback on, else null. With
  // hitMaskFromAlpha an image with alpha gets its mask from its pixels, any other image a
  // mask of all ones; the mask is made once, when the image is loaded. A picture that
  // does not load is logged once.
  Voro::VoroImage* Get(const std::string& path, bool noImageFallback, bool hitMaskFromAlpha);
  // The same for a picture that may be missing (an object's hover, opened or collision
  // twin): null without a word when it does not load.
  Voro::VoroImage* GetOptional(const std::string& path, bool hitMaskFromAlpha);
  // "images/no_image", or a small picture made in memory when that file is missing.
  Voro::VoroImage* GetNoImage();
  // Asks for the episode's listed images to be freed after the current loop turn, once
  // the boards deleted in it are gone. Images still in use stay.
  void UnloadEpisode(const std::string& episode);
  // Frees what UnloadEpisode asked for; the main loop calls it after its deletions.
  void UnloadRequestedEpisodes();
  // Images that live for the run (strips, the loading screen's pieces) are never
  // unloaded with an episode.
  void KeepLoaded(Voro::VoroImage* image);
  int GetCount() const { return int(images.size()); }
  // Fills HintReloadFrames once: 50 copies of the recharge image cut to growing wedges.
  void MakeHintReloadFrames();
  // Frees every image and mask; at shut-down.
  void Clear();

 private:
  Voro::VoroImage* LoadNew(const std::string& path, const std::string& key);
  void ApplySideFile(const std::string& path, Voro::VoroImage* image);
  void MakeMask(const std::string& key, Voro::VoroImage* image, bool fromAlpha);
  // Frees the images of one key with their masks.
  void Unload(const std::string& key);
  bool Holds(Voro::VoroImage* image) const;

  HoldCheck heldElsewhere;
  std::map<std::string, std::unique_ptr<Voro::VoroImage>> images;
  std::set<std::string> failedImages;
  std::set<std::string> reportedMissing;  // the keys logged, for the whole run
  std::unique_ptr<Voro::VoroImage> noImage;
  std::set<Voro::VoroImage*> keptImages;
  std::vector<std::string> episodesToUnload;
};
