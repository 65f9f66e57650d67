// One object of a scene: a picture (or a sheet of frames), a particle emitter, or a picture
// moved and deformed by a mesh animation, with its position, scale, angle, tint and alpha,
// drawn on one layer of its board. Boards, close-ups and puzzles own their objects; the
// quest logic finds them by name and changes them through the operations below.
#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"
#include "game/shell/CrabWalker.h"
#include "game/shell/ProfileViews.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace Voro {
class Graphics;
class Transform;
class VoroImage;
}  // namespace Voro
class MeshAnimation;
class MP_Emitter;
class XmlNode;
struct SceneObjectDesc;

// A hit mask with the size of the picture it was made from. The size travels with the
// bytes: a "_colide" picture may differ in size from the one it stands for, and a mask
// kept across an image change belongs to the old picture.
struct HitMask {
  const std::vector<uint8_t>* bytes = nullptr;
  int width = 0;
  int height = 0;
  // Whether the pixel is set; any point outside the mask is a miss.
  bool Hits(int x, int y) const;
  explicit operator bool() const { return bytes != nullptr; }
};

// An image change waiting for its delay or for the end of the frames.
struct PendingImageChange {
  bool atAnimationEnd = false;
  bool crossFade = false;
  float delay = 0;
  std::string imageName;  // relative to the image's folder
};

struct AnimationQueueEntry {
  bool looped = true;
  std::string path;
};

class CDrawableObject : public ProfileSceneObject, public CrabCreature {
 public:
  // An empty path makes a bare object for the loaders. Any other path is the object's
  // picture (or ".emt" emitter), with its top-left corner at (0, 0) and no derived assets.
  explicit CDrawableObject(const std::string& imagePath = "");
  ~CDrawableObject() override;
  CDrawableObject(const CDrawableObject&) = delete;
  CDrawableObject& operator=(const CDrawableObject&) = delete;

  // --- Loading ----------------------------------------------------------------------------
  // A close-up's "Object" element.
  void LoadFromXml(XmlNode* element);
  // A board scene's preloaded "Object" record.
  void LoadFromRecord(const SceneObjectDesc& desc);
  // The mask of the image at that path, with the image's size; empty when there is none.
  static HitMask LookupHitMask(const std::string& path);

  // --- Per update and drawing ---------------------------------------------------------------
  virtual void Draw(Voro::Graphics* g, int layer, float alpha);
  // Draws even while the layer walk suppresses the object (dragged or flying objects).
  virtual void DrawDirect(Voro::Graphics* g);
  virtual void Update(bool hovered);
  // The next update would change nothing that is drawn: no delay, fade, move, turn, blink,
  // hover change, animation, frame sheet, scroll or particles is under way.
  bool IsAtRest() const;

  // --- Visibility and fades -------------------------------------------------------------------
  void Show() override;
  void HideAfter(float delay);
  bool IsVisible() const { return !hidden; }
  void SetDrawSuppressed(bool suppressed) { drawSuppressed = suppressed; }
  bool IsDrawSuppressed() const { return drawSuppressed; }
  void ClearDrawSuppression() override { drawSuppressed = false; }
  void SetShowDelay(float seconds) { showDelay = seconds; }
  void SetUpdateDelay(float seconds) { updateDelay = seconds; }
  void SetHideOnAnimationEnd() { hideOnAnimationEnd = true; }
  void SetAlpha(float value);
  float GetAlpha() const { return alpha; }
  void SetColor(int r, int g, int b, int a) { color = Voro::Color(r, g, b, a); }
  const Voro::Color& GetColor() const { return color; }
  void FadeIn(float speed, float delay, bool cancelFadeOut) override;
  void FadeOut(float speed, float delay, bool cancelFadeIn);
  bool IsFadingIn() const { return fadingIn; }
  bool IsFadingOut() const { return fadingOut; }
  void SetFadeInSpeed(float speed) { fadeInSpeed = speed; }
  void SetFadeOutSpeed(float speed) override { fadeOutSpeed = speed; }
  void SetFadeDelays(float outDelay, float inDelay);
  void SetFadeOutAfterFadeIn(bool on, float delay);
  void SetFadeInAfterFadeOut(bool on, float delay);

