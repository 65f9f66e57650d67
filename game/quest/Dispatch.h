// How the story answers an event: ordered tables of rows, one table per event kind and
// episode. A row is chosen by its key (a zone name, an item name in lower case, or a level
// path compared without regard to letter case and slash direction) and its condition; the
// first row that matches runs, and no later one. A row runs its body, then the first item
// branch that names the item in hand, then its tail. Rows marked OnItsOwn run whenever they
// match, before the chain of the others, and do not end it.
//
// Each entry point runs its every-call steps first (the hint of the event erased, the idle
// clicks reset, a board that is no longer on screen taken as null), then the block of the
// current episode, read once per call: "ep_1" to "ep_7" exactly, anything else runs none.
// Without an active player nothing happens at all.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/quest/Effects.h"
#include "game/quest/EpisodeScenes.h"

namespace Quest {

struct ItemBranch {
  std::vector<std::string> items;
  Effects effects;
};

class Row {
 public:
  // A row chosen by any of the keys.
  static Row On(std::vector<std::string> keys);

  Row& If(Condition condition);
  Row& Do(Effects effects);
  // Effects for any of these items in hand; the first branch naming it runs.
  Row& Item(std::vector<std::string> items, Effects effects);
  // After the branches, whatever the item.
  Row& Then(Effects effects);
  // Without the close-up, the rest of the row is skipped (otherwise only its close-up effects).
  Row& EndsWithoutCloseUp();
  // Runs whenever it matches, before the chain, and does not end it.
  Row& OnItsOwn();

  const std::vector<std::string>& Keys() const { return keys_; }
  const Condition& Guard() const { return condition_; }
  bool IsOnItsOwn() const { return onItsOwn_; }
  const std::vector<ItemBranch>& Branches() const { return branches_; }
  // Every name the row touches, its keys aside; the branches name items, or for opened
  // objects the board's objects.
  NameList Names(NameKind branches = NameKind::Item) const;
  // Every effect of the row, branches included, in order (for listing).
  Effects AllEffects() const;

  void Run(Context& context) const;

 private:
  std::vector<std::string> keys_;
  Condition condition_;
  Effects body_;
  std::vector<ItemBranch> branches_;
  Effects tail_;
  CloseUpRule closeUpRule_ = CloseUpRule::SkipCloseUpEffects;
  bool onItsOwn_ = false;
};

using Table = std::vector<Row>;

// The tables of one episode, one per event kind.
struct EpisodeTables {
  Table useItem;           // by zone name, with item branches
  Table clickZone;         // by zone name
  Table itemAdded;         // by item name in lower case
  Table useZoneCompleted;  // by zone name
  Table levelEntered;      // by level path
  Table levelScript;       // by level path, every update, whatever the episode
  // The boards' cases, whatever the episode:
  Table boardMade;     // by level path, when a cut scene, hidden-object or puzzle board is made
  Table objectOpened;  // by level path, branches by the name of the object opened or closed
  Table levelLeft;     // by level path, when a switch away from the board starts
  Table puzzlePassed;  // by level path, when a puzzle is solved or skipped
};

// Every table of the episode in the order above: the event tables, then the boards' cases.
std::vector<const Table*> AllTables(const EpisodeTables& tables);

constexpr int kEpisodeCount = 7;

struct Story {
  std::array<EpisodeTables, kEpisodeCount> episodes;
  std::array<EpisodeScenes, kEpisodeCount> scenes;
};

// The game's story: the tables and the scenes of the seven episodes.
const Story& TheStory();

// 1..7 for "ep_1".."ep_7" exactly; 0 for any other text.
int EpisodeNumber(const std::string& episode);

// Later rows that can never run because an earlier one has the same key and the same
// condition, or none: "table row n: key".
std::vector<std::string> FindShadowedRows(const Table& table);

// The entry points.
void UseItemOnZone(QuestWorld& world, const Story& story, QuestZone* zone, const std::string& item);
void ClickZone(QuestWorld& world, const Story& story, QuestZone* zone, const std::string& item);
void OnItemAdded(QuestWorld& world, const Story& story, const std::string& item, QuestBoard* board);
void OnUseZoneCompleted(QuestWorld& world, const Story& story, const std::string& zone,
                        QuestBoard* board);
void OnMiniGamePassed(QuestWorld& world, const Story& story, const std::string& level);
void OnLevelEntered(QuestWorld& world, const Story& story, QuestBoard* board);
void UpdateLevelScript(QuestWorld& world, const Story& story, QuestBoard* board);
void OnBoardMade(QuestWorld& world, const Story& story, QuestBoard* board);
void OnObjectOpened(QuestWorld& world, const Story& story, QuestBoard* board, QuestObject* object);
void OnLevelLeft(QuestWorld& world, const Story& story, QuestBoard* board);

}  // namespace Quest
