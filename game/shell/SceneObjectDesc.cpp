#include "game/shell/SceneObjectDesc.h"

#include "framework/graphics/PathUtils.h"
#include "framework/graphics/StringUtils.h"
#include "game/shell/GameTexts.h"
#include "game/shell/XmlNode.h"

#include <sstream>

std::map<std::string, std::vector<SceneObjectDesc>> PreloadedSceneObjects;

namespace {

// "x y": taken only when exactly two numbers are given.
void ReadPair(const XmlAttribute* attribute, float pair[2]) {
  if (!attribute) return;
  std::istringstream in(attribute->value);
  std::string first, second, extra;
  if (!(in >> first >> second) || (in >> extra)) return;
  pair[0] = TextToFloat(first);
  pair[1] = TextToFloat(second);
}

template <class Read>
void IfPresent(const XmlNode& node, const char* name, Read read) {
  if (const XmlAttribute* attribute = node.FindAttribute(name)) read(attribute->value);
}

void ReadImage(const std::string& path, SceneObjectDesc& desc) {
  desc.objectName = Voro::StringToLower(Voro::GetFileName(path, true));
  const bool picture = path.find(".jpg") != std::string::npos ||
                       path.find(".png") != std::string::npos;
  desc.imageKey = picture ? Voro::GetFileDir(path, true) + desc.objectName : path;
}

SceneObjectDesc ReadObject(const XmlNode& node) {
  SceneObjectDesc desc;
  IfPresent(node, "image", [&](const std::string& v) { ReadImage(v, desc); });
  IfPresent(node, "animation", [&](const std::string& v) { desc.animation = v; });
  IfPresent(node, "loop_frame", [&](const std::string& v) { desc.loopFrame = TextToInt(v); });
  IfPresent(node, "animation_looped",
            [&](const std::string& v) { desc.animationLooped = TextToInt(v) != 0; });
  IfPresent(node, "scroll_y_speed", [&](const std::string& v) { desc.scrollYSpeed = TextToFloat(v); });
  IfPresent(node, "scroll_x_speed", [&](const std::string& v) { desc.scrollXSpeed = TextToFloat(v); });
  IfPresent(node, "blend_mode", [&](const std::string& v) { desc.blendMode = v; });
  IfPresent(node, "colladable", [&](const std::string& v) { desc.colladable = TextToInt(v) != 0; });
  ReadPair(node.FindAttribute("pos"), desc.pos);
  IfPresent(node, "angle", [&](const std::string& v) { desc.angle = TextToFloat(v); });
  IfPresent(node, "render_queue", [&](const std::string& v) { desc.renderQueue = TextToInt(v); });
  ReadPair(node.FindAttribute("scale"), desc.scale);
  return desc;
}

}  // namespace

void PreloadSceneObjects(const std::string& path) {
  std::unique_ptr<XmlNode> root = LoadXmlFile(path);
  if (!root) return;
  std::vector<SceneObjectDesc> objects;
  for (const auto& child : root->children) {
    if (child->name == "Object") objects.push_back(ReadObject(*child));
  }
  PreloadedSceneObjects[path] = std::move(objects);
}