  // --- Place, scale and angle -------------------------------------------------------------------
  void SetPosition(float x, float y) override { position = Voro::Vector2(x, y); }
  // The centre plus the mesh animation's offset, in screen pixels.
  Voro::Vector2 GetPosition() const override;
  void SetTopLeft(float x, float y);
  void SetTopLeftPoint(const Voro::Vector2& point) { SetTopLeft(point.x, point.y); }
  Voro::Vector2 GetTopLeft() const;
  // Where the object is drawn: the centre, the camera pan when it follows the camera, the
  // overlay animation's offset and, when asked, the mesh animation's offset.
  Voro::Vector2 GetDrawPosition(bool withAnimation) const;
  void MoveBy(float dx, float dy);
  void MoveTo(float x, float y, float speed, float delay);
  Voro::Vector2 GetMoveTarget() const { return moveTarget; }
  bool IsMoving() const { return moveTarget != Voro::Vector2(0, 0); }
  void SetScale(float value) { scale = Voro::Vector2(value, value); }
  void ScaleTo(float sx, float sy, float speed, float delay);
  Voro::Vector2 GetScale() const;
  void SetAngle(float degrees) { angle = targetAngle = degrees; }
  void RotateTo(float degrees) { targetAngle = degrees; }
  bool IsRotating() const { return angle != targetAngle; }
  void NormalizeAngle();
  float GetAngle() const { return angle; }
  float GetTotalAngle() const;
  void SetRenderQueue(int layer) { renderQueue = layer; }
  int GetRenderQueue() const { return renderQueue; }
  Voro::Rect GetRect() const;
  int GetFrameWidth() const;
  int GetFrameHeight() const;

  // --- Images -------------------------------------------------------------------------------
  Voro::VoroImage* GetCurrentImage() const { return opened ? openedImage : image; }
  bool HasOpenedImage() const { return openedImage != nullptr; }
  void ChangeImage(const std::string& name, float delay, bool crossFade) override;
  void ChangeImageAtAnimationEnd(const std::string& name);
  bool IsCrossFading() const { return previousImage != nullptr; }
  void SetCrossFadeSpeed(float speed) { crossFadeSpeed = speed; }
  std::string GetImageFolder() const;
  // The name given by the scene (the crab walker names its object), else the short name.
  std::string GetName() const override { return name.empty() ? shortName : name; }
  void KeepName(const std::string& kept) override { name = kept; }
  void DisableOpenedState();

  // --- Sprite frames --------------------------------------------------------------------------
  void SetFrame(float value, bool looped);
  int GetFrame() const { return int(frame); }
  void SetFrameLooped(bool looped) { frameLooped = looped; }
  void ReverseFrameAnimation();
  int GetFrameDirection() const { return frameDirection; }
  void SetFrameStartDelay(float seconds) { frameStartDelay = seconds; }
  bool IsAnimationFinished() const;

  // --- Mesh animations --------------------------------------------------------------------------
  void SetAnimation(const std::string& path, bool looped, bool smooth);
  void PlayAnimation(const std::string& path, bool looped, bool smooth, bool returnToCurrent);
  void QueueAnimation(const std::string& path, bool looped);
  void SetNextAnimation(const std::string& path, bool looped);
  bool SetOverlayAnimation(const std::string& path, bool looped);
  void RemoveAnimation();
  // Keeps where the animation has taken the object, then drops it.
  void BakeAnimation();
  MeshAnimation* GetAnimation() const { return animation.get(); }
  bool HasAnimation() const { return animation != nullptr; }
  void SetAnimationLooped(bool looped);
  void SetAnimationSpeed(float speed) override;

  // --- The opened state -------------------------------------------------------------------------
  void ToggleOpened();
  void ToggleOpenedAtOnce();
  void PlayOpenAnimation(bool withSound);
  void PlayClickAnimation();
  bool IsOpened() const;
  bool IsOpenedOrOpening() const;
  bool HasOpenedAnimation() const { return !openedAnimationPath.empty(); }
  bool HasClickAnimation() const { return !clickAnimationPath.empty(); }

  // --- Highlights ---------------------------------------------------------------------------------
  void SetGlowTarget(float value);
  void StartBlink(Voro::VoroImage* blinkWith, int count);

  // --- Hits -----------------------------------------------------------------------------------------
  void SetClickable(bool on) { clickable = on; }
  void UseRectHitTest() override { rectHitTest = true; }
  bool IsClickable() const { return clickable; }
  bool ContainsPoint(int x, int y) const;
  bool HitTest(int x, int y, bool ignoreSuppressed) const;
  bool Overlaps(const CDrawableObject& other, int step) const;

  MP_Emitter* GetEmitter() const { return emitter; }
  void SetEmitterFollowsVisibility(bool on) { emitterFollowsVisibility = on; }
  void SetSmooth(bool on) { forceSmooth = on; }
  void SetBoardDrawHook(bool on) { boardDrawHook = on; }

  // Set by the scene's owner and read by the board.
  bool followCameraZoom = true;
  bool followCameraPan = true;
  bool rectHitTest = false;
  bool smoothAnimation = true;
  std::list<std::string> objectsToShowAtEnd;
  std::list<std::string> objectsToHideAtEnd;
  float respawnInterval = -1;
  int blinkPasses = 1;
  float animationSpeed = 1;
  // The scene's own name for the object; empty leaves the short name.
  std::string name;

 private:
  // Loading steps.
  void LoadImageOrEmitter(const std::string& path, bool emitterLooped, bool setLoopMode);
  void DeriveAssets();
  void DeriveSounds(const std::string& folderTail);
  void ApplyAnimationAttribute(const std::string& path, bool looped, bool setLooped,
                               int loopFrame, bool setLoopFrame);
  void PlaceTopLeft(float x, float y);
  void MoveAttachments();
  HitMask MaskOrColide(const std::string& picturePath);

