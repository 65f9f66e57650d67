// Key-frame animations of a textured triangle mesh, authored as ".anm" text files. The
// first read of a text file writes a compiled twin beside it (same name, extension bnm),
// which later runs read instead while the text is unchanged (the twin bears the text's
// modification time as its own); the text file itself is never written. The parsed data
// of every path stays in the AnimationCache for the whole run.
//
// The ".anm" text, one item per line (blank lines and carriage returns ignored):
//   index of the last key frame ("b" in front of it is skipped), fps,
//   per key frame: x y [rotation [scale_x scale_y [alpha]]] (a scale_x alone is ignored),
//   triangle count T (absent: no mesh), 3T lines "u v", then per key frame 3T lines "x y".
// The twin, little-endian 32-bit values: fps, T, frame count F, per frame x, y, scale_x,
// scale_y, rotation, alpha, vertex count V and V pairs x, y; then the texture-coordinate
// count M and M pairs u, v.
#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Rect.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct AnimationFrame {
  // Offsets in screen units: 1.0 is the whole 1024 or 768 pixels.
  float x = 0;
  float y = 0;
  float scale_x = 1;
  float scale_y = 1;
  // Degrees, held in 0..360.
  float rotation = 0;
  float alpha = 1;
  // Mesh vertex positions in screen units, three per triangle.
  std::vector<Voro::Vector2> vertices;
};

struct AnimationData {
  std::string path;
  float fps = 15;
  std::vector<AnimationFrame> frames;
  std::vector<Voro::Vector2> texture_coords;
  int triangle_count = 0;
};

class AnimationCache {
 public:
  const AnimationData* Find(const std::string& path) const;
  // Adds a copy unless the path is cached already.
  void Insert(const AnimationData& data);
  // Cached, else the twin exists, else the file exists.
  bool Exists(const std::string& path) const;
  int Count() const { return int(entries.size()); }

 private:
  std::map<std::string, AnimationData> entries;
};

AnimationCache* GetAnimationCache();
void FreeAnimationCache();

class MeshAnimation {
 public:
  // Bounds an ".anm" file and its twin alike; a larger file is not an animation.
  static constexpr int64_t kMaxFileBytes = int64_t(256) << 20;

  explicit MeshAnimation(const std::string& path);
  virtual ~MeshAnimation();
  MeshAnimation(const MeshAnimation&) = delete;
  MeshAnimation& operator=(const MeshAnimation&) = delete;

  // One fixed update step.
  void Update();
  void SetFrame(float value);
  void GoToLastFrame();
  float GetCurrentFrame() const { return frame; }
  float GetPreviousFrame() const { return previous_frame; }
  int GetFrameCount() const { return int(frames.size()); }
  int GetTriangleCount() const { return triangle_count; }
  void SetLoopStartFrame(int value);
  void SetLoopCount(int value) { loop_count = value; }
  void SetLooped(bool value) { looped = value; }
  bool IsLooped() const { return looped; }
  void SetSpeed(float value) { speed = value; }
  void ReverseDirection() { direction = -direction; }
  int GetDirection() const { return direction; }
  void SetRemoveWhenFinished(bool value) { remove_when_finished = value; }
  bool IsRemoveWhenFinished() const { return remove_when_finished; }
  bool IsFinished() const;
  // In pixels; the vertices follow at once.
  void SetPosition(float x, float y);
  void SetDrawOffset(float x, float y);
  void SetColor(const Voro::Color& value);
  bool HasMesh() const { return vertex_buffer != nullptr; }
  // The buffer vertex (buffer order) in pixels; 0, 0 outside the mesh.
  Voro::Vector2 GetBufferVertex(int n) const;
  // The frame values between the key frames; without frames 0, 0 / 1, 1 / 1 / 0.
  Voro::Vector2 GetPosition() const;
  Voro::Vector2 GetScale() const;
  float GetAlpha() const;
  float GetRotation() const;
  bool IsIdentity() const;
  // The mesh turned by degrees about the centre, without camera zoom or draw offset.
  void UpdateVerticesRotated(float cx, float cy, float degrees);
  void StopSound();
  std::string GetName() const { return name; }
  std::string GetPath() const { return path; }
  // The mesh as textured triangles with the image as texture; nothing without a mesh.
  void Draw(Voro::Graphics* g, Voro::VoroImage* image) const;

  // The file formats. ParseAnm is false when the file cannot be read or holds a count of
  // key frames or triangles that its length cannot (then data is empty; its path names the
  // file in the log); ReadBnm is false for a twin that cannot be read or does not hold
  // together (then the caller parses the text again); WriteBnm replaces the twin safely.
  static bool ParseAnm(const std::string& anmPath, AnimationData& data);
  static bool ParseAnmText(const std::string& text, AnimationData& data);
  static bool ReadBnm(const std::string& bnmPath, AnimationData& data);
  static bool DecodeBnm(const std::string& bytes, AnimationData& data);
  static bool WriteBnm(const std::string& bnmPath, const AnimationData& data);
  static std::string EncodeBnm(const AnimationData& data);

 private:
  // Where the frame values come from: value = from + (to - from) x weight.
  struct Blend {
    const AnimationFrame* from;
    const AnimationFrame* to;
    float weight;
  };

  static AnimationData LoadFromDisk(const std::string& path, const std::string& twinPath);
  // Whether the twin was compiled from the text as it is now.
  static bool IsTwinCurrent(const std::string& anmPath, const std::string& bnmPath);
  void TakeData(const AnimationData& data);
  void ApplyTextureCoords();
  Blend FrameBlend(bool backward) const;
  Voro::Vector2 GetVertexPosition(int n) const;
  void UpdateVertices();
  void Wrap();
  void StartSound();
  // Buffer slot of mesh vertex n: each triangle's corners are stored last first.
  static Voro::TriVertex& Slot(Voro::TriVertex (*buffer)[3], int n) { return buffer[n / 3][2 - n % 3]; }

  std::unique_ptr<Voro::TriVertex[][3]> vertex_buffer;
  std::string path;
  std::string name;
  std::string bnm_path;
  float frame = 0;
  float previous_frame = 0;
  int loop_start_frame = 0;
  float fps = 15;
  float speed = 1;
  int direction = 1;
  int loop_count = 1;
  std::vector<AnimationFrame> frames;
  std::vector<Voro::Vector2> texture_coords;
  int triangle_count = 0;
  Voro::Color color{255, 255, 255, 255};
  bool first_cycle = true;
  bool looped = true;
  bool remove_when_finished = false;
  Voro::Vector2 position;
  Voro::Vector2 draw_offset;
  std::string sound_name;
  int sound_channel = -1;
};
