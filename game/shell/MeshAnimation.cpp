#include "game/shell/MeshAnimation.h"

#include "engine/KLog.h"
#include "framework/graphics/PathUtils.h"
#include "framework/graphics/Transform.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/GameMath.h"
#include "game/shell/GameTexts.h"
#include "game/shell/XmlNumbers.h"
#include "platform/PlatformFiles.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <sstream>

using Voro::TriVertex;
using Voro::Vector2;

namespace {

const char* const kCarpentersHand = "data/animations/ep_1/building_yard/carpenters_hand.anm";
const char* const kCarpentersHandSound = "sounds/ep_1/building_yard/knife_sharpening_1";
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

AnimationCache* TheAnimationCache = nullptr;

// The numbers of both forms. Positions are in screen units (1.0 is the whole screen),
// rotations in degrees.
constexpr Voro::FloatField kFps{"fps", 0, 1000, 15};
constexpr Voro::FloatField kPosition{"key frame position", -100, 100, 0};
constexpr Voro::FloatField kRotation{"key frame rotation", -3600, 3600, 0};
constexpr Voro::FloatField kScale{"key frame scale", -100, 100, 1};
constexpr Voro::FloatField kAlpha{"key frame alpha", 0, 1, 1};
constexpr Voro::FloatField kTextureCoord{"texture coordinate", -100, 100, 0};
constexpr Voro::FloatField kVertex{"vertex", -100, 100, 0};
// Counts of the text: any whole number (the rest of the text bounds them before they size
// anything); a last key frame below 0 gives none, a triangle count below 0 no mesh.
constexpr Voro::IntField kLastKeyFrame{"last key frame", INT_MIN, INT_MAX - 1, -1};
constexpr Voro::IntField kTriangleCount{"triangle count", INT_MIN, INT_MAX, 0};

// The shortest a line of the text can be, with its line end: a key frame holds one number
// at least, a pair two.
constexpr long long kFrameLineBytes = 2;
constexpr long long kPairLineBytes = 4;

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  SplitBySpaces(line, words);
  return words;
}

// The text form read line by line; every number checked against its field.
class AnmText {
 public:
  AnmText(const std::string& text, const std::string& file)
      : in(!text.empty() && text[0] == 'b' ? text.substr(1) : text), size(in.str().size()), file(file) {}

  std::string Line() { return ReadTextLine(in); }
  template <class T>
  T Number(const std::string& word, const Voro::NumberField<T>& field) {
    return NumberInRange(word, field, file).value_or(field.fallback);
  }
  // A line of exactly two numbers, else 0, 0.
  Vector2 Pair(const Voro::FloatField& field) {
    const std::vector<std::string> words = Words(Line());
    if (words.size() != 2) return Vector2();
    return Vector2(Number(words[0], field), Number(words[1], field));
  }
  AnimationFrame Frame();
  // Whether count items of itemBytes bytes each fit into the rest of the text (its last
  // line may lack the line end).
  bool Holds(long long count, long long itemBytes) {
    const std::streamoff at = in.tellg();
    const long long rest = at < 0 ? 0 : static_cast<long long>(size) - at;
    return count <= (rest + 1) / itemBytes;
  }
  void LogRefused(const char* what, long long count) const {
    engineLog("Animation: %s: %lld %s cannot be in a file of %zu bytes, ERROR", file.c_str(), count,
              what, size);
  }

 private:
  std::istringstream in;
  size_t size;
  const std::string& file;
};

AnimationFrame AnmText::Frame() {
  const std::vector<std::string> words = Words(Line());
  AnimationFrame frame;
  if (words.size() >= 2) {
    frame.x = Number(words[0], kPosition);
    frame.y = Number(words[1], kPosition);
  }
  // The text turns the other way round: the value is negated.
  if (words.size() >= 3) frame.rotation = NormalizeAngle(-Number(words[2], kRotation));
  if (words.size() >= 5) {
    frame.scale_x = Number(words[3], kScale);
    frame.scale_y = Number(words[4], kScale);
  }
  if (words.size() >= 6) frame.alpha = Number(words[5], kAlpha);
  return frame;
}

// ---- The twin's bytes ----

