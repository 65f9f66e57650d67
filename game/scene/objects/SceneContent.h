// What a scene shows, for a board and for a close-up alike: its objects and zones, owned and
// kept in file order. Objects and zones are found by name, the topmost object under a point
// is picked, the player's saved changes to the scene's level are replayed on them, and
// one-shot particle effects borrowed from the application's pool go back once they stop.
#pragma once

#include "framework/graphics/Rect.h"
#include "game/shell/ProfileTypes.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

class CBaseBoard;
class CDrawableObject;
class CTransfertZone;
class MP_Emitter;
class ProfileSceneObject;
class UserProfile;

class SceneContent {
 public:
  // The layer below every other: its objects are drawn but never picked.
  static constexpr int kLowestLayer = -255;
  static constexpr int kHighestLayer = 254;

  // The level path belongs to the owner, which keeps it for as long as the scene.
  explicit SceneContent(const std::string& levelPath) : levelPath(levelPath) {}
  // Deletes the objects and zones and gives the effects back.
  ~SceneContent();
  SceneContent(const SceneContent&) = delete;
  SceneContent& operator=(const SceneContent&) = delete;

  const std::string& GetLevelPath() const { return levelPath; }
  // Whether the path names this scene's level (PathsEqual).
  bool ShowsLevel(const std::string& level) const;

  // --- Objects and zones ------------------------------------------------------------------
  // The scene owns the object from then on.
  void AddObject(CDrawableObject* object) { objects.push_back(object); }
  // Takes the object out and deletes it; false, and nothing deleted, when it is not one of
  // the scene's.
  bool DeleteObject(CDrawableObject* object);
  // Every rect_zone and object_zone of the file, appended in file order. A board's zones
  // look their objects up on that board; a close-up passes none.
  void LoadZones(const std::string& zonesPath, CBaseBoard* board);

  // --- Finding by name (exact) --------------------------------------------------------------
  CDrawableObject* FindObject(const std::string& name) const;
  std::vector<CDrawableObject*> FindObjects(const std::string& name) const;
  void FindObjects(std::vector<ProfileSceneObject*>& found, const std::string& name) const;
  // Each object once for every entry of the list that names it.
  std::vector<CDrawableObject*> FindObjectsByNames(const std::vector<std::string>& names) const;
  CTransfertZone* FindZone(const std::string& name) const;

  // --- Picking ------------------------------------------------------------------------------
  // The topmost object the test accepts: later in the list wins within a layer, a higher
  // layer always wins, the lowest layer never does.
  template <typename Accepts>
  CDrawableObject* Topmost(Accepts accepts) const {
    CDrawableObject* found = nullptr;
    int bestLayer = kLowestLayer;
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
      if (RenderQueueOf(*it) <= bestLayer || !accepts(*it)) continue;
      found = *it;
      bestLayer = RenderQueueOf(found);
    }
    return found;
  }
  // The topmost object whose hit test takes the point.
  CDrawableObject* ObjectAt(int x, int y, bool ignoreSuppressed) const;

  // --- Drawing ------------------------------------------------------------------------------
  // Adds to the layers given those at which an object or a zone can draw anything, then
  // leaves them lowest first, once each, within the drawn range: a pass over the layers walks
  // these few instead of all five hundred, each of which asks every object and zone.
  void DrawnLayers(std::vector<int>& layers) const;

  // --- Changes to the level (those naming another level do nothing) ------------------------
  // Every object of that name fades out (fade) or hides after the delay.
  void HideObjects(const std::string& name, bool fade, float delay);
  void HideLevelObject(const DisabledObject& hidden, bool fade, float delay);
  // Smooth: the object moves there at the speed after the delay; else it is placed at once.
  void MoveObject(const std::string& level, const std::string& name, float x, float y,
                  bool smooth, float speed, float delay);
  // A delay above 0 keeps the zone disabled until it runs out.
  void EnableZone(const LevelObjectRef& zone, float delay);
  void DisableZone(const LevelObjectRef& zone);
  // The player's saved lists of this level, one list each, in the order the owner needs.
  void ReplayMovedObjects(UserProfile& player);
  void ReplayDisabledZones(UserProfile& player);
  void ReplayEnabledZones(UserProfile& player);

  // --- The casual helper's sparkles ---------------------------------------------------------
  struct SparklePlace {
    Voro::Vector2 at;
    const std::string* name;  // the object's name among those given; null for a zone
  };
  // The next place in turn: the enabled zones from the last listed (those left out of the
  // help blink skipped), then the visible objects of the names given, in order. The turn
  // grows first; past the last candidate it becomes -1 and there is no place, so the next
  // call starts again. A name without an object takes a turn of its own, without a place,
  // when the owner wants it so.
  std::optional<SparklePlace> NextSparklePlace(int& turn, const std::set<std::string>& names,
                                               bool missingNamesTakeATurn) const;

  // --- One-shot particle effects ------------------------------------------------------------
  // A run of the named emitter at the point; null, and nothing kept, for a name the pool
  // does not have. One drawn by its owner is left out of RenderParticles.
  MP_Emitter* SpawnParticles(float x, float y, const std::string& emitterName, bool drawnByOwner);
  void SetParticlesDrawnByOwner(MP_Emitter* emitter, bool drawnByOwner);
  // An effect goes back to the pool at most about a second after it stops.
  void UpdateParticles();
  // Every effect has stopped (or went back to the pool): they draw nothing, though their
  // records wait for that second.
  bool AreParticlesAtRest() const;
  void RenderParticles();

  // A one-shot emitter lent by the application's pool, with the pool's generation when it
  // was lent: after a level switch has taken every emitter back it is no longer ours.
  struct Particles {
    MP_Emitter* emitter = nullptr;
    int generation = 0;
    float timer = 0;
    bool drawnByOwner = false;
  };

  std::vector<CDrawableObject*> objects;  // owned
  std::vector<CTransfertZone*> zones;     // owned
  std::vector<Particles> particles;

 private:
  static int RenderQueueOf(const CDrawableObject* object);
  bool IsLent(const Particles& effect) const;
  void ReturnEmitter(const Particles& effect);

  const std::string& levelPath;
};
