// Scene-object descriptions read ahead of the boards: the episode loading screen preloads
// every scene of an episode, and a board preloads its own scene when it finds no entry.
#pragma once

#include <map>
#include <string>
#include <vector>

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
