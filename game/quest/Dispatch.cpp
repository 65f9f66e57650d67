/*
 * Runs the quest tables: rows built with Row's chained setters sit in per-episode tables, one
 * table per event kind. Each entry point builds a Context from the world, profile, board, zone and
 * item, then passes the matching table to RunTable or RunLevelRow. RunTable first runs every
 * matching OnItsOwn row, then the first matching chained row. RunLevelRow searches the level-keyed
 * tables of all seven episodes in order and runs the first match. FindShadowedRows checks a table,
 * without running it, for rows the chain can never reach.
 */
#include "game/quest/Dispatch.h"

#include <algorithm>
#include <functional>

#include "framework/graphics/StringUtils.h"
#include "game/quest/HintErasing.h"
#include "game/shell/GameLookups.h"
#include "game/shell/UserProfile.h"

namespace Quest {

// --- Rows ------------------------------------------------------------------------------------

Row Row::On(std::vector<std::string> keys) {
  Row row;
  row.keys_ = std::move(keys);
  return row;
}

// Replaces any earlier condition; a second If does not combine with the first.
Row& Row::If(Condition condition) {
  condition_ = std::move(condition);
  return *this;
}
Row& Row::Do(Effects effects) {
  // Appends, so repeated Do calls add to the body in call order.
  body_.insert(body_.end(), effects.begin(), effects.end());
  return *this;
}
Row& Row::Item(std::vector<std::string> items, Effects effects) {
  // Branches keep the order they were added in, and Run tests them in that order.
  branches_.push_back({std::move(items), std::move(effects)});
  return *this;
}
Row& Row::Then(Effects effects) {
  tail_.insert(tail_.end(), effects.begin(), effects.end());
  return *this;
}
Row& Row::EndsWithoutCloseUp() {
  closeUpRule_ = CloseUpRule::SkipRestOfRow;
  return *this;
}
Row& Row::OnItsOwn() {
  onItsOwn_ = true;
  return *this;
}

// Lists the body, then every branch in order, then the tail. Unlike Run, this includes all
// branches, not only the one for the item in hand.
Effects Row::AllEffects() const {
  Effects all = body_;
  for (const ItemBranch& branch : branches_)
    all.insert(all.end(), branch.effects.begin(), branch.effects.end());
  all.insert(all.end(), tail_.begin(), tail_.end());
  return all;
}

NameList Row::Names(NameKind branches) const {
  // Starts from the condition's names; the row's keys are not added.
  NameList names = condition_.Names();
  for (const ItemBranch& branch : branches_)
    for (const std::string& item : branch.items)
      names.push_back(branches == NameKind::Object ? ObjectName(item) : ItemName(item));
  NameList effects = NamesOf(AllEffects());
  names.insert(names.end(), effects.begin(), effects.end());
  return names;
}

void Row::Run(Context& context) const {
  // Writes the row's close-up rule into the shared Context so OnCloseUp effects can read it.
  // Clears stopped because RunTable may run several rows on one Context, and a stop from an
  // earlier row must not cut this one short.
  context.closeUpRule = closeUpRule_;
  context.stopped = false;
  RunEffects(body_, context);
  for (const ItemBranch& branch : branches_) {
    // A stop raised in the body skips the branches. The tail's RunEffects then returns at once,
    // because stopped is still set.
    if (context.stopped) return;
    // Compares exactly with the item in the Context; an empty hand matches only a branch that
    // lists an empty string.
    if (std::find(branch.items.begin(), branch.items.end(), context.item) == branch.items.end())
      continue;
    RunEffects(branch.effects, context);
    // Only the first branch that names the item runs.
    break;
  }
  RunEffects(tail_, context);
}

// --- Matching ----------------------------------------------------------------------------------

namespace {

using KeyMatch = std::function<bool(const std::string& rowKey, const std::string& key)>;

// Plain equality. Zone names and lowercased item names are matched this way, while level paths use
// PathsEqual.
bool ExactKey(const std::string& rowKey, const std::string& key) { return rowKey == key; }

bool HasKey(const Row& row, const std::string& key, const KeyMatch& match) {
  const std::vector<std::string>& keys = row.Keys();
  return std::any_of(keys.begin(), keys.end(),
                     [&](const std::string& rowKey) { return match(rowKey, key); });
}

// Rows on their own, each that matches; then the first of the chain that matches.
void RunTable(const Table& table, const std::string& key, const KeyMatch& match, Context& context) {
  // Every OnItsOwn row whose key matches and whose guard holds runs, in table order. Each guard is
  // evaluated just before its row, so an earlier row's effects can change whether a later one
  // holds.
  for (const Row& row : table)
    if (row.IsOnItsOwn() && HasKey(row, key, match) && row.Guard()(context)) row.Run(context);
  for (const Row& row : table) {
    // The chain: the first row that is not OnItsOwn, has a matching key and passes its guard runs
    // and ends the call. Its guard sees the state left by the OnItsOwn pass.
    if (row.IsOnItsOwn() || !HasKey(row, key, match) || !row.Guard()(context)) continue;
    row.Run(context);
    return;
  }
}

// The current episode's tables, read once; null outside "ep_1".."ep_7".
const EpisodeTables* CurrentTables(QuestWorld& world, const Story& story) {
  // "ep_3" gives 3 and so index 2. Any other text gives 0, so no tables and nothing runs.
  const int episode = EpisodeNumber(world.CurrentEpisode());
  return episode ? &story.episodes[episode - 1] : nullptr;
}

}  // namespace

std::vector<const Table*> AllTables(const EpisodeTables& t) {
  // Ten tables, in EpisodeTables' field order. A table added to EpisodeTables is not returned
  // until it is listed here too.
  return {&t.useItem,     &t.clickZone, &t.itemAdded,    &t.useZoneCompleted, &t.levelEntered,
          &t.levelScript, &t.boardMade, &t.objectOpened, &t.levelLeft,        &t.puzzlePassed};
}

int EpisodeNumber(const std::string& episode) {
  // Builds each candidate text and compares exactly, so "EP_1", "ep_01" and "ep_1 " all give 0.
  for (int n = 1; n <= kEpisodeCount; ++n)
    if (episode == "ep_" + std::to_string(n)) return n;
  return 0;
}

std::vector<std::string> FindShadowedRows(const Table& table) {
  std::vector<std::string> shadowed;
  // For each key of each row, looks back over every earlier row, so the work grows with rows
  // squared times keys.
  for (size_t later = 0; later < table.size(); ++later) {
    for (const std::string& key : table[later].Keys()) {
      const bool hidden = std::any_of(table.begin(), table.begin() + later, [&](const Row& row) {
        // Rules out pairs where either row is OnItsOwn, because those rows do not take part in the
        // chain. An earlier row hides the key when it lists the same key exactly and its guard is
        // either always true or has the same text. Two different conditions with the same text
        // therefore count as equal, and level keys are compared exactly, not with PathsEqual.
        return !row.IsOnItsOwn() && !table[later].IsOnItsOwn() &&
               std::count(row.Keys().begin(), row.Keys().end(), key) != 0 &&
               (row.Guard().IsAlways() || row.Guard().Text() == table[later].Guard().Text());
      });
      // Reported one-based, one entry per hidden key. For example, a third row whose key "gate" is
      // hidden gives "row 3: gate".
      if (hidden) shadowed.push_back("row " + std::to_string(later + 1) + ": " + key);
    }
  }
  return shadowed;
}

// --- Entry points ------------------------------------------------------------------------------

void UseItemOnZone(QuestWorld& world, const Story& story, QuestZone* zone, const std::string& item) {
  // Without a profile or a zone nothing happens, not even the hint erase.
  UserProfile* profile = world.Profile();
  if (!profile || !zone) return;
  // The idle reset and the hint erase come before the episode check, so they happen even when no
  // episode tables apply.
  world.ResetIdleClickCount();
  EraseUseHint(world, item);
  const EpisodeTables* tables = CurrentTables(world, story);
  if (!tables) return;
  Context context{world, *profile, world.BoardOnScreen(), zone, item};
  RunTable(tables->useItem, zone->GetName(), ExactKey, context);
}

void ClickZone(QuestWorld& world, const Story& story, QuestZone* zone, const std::string& item) {
  UserProfile* profile = world.Profile();
  if (!profile || !zone) return;
  // Unlike using an item, a click leaves the idle click count as it is.
  EraseClickHints(world, zone->GetName());
  const EpisodeTables* tables = CurrentTables(world, story);
  if (!tables) return;
  Context context{world, *profile, world.BoardOnScreen(), zone, item};
  RunTable(tables->clickZone, zone->GetName(), ExactKey, context);
}

void OnItemAdded(QuestWorld& world, const Story& story, const std::string& item, QuestBoard* board) {
  UserProfile* profile = world.Profile();
  if (!profile) return;
  world.ResetIdleClickCount();
  EraseTakeHint(world, item);
  // A board passed in that is no longer on screen becomes null, so OnBoard effects skip it.
  // givenBoardLeft also tells NextOnScreen to do nothing.
  const bool givenBoardLeft = board && board != world.BoardOnScreen();
  if (givenBoardLeft) board = nullptr;
  const EpisodeTables* tables = CurrentTables(world, story);
  if (!tables) return;
  Context context{world, *profile, board, nullptr, item};
  context.givenBoardLeft = givenBoardLeft;
  // The key is lowercased, so itemAdded rows have to list their item names in lower case.
  RunTable(tables->itemAdded, Voro::LowerCase(item), ExactKey, context);
}

void OnUseZoneCompleted(QuestWorld& world, const Story& story, const std::string& zone,
                        QuestBoard* board) {
  UserProfile* profile = world.Profile();
  // No hint erasing and no idle reset here. The zone arrives only as a name, so the Context has no
  // QuestZone.
  const EpisodeTables* tables = CurrentTables(world, story);
  if (!profile || !tables) return;
  Context context{world, *profile, board};
  RunTable(tables->useZoneCompleted, zone, ExactKey, context);
}

void OnLevelEntered(QuestWorld& world, const Story& story, QuestBoard* board) {
  UserProfile* profile = world.Profile();
  const EpisodeTables* tables = CurrentTables(world, story);
  if (!profile || !board || !tables) return;
  Context context{world, *profile, board};
  // Level paths go through PathsEqual rather than exact comparison.
  RunTable(tables->levelEntered, board->GetLevelPath(), PathsEqual, context);
}

namespace {

// The first row of that kind for the level, whatever the episode.
void RunLevelRow(Table EpisodeTables::*kind, const Story& story, const std::string& level, Context& context) {
  // Episodes are searched from ep_1 to ep_7, and the first matching row in any of them runs. There
  // is no separate OnItsOwn pass here, so such rows simply take part in the chain.
  for (const EpisodeTables& tables : story.episodes) {
    for (const Row& row : tables.*kind) {
      if (!HasKey(row, level, PathsEqual) || !row.Guard()(context)) continue;
      row.Run(context);
      return;
    }
  }
}

// Takes a pointer to an EpisodeTables member so the levelScript, boardMade and levelLeft entry
// points share one body.
void BoardStep(Table EpisodeTables::*kind, QuestWorld& world, const Story& story, QuestBoard* board) {
  UserProfile* profile = world.Profile();
  if (!profile || !board) return;
  Context context{world, *profile, board};
  RunLevelRow(kind, story, board->GetLevelPath(), context);
}

}  // namespace

void OnMiniGamePassed(QuestWorld& world, const Story& story, const std::string& level) {
  UserProfile* profile = world.Profile();
  if (!profile) return;
  // Only a path is given, so the Context's board is whichever board is on screen, not one looked
  // up from the level.
  Context context{world, *profile, world.BoardOnScreen()};
  RunLevelRow(&EpisodeTables::puzzlePassed, story, level, context);
}

void UpdateLevelScript(QuestWorld& world, const Story& story, QuestBoard* board) {
  // Called on every update and searches all episodes each time; the first matching row runs on
  // each call.
  BoardStep(&EpisodeTables::levelScript, world, story, board);
}

void OnBoardMade(QuestWorld& world, const Story& story, QuestBoard* board) {
  BoardStep(&EpisodeTables::boardMade, world, story, board);
}

void OnObjectOpened(QuestWorld& world, const Story& story, QuestBoard* board, QuestObject* object) {
  UserProfile* profile = world.Profile();
  if (!profile || !board || !object) return;
  // The object's name becomes the Context's item, so item branches choose by object name. The
  // object pointer is set for OpenedObjectIsOpen.
  Context context{world, *profile, board, nullptr, object->GetName()};
  context.object = object;
  RunLevelRow(&EpisodeTables::objectOpened, story, board->GetLevelPath(), context);
}

void OnLevelLeft(QuestWorld& world, const Story& story, QuestBoard* board) {
  BoardStep(&EpisodeTables::levelLeft, world, story, board);
}

}  // namespace Quest
