/*
 * Holds a scene's owned objects and zones and the emitters it borrows. Lookups walk the object and
 * zone lists in order. Each level change first checks the level path with ShowsLevel and then acts
 * on what the lookups find. The Replay methods feed the player's saved moves and zone states
 * through those same calls. Each borrowed emitter is recorded with the pool's generation, so
 * UpdateParticles, RenderParticles and the destructor touch only emitters still lent to this
 * scene.
 */
#include "game/scene/objects/SceneContent.h"

#include "game/scene/objects/CDrawableObject.h"
#include "game/scene/objects/CTransfertZone.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNode.h"
#include "platform/particles/MP_Emitter.h"

#include <algorithm>

namespace {

constexpr float kFadeOutSpeed = 5.0f;
// A stopped effect is looked at once a second.
constexpr float kParticlesCheckInterval = 1.0f;

}  // namespace

// Objects and zones are deleted outright; each emitter goes back only if still lent, since a level
// switch may already have taken it.
SceneContent::~SceneContent() {
  for (CDrawableObject* object : objects) delete object;
  for (CTransfertZone* zone : zones) delete zone;
  for (const Particles& effect : particles) ReturnEmitter(effect);
}

bool SceneContent::ShowsLevel(const std::string& level) const { return PathsEqual(level, levelPath); }

// Static and defined here so the Topmost template can read an object's layer while the header only
// declares CDrawableObject.
int SceneContent::RenderQueueOf(const CDrawableObject* object) { return object->GetRenderQueue(); }

void SceneContent::DrawnLayers(std::vector<int>& layers) const {
  // Appends to the vector the caller passed in; nothing is cleared first.
  for (const CDrawableObject* object : objects) layers.push_back(object->GetRenderQueue());
  for (const CTransfertZone* zone : zones) zone->AddDrawnLayers(layers);
  // Example: given {3}, objects on 3, -255 and 10 and a zone adding 300 give {-255, 3, 10}. Unique
  // drops the second 3, 300 lies past kHighestLayer, and -255 is kLowestLayer itself, so it stays.
  std::sort(layers.begin(), layers.end());
  layers.erase(std::unique(layers.begin(), layers.end()), layers.end());
  const auto outside = [](int layer) { return layer < kLowestLayer || layer > kHighestLayer; };
  layers.erase(std::remove_if(layers.begin(), layers.end(), outside), layers.end());
}

// ---------------------------------------------------------------------------------------
// Objects and zones

bool SceneContent::DeleteObject(CDrawableObject* object) {
  // Only the first occurrence is erased, and the object is deleted after it leaves the list.
  auto found = std::find(objects.begin(), objects.end(), object);
  if (found == objects.end()) return false;
  objects.erase(found);
  delete object;
  return true;
}

void SceneContent::LoadZones(const std::string& zonesPath, CBaseBoard* board) {
  // With no root, no zones are added.
  std::unique_ptr<XmlNode> root = LoadLevelPartFile(zonesPath, "zones");
  if (!root) return;
  for (const auto& child : root->children) {
    if (child->name == "rect_zone") {
      // Children with other names are ignored; each zone is built from its node and the board,
      // which may be null.
      zones.push_back(new CTransfertZone(child.get(), board));
    } else if (child->name == "object_zone") {
      zones.push_back(new CObjectZone(child.get(), board));
    }
  }
}

// ---------------------------------------------------------------------------------------
// Finding and picking

CDrawableObject* SceneContent::FindObject(const std::string& name) const {
  // The first match in list order.
  for (CDrawableObject* object : objects)
    if (object->GetName() == name) return object;
  return nullptr;
}

std::vector<CDrawableObject*> SceneContent::FindObjects(const std::string& name) const {
  std::vector<CDrawableObject*> found;
  for (CDrawableObject* object : objects)
    if (object->GetName() == name) found.push_back(object);
  return found;
}

void SceneContent::FindObjects(std::vector<ProfileSceneObject*>& found, const std::string& name) const {
  // Appends to found without clearing it.
  for (CDrawableObject* object : FindObjects(name)) found.push_back(object);
}

std::vector<CDrawableObject*> SceneContent::FindObjectsByNames(const std::vector<std::string>& names) const {
  std::vector<CDrawableObject*> found;
  // Results follow the order of the objects, not the order of the names.
  for (CDrawableObject* object : objects)
    for (const std::string& name : names)
      if (object->GetName() == name) found.push_back(object);
  return found;
}

CTransfertZone* SceneContent::FindZone(const std::string& name) const {
  for (CTransfertZone* zone : zones)
    if (zone->GetName() == name) return zone;
  return nullptr;
}

CDrawableObject* SceneContent::ObjectAt(int x, int y, bool ignoreSuppressed) const {
  // The hit test runs only on objects above the best layer found so far, scanning from the end of
  // the list.
  return Topmost([&](CDrawableObject* o) { return o->HitTest(x, y, ignoreSuppressed); });
}

// ---------------------------------------------------------------------------------------
// Changes to the level

void SceneContent::HideObjects(const std::string& name, bool fade, float delay) {
  for (CDrawableObject* object : FindObjects(name)) {
    if (fade) {
      // The delay goes to FadeOut when fading; otherwise the object is hidden once the delay runs
      // out.
      object->FadeOut(kFadeOutSpeed, delay, true);
    } else {
      object->HideAfter(delay);
    }
  }
}

void SceneContent::HideLevelObject(const DisabledObject& hidden, bool fade, float delay) {
  if (ShowsLevel(hidden.level_xml)) HideObjects(hidden.image, fade, delay);
}

