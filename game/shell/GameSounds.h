// The game's sounds and music on the framework's managers: a sound plays on the channel
// that holds its file (framework channels 0 to 255, volumes 0 to 100), a music track keeps
// one id for the run and takes over from the one before with a cross-fade.
#pragma once

#include <map>
#include <string>

namespace Voro {
class VoroAppBase;
}

class GameSounds {
 public:
  explicit GameSounds(Voro::VoroAppBase& app) : app(app) {}

  // Nothing without a sound manager or a sound device: -1, false or an empty text.
  // The channel holding the file (loaded when needed), which plays; with extraWhenPlaying
  // a playing channel is left alone and a free one plays a second copy when there is one.
  int Play(const std::string& path, bool loop, int volume, bool extraWhenPlaying);
  // Loads the file when needed; channelId, when given, receives its channel (or -1).
  bool IsPlaying(const std::string& path, int* channelId);
  void SetVolumeByPath(const std::string& path, int volume);
  // These two need only a sound manager; -1 does nothing.
  void Stop(int channelId);
  void SetVolume(int channelId, int volume);
  std::string GetFileName(int channelId);
  // Frees every channel that holds a sample and does not play (while the window is active).
  void ReleaseIdle();

  // The key is the path lower-cased with every '/' made '\'. The track that is current
  // and still playing plays on; a new one fades in while the old one fades out.
  int PlayMusicTrack(const std::string& path, bool loop);
  void StopMusic();
  int GetCurrentMusicId() const { return currentMusicId; }

 private:
  bool HasSoundOutput() const;
  bool HasMusicOutput() const;

  Voro::VoroAppBase& app;
  std::map<std::string, int> musicIds;
  int currentMusicId = -1;
};