  // Update steps.
  void UpdateHidden();
  void UpdateMove();
  void UpdateCrossFade();
  void UpdateBlink();
  void UpdatePendingImage();
  void UpdateHover(bool hovered);
  void UpdateScale();
  void UpdateAnimation();
  void FinishRemovableAnimation();
  void PlayQueuedAnimation();
  void UpdateOverlayAnimation();
  void UpdateFades();
  void UpdateColorAlpha();
  void UpdateEmitter();
  void UpdateScroll();
  void UpdateFrames();
  void EndFrames();
  void OnFrameChanged(int newFrame);
  void RunEndLists(bool framesEnded);

  // Drawing steps.
  void DrawHiddenEmitter(Voro::Graphics* g);
  void DrawNormal(Voro::Graphics* g, float alpha);
  void DrawMesh(Voro::Graphics* g, float alpha, const Voro::Vector2& zoomOffset);
  void DrawPicture(Voro::Graphics* g, float alpha, Voro::Transform& transform);
  void DrawOverlays(Voro::Graphics* g, float alpha, Voro::Transform& transform);
  void DrawScrolling(Voro::Graphics* g, float alpha);
  Voro::Vector2 ZoomOffset() const;
  bool WantsFiltering() const;
  // The cell of the current frame in that image; the last cell when the frame lies beyond
  // its sheet.
  Voro::Rect FrameCell(Voro::VoroImage* picture) const;

  static void PlaySound(const std::string& path);

  std::string imagePath;
  std::string shortName;
  Voro::VoroImage* image = nullptr;
  Voro::VoroImage* openedImage = nullptr;
  Voro::VoroImage* overImage = nullptr;
  Voro::VoroImage* openedOverImage = nullptr;
  bool hidden = false;
  bool drawSuppressed = false;
  float overAlpha = 0;
  float openedOverAlpha = 0;
  bool clickable = true;
  std::list<AnimationQueueEntry> animationQueue;
  Voro::Vector2 position;
  Voro::Vector2 scale{1, 1};
  Voro::Vector2 scaleTarget{-1, -1};
  float scaleSpeed = 1;
  float scaleDelay = 0;
  float angle = 0;
  float targetAngle = 0;
  bool fadingOut = false;
  float fadeOutSpeed = 3;
  float fadeOutDelay = 0;
  bool fadingIn = false;
  float fadeInDelay = 0;
  float fadeInSpeed = 3;
  int renderQueue = 1;
  Voro::Color color{255, 255, 255, 255};
  float alpha = 255;
  float openedAlpha = 0;
  std::unique_ptr<MeshAnimation> animation;
  std::unique_ptr<MeshAnimation> overlayAnimation;
  HitMask hitMask;
  HitMask openedHitMask;
  bool opened = false;
  bool stateCrossFade = false;
  Voro::Vector2 scrollOffset;
  Voro::Vector2 scrollSpeed;
  MP_Emitter* emitter = nullptr;
  int emitterGeneration = 0;  // the emitter pool's lending generation it came from
  float frame = 0;
  int frameDirection = 1;
  float frameTimer = 0;
  float frameStartDelay = 0;
  float frameStartTimer = 0;
  bool animationLooped = true;
  bool frameLooped = true;
  bool frameFinished = false;
  int blendMode = 0;
  bool blinkRising = false;
  float blinkHoldTime = 0;
  bool blinkFalling = false;
  float blinkPauseTime = 0;
  float blinkLevel = 0;
  int blinkCount = 0;
  float blinkMax = 100;
  Voro::VoroImage* blinkImage = nullptr;
  bool boardDrawHook = false;
  bool forceSmooth = false;
  std::string openedAnimationPath;
  std::string openSound;
  std::string closeSound;
  float hideDelay = 0;
  float showDelay = -1;
  float updateDelay = 0;
  std::unique_ptr<PendingImageChange> pendingImageChange;
  Voro::VoroImage* previousImage = nullptr;
  std::string previousShortName;
  float crossFadeSpeed = 6;
  float crossFadeAlpha = 0;
  bool hideOnAnimationEnd = false;
  bool emitterFollowsVisibility = true;
  bool fadeInAfterFadeOut = false;
  float fadeInAfterFadeOutDelay = 0;
  bool fadeOutAfterFadeIn = false;
  float fadeOutAfterFadeInDelay = 0;
  Voro::Vector2 moveTarget;
  float moveSpeed = 1;
  float moveDelay = 0;
  std::string clickAnimationPath;
  std::string nextAnimationPath;
  bool nextAnimationLooped = true;
  float respawnTimer = 0;
  float glow = 0;
  float glowTarget = 0;
};

// Stops an emitter lent out in that generation of the pool. A level switch takes every
// emitter back and may lend it to the next board before the old board's objects and zones
// are deleted: those must then leave it alone.
void StopLentEmitter(MP_Emitter* emitter, int generation);

// Frame pixels of every object drawn since the board's draw reset it (debug overlay).
extern int64_t DrawnPixelArea;
