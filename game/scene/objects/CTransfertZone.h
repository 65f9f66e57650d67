// The clickable parts of a scene. A CTransfertZone is a rectangle; a CObjectZone is bound
// to scene objects and is hit when the object under the mouse is one of them. A zone
// carries its cursor, its hover label, the items it accepts with their use sounds, help
// texts, the zones it enables in the player's profile, an optional particle emitter and
// highlight object, and an optional transfer target (a level, a close-up, or a camera
// animation played before the switch).
#pragma once

#include "framework/graphics/Rect.h"
#include "game/shell/ProfileTypes.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Voro {
class Graphics;
class VoroImage;
}  // namespace Voro
class CBaseBoard;
class CDrawableObject;
class MP_Emitter;
class XmlNode;

class CTransfertZone {
 public:
  // A zone of a board looks its objects up on that board; a close-up passes no board and
  // gives its zones their objects itself.
  CTransfertZone(XmlNode* element, CBaseBoard* board);
  virtual ~CTransfertZone();
  CTransfertZone(const CTransfertZone&) = delete;
  CTransfertZone& operator=(const CTransfertZone&) = delete;

  virtual bool HitTest(int x, int y, CDrawableObject* hovered);
  virtual void DrawDebugRect(Voro::Graphics* g);
  virtual void Draw(Voro::Graphics* g, int layer, float alpha, bool drawLabel);
  // The hover label at the mouse.
  virtual void DrawLabel(Voro::Graphics* g, float alpha);
  // The pulse of the cursor picture on the help position.
  virtual void DrawHighlight(Voro::Graphics* g, float alpha);
  virtual void Update(bool hovered);
  // Nothing the zone draws changes by itself now: no enabling delay, particles, label,
  // highlight or blink is under way.
  bool IsAtRest() const;
  virtual CDrawableObject* GetObject() { return nullptr; }
  virtual bool IsObjectZone() { return false; }
  // The object is leaving the scene: the zone lets go of every reference to it.
  virtual void ForgetObject(CDrawableObject* object);

  const std::string& GetName() const { return name; }
  Voro::Rect GetRect() const { return rect; }
  Voro::Vector2 GetHelpPos() const { return helpPos; }
  bool IsEnabled() const { return enabled; }
  void Enable() { enabled = true; }
  void Disable() { enabled = false; }
  // Disabled now, enabling itself after that many seconds.
  void EnableAfter(float seconds) { enableDelay = seconds; }
  int GetCursorType() const { return cursorType; }
  bool IsSkippedFromHelpBlink() const { return skipFromHelpBlink; }
  MP_Emitter* GetEmitter() const { return emitter; }
  // The layers at which Draw can draw: its particles' and its label's.
  void AddDrawnLayers(std::vector<int>& layers) const;

  bool AcceptsItems() const { return !acceptedItems.empty(); }
  bool AcceptsItem(const std::string& item) const { return acceptedItems.count(item) != 0; }
  std::string GetFirstAcceptedItem() const;
  // The item's own help text (specific), else nothing for an accepted item, else the
  // zone's default text.
  std::wstring GetHelpText(const std::string& item, float* delay, bool* specific) const;
  void PlayUseSound(const std::string& item);
  void EnableLinkedZones();

  const std::string& GetTransferTarget() const { return transferTarget; }
  bool OpensIncreaseDialog() const { return opensIncreaseDialog; }
  bool OpensChestMinigame() const { return opensChestMinigame; }
  bool OpensCircTable() const { return opensCircTable; }
  bool StartTransferAnimation();

  std::set<CDrawableObject*> GetMarkedObjects() const;
  // A zone without a board (a close-up's) finds its highlight and marked objects through
  // the scene that owns it.
  void ResolveObjectNames(const std::function<CDrawableObject*(const std::string&)>& find);
  void StartHighlight(float seconds);
  void UpdateHighlight();
  void StartHintBlink();

 protected:
  CBaseBoard* board;
  Voro::Rect rect;
  Voro::Vector2 helpPos{-1, -1};
  bool helpPosGiven = false;
  bool enabled = true;

 private:
  void ReadUseSounds(XmlNode* element);
  void ReadUseSound(const XmlNode& element, const std::string& value);
  void ReadRect(const XmlNode& element);
  void ReadParticles(XmlNode* element);
  void ReadHelpTexts(XmlNode* element);
  void ReadTarget(const std::string& path);
  void ReadCursorType(const std::string& value);
  void UpdateDisabledLabel();
  void UpdateEmitter();
  void ResolveMarkedObjects();
  void UpdateLabel(bool hovered);
  void UpdateHighlightObject(bool hovered);
  void UpdatePendingSounds();

  bool skipFromHelpBlink = false;
  float enableDelay = 0;
  std::string transferTarget;
  bool opensIncreaseDialog = false;
  bool opensChestMinigame = false;
  bool opensCircTable = false;
  int cursorType = 0;
  std::string name;
  std::set<std::string> acceptedItems;
  std::map<std::string, std::pair<std::wstring, float>> helpTexts;
  std::map<std::string, std::pair<std::string, float>> useSounds;
  std::map<std::string, float> pendingSounds;
  int particleRenderQueue = 254;
  MP_Emitter* emitter = nullptr;
  int emitterGeneration = 0;
  Voro::Vector2 particlePos;
  void SetHiliteObject(CDrawableObject* object);
  std::string hiliteName;
  CDrawableObject* hiliteObject = nullptr;
  float hiliteAlpha = 0;
  bool hiliteBlinkRising = false;
  bool hiliteBlinkFalling = false;
  float hiliteBlinkHold = 0;
  std::vector<LevelObjectRef> zonesToEnable;
  std::vector<std::string> markObjectNames;
  std::set<CDrawableObject*> markedObjects;
  float enabledTime = 0;
  bool highlightActive = false;
  float highlightTime = 0;
  float highlightDuration = 4;
  float highlightLevel = 0;
  Voro::VoroImage* cursorImage = nullptr;
  std::wstring hoverText;
  std::string hoverTextDir;
  float labelTextAlpha = 0;
  float labelStripAlpha = 0;
  float labelWidth = 0;
  std::string transferAnimation;
  Voro::Vector2 transferAnimScalePoint{512, 384};
};

class CObjectZone : public CTransfertZone {
 public:
  CObjectZone(XmlNode* element, CBaseBoard* board);

  bool HitTest(int x, int y, CDrawableObject* hovered) override;
  void Update(bool hovered) override;
  // The first bound object in the scene's order.
  CDrawableObject* GetObject() override { return objects.empty() ? nullptr : objects.front(); }
  bool IsObjectZone() override { return true; }
  void ForgetObject(CDrawableObject* object) override;
  virtual void DrawOutline(Voro::Graphics* g);

  const std::string& GetObjectNames() const { return objectNames; }
  // The objects a close-up found for the names, in its own order.
  void SetObjects(const std::vector<CDrawableObject*>& found);

 private:
  void ResolveObjects();
  // The rectangle follows the first object.
  void FollowFirstObject();

  std::string objectNames;
  std::vector<CDrawableObject*> objects;
  bool objectsResolved = false;
};
