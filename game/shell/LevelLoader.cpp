#include "game/shell/LevelLoader.h"

#include "engine/KLog.h"
#include "framework/app/WidgetManager.h"
#include "framework/graphics/StringUtils.h"
#include "game/shell/CGameApp.h"
#include "game/shell/DataPaths.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/GameTexts.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/LevelPaths.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/ShellQuestSteps.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNode.h"
#include "game/shell/XmlNumbers.h"
#include "platform/PlatformFiles.h"

#include <cstdio>
#include <exception>

namespace {

// Starters that lead on to starters: a chain longer than this is taken for a loop.
constexpr int kMaxStarterChain = 16;
// The dialogs a board switch closes (the close-ups, help and found-item dialogs...).
constexpr int kBoardDialogCount = 10;

// The value of a root attribute of an XML file; empty when the file or attribute is missing.
std::string RootAttribute(const std::string& path, const char* attribute) {
  std::unique_ptr<XmlNode> root = LoadXmlFile(path);
  if (!root) return std::string();
  const XmlAttribute* found = root->FindAttribute(attribute);
  return found ? found->value : std::string();
}

std::string KindName(int type) {
  return Voro::FormatString("level type \"%s\" (%d)", LevelTypeName(type), type);
}

std::string NoBoardProblem(int type) { return "no board is built for " + KindName(type); }

// On stderr, where a player starting the game from a terminal and the tests see it, and in
// the engine log.
void Log(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  engineLog("%s", line.c_str());
}

}  // namespace

std::string LevelLoader::LevelProblem(const std::string& path) {
  std::string problem = LevelPathProblem(path);
  if (!problem.empty()) return "the path " + problem;
  const std::string lowered = Voro::LowerCase(path);
  if (!LoadXmlFile(lowered, &problem)) return "the file " + problem;
  const int type = ReadLevelType(lowered);
  if (type != LevelTypeEpisodeStarter && !FindBoardMaker(type)) return NoBoardProblem(type);
  return std::string();
}

std::string LevelLoader::SavedLevelProblem(const std::string& path) {
  std::string problem = LevelPathProblem(path);
  if (!problem.empty()) return "the path " + problem;
  std::unique_ptr<XmlNode> root = LoadXmlFile(Voro::LowerCase(path), &problem);
  if (!root) return "the file " + problem;
  if (root->name != "level") return "the file is not a level (its root is \"" + PathForLog(root->name) + "\")";
  const XmlAttribute* type = root->FindAttribute("level_type");
  if (type && !IsLevelTypeName(type->value))
    return "the level is of no kind the game knows (\"" + PathForLog(type->value) + "\")";
  return std::string();
}

std::string LevelLoader::ResumeLevel(const UserProfile& player) {
  const std::string saved = player.GetActiveLevel();
  const std::string problem = SavedLevelProblem(saved);
  if (problem.empty()) return saved;
  // The episode the saved level names, else the one the game last noted.
  std::string episode = app.GetEpisodeOfPath(saved);
  if (episode.empty()) episode = player.GetFlag("current_episode");
  const std::string first = LevelPaths::EpisodeFirstLevel(episode);
  Log("Saved level \"" + PathForLog(saved) + "\" not resumed: " + problem + "; going to \"" + first +
      "\" instead");
  app.TellPlayer("The place where your game was saved could not be opened, so this episode "
                 "begins again.");
  return first;
}

void LevelLoader::ReportLevelNotLoaded(const std::string& path, const std::string& why) {
  Log("Level \"" + PathForLog(path) + "\" not loaded: " + why);
  app.TellPlayer("The game could not open \"" + LevelForPlayer(path) + "\" and stays where it is.");
}

int LevelLoader::ReadLevelType(const std::string& path) {
  std::unique_ptr<XmlNode> root = LoadXmlFile(path);
  if (!root) return LevelTypeHo;
  const XmlAttribute* type = root->FindAttribute("level_type");
  return type ? LevelTypeFromName(type->value) : LevelTypeHo;
}

std::string LevelLoader::ReadLevelSoundsPath(const std::string& path) {
  return RootAttribute(path, "sounds");
}

std::vector<std::string> LevelLoader::ReadAmbientLoopPaths(const std::string& listPath) {
  std::vector<std::string> loops;
  if (listPath.empty()) return loops;
  std::unique_ptr<XmlNode> root = LoadXmlFile(listPath);
  if (!root) return loops;
  for (const auto& child : root->children) {
    const XmlAttribute* looped = child->FindAttribute("looped");
    const XmlAttribute* soundPath = child->FindAttribute("path");
    if (looped && looped->value != "0" && soundPath) loops.push_back(soundPath->value);
  }
  return loops;
}

void LevelLoader::LoadLevel(const std::string& path) {
  // A board made during a switch may ask for the next level from its constructor; the
  // switch under way must finish first, or its board would be lost.
  if (loadingLevel) {
    pendingLevel = path;
    return;
  }
  loadingLevel = true;
  std::optional<std::string> next = path;
  while (next) {
    const std::string current = *next;
    pendingLevel.reset();
    SwitchLevel(current);
    next = pendingLevel;
  }
  loadingLevel = false;
}

void LevelLoader::SwitchLevel(const std::string& path) {
  // Folders kept from the last level are read afresh: the data may have changed meanwhile.
  platform::forgetFolderListings();
  // A level that does not come leaves the board on screen, in the sandbox or out of it.
  const bool sandboxBefore = IsInSandbox();
  if (!OpenLevel(path)) PlaceInSandbox(sandboxBefore);
}