void SceneContent::MoveObject(const std::string& level, const std::string& name, float x, float y,
                              bool smooth, float speed, float delay) {
  // A name from another level, or a missing object, does nothing.
  CDrawableObject* object = ShowsLevel(level) ? FindObject(name) : nullptr;
  if (!object) return;
  if (!smooth) {
    // Immediate placement ignores both speed and delay.
    object->SetPosition(x, y);
    return;
  }
  object->MoveTo(x, y, speed, 0);
  if (delay > 0) object->SetUpdateDelay(delay);
}

void SceneContent::EnableZone(const LevelObjectRef& ref, float delay) {
  CTransfertZone* zone = ShowsLevel(ref.level) ? FindZone(ref.name) : nullptr;
  if (!zone) return;
  // The zone is enabled first; EnableAfter is called only for a positive delay.
  zone->Enable();
  if (delay > 0) zone->EnableAfter(delay);
}

void SceneContent::DisableZone(const LevelObjectRef& ref) {
  CTransfertZone* zone = ShowsLevel(ref.level) ? FindZone(ref.name) : nullptr;
  if (zone) zone->Disable();
}

void SceneContent::ReplayMovedObjects(UserProfile& player) {
  // Saved moves are replayed as immediate placements; MoveObject skips entries for other levels.
  for (const MovedObject& moved : player.GetMovedObjects())
    MoveObject(moved.level, moved.name, moved.pos_x, moved.pos_y, false, 0, 0);
}

void SceneContent::ReplayDisabledZones(UserProfile& player) {
  for (const LevelObjectRef& zone : player.GetDisabledZones()) DisableZone(zone);
}

void SceneContent::ReplayEnabledZones(UserProfile& player) {
  for (const LevelObjectRef& zone : player.GetEnabledZones()) EnableZone(zone, 0);
}

// ---------------------------------------------------------------------------------------
// The casual helper's sparkles

std::optional<SceneContent::SparklePlace> SceneContent::NextSparklePlace(
    int& turn, const std::set<std::string>& names, bool missingNamesTakeATurn) const {
  // Example with enabled zones A then B and a visible object x among the names: turn -1 becomes 0
  // and gives B, then 1 gives A, then 2 gives x, then 3 finds nothing and turn resets to -1.
  ++turn;
  int count = 0;
  for (auto it = zones.rbegin(); it != zones.rend(); ++it) {
    // Zones count from the end of the list; skipped or disabled zones take no turn.
    if ((*it)->IsSkippedFromHelpBlink() || !(*it)->IsEnabled()) continue;
    if (count++ == turn) return SparklePlace{(*it)->GetHelpPos(), nullptr};
  }
  for (const std::string& name : names) {
    CDrawableObject* object = FindObject(name);
    if (object ? !object->IsVisible() : !missingNamesTakeATurn) continue;
    // name points into the caller's set, so it stays valid only while that element lives.
    if (count++ == turn && object) return SparklePlace{object->GetPosition(), &name};
  }
  turn = -1;
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------
// One-shot particle effects

MP_Emitter* SceneContent::SpawnParticles(float x, float y, const std::string& emitterName,
                                         bool drawnByOwner) {
  MP_Emitter* emitter = GameAppInstance->AcquireEmitter(emitterName);
  if (!emitter) return nullptr;
  emitter->Move(MP_Position{x, y, 0});
  emitter->SetState(1);
  emitter->SetLoopMode(0);
  // The generation at lending is what IsLent compares against later.
  particles.push_back(Particles{emitter, GameAppInstance->GetEmitterGeneration(), 0, drawnByOwner});
  return emitter;
}

void SceneContent::SetParticlesDrawnByOwner(MP_Emitter* emitter, bool drawnByOwner) {
  // Only the first record for the emitter changes; an emitter with no record is ignored.
  for (Particles& effect : particles) {
    if (effect.emitter != emitter) continue;
    effect.drawnByOwner = drawnByOwner;
    return;
  }
}

void SceneContent::UpdateParticles() {
  for (auto it = particles.begin(); it != particles.end();) {
    it->timer += FixedUpdateStep;
    // A record is checked only once its timer passes a second: a stopped emitter (state 0) is
    // returned and erased, while a running one restarts its timer.
    if (it->timer > kParticlesCheckInterval) {
      if (it->emitter->GetState() == 0) {
        ReturnEmitter(*it);
        // erase yields the next element, so the loop skips ++it.
        it = particles.erase(it);
        continue;
      }
      it->timer = 0;
    }
    ++it;
  }
}

bool SceneContent::AreParticlesAtRest() const {
  // True for an empty list; an emitter no longer lent counts as at rest without being asked.
  return std::all_of(particles.begin(), particles.end(), [this](const Particles& effect) {
    return !IsLent(effect) || effect.emitter->GetState() == 0;
  });
}

void SceneContent::RenderParticles() {
  for (const Particles& effect : particles)
    if (!effect.drawnByOwner && IsLent(effect)) effect.emitter->Render(1.0f);
}

// An emitter lent before a level switch went back to the pool with it and may be lent to
// someone else now: it is no longer ours to draw or give back.
bool SceneContent::IsLent(const Particles& effect) const {
  return effect.generation == GameAppInstance->GetEmitterGeneration();
}

void SceneContent::ReturnEmitter(const Particles& effect) {
  // An emitter already taken back by a level switch is not released again.
  if (IsLent(effect)) GameAppInstance->ReleaseEmitter(effect.emitter);
}
