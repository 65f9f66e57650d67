// Switching levels: reads a level's kind, makes its board with the maker registered for
// that kind, hands the screen, the sounds and the episode's images over from the board
// before, and keeps the software cursor above every board.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Voro {
class Widget;
}
class CGameApp;
class CMouseWidget;
class ShellBoard;
class UserProfile;

class LevelLoader {
 public:
  explicit LevelLoader(CGameApp& app) : app(app) {}

  // Switches to the level: its board replaces the one on screen, which is deleted after
  // the current loop turn (a board asks for the next level from inside its own update).
  // Episode starters are followed to their target. A level asked for while one is being
  // loaded (a board's constructor may ask) is loaded right after it. A level whose kind
  // has no board, or whose board cannot be made, leaves everything as it was.
  void LoadLevel(const std::string& path);
  // Why the level cannot be opened (its path lies outside the level tree, its file cannot
  // be read as XML, or no board is built for its kind); empty when it can.
  static std::string LevelProblem(const std::string& path);
  // The same for a level a saved game names, which must also read as a level: its root a
  // "level" of a kind the game knows (or of none, a hidden-object level).
  static std::string SavedLevelProblem(const std::string& path);
  // Where the player's saved game goes on: the level it names when that can be opened;
  // otherwise, told so, the first level of its episode.
  std::string ResumeLevel(const UserProfile& player);
  // Says why the level stays unloaded: the whole of it in the log and on stderr, a short
  // line naming the level to the player.
  void ReportLevelNotLoaded(const std::string& path, const std::string& why);
  // The number of the file's `level_type`; 0 when the file or the attribute is missing.
  static int ReadLevelType(const std::string& path);
  // Whether the level is a sandbox: the puzzle hall, or a level whose `sandbox` attribute is
  // not 0. From it until a level that is none, the player is a copy that is then dropped
  // (ProfileManager::BeginSandbox), and no switch records it as the level to resume at.
  // A sandbox lies outside the episodes: its way in and out leaves the player's episode.
  static bool IsSandboxLevel(const std::string& path);
  // The level's `sounds` attribute, empty when missing.
  static std::string ReadLevelSoundsPath(const std::string& path);
  // The paths of the looped sounds of a sound list, in order.
  static std::vector<std::string> ReadAmbientLoopPaths(const std::string& listPath);

  // The board on screen; null before the first level.
  ShellBoard* GetBoard() const { return board; }
  // The software cursor, made by the first level load.
  CMouseWidget* GetMouseWidget() const { return mouseWidget; }
  // Takes the board and the cursor off the screen and deletes them; at shut-down.
  void DropBoard();

 private:
  void SwitchLevel(const std::string& path);
  // Follows episode starters, then shows the board of the level; false when none came.
  bool OpenLevel(const std::string& path);
  bool IsInSandbox() const;
  void PlaceInSandbox(bool sandboxed);
  // The episode bookkeeping of a switch; answers the path to open.
  std::string EnterEpisode(const std::string& given, const std::string& lowered);
  bool ShowBoard(const std::string& path, const std::string& target, int type);
  ShellBoard* MakeBoard(const std::string& path, int type);
  void HandOverSounds(ShellBoard* old, const std::string& path, int type, int musicBefore);
  // Takes the widget out of the widget manager and deletes it.
  void DropWidget(Voro::Widget* widget);

  CGameApp& app;
  ShellBoard* board = nullptr;
  CMouseWidget* mouseWidget = nullptr;
  bool loadingLevel = false;
  std::optional<std::string> pendingLevel;
};
