// Scene-object descriptions read ahead of the boards: the episode loading screen preloads
// every scene of an episode, and a board preloads its own scene when it finds no entry.
#pragma once

#include "game/shell/XmlNumbers.h"

#include <map>
#include <string>
#include <vector>

// The numbers of an "Object" element, which board scenes and close-ups read alike; the
// defaults are the board scenes' (a close-up keeps its object's own where they differ).
namespace ObjectFields {
constexpr Voro::IntField kLoopFrame{"loop_frame", 0, 1000000, 0};
// Image widths or heights per update: past a thousand the offset's fraction is lost.
constexpr Voro::FloatField kScrollXSpeed{"scroll_x_speed", -1000, 1000, 0};
constexpr Voro::FloatField kScrollYSpeed{"scroll_y_speed", -1000, 1000, 0};
constexpr Voro::FloatField kPos{"pos", -kCoordinateLimit, kCoordinateLimit, 0};
constexpr Voro::FloatField kAngle{"angle", -3600, 3600, 0};
constexpr Voro::IntField kRenderQueue{"render_queue", kLayerLow, kLayerHigh, 0};
constexpr Voro::FloatField kScale{"scale", -100, 100, 1};
}  // namespace ObjectFields

// One "Object" element of a scene file.
struct SceneObjectDesc {
  std::string imageKey;
  std::string objectName;  // the image's file name, lower-cased, without folder or extension
  bool animationLooped = true;
  std::string animation;
  int loopFrame = 0;
  float scrollXSpeed = 0;
  float scrollYSpeed = 0;
  std::string blendMode;
  bool colladable = true;
  float pos[2] = {0, 0};
  float angle = 0;
  int renderQueue = 0;
  float scale[2] = {1, 1};
};

// Scene-file path (compared exactly) to its objects, for the whole run.
extern std::map<std::string, std::vector<SceneObjectDesc>> PreloadedSceneObjects;

// Reads the file's "Object" elements, replacing an earlier list for the path; nothing
// when the file cannot be read.
void PreloadSceneObjects(const std::string& path);