void PutU32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out += char(uint8_t(value >> (8 * i)));
}
void PutInt(std::string& out, int value) { PutU32(out, uint32_t(value)); }
void PutFloat(std::string& out, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  PutU32(out, bits);
}
void PutPairs(std::string& out, const std::vector<Vector2>& pairs) {
  PutInt(out, int(pairs.size()));
  for (const Vector2& p : pairs) {
    PutFloat(out, p.x);
    PutFloat(out, p.y);
  }
}

// Reads the twin front to back; every read checks that the bytes are there.
class TwinReader {
 public:
  explicit TwinReader(const std::string& bytes) : bytes(bytes) {}

  bool U32(uint32_t& value) {
    if (Remaining() < 4) return false;
    value = 0;
    for (int i = 0; i < 4; ++i) value |= uint32_t(uint8_t(bytes[position + i])) << (8 * i);
    position += 4;
    return true;
  }
  bool Int(int& value) {
    uint32_t bits;
    if (!U32(bits)) return false;
    value = int32_t(bits);
    return true;
  }
  // Only values of the field's range, as the text gives them: a NaN, an infinity or a
  // huge value would break the frame arithmetic.
  bool Float(float& value, const Voro::FloatField& field) {
    uint32_t bits;
    if (!U32(bits)) return false;
    std::memcpy(&value, &bits, 4);
    return Voro::InRange(double(value), field);
  }
  // A count of 8-byte pairs that must equal expected and fit into the rest of the file.
  bool Pairs(int expected, const Voro::FloatField& field, std::vector<Vector2>& pairs) {
    int count;
    if (!Int(count) || count != expected || size_t(count) > Remaining() / 8) return false;
    pairs.resize(size_t(count));
    for (Vector2& p : pairs)
      if (!Float(p.x, field) || !Float(p.y, field)) return false;
    return true;
  }
  size_t Remaining() const { return bytes.size() - position; }

 private:
  const std::string& bytes;
  size_t position = 0;
};

constexpr size_t kFrameHeaderBytes = 28;

// Rotations are stored turned into the circle.
constexpr Voro::FloatField kStoredRotation{"key frame rotation", 0, 360, 0};

bool ReadTwinFrame(TwinReader& in, int vertexCount, AnimationFrame& frame) {
  return in.Float(frame.x, kPosition) && in.Float(frame.y, kPosition) && in.Float(frame.scale_x, kScale) &&
         in.Float(frame.scale_y, kScale) && in.Float(frame.rotation, kStoredRotation) &&
         in.Float(frame.alpha, kAlpha) && in.Pairs(vertexCount, kVertex, frame.vertices);
}

}  // namespace

// ---- Cache ----

const AnimationData* AnimationCache::Find(const std::string& path) const {
  auto found = entries.find(path);
  return found == entries.end() ? nullptr : &found->second;
}

void AnimationCache::Insert(const AnimationData& data) { entries.emplace(data.path, data); }

bool AnimationCache::Exists(const std::string& path) const {
  if (Find(path)) return true;
  if (path.size() >= 4 && Voro::FileExists(path.substr(0, path.size() - 3) + "bnm")) return true;
  return Voro::FileExists(path);
}

AnimationCache* GetAnimationCache() {
  if (!TheAnimationCache) TheAnimationCache = new AnimationCache;
  return TheAnimationCache;
}

void FreeAnimationCache() {
  delete TheAnimationCache;
  TheAnimationCache = nullptr;
}

// ---- File formats ----

bool MeshAnimation::ParseAnm(const std::string& anmPath, AnimationData& data) {
  std::string text;
  if (platform::readFile(anmPath, text, kMaxFileBytes) != platform::ReadResult::Read) return false;
  return ParseAnmText(text, data);
}

bool MeshAnimation::ParseAnmText(const std::string& text, AnimationData& data) {
  const std::string path = data.path;
  data = AnimationData();
  data.path = path;
  AnmText in(text, path);
  auto refuse = [&](const char* what, long long count) {
    in.LogRefused(what, count);
    data = AnimationData();
    data.path = path;
    return false;
  };
  // Counts are checked against the rest of the text before they size anything.
  const long long frameCount = std::max(0LL, static_cast<long long>(in.Number(in.Line(), kLastKeyFrame)) + 1);
  data.fps = in.Number(in.Line(), kFps);
  if (!in.Holds(frameCount, kFrameLineBytes)) return refuse("key frames", frameCount);
  for (long long i = 0; i < frameCount; ++i) data.frames.push_back(in.Frame());

  const std::string countLine = in.Line();
  if (countLine.empty()) return true;
  const int triangles = std::max(0, in.Number(countLine, kTriangleCount));
  // A triangle takes three pair lines among the texture coordinates and in every frame.
  if (!in.Holds(triangles, 3 * (frameCount + 1) * kPairLineBytes)) return refuse("triangles", triangles);
  data.triangle_count = triangles;
  const int vertexCount = 3 * triangles;
  for (int n = 0; n < vertexCount; ++n) data.texture_coords.push_back(in.Pair(kTextureCoord));
  for (AnimationFrame& frame : data.frames)
    for (int n = 0; n < vertexCount; ++n) frame.vertices.push_back(in.Pair(kVertex));
  return true;
}

