// Construction, the two loaders with the names derived from an object's image, and the
// operations with their immediate effects.
#include "game/scene/objects/CDrawableObject.h"

#include "framework/graphics/PathUtils.h"
#include "framework/graphics/StringUtils.h"
#include "framework/graphics/VoroImage.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/MeshAnimation.h"
#include "game/shell/SceneObjectDesc.h"
#include "game/shell/XmlNode.h"
#include "game/shell/XmlNumbers.h"
#include "platform/particles/MP_Emitter.h"

#include <algorithm>

int64_t DrawnPixelArea = 0;

namespace {

constexpr const char* kEmitterPlaceholder = "images/ps";
// SetAnimation plays the catch sound only for this exact string, so a path with other slashes or
// case does not match.
constexpr const char* kFishingRodCatch = "data/animations/ep_2/riverside/fishing_rod_catch.anm";
constexpr const char* kFishingRodCatchSound = "sounds/ep_2/fishing_minigame/rod_catch";

// A path with ".emt" anywhere in it counts as an emitter, not only one ending in it.
bool IsEmitterPath(const std::string& path) { return path.find(".emt") != std::string::npos; }

// "images/ep_1/x/" gives "/ep_1/x/": the part of the folder below "images", which the
// animation and sound folders repeat.
std::string FolderTail(const std::string& folder) {
  // Drops the first six characters, the length of "images"; a folder of six characters or fewer
  // gives an empty tail.
  return folder.size() > 6 ? folder.substr(6) : std::string();
}

std::string Backslashed(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// The pointer refers into the element's own attribute, so it lasts only as long as the element;
// null tells a missing attribute from an empty one.
const std::string* Value(XmlNode* element, const char* attribute) {
  const XmlAttribute* found = element->FindAttribute(attribute);
  return found ? &found->value : nullptr;
}
}  // namespace

bool HitMask::Hits(int x, int y) const {
  // No bytes or a point outside the mask is a miss. Bytes run row by row, so (3, 2) in a 100-wide
  // mask reads byte 203; any nonzero byte is a hit.
  if (!bytes || x < 0 || y < 0 || x >= width || y >= height) return false;
  return (*bytes)[size_t(y) * width + x] != 0;
}

// --- Construction ------------------------------------------------------------------------

CDrawableObject::CDrawableObject(const std::string& path) {
  // An empty path leaves the object without path, image or mask, at its default position.
  if (path.empty()) return;
  imagePath = Voro::LowerCase(Backslashed(path));
  shortName = Voro::LowerCase(Voro::GetFileName(imagePath, true));
  LoadImageOrEmitter(imagePath, true, true);
  // The position is the frame's centre, so the object starts with its top-left corner at the
  // origin.
  position = Voro::Vector2(GetFrameWidth() * 0.5f, GetFrameHeight() * 0.5f);
  hitMask = LookupHitMask(imagePath);
}

CDrawableObject::~CDrawableObject() { StopLentEmitter(emitter, emitterGeneration); }

// The emitter is stopped only when the app's emitter generation still equals the one recorded at
// acquisition; otherwise, or with no app, it is left alone.
void StopLentEmitter(MP_Emitter* emitter, int generation) {
  if (emitter && GameAppInstance && GameAppInstance->GetEmitterGeneration() == generation)
    emitter->SetState(0);
}

// Returns an empty mask unless a stored mask exists under the image key and its byte count equals
// the image's width times height (a 40 by 30 image needs 1200). The mask points into ImageHitMasks
// rather than holding its own bytes.
HitMask CDrawableObject::LookupHitMask(const std::string& path) {
  HitMask mask;
  if (!GameAppInstance) return mask;
  auto found = ImageHitMasks.find(CGameApp::ImageKey(path));
  if (found == ImageHitMasks.end()) return mask;
  // The image is in the store whenever its mask is: this only reads its size.
  Voro::VoroImage* picture = GameAppInstance->GetImage(path, false, true);
  if (!picture) return mask;
  const int width = picture->GetWidth();
  const int height = picture->GetHeight();
  if (found->second.size() != size_t(std::max(width, 0)) * size_t(std::max(height, 0))) return mask;
  mask.bytes = &found->second;
  mask.width = width;
  mask.height = height;
  return mask;
}

void CDrawableObject::LoadImageOrEmitter(const std::string& path, bool emitterLooped,
                                         bool setLoopMode) {
  // A plain picture path loads only the image; an emitter path loads the kEmitterPlaceholder
  // image, acquires an emitter by file name and records the generation for the destructor.
  if (!IsEmitterPath(path)) {
    image = GameAppInstance->GetImage(path, true, true);
    return;
  }
  image = GameAppInstance->GetImage(kEmitterPlaceholder, true, true);
  emitter = GameAppInstance->AcquireEmitter(Voro::GetFileName(path, true));
  emitterGeneration = GameAppInstance->GetEmitterGeneration();
  if (!emitter) return;
  emitter->Restart();
  // Loop mode is set only when asked: 1 when looped, 2 otherwise.
  if (setLoopMode) emitter->SetLoopMode(emitterLooped ? 1 : 2);
}

// --- Loading -------------------------------------------------------------------------------

void CDrawableObject::LoadFromXml(XmlNode* element) {
  const std::string* imageValue = Value(element, "image");
  if (!imageValue) return;  // not an object: the scene files always name one
  // Kept as written, whereas the path constructor lowercases and backslashes it.
  imagePath = *imageValue;
  shortName = Voro::LowerCase(Voro::GetFileName(imagePath, true));
  const std::string* looped = Value(element, "animation_looped");
  // Looped unless the attribute is exactly "0"; the loop mode is set only when the attribute is
  // present.
  LoadImageOrEmitter(imagePath, !looped || *looped != "0", looped != nullptr);
  // Must follow the load, since DeriveAssets decides on the image mask by whether an emitter was
  // acquired.
  DeriveAssets();

  if (const std::string* path = Value(element, "animation")) {
    // The loop frame is applied only when the attribute exists; otherwise the number read is
    // passed but unused.
    const bool loopFrameGiven = Value(element, "loop_frame") != nullptr;
    ApplyAnimationAttribute(*path, !looped || *looped != "0", looped != nullptr,
                            ReadNumber(*element, ObjectFields::kLoopFrame), loopFrameGiven);
  }
  ReadNumber(*element, ObjectFields::kScrollXSpeed, scrollSpeed.x);
  if (const std::string* v = Value(element, "blend_mode")) {
    if (*v == "normal") blendMode = 0;
    // Any other value leaves the blend mode as it was.
    if (*v == "additive") blendMode = 1;
  }
  ReadNumber(*element, ObjectFields::kScrollYSpeed, scrollSpeed.y);
  if (const std::string* v = Value(element, "colladable")) clickable = IsOn(*v);
  // The scene gives the top-left corner. This comes after the image load and the animation, so the
  // frame size is known and MoveAttachments moves the new animation too.
  if (const std::optional<Voro::Vector2> pos = ReadPoint(*element, ObjectFields::kPos))
    PlaceTopLeft(pos->x, pos->y);
  // Without the attribute the current angle stays.
  if (Value(element, "angle")) SetAngle(ReadNumber(*element, ObjectFields::kAngle));
  ReadNumber(*element, ObjectFields::kRenderQueue, renderQueue);
  if (const std::optional<Voro::Vector2> given = ReadPoint(*element, ObjectFields::kScale)) scale = *given;
}

// The same steps as LoadFromXml, from a record where every field has a value: the loop mode and
// loop frame are always set, and an emitter object is never clickable.
void CDrawableObject::LoadFromRecord(const SceneObjectDesc& desc) {
  imagePath = desc.imageKey;
  shortName = desc.objectName;
  LoadImageOrEmitter(imagePath, desc.animationLooped, true);
  DeriveAssets();

  if (!desc.animation.empty())
    ApplyAnimationAttribute(desc.animation, desc.animationLooped, true, desc.loopFrame, true);
  scrollSpeed = Voro::Vector2(desc.scrollXSpeed, desc.scrollYSpeed);
  // Any blend mode other than "additive" gives 0.
  blendMode = desc.blendMode == "additive" ? 1 : 0;
  clickable = desc.colladable && !IsEmitterPath(imagePath);
  PlaceTopLeft(desc.pos[0], desc.pos[1]);
  SetAngle(desc.angle);
  renderQueue = desc.renderQueue;
  scale = Voro::Vector2(desc.scale[0], desc.scale[1]);
}

void CDrawableObject::ApplyAnimationAttribute(const std::string& path, bool looped, bool setLooped,
                                              int loopFrame, bool setLoopFrame) {
  animation = std::make_unique<MeshAnimation>(path);
  smoothAnimation = !animation->IsIdentity();
  if (setLooped) {
    animation->SetLooped(looped);
    animationLooped = looped;
  }
  if (setLoopFrame) animation->SetLoopStartFrame(loopFrame);
  // The colour alpha is the animation's alpha times the object's: 0.5 and 200 give 100.
  color.alpha = int(animation->GetAlpha() * alpha);
}

// The integer halves of the frame put the top-left corner at the point.
void CDrawableObject::PlaceTopLeft(float x, float y) {
  // Integer halves: a 51-pixel-wide frame placed at x = 10 puts the centre at 35.
  position = Voro::Vector2(x + GetFrameWidth() / 2, y + GetFrameHeight() / 2);
  MoveAttachments();
}

void CDrawableObject::MoveAttachments() {
  // The main animation's own offset is left out, but camera pan and any overlay offset are
  // included.
  const Voro::Vector2 at = GetDrawPosition(false);
  if (animation) animation->SetPosition(at.x, at.y);
  if (emitter) emitter->Move(MP_Position{at.x, at.y, 0}, false);
}

void CDrawableObject::DeriveAssets() {
  const std::string folder = Voro::GetFileDir(imagePath, true);
  const std::string file = Voro::GetFileName(imagePath, true);
  // With tail "/ep_1/x/" and file "door", the opened animation becomes
  // data\animations\ep_1\x\door_opened.anm.
  const std::string tail = FolderTail(folder);
  const std::string openedName = folder + file + "_opened";

  openedImage = GameAppInstance->GetOptionalImage(openedName, true);
  if (openedImage) {
    openedOverImage = GameAppInstance->GetOptionalImage(openedName + "_over", true);
    DeriveSounds(tail);
  }
  overImage = GameAppInstance->GetOptionalImage(folder + file + "_over", true);

  AnimationCache* cache = GetAnimationCache();
  // Backslashes throughout, as the animation keeps its own path: the opened animation is
  // recognised by comparing the two.
  openedAnimationPath = Backslashed("data\\animations" + tail + file + "_opened.anm");
  // A path the cache does not know is cleared; throughout this class an empty path means there is
  // no such animation.
  if (!cache->Exists(openedAnimationPath)) openedAnimationPath.clear();
  clickAnimationPath = Backslashed("data\\animations" + tail + file + "_on_click.anm");
  if (!cache->Exists(clickAnimationPath)) clickAnimationPath.clear();
  // The sounds are derived when there is an opened image or an opened animation, once for each
  // that exists.
  if (!openedAnimationPath.empty()) DeriveSounds(tail);

  // A "_colide" picture's mask comes first; emitters get a mask from nothing else.
  hitMask = MaskOrColide(folder + file);
  if (!hitMask && !emitter) hitMask = LookupHitMask(imagePath);
  if (openedImage) openedHitMask = MaskOrColide(openedName);
  // The opened mask follows the same order: the "_colide" twin, then the opened picture itself.
  if (openedImage && !openedHitMask) openedHitMask = LookupHitMask(openedName);
}

// The mask of the picture's "_colide" twin when that loads; empty otherwise.
HitMask CDrawableObject::MaskOrColide(const std::string& picturePath) {
  const std::string colide = picturePath + "_colide";
  if (!GameAppInstance->GetOptionalImage(colide, true)) return HitMask();
  return LookupHitMask(colide);
}

void CDrawableObject::DeriveSounds(const std::string& folderTail) {
  // Built from shortName rather than the file name, so shortName must be set first. Tail
  // "/ep_1/x/" and "door" check sounds/ep_1/x/door_open.ogg. A name is kept without its extension
  // and cleared when the file is missing.
  openSound = "sounds" + folderTail + shortName + "_open";
  if (!Voro::FileExists(openSound + ".ogg")) openSound.clear();
  closeSound = "sounds" + folderTail + shortName + "_close";
  if (!Voro::FileExists(closeSound + ".ogg")) closeSound.clear();
}

// --- Visibility and fades -----------------------------------------------------------------

void CDrawableObject::Show() { hidden = false; }

void CDrawableObject::HideAfter(float delay) {
  hideDelay = delay;
  // A positive delay only records it and leaves the object shown; zero or less hides at once and
  // stops the animation's sound.
  if (delay > 0) return;
  hidden = true;
  if (animation) animation->StopSound();
}

void CDrawableObject::SetAlpha(float value) {
  // The colour alpha is the clamped value truncated to an integer.
  alpha = std::clamp(value, 0.0f, 255.0f);
  color.alpha = int(alpha);
}

void CDrawableObject::FadeIn(float speed, float delay, bool cancelFadeOut) {
  // A fade in always starts from fully transparent, and so does the animation's colour; a running
  // fade out continues unless cancelFadeOut.
  alpha = 0;
  color.alpha = 0;
  fadeInSpeed = speed;
  fadeInDelay = delay;
  fadingIn = true;
  if (cancelFadeOut) fadingOut = false;
  if (animation) animation->SetColor(Voro::Color(255, 255, 255, 0));
}

void CDrawableObject::FadeOut(float speed, float delay, bool cancelFadeIn) {
  // Unlike FadeIn, the current alpha is kept; the animation's sound is stopped at once.
  fadeOutSpeed = speed;
  fadeOutDelay = delay;
  fadingOut = true;
  if (cancelFadeIn) fadingIn = false;
  if (animation) animation->StopSound();
}

void CDrawableObject::SetFadeDelays(float outDelay, float inDelay) {
  fadeOutDelay = outDelay;
  fadeInDelay = inDelay;
}

void CDrawableObject::SetFadeOutAfterFadeIn(bool on, float delay) {
  fadeOutAfterFadeIn = on;
  fadeOutAfterFadeInDelay = delay;
}

void CDrawableObject::SetFadeInAfterFadeOut(bool on, float delay) {
  fadeInAfterFadeOut = on;
  fadeInAfterFadeOutDelay = delay;
}

// --- Place, scale and angle ---------------------------------------------------------------

Voro::Vector2 CDrawableObject::GetPosition() const {
  if (!animation) return position;
  const Voro::Vector2 offset = animation->GetPosition();
  // Animation offsets are fractions of the screen: 0.1 on a 1024-wide screen moves 102.4 pixels.
  // Camera pan and the overlay are not added here, unlike in GetDrawPosition.
  return Voro::Vector2(position.x + offset.x * ScreenWidth, position.y + offset.y * ScreenHeight);
}

void CDrawableObject::SetTopLeft(float x, float y) {
  // Unlike PlaceTopLeft, the halves are fractional (51 wide at x = 10 gives 35.5), and attachments
  // are not moved.
  position = Voro::Vector2(x + GetFrameWidth() * 0.5f, y + GetFrameHeight() * 0.5f);
}

Voro::Vector2 CDrawableObject::GetTopLeft() const {
  // Taken from the drawn position, so with an animation, overlay or camera pan it is not the
  // corner that SetTopLeft was given.
  const Voro::Vector2 at = GetDrawPosition(true);
  return Voro::Vector2(at.x - GetFrameWidth() * 0.5f, at.y - GetFrameHeight() * 0.5f);
}

Voro::Vector2 CDrawableObject::GetDrawPosition(bool withAnimation) const {
  Voro::Vector2 at = position;
  if (followCameraPan) at = at + Voro::Vector2(CameraOffsetX, CameraOffsetY);
  // A null entry skips the main animation when withAnimation is false; the overlay's offset is
  // always added.
  for (const MeshAnimation* moving : {withAnimation ? animation.get() : nullptr, overlayAnimation.get()}) {
    if (!moving) continue;
    const Voro::Vector2 offset = moving->GetPosition();
    at = at + Voro::Vector2(offset.x * ScreenWidth, offset.y * ScreenHeight);
  }
  return at;
}

void CDrawableObject::MoveBy(float dx, float dy) { position = position + Voro::Vector2(dx, dy); }

void CDrawableObject::MoveTo(float x, float y, float speed, float delay) {
  moveTarget = Voro::Vector2(x, y);
  moveSpeed = speed;
  moveDelay = delay;
}

void CDrawableObject::ScaleTo(float sx, float sy, float speed, float delay) {
  scaleTarget = Voro::Vector2(sx, sy);
  scaleSpeed = speed;
  scaleDelay = delay;
}

Voro::Vector2 CDrawableObject::GetScale() const {
  Voro::Vector2 total = scale;
  // The product of the own scale and both animations' factors: 2 with a factor of 0.5 gives 1.
  for (const MeshAnimation* moving : {animation.get(), overlayAnimation.get()}) {
    if (!moving) continue;
    const Voro::Vector2 factor = moving->GetScale();
    total = Voro::Vector2(total.x * factor.x, total.y * factor.y);
  }
  return total;
}

// Wraps only the own angle into 0 to 360; GetTotalAngle can still leave that range once animation
// rotations are added.
void CDrawableObject::NormalizeAngle() {
  while (angle < 0) angle += 360;
  while (angle >= 360) angle -= 360;
}

float CDrawableObject::GetTotalAngle() const {
  float total = angle;
  if (animation) total += animation->GetRotation();
  if (overlayAnimation) total += overlayAnimation->GetRotation();
  return total;
}

Voro::Rect CDrawableObject::GetRect() const {
  const Voro::Vector2 topLeft = GetTopLeft();
  // The top-left corner is truncated to whole pixels.
  return Voro::Rect(int(topLeft.x), int(topLeft.y), GetFrameWidth(), GetFrameHeight());
}

// A side file may give 0 columns or rows: the sheet then counts as one.
int CDrawableObject::GetFrameWidth() const {
  Voro::VoroImage* picture = GetCurrentImage();
  // A 400-pixel sheet of 4 columns gives frames 100 wide; no image gives 0.
  return picture ? picture->GetWidth() / std::max(picture->GetCols(), 1) : 0;
}

int CDrawableObject::GetFrameHeight() const {
  Voro::VoroImage* picture = GetCurrentImage();
  return picture ? picture->GetHeight() / std::max(picture->GetRows(), 1) : 0;
}

// --- Images -------------------------------------------------------------------------------

void CDrawableObject::ChangeImage(const std::string& newName, float delay, bool crossFade) {
  // Nothing happens when the new name equals the current short name; a new change cancels any
  // pending one.
  if (PathsEqual(newName, shortName)) return;
  pendingImageChange.reset();
  // A positive delay only records the change for later; zero or less applies it now.
  if (delay > 0) {
    pendingImageChange = std::make_unique<PendingImageChange>();
    pendingImageChange->crossFade = crossFade;
    pendingImageChange->delay = delay;
    pendingImageChange->imageName = newName;
    return;
  }
  if (crossFade) {
    // A cross-fade keeps the old picture, name and alpha to blend from; without one the sprite
    // frame restarts at 0.
    previousImage = image;
    previousShortName = shortName;
    crossFadeAlpha = alpha;
  } else {
    frame = 0;
  }
  const std::string folder = GetImageFolder();
  // The new name is taken relative to the current image's folder.
  imagePath = folder + newName;
  image = GameAppInstance->GetImage(imagePath, true, true);
  const std::string openedName = folder + Voro::GetFileName(newName, true) + "_opened";
  openedImage = GameAppInstance->GetOptionalImage(openedName, true);
  if (openedImage) DeriveSounds(FolderTail(folder));
  // The mask is refreshed only for a clickable object.
  if (clickable) hitMask = LookupHitMask(imagePath);
  if (openedImage) {
    openedHitMask = MaskOrColide(openedName);
    if (!openedHitMask) openedHitMask = LookupHitMask(openedName);
  }
  // The short name changes last, so the equality check at the top always compares against the name
  // before this change.
  shortName = Voro::LowerCase(Voro::GetFileName(imagePath, true));
  overImage = GameAppInstance->GetOptionalImage(folder + shortName + "_over", true);
}

void CDrawableObject::ChangeImageAtAnimationEnd(const std::string& newName) {
  // Replaces any pending change, timed or not.
  pendingImageChange = std::make_unique<PendingImageChange>();
  pendingImageChange->atAnimationEnd = true;
  pendingImageChange->delay = 1000;
  pendingImageChange->imageName = newName;
}

std::string CDrawableObject::GetImageFolder() const { return Voro::GetFileDir(imagePath, true); }

void CDrawableObject::DisableOpenedState() {
  // Afterwards IsOpened falls back to the opened flag, and ToggleOpenedAtOnce does nothing.
  openedAnimationPath.clear();
  openedImage = nullptr;
}

// --- Sprite frames ---------------------------------------------------------------------------

void CDrawableObject::SetFrame(float value, bool looped) {
  frame = value;
  animationLooped = looped;
  // Clears frameFinished, so IsAnimationFinished reports false until the sprite frames finish
  // again.
  frameFinished = false;
  if (!animation) return;
  animation->SetLooped(looped);
  animation->SetFrame(value);
}

void CDrawableObject::ReverseFrameAnimation() {
  frameDirection = -frameDirection;
  frameFinished = false;
}

bool CDrawableObject::IsAnimationFinished() const {
  // With a mesh animation its own end decides; otherwise only a sheet of more than one frame can
  // finish, so a single picture never does.
  if (animation) return animation->IsFinished();
  Voro::VoroImage* picture = GetCurrentImage();
  const bool sheet = picture && (picture->GetCols() > 1 || picture->GetRows() > 1);
  return sheet && frameFinished;
}

// --- Mesh animations ----------------------------------------------------------------------------

void CDrawableObject::SetAnimation(const std::string& path, bool looped, bool smooth) {
  smoothAnimation = smooth;
  animation = std::make_unique<MeshAnimation>(path);
  animation->SetLooped(looped);
  animationLooped = looped;
  const Voro::Vector2 at = GetDrawPosition(false);
  // Anchored like MoveAttachments: at the draw position without the main animation's own offset.
  animation->SetPosition(at.x, at.y);
  color.alpha = int(animation->GetAlpha() * alpha);
  if (path == kFishingRodCatch) PlaySound(kFishingRodCatchSound);
}

void CDrawableObject::PlayAnimation(const std::string& path, bool looped, bool smooth,
                                    bool returnToCurrent) {
  // With returnToCurrent, the current animation's path and loop flag become the next one before it
  // is replaced.
  if (returnToCurrent && animation) {
    nextAnimationPath = animation->GetPath();
    nextAnimationLooped = animation->IsLooped();
  }
  SetAnimation(path, looped, smooth);
  // The new animation is marked to be removed when it finishes.
  animation->SetRemoveWhenFinished(true);
}

void CDrawableObject::QueueAnimation(const std::string& path, bool looped) {
  animationQueue.push_back(AnimationQueueEntry{looped, path});
}

void CDrawableObject::SetNextAnimation(const std::string& path, bool looped) {
  nextAnimationPath = path;
  nextAnimationLooped = looped;
}

bool CDrawableObject::SetOverlayAnimation(const std::string& path, bool looped) {
  overlayAnimation = std::make_unique<MeshAnimation>(path);
  overlayAnimation->SetLooped(looped);
  const Voro::Vector2 at = GetDrawPosition(false);
  overlayAnimation->SetPosition(at.x, at.y);
  // Reports whether the overlay has a mesh; the overlay is kept either way.
  return overlayAnimation->HasMesh();
}

void CDrawableObject::RemoveAnimation() { animation.reset(); }

void CDrawableObject::BakeAnimation() {
  // Read before the reset, since GetPosition, GetScale and GetTotalAngle each read the animation.
  position = GetPosition();
  scale = GetScale();
  angle = GetTotalAngle();
  animation.reset();
}

void CDrawableObject::SetAnimationLooped(bool looped) {
  animationLooped = looped;
  if (animation) animation->SetLooped(looped);
}

void CDrawableObject::SetAnimationSpeed(float speed) {
  animationSpeed = speed;
  if (animation) animation->SetSpeed(speed);
}

// --- The opened state -------------------------------------------------------------------------

void CDrawableObject::ToggleOpened() {
  stateCrossFade = true;
  opened = !opened;
  CBaseBoard* board = CurrentBoard();
  if (!opened) {
    // The close sound plays before the board hears of the closing; on opening the board is told
    // first, then the open sound plays.
    if (!closeSound.empty()) PlaySound(closeSound);
    if (board) board->OnObjectClosed(shortName);
  } else {
    if (board) board->OnObjectOpened(shortName);
    if (!openSound.empty()) PlaySound(openSound);
  }
  // The colour alpha comes from whichever state now shows.
  color.alpha = int(opened ? openedAlpha : alpha);
}

void CDrawableObject::ToggleOpenedAtOnce() {
  if (openedImage) {
    opened = !opened;
    stateCrossFade = true;
    // With an opened image, the flag flips and both alphas jump to their end values: opening gives
    // openedAlpha 255 and alpha 0.
    openedAlpha = opened ? 255 : 0;
    alpha = opened ? 0 : 255;
    return;
  }
  if (openedAnimationPath.empty()) return;
  // Otherwise the open animation starts without sound and jumps to its last frame.
  PlayOpenAnimation(false);
  if (animation) animation->GoToLastFrame();
}

void CDrawableObject::PlayOpenAnimation(bool withSound) {
  if (animation && animation->GetPath() == openedAnimationPath) {
    // While the opened animation still runs, further calls are ignored.
    if (!animation->IsFinished()) return;
    if (withSound) {
      // The sound is chosen by the direction before reversing: one that finished forward, that is
      // opened, plays the close sound.
      const std::string& sound = animation->GetDirection() > 0 ? closeSound : openSound;
      if (!sound.empty()) PlaySound(sound);
    }
    animation->ReverseDirection();
    return;
  }
  // Any other animation is dropped, even when there is no opened animation to start.
  animation.reset();
  if (openedAnimationPath.empty()) return;
  SetAnimation(openedAnimationPath, false, true);
  if (withSound && !openSound.empty()) PlaySound(openSound);
}

void CDrawableObject::PlayClickAnimation() {
  if (clickAnimationPath.empty()) return;
  // Ignored while the click animation already plays.
  if (animation && PathsEqual(animation->GetPath(), clickAnimationPath)) return;
  if (animation) {
    nextAnimationPath = animation->GetPath();
    // The current animation is stored as the next one, always looped, whatever its own loop flag
    // was.
    nextAnimationLooped = true;
  }
  PlayAnimation(clickAnimationPath, false, smoothAnimation, false);
}

bool CDrawableObject::IsOpened() const {
  if (openedAnimationPath.empty()) return opened;
  // With an opened animation, opened means it finished playing forward; the flag counts only
  // without one.
  return animation && animation->IsFinished() && animation->GetDirection() > 0;
}

bool CDrawableObject::IsOpenedOrOpening() const {
  // Opening counts from the moment the opened animation plays forward, before it finishes.
  return !openedAnimationPath.empty() && animation && animation->GetDirection() > 0;
}

// --- Highlights -----------------------------------------------------------------------------------

void CDrawableObject::SetGlowTarget(float value) { glowTarget = std::clamp(value, 0.0f, 1.0f); }

void CDrawableObject::StartBlink(Voro::VoroImage* blinkWith, int count) {
  // Every blink phase and timer restarts, with rising first.
  blinkRising = true;
  blinkFalling = false;
  blinkLevel = 0;
  blinkHoldTime = 0;
  blinkPauseTime = 0;
  blinkCount = count;
  blinkImage = blinkWith;
}

void CDrawableObject::PlaySound(const std::string& path) {
  // Without an app no sound plays.
  if (GameAppInstance) GameAppInstance->PlayGameSound(path, false, 100, false);
}
