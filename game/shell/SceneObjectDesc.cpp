/*
 * Turns a scene file's "Object" elements into SceneObjectDesc values and keeps each file's list in
 * PreloadedSceneObjects under its exact path. ReadObject starts from the struct's defaults: text
 * fields and flags change only when their attribute is present, the pair fields only when a point
 * is read, and numbers go through ReadNumber with the limits of ObjectFields.
 */
#include "game/shell/SceneObjectDesc.h"

#include "framework/graphics/PathUtils.h"
#include "framework/graphics/StringUtils.h"
#include "game/shell/XmlNode.h"
#include "game/shell/XmlNumbers.h"

std::map<std::string, std::vector<SceneObjectDesc>> PreloadedSceneObjects;

namespace {

// Leaves the pair as it was when no point is read, so pos stays at 0,0 and scale at 1,1.
void ReadPair(const XmlNode& node, const Voro::FloatField& field, float pair[2]) {
  if (const std::optional<Voro::Vector2> point = ReadPoint(node, field)) {
    pair[0] = point->x;
    pair[1] = point->y;
  }
}

template <class Read>
void IfPresent(const XmlNode& node, const char* name, Read read) {
  if (const XmlAttribute* attribute = node.FindAttribute(name)) read(attribute->value);
}

// For a path holding ".jpg" or ".png" (case-sensitive, anywhere in it) the key is the path's
// folder followed by the lower-cased bare name, so a Lamp.png keys as its folder plus "lamp"; any
// other path is its own key.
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
  desc.loopFrame = ReadNumber(node, ObjectFields::kLoopFrame);
  IfPresent(node, "animation_looped",
            [&](const std::string& v) { desc.animationLooped = IsOn(v); });
  desc.scrollYSpeed = ReadNumber(node, ObjectFields::kScrollYSpeed);
  desc.scrollXSpeed = ReadNumber(node, ObjectFields::kScrollXSpeed);
  IfPresent(node, "blend_mode", [&](const std::string& v) { desc.blendMode = v; });
  IfPresent(node, "colladable", [&](const std::string& v) { desc.colladable = IsOn(v); });
  ReadPair(node, ObjectFields::kPos, desc.pos);
  desc.angle = ReadNumber(node, ObjectFields::kAngle);
  desc.renderQueue = ReadNumber(node, ObjectFields::kRenderQueue);
  ReadPair(node, ObjectFields::kScale, desc.scale);
  return desc;
}

}  // namespace

// Only the root's direct children named exactly "Object" count; a file that fails to load leaves
// any earlier list for the path in place.
void PreloadSceneObjects(const std::string& path) {
  std::unique_ptr<XmlNode> root = LoadXmlFile(path);
  if (!root) return;
  std::vector<SceneObjectDesc> objects;
  for (const auto& child : root->children) {
    if (child->name == "Object") objects.push_back(ReadObject(*child));
  }
  PreloadedSceneObjects[path] = std::move(objects);
}