std::string MeshAnimation::EncodeBnm(const AnimationData& data) {
  std::string out;
  PutFloat(out, data.fps);
  PutInt(out, data.triangle_count);
  PutInt(out, int(data.frames.size()));
  for (const AnimationFrame& frame : data.frames) {
    for (float value : {frame.x, frame.y, frame.scale_x, frame.scale_y, frame.rotation, frame.alpha})
      PutFloat(out, value);
    PutPairs(out, frame.vertices);
  }
  PutPairs(out, data.texture_coords);
  return out;
}

bool MeshAnimation::DecodeBnm(const std::string& bytes, AnimationData& data) {
  TwinReader in(bytes);
  int frameCount = 0;
  if (!in.Float(data.fps, kFps) || !in.Int(data.triangle_count) || !in.Int(frameCount)) return false;
  // Every count is checked before it sizes anything: the triangle count by what its
  // texture coordinates need, the frame count by the smallest frame.
  if (data.triangle_count < 0 || size_t(data.triangle_count) > in.Remaining() / 24) return false;
  if (frameCount < 0 || size_t(frameCount) > in.Remaining() / kFrameHeaderBytes) return false;
  const int vertexCount = 3 * data.triangle_count;
  data.frames.assign(size_t(frameCount), AnimationFrame());
  for (AnimationFrame& frame : data.frames)
    if (!ReadTwinFrame(in, vertexCount, frame)) return false;
  return in.Pairs(vertexCount, kTextureCoord, data.texture_coords) && in.Remaining() == 0;
}

bool MeshAnimation::ReadBnm(const std::string& bnmPath, AnimationData& data) {
  std::string bytes;
  return platform::readFile(bnmPath, bytes, kMaxFileBytes) == platform::ReadResult::Read &&
         DecodeBnm(bytes, data);
}

bool MeshAnimation::WriteBnm(const std::string& bnmPath, const AnimationData& data) {
  const std::string bytes = EncodeBnm(data);
  // What a write killed half-way left is not left beside the data for good.
  platform::removeReplaceLeftovers(bnmPath);
  // The twin lies beside the shipped data, for every user who plays it.
  return platform::replaceFile(bnmPath, bytes.data(), bytes.size(), platform::FileAccess::Shared);
}

// The twin carries the modification time of the text it was compiled from as its own: a
// text edited or replaced since then, even by an older file, has another.
bool MeshAnimation::IsTwinCurrent(const std::string& anmPath, const std::string& bnmPath) {
  const int64_t textTime = platform::modificationTimeNs(anmPath);
  // A twin without its text stands alone.
  return textTime == 0 || platform::modificationTimeNs(bnmPath) == textTime;
}

AnimationData MeshAnimation::LoadFromDisk(const std::string& path, const std::string& twinPath) {
  AnimationData data;
  if (!twinPath.empty() && IsTwinCurrent(path, twinPath) && ReadBnm(twinPath, data)) {
    data.path = path;
    return data;
  }
  data = AnimationData();
  data.path = path;
  // The twin is written only from a text that was read: a missing text must not leave an
  // empty twin that would hide the file once it is there.
  const int64_t textTime = platform::modificationTimeNs(path);
  if (ParseAnm(path, data) && !twinPath.empty() && WriteBnm(twinPath, data))
    platform::setModificationTimeNs(twinPath, textTime);
  return data;
}

// ---- Construction ----

