#include "game/shell/CGameApp.h"

#include "framework/app/Dialog.h"
#include "framework/app/MusicManager.h"
#include "framework/app/SoundManager.h"
#include "framework/app/WidgetManager.h"
#include "framework/graphics/StringUtils.h"
#include "framework/graphics/VoroImage.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/MeshAnimation.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/ShellQuestSteps.h"
#include "platform/PlatformFiles.h"
#include "platform/particles/MP_Manager.h"

#include <algorithm>

namespace {

constexpr float kMusicFadeSpeed = 0.4f;

// Music tracks are one whatever the letter case or slash direction of the path.
std::string MusicKey(const std::string& path) {
  std::string key = Voro::LowerCase(path);
  std::replace(key.begin(), key.end(), '/', '\\');
  return key;
}

}  // namespace

CGameApp::~CGameApp() {
  // Without a shut-down (a failed start, a test) the boards are still here.
  DropWidget(board);
  board = nullptr;
  DropWidget(mouseWidget);
  mouseWidget = nullptr;
  for (Voro::Widget* widget : safeDeleteList) delete widget;
  safeDeleteList.clear();
  DeleteFonts();
  if (GameAppInstance == this) GameAppInstance = nullptr;
}

void CGameApp::DropWidget(Voro::Widget* widget) {
  if (!widget) return;
  if (widgetManager) widgetManager->RemoveWidget(widget);
  delete widget;
}

void CGameApp::SetProfileManager(std::unique_ptr<ProfileManager> manager) {
  profileManager = std::move(manager);
}

UserProfile* CGameApp::GetActiveProfile() const {
  return profileManager ? profileManager->GetActiveProfile() : nullptr;
}

CloseUpOnScreen* CGameApp::GetOpenCloseUp() {
  if (!widgetManager) return nullptr;
  return dynamic_cast<CloseUpOnScreen*>(widgetManager->FindDialog(DialogCloseUp));
}

ChestOnScreen* CGameApp::GetOpenChest() {
  if (!widgetManager) return nullptr;
  return dynamic_cast<ChestOnScreen*>(widgetManager->FindDialog(DialogChestCloseUp));
}

void CGameApp::OnItemAdded(const std::string& item, BoardOnScreen* board) {
  if (ShellQuestSteps* quest = ConnectedShellQuestSteps()) quest->OnItemAdded(item, board);
}

void CGameApp::ProcessSafeDeletes() {
  // Mid-turn the old board may still be drawing with its episode's images.
  if (loopDepth != 0) return;
  VoroAppBase::ProcessSafeDeletes();
  UnloadRequestedEpisodeImages();
}

// ---------------------------------------------------------------------------------------
// Sounds

bool CGameApp::HasSoundOutput() { return soundManager && Voro::HasSoundDevice(); }

int CGameApp::PlayGameSound(const std::string& path, bool loop, int volume,
                            bool extraWhenPlaying) {
  if (!HasSoundOutput()) return -1;
  const std::wstring file = Voro::ToWide(path);
  const int id = soundManager->LoadSampleByName(file, volume);
  if (id < 0) return -1;
  if (loop) soundManager->SetLooping(id, 0);
  if (extraWhenPlaying && soundManager->IsPlaying(id)) {
    const int extra = soundManager->GetFreeId();
    if (extra >= 0 && soundManager->LoadSample(extra, file, volume)) {
      soundManager->SetVolume(extra, volume);
      soundManager->PlaySample(extra);
    }
    return id;
  }
  soundManager->SetVolume(id, volume);
  soundManager->PlaySample(id);
  return id;
}

bool CGameApp::IsGameSoundPlaying(const std::string& path, int* channelId) {
  if (!HasSoundOutput()) return false;
  const int id = soundManager->LoadSampleByName(Voro::ToWide(path), 100);
  if (channelId) *channelId = id;
  return id >= 0 && soundManager->IsPlaying(id);
}

void CGameApp::SetGameSoundVolumeByPath(const std::string& path, int volume) {
  if (!HasSoundOutput()) return;
  const int id = soundManager->LoadSampleByName(Voro::ToWide(path), volume);
  if (id >= 0) soundManager->SetVolume(id, volume);
}

void CGameApp::StopGameSound(int channelId) {
  if (soundManager && channelId != -1) soundManager->StopSample(channelId);
}