bool LevelLoader::OpenLevel(const std::string& path) {
  std::string requested = path;
  for (int starters = 0;; ++starters) {
    app.ReleaseIdleSounds();
    app.ReleaseAllEmitters();
    const std::string lowered = Voro::LowerCase(requested);
    // Checked before the episode is entered: a level that cannot be read changes nothing.
    const std::string problem = LevelProblem(requested);
    if (!problem.empty()) {
      ReportLevelNotLoaded(requested, problem);
      return false;
    }
    // Before the episode's bookkeeping, which is the player's only outside a sandbox.
    PlaceInSandbox(IsSandboxLevel(lowered));
    const std::string open = EnterEpisode(requested, lowered);
    const int type = ReadLevelType(open);
    if (type != LevelTypeEpisodeStarter) return ShowBoard(open, lowered, type);
    if (starters == kMaxStarterChain) {
      ReportLevelNotLoaded(path, "the episode starters lead on to each other without end");
      return false;
    }
    // A starter without a target leaves the board on screen.
    requested = RootAttribute(open, "level");
    if (requested.empty()) return false;
  }
}

bool LevelLoader::IsSandboxLevel(const std::string& path) {
  return PathsEqual(path, LevelPaths::BoardsHall) || IsOn(RootAttribute(path, "sandbox"));
}

bool LevelLoader::IsInSandbox() const {
  const ProfileManager* profiles = app.GetProfileManager();
  return profiles && profiles->IsInSandbox();
}

void LevelLoader::PlaceInSandbox(bool sandboxed) {
  ProfileManager* profiles = app.GetProfileManager();
  if (!profiles) return;
  if (sandboxed)
    profiles->BeginSandbox();
  else
    profiles->EndSandbox();
}

std::string LevelLoader::EnterEpisode(const std::string& given, const std::string& lowered) {
  // The episode is looked for as the path was written: "EP_2" names none.
  const std::string episode = app.GetEpisodeOfPath(given);
  if (!LoadAllResources) {
    CurrentEpisode = episode;
    return lowered;
  }
  if (episode.empty() || episode == CurrentEpisode) return lowered;
  if (!CurrentEpisode.empty()) app.UnloadEpisodeImages(CurrentEpisode);
  // Without a player (a level picked before anyone was chosen) there is no game to note
  // the episode in.
  if (UserProfile* profile = app.GetActiveProfile()) {
    profile->SetActiveLevel(lowered);
    if (!CurrentEpisode.empty() && profile->GetFlag("current_episode") != episode)
      profile->RemoveAllTasks();
    profile->SetFlag("current_episode", episode);
  }
  CurrentEpisode = episode;
  return LevelPaths::EpisodeLoadScreen;
}

ShellBoard* LevelLoader::MakeBoard(const std::string& path, int type) {
  const std::string kind = KindName(type);
  const BoardMaker* maker = FindBoardMaker(type);
  if (!maker) {
    ReportLevelNotLoaded(path, NoBoardProblem(type));
    return nullptr;
  }
  ShellBoard* made = nullptr;
  try {
    made = (*maker)(path);
  } catch (const std::exception& error) {
    ReportLevelNotLoaded(path, "the board for " + kind + " failed: " + error.what());
    return nullptr;
  }
  if (!made) ReportLevelNotLoaded(path, "the board for " + kind + " could not be made");
  return made;
}

bool LevelLoader::ShowBoard(const std::string& path, const std::string& target, int type) {
  // The new board is made before the old one is touched, so that a level that cannot be
  // shown leaves the old board, its sounds and the music as they were.
  const int musicBefore = app.GetCurrentMusicId();
  ShellBoard* made = MakeBoard(path, type);
  if (!made) return false;
  ShellBoard* old = board;
  if (old) HandOverSounds(old, path, type, musicBefore);
  board = made;
  if (!mouseWidget) {
    mouseWidget = new CMouseWidget();
    mouseWidget->Resize(0, 0, app.GetWidth(), app.GetHeight());
    app.widgetManager->AddWidget(mouseWidget);
    app.widgetManager->pointerLayer = mouseWidget;
  }
  made->Resize(0, 0, app.GetWidth(), app.GetHeight());
  app.widgetManager->AddWidget(made);
  app.widgetManager->SetFocus(made);
  if (old) {
    app.widgetManager->RemoveWidget(old);
    app.SafeDeleteWidget(old);
  }
  if (app.widgetManager->GetDialogCount() > 0) {
    for (int number = 0; number < kBoardDialogCount; ++number)
      app.widgetManager->CloseDialog(number);
  }
  if (type == LevelTypeEpisodeLoadScreen) {
    if (auto* screen = dynamic_cast<EpisodeLoadTarget*>(made)) screen->SetTargetLevel(target);
  }
  engineLog("Level \"%s\" on screen: board type %d", path.c_str(), type);
  if (ShellQuestSteps* quest = ConnectedShellQuestSteps()) quest->OnLevelEntered(made);
  return true;
}

// Leaving the main menu fades its music, except into the episode loading screen, which
// plays on with it; a new board that started a track of its own keeps that one. The old
// board stops its level sounds, less the loops the new level plays too.
void LevelLoader::HandOverSounds(ShellBoard* old, const std::string& path, int type,
                              int musicBefore) {
  if (old->GetBoardType() == LevelTypeMainMenu && type != LevelTypeEpisodeLoadScreen &&
      app.GetCurrentMusicId() == musicBefore)
    app.StopMusic();
  old->StopLevelSounds(ReadAmbientLoopPaths(ReadLevelSoundsPath(path)));
}

void LevelLoader::DropBoard() {
  DropWidget(board);
  board = nullptr;
  DropWidget(mouseWidget);
  mouseWidget = nullptr;
}

void LevelLoader::DropWidget(Voro::Widget* widget) {
  if (!widget) return;
  if (app.widgetManager) app.widgetManager->RemoveWidget(widget);
  delete widget;
}