MeshAnimation::MeshAnimation(const std::string& anmPath)
    : path(anmPath), name(Voro::GetFileName(anmPath, true)) {
  std::replace(path.begin(), path.end(), '/', '\\');
  if (path.size() > 3) bnm_path = path.substr(0, path.size() - 3) + "bnm";
  if (PathsEqual(path, kCarpentersHand)) sound_name = kCarpentersHandSound;

  AnimationCache* cache = GetAnimationCache();
  if (const AnimationData* cached = cache->Find(path)) {
    TakeData(*cached);
  } else {
    const AnimationData data = LoadFromDisk(path, bnm_path);
    cache->Insert(data);
    TakeData(data);
  }
  if (triangle_count > 0) {
    vertex_buffer.reset(new TriVertex[size_t(triangle_count)][3]);
    ApplyTextureCoords();
    UpdateVertices();
  }
}

MeshAnimation::~MeshAnimation() { StopSound(); }

void MeshAnimation::TakeData(const AnimationData& data) {
  fps = data.fps;
  frames = data.frames;
  triangle_count = data.triangle_count;
  texture_coords = data.texture_coords;
}

void MeshAnimation::ApplyTextureCoords() {
  for (int n = 0; n < 3 * triangle_count; ++n) {
    TriVertex& vertex = Slot(vertex_buffer.get(), n);
    vertex.u = texture_coords[n].x;
    vertex.v = texture_coords[n].y;
    vertex.color = kOpaqueWhite;
  }
}

// ---- Playing ----

void MeshAnimation::Update() {
  if (frames.empty()) return;
  // An animation that has played its passes rests at its end: advancing it again would
  // only bring it back there a few updates later.
  if (!looped && loop_count <= 0 && IsFinished()) {
    previous_frame = frame;
    return;
  }
  if (frame == 0 && !sound_name.empty()) StartSound();
  previous_frame = frame;
  frame += speed * fps * float(direction) * FixedUpdateStep;
  const float count = float(frames.size());
  if (looped) {
    Wrap();
  } else if (direction > 0 ? frame >= count : frame < 0) {
    --loop_count;
    if (loop_count > 0) Wrap();
    else frame = direction > 0 ? count - 1 : 0;
  }
  UpdateVertices();
}

void MeshAnimation::Wrap() {
  const int count = int(frames.size());
  if (direction > 0) {
    if (frame >= float(count) && !sound_name.empty()) StartSound();
    while (frame >= float(count)) {
      if (loop_start_frame >= count) loop_start_frame = count - 1;
      first_cycle = false;
      frame = float(loop_start_frame);
    }
  } else if (frame < 0) {
    // Whole passes off at once: adding one pass at a time would never end for a frame far
    // below 0, where adding the count no longer changes the float.
    first_cycle = false;
    frame = std::fmod(frame, float(count));
    if (frame < 0) frame += float(count);
  }
}

void MeshAnimation::StartSound() {
  if (GameAppInstance) sound_channel = GameAppInstance->PlayGameSound(sound_name, false, 100, false);
}

void MeshAnimation::StopSound() {
  if (sound_channel != -1 && GameAppInstance) GameAppInstance->StopGameSound(sound_channel);
}

void MeshAnimation::SetFrame(float value) {
  const float last = float(frames.size()) - 1;
  if (value < 0) value = 0;
  else if (value >= float(frames.size())) value = last;
  frame = value;
  previous_frame = value;
  UpdateVertices();
}

void MeshAnimation::GoToLastFrame() { frame = float(frames.size()) - 1; }

void MeshAnimation::SetLoopStartFrame(int value) {
  loop_start_frame = std::max(0, std::min(value, int(frames.size()) - 1));
}

bool MeshAnimation::IsFinished() const {
  if (looped) return false;
  return direction < 1 ? frame <= 0 : frame == float(frames.size()) - 1;
}

// ---- Frame values ----

MeshAnimation::Blend MeshAnimation::FrameBlend(bool backward) const {
  const int count = int(frames.size());
  // Held inside the key frames whatever the speed did to the position, before it becomes an
  // int: a frame run far off (a speed against the direction never stops it) fits none.
  const float held = std::isfinite(frame) ? std::clamp(frame, -1.0f, float(count)) : 0.0f;
  const int i = std::max(0, std::min(int(held), count - 1));
  const float t = held - float(int(held));
  const AnimationFrame* current = &frames[size_t(i)];
  if (!backward) {
    if (i - 1 < 0 && first_cycle) return {current, current, 0};
    return {&frames[size_t(i - 1 < 0 ? count - 1 : i - 1)], current, t};
  }
  if (i + 1 >= count && first_cycle) return {current, current, 0};
  return {&frames[size_t(i + 1 >= count ? 0 : i + 1)], current, 1 - t};
}