void CGameApp::SetGameSoundVolume(int channelId, int volume) {
  if (soundManager && channelId != -1) soundManager->SetVolume(channelId, volume);
}

std::string CGameApp::GetSoundFileName(int channelId) {
  if (!HasSoundOutput()) return std::string();
  return soundManager->GetSampleName(channelId);
}

void CGameApp::ReleaseIdleSounds() {
  if (!IsWindowActive() || !HasSoundOutput()) return;
  for (int id = 0; id < Voro::SoundManager::kSlotCount; ++id) {
    if (!soundManager->IsFree(id) && !soundManager->IsPlaying(id)) soundManager->ReleaseSample(id);
  }
}

// ---------------------------------------------------------------------------------------
// Music

int CGameApp::PlayMusicTrack(const std::string& path, bool loop) {
  if (!musicManager || !Voro::HasSoundDevice()) return -1;
  const std::string key = MusicKey(path);
  if (currentMusicId != -1 && !musicManager->IsPlaying(currentMusicId)) currentMusicId = -1;

  auto found = musicIds.find(key);
  if (found == musicIds.end()) {
    // Ids are never reused, even for a track that failed to load: it is not tried again.
    const int id = int(musicIds.size());
    musicManager->LoadMusicAt(id, Voro::ToWide(key));
    found = musicIds.emplace(key, id).first;
  }
  const int id = found->second;
  if (id == currentMusicId) return id;

  if (currentMusicId != -1) musicManager->FadeOutMusic(currentMusicId, kMusicFadeSpeed);
  musicManager->StopMusic(id);
  if (GetMusicVolume() == 0) {
    musicManager->PlayMusic(id);
  } else {
    musicManager->FadeInMusic(id, 0, kMusicFadeSpeed, !loop);
  }
  currentMusicId = id;
  return id;
}

void CGameApp::StopMusic() {
  if (!musicManager || !Voro::HasSoundDevice()) return;
  if (currentMusicId != -1) musicManager->FadeOutMusic(currentMusicId, kMusicFadeSpeed);
  currentMusicId = -1;
}

// ---------------------------------------------------------------------------------------
// Particle emitters

MP_Emitter* CGameApp::AcquireEmitter(const std::string& name) {
  MP_Emitter* emitter = nullptr;
  auto pooled = std::find_if(emitterPool.begin(), emitterPool.end(), [&](MP_Emitter* e) {
    return name == e->GetEmitterName();
  });
  if (pooled != emitterPool.end()) {
    emitter = *pooled;
    emitterPool.erase(pooled);
  } else {
    MP_Manager& particles = MP_Manager::GetInstance();
    const int original = particles.FindEmitterByName(name.c_str());
    if (original == 0) return nullptr;
    emitter = particles.GetEmitter(particles.DuplicateEmitter(original));
    if (!emitter) return nullptr;
  }
  activeEmitters.push_back(emitter);
  return emitter;
}

void CGameApp::ReleaseEmitter(MP_Emitter* emitter) {
  auto active = std::find(activeEmitters.begin(), activeEmitters.end(), emitter);
  if (active == activeEmitters.end()) return;
  activeEmitters.erase(active);
  emitterPool.push_back(emitter);
}

void CGameApp::ReleaseAllEmitters() {
  for (MP_Emitter* emitter : activeEmitters) {
    emitter->SetState(0);
    emitterPool.push_back(emitter);
  }
  activeEmitters.clear();
  ++emitterGeneration;
}

// ---------------------------------------------------------------------------------------
// Mesh animations

void CGameApp::ScanAnimations(const std::string& folder, bool queue) {
  for (const platform::FolderEntry& entry : platform::listFolder(folder)) {
    // Names starting with a point are hidden here, "." and ".." among them.
    if (entry.name.empty() || entry.name[0] == '.') continue;
    const std::string path = folder + "/" + entry.name;
    if (entry.isFolder) {
      if (!entry.isLink) ScanAnimations(path, queue);
    } else if (entry.name.find(".anm") != std::string::npos) {
      // Loading once fills the animation cache and writes the compiled twin.
      if (queue) AnimationPreloadQueue.push_back(path);
      else MeshAnimation animation(path);
    }
  }
}
