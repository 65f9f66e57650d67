// The running game behind the story's world: the application's active player, the board on
// screen, dialog 2 when it is a CIncreaseDialog, the application's sounds and texts, the
// shared random generator, the screen fader and the mouse. A world lives for one step of
// the story; the views it hands out of boards, zones and objects live as long as it does,
// one per thing viewed.
#pragma once

#include <map>
#include <memory>
#include <typeindex>
#include <utility>

#include "game/quest/QuestWorld.h"

class CBaseBoard;
class CDrawableObject;
class CTransfertZone;
class MeshAnimation;

namespace Quest {

class GameQuestWorld : public QuestWorld {
 public:
  GameQuestWorld();
  ~GameQuestWorld() override;

  // Views of the game's own board and zone (null for null).
  QuestBoard* Board(CBaseBoard* board);
  QuestZone* Zone(CTransfertZone* zone);
  QuestObject* Object(CDrawableObject* object);
  QuestAnimation* Animation(MeshAnimation* animation);
  // The game's object behind a view this world handed out.
  static CDrawableObject* GameObject(QuestObject* object);

  UserProfile* Profile() override;
  QuestBoard* BoardOnScreen() override;
  QuestCloseUp* CloseUp() override;
  void CloseCloseUpDialogs(float delay) override;
  std::string CurrentEpisode() override;
  void ResetIdleClickCount() override;
  bool RemoveHint(const std::string& name) override;
  int PlayGameSound(const std::string& path, bool loop, int volume, bool extraChannel) override;
  bool IsGameSoundPlaying(const std::string& path, int* id) override;
  void StopGameSound(int id) override;
  void SetGameSoundVolumeByPath(const std::string& path, int volume) override;
  std::wstring GetText(int id) override;
  float RandomFloat(float x) override;
  int RandomInt(int n) override;
  bool IsFaderIdle() override;
  Voro::Vector2 MousePosition() override;

 private:
  // One view per game object and kind, so that a view compares equal to itself.
  template <typename View, typename Target>
  View* Keep(Target* target);

  std::map<std::pair<std::type_index, const void*>, std::unique_ptr<class GameView>> views_;
};

}  // namespace Quest