Vector2 MeshAnimation::GetPosition() const {
  if (frames.empty()) return Vector2();
  const Blend b = FrameBlend(direction < 0);
  return Vector2(b.from->x + (b.to->x - b.from->x) * b.weight, b.from->y + (b.to->y - b.from->y) * b.weight);
}

Vector2 MeshAnimation::GetScale() const {
  if (frames.empty()) return Vector2(1, 1);
  const Blend b = FrameBlend(direction < 0);
  return Vector2(b.from->scale_x + (b.to->scale_x - b.from->scale_x) * b.weight,
                 b.from->scale_y + (b.to->scale_y - b.from->scale_y) * b.weight);
}

float MeshAnimation::GetAlpha() const {
  if (frames.empty()) return 1;
  const Blend b = FrameBlend(direction < 0);
  return b.from->alpha + (b.to->alpha - b.from->alpha) * b.weight;
}

float MeshAnimation::GetRotation() const {
  if (frames.empty()) return 0;
  const Blend b = FrameBlend(direction < 0);
  return b.from->rotation + ShortestAngleDifference(b.from->rotation, b.to->rotation) * b.weight;
}

// Vertices always move forward, whichever way the animation plays.
Vector2 MeshAnimation::GetVertexPosition(int n) const {
  const Blend b = FrameBlend(false);
  const Vector2& from = b.from->vertices[size_t(n)];
  const Vector2& to = b.to->vertices[size_t(n)];
  return Vector2(from.x + (to.x - from.x) * b.weight, from.y + (to.y - from.y) * b.weight);
}

bool MeshAnimation::IsIdentity() const {
  if (HasMesh()) return false;
  return std::all_of(frames.begin(), frames.end(), [](const AnimationFrame& f) {
    return f.rotation == 0 && f.scale_x == 1 && f.scale_y == 1 && f.x == 0 && f.y == 0;
  });
}

// ---- Vertices ----

void MeshAnimation::UpdateVertices() {
  if (!vertex_buffer || frames.empty()) return;
  for (int n = 0; n < 3 * triangle_count; ++n) {
    const Vector2 p = GetVertexPosition(n);
    TriVertex& vertex = Slot(vertex_buffer.get(), n);
    vertex.x = p.x * float(ScreenWidth) * CameraScaleX + position.x + draw_offset.x;
    vertex.y = p.y * float(ScreenHeight) * CameraScaleY + position.y + draw_offset.y;
  }
}

void MeshAnimation::UpdateVerticesRotated(float cx, float cy, float degrees) {
  if (!vertex_buffer || frames.empty()) return;
  Voro::Transform turn;
  turn.RotateDeg(degrees);
  const Voro::Matrix3 matrix = turn.GetMatrix();
  for (int n = 0; n < 3 * triangle_count; ++n) {
    const Vector2 p = GetVertexPosition(n);
    const Vector2 turned = matrix.TransformPoint(
        Vector2(p.x * float(ScreenWidth) + position.x - cx, p.y * float(ScreenHeight) + position.y - cy));
    TriVertex& vertex = Slot(vertex_buffer.get(), n);
    vertex.x = turned.x + cx;
    vertex.y = turned.y + cy;
  }
}

void MeshAnimation::SetPosition(float x, float y) {
  position = Vector2(x, y);
  UpdateVertices();
}

void MeshAnimation::SetDrawOffset(float x, float y) {
  draw_offset = Vector2(x, y);
  UpdateVertices();
}

void MeshAnimation::SetColor(const Voro::Color& value) {
  if (value == color) return;
  color = value;
  for (int n = 0; vertex_buffer && n < 3 * triangle_count; ++n)
    Slot(vertex_buffer.get(), n).color = uint32_t(color.ToInt());
}

Vector2 MeshAnimation::GetBufferVertex(int n) const {
  if (n < 0 || !vertex_buffer || n >= 3 * triangle_count) return Vector2();
  const TriVertex& vertex = vertex_buffer[n / 3][n % 3];
  return Vector2(vertex.x, vertex.y);
}

void MeshAnimation::Draw(Voro::Graphics* g, Voro::VoroImage* image) const {
  if (vertex_buffer) g->DrawTrianglesTex(image, vertex_buffer.get(), triangle_count);
}
