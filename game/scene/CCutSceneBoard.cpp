// CCutSceneBoard: the level file, the story changes a cut scene makes, the skip button and
// the player's clicks.
#include "game/scene/CCutSceneBoard.h"

#include "framework/app/WidgetManager.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/StringUtils.h"
#include "framework/graphics/VoroImage.h"
#include "game/scene/BoardStoryCases.h"
#include "game/scene/QuestSeam.h"
#include "game/shell/CGameApp.h"
#include "game/shell/Ep1Names.h"
#include "game/shell/Ep4Names.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/GameTexts.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/MeshAnimation.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNode.h"

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>

// Set when a cut scene board's next level is also a cut scene, and cleared by EndChain; while it
// is set, new skip buttons are made owner-drawn, so the state carries over from one board of the
// chain to the next.
bool CutSceneChainActive = false;

namespace {

constexpr const char* kCutSceneImages = "images/interface/cut_scenes/";
constexpr int kSkipLabelText = 28;
// Sets how long a phrase takes to reveal: a 60-character text takes 60 / 20 = 3 seconds.
constexpr float kCharactersPerSecond = 20.0f;

UserProfile* ActivePlayer() { return GameAppInstance->GetActiveProfile(); }

// Splits on whitespace, so runs of spaces or newlines give no empty words; an empty or blank
// string gives an empty list.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

bool IsOn(const XmlAttribute& attribute) { return TextToInt(attribute.value) != 0; }

// Gives an empty string when the file does not load or has no next_level attribute;
// GetLevelAfterCutScenes treats that as the end of the chain.
std::string ReadNextLevel(const std::string& level) {
  std::unique_ptr<XmlNode> root = LoadXmlFile(level);
  const XmlAttribute* next = root ? root->FindAttribute("next_level") : nullptr;
  return next ? next->value : std::string();
}

// Each child element gives one entry. Unknown attributes are skipped, a repeated attribute keeps
// its last value, and a missing list gives no entries.
std::vector<CutScenePhraseObject> ReadPhraseObjects(const XmlNode* list) {
  std::vector<CutScenePhraseObject> entries;
  if (!list) return entries;
  for (const auto& child : list->children) {
    CutScenePhraseObject entry;
    for (const auto& attribute : child->attributes) {
      if (attribute->name == "name") entry.name = attribute->value;
      else if (attribute->name == "smooth") entry.smooth = IsOn(*attribute);
      else if (attribute->name == "delay") entry.delay = TextToFloat(attribute->value);
      else if (attribute->name == "speed") entry.speed = TextToFloat(attribute->value);
    }
    entries.push_back(entry);
  }
  return entries;
}

// The head rests on the last frame of its own animation until it talks.
void RestTalkingHead(CBaseBoard* board, const std::string& name) {
  // Does nothing when the head is missing or has no animation. The animation stays on its last
  // frame instead of looping or being removed.
  CDrawableObject* head = board->FindObject(name);
  if (!head || !head->HasAnimation()) return;
  head->GetAnimation()->SetLooped(false);
  head->GetAnimation()->SetRemoveWhenFinished(false);
  head->GetAnimation()->GoToLastFrame();
}

// Attributes are applied in file order. This matters for show_time: if it comes after text, it
// overrides the reveal time; if it comes before text with a value of 0, the reveal time fills it
// in.
CutScenePhrase ReadPhrase(const XmlNode& element, CBaseBoard* board) {
  CutScenePhrase phrase;
  phrase.board = board;
  for (const auto& attribute : element.attributes) {
    const std::string& key = attribute->name;
    const std::string& value = attribute->value;
    if (key == "show_time") {
      phrase.showTime = TextToFloat(value);
    } else if (key == "skip_by_mouse") {
      phrase.skipByMouse = IsOn(*attribute);
    } else if (key == "camera_anim") {
      phrase.cameraAnim = value;
    } else if (key == "talking_head_anim") {
      phrase.talkingHeadAnim = value;
    } else if (key == "talking_head") {
      phrase.talkingHead = value;
    } else if (key == "text") {
      phrase.text = GameAppInstance->GetText(TextToInt(value));
      // The length counts the characters of the looked-up text, not of the id.
      phrase.revealTime = float(phrase.text.size()) / kCharactersPerSecond;
      if (phrase.showTime == 0) phrase.showTime = phrase.revealTime;
      // Ranges from 2.5 to 7 seconds: a 3-second reveal gives 1 + 3 / 3.5 ≈ 1.86, which is raised
      // to 2.5; a 28-second reveal gives 9, which is cut to 7.
      phrase.pause = std::clamp(1 + phrase.revealTime / 3.5f, 2.5f, 7.0f);
    } else if (key == "icon") {
      phrase.icon = GameAppInstance->GetImage(kCutSceneImages + value, true, true);
    }
  }
  // Looked at once every attribute is read: the animation may come after the head.
  if (!phrase.talkingHead.empty() && phrase.talkingHeadAnim.empty())
    RestTalkingHead(board, phrase.talkingHead);
  // Both lists are read after the attribute loop, whatever the attribute order.
  phrase.objectsToEnable = ReadPhraseObjects(element.FindChild("objects_to_enable"));
  phrase.objectsToDisable = ReadPhraseObjects(element.FindChild("objects_to_disable"));
  return phrase;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Construction

CCutSceneBoard::CCutSceneBoard(const std::string& levelPath) : CBaseBoard(levelPath) {
  // The level file is read first because it loads the scene objects and sets needLinearFiltering.
  // The saved hidden and added objects are restored only after that, so they find the loaded
  // objects.
  AddPart(&sounds);
  ReadLevelXml();
  RestoreDisabledObjects();
  RestoreAddedObjects();
  // Only objects loaded by this point are smoothed.
  if (needLinearFiltering)
    for (CDrawableObject* object : scene.objects) object->SetSmooth(true);
  // Without an active player, the level is not recorded and the summary text is not stored.
  if (UserProfile* player = ActivePlayer()) player->SetActiveLevel(levelPath);
  CutSceneMade(*this);
  // A cut scene that is followed by another cut scene starts or continues the chain. This decides
  // whether AddedToManager makes the skip button owner-drawn.
  if (!nextLevel.empty() && GameAppInstance->ReadLevelType(nextLevel) == LevelTypeCutScene) {
    followedByCutScene = true;
    CutSceneChainActive = true;
  }
  itemBackImage = GameAppInstance->GetImage(std::string(kCutSceneImages) + "item_back", true, true);
}

CCutSceneBoard::~CCutSceneBoard() = default;

// When the file does not load, the board stays empty: it has no phrases, no next level and default
// settings.
void CCutSceneBoard::ReadLevelXml() {
  std::unique_ptr<XmlNode> root = LoadXmlFile(levelPath);
  if (!root) return;
  // Root attributes are handled in file order. An objects_to_disable or command_ attribute only
  // finds objects loaded by a background attribute that comes before it.
  for (const auto& attribute : root->attributes) ReadRootAttribute(*attribute);
  if (const XmlNode* list = root->FindChild("phrases")) ReadPhrases(*list);
}

void CCutSceneBoard::ReadRootAttribute(const XmlAttribute& attribute) {
  const std::string& key = attribute.name;
  const std::string& value = attribute.value;
  if (key == "background") {
    LoadSceneObjects(value);
  } else if (key == "next_level") {
    nextLevel = value;
  } else if (key == "show_skip_button") {
    showSkipButton = IsOn(attribute);
  } else if (key == "summary_text") {
    if (UserProfile* player = ActivePlayer()) player->SetCutSceneSummary(TextToInt(value));
  } else if (key == "wait_before_phrases") {
    waitBeforePhrases = TextToFloat(value);
  } else if (key == "camera_anim") {
    StartCameraAnimation(value);
    // The camera is set to frame 1 right after starting, which assumes StartCameraAnimation has
    // created cameraAnimation.
    cameraAnimation->SetFrame(1);
  } else if (key == "wait_before_black_lines") {
    waitBeforeBlackLines = TextToFloat(value);
  } else if (key == "draw_black_lines_on_start") {
    // Unlike the other switches, any value except the exact text "0" turns this on. A bar height
    // of 100 counts as fully drawn, so clicks are accepted from the start.
    if (value != "0") {
      barHeight = 100;
      skipButtonAlpha = 1;
    }
  } else if (key == "watch_mode") {
    watchMode = IsOn(attribute);
  } else if (key == "objects_to_disable") {
    HideObjectsAtOnce(value);
  } else if (key == "need_linear_filtering") {
    needLinearFiltering = IsOn(attribute);
  } else if (key == "credits") {
    ReadCredits(value);
  } else if (key.find("command_") != std::string::npos) {
    RunCommand(value);
  }
}

void CCutSceneBoard::ReadPhrases(const XmlNode& list) {
  for (const auto& element : list.children) phrases.push_back(ReadPhrase(*element, this));
}

void CCutSceneBoard::HideObjectsAtOnce(const std::string& names) {
  // Names that match no object are skipped. Only the first object of each name is hidden.
  for (const std::string& name : Words(names))
    if (CDrawableObject* object = FindObject(name)) object->HideAfter(0);
}

// The texts from the first id up to the last, stopping at the first the game lacks.
void CCutSceneBoard::ReadCredits(const std::string& range) {
  // Expects exactly two ids, first and last, with the last excluded: "100 105" reads texts 100 to
  // 104. hasCredits is set even when the range turns out empty.
  const std::vector<std::string> ids = Words(range);
  if (ids.size() != 2) return;
  hasCredits = true;
  const int last = TextToInt(ids[1]);
  for (int id = TextToInt(ids[0]); id < last && GameAppInstance->GetTexts().Has(id); ++id)
    creditLines.push_back(GameAppInstance->GetText(id));
}

void CCutSceneBoard::RunCommand(const std::string& command) {
  const std::vector<std::string> words = Words(command);
  // Needs at least three words, such as "start_shift_anim door open"; anything after the third
  // word is ignored, and other commands do nothing.
  if (words.size() <= 2 || words[0] != "start_shift_anim") return;
  if (CDrawableObject* object = FindObject(words[1])) object->SetOverlayAnimation(words[2], false);
}

// ---------------------------------------------------------------------------------------
// Story changes by level

void CCutSceneBoard::ApplyStoryChanges() {
  // The level path picks at most one entry from the table. Without an active player, nothing
  // changes.
  UserProfile* player = ActivePlayer();
  if (!player) return;
  UserProfile& p = *player;
  auto show = [&p](const char* level, const char* object) { p.ShowLevelObject(level, object, false, true, 0, 3); };
  auto enable = [&p](const char* level, const char* zone) { p.EnableZone(level, zone, 0, true); };
  auto disable = [&p](const char* level, const char* zone) { p.DisableZone(level, zone, true); };
  // True for any value except "yes", including a flag that was never set.
  auto flagUnset = [&p](const char* flag) { return p.GetFlag(flag) != "yes"; };
  // Guarded by HasTask, while addIfNeverAdded is guarded by WasTaskAdded. The second argument of
  // addIfNeverAdded is passed to AddTask as its before value.
  auto addIfNotCurrent = [&p](int task) {
    if (!p.HasTask(task)) p.AddTask(task, -1);
  };
  auto addIfNeverAdded = [&p](int task, int before) {
    if (!p.WasTaskAdded(task)) p.AddTask(task, before);
  };
  auto fadeIn = [this](const char* name) {
    if (CDrawableObject* object = FindObject(name)) object->FadeIn(0.7f, 2.2f, true);
  };

  const std::vector<std::pair<const char*, std::function<void()>>> table = {
      {Ep1::StartCutScene,
       [&] {
         // Guards against running again, so replaying the scene does not add the four tasks a
         // second time.
         if (p.HasTask(3701)) return;
         for (int task : {3701, 3706, 3707, 3708}) p.AddTask(task, -1);
       }},
      {"data/levels/ep_1/dialog_with_athena/dialog_with_athena.xml",
       [&] {
         // The flag makes the save changes happen once, while the two fade-ins below run every
         // time the scene is shown.
         if (flagUnset("athena_roll_parts_was_enabled")) {
           p.SetFlag("need_foll_rool_rart_on_building_yard", "yes");
           p.SetFlag("athena_roll_parts_was_enabled", "yes");
           show("data/levels/ep_1/troy_day/troy_day.xml", "athena_roll_part_1");
           enable("data/levels/ep_1/troy_day/troy_day.xml", "to_take_roll_part_on_troy_day");
           show(Ep1::NearTentIncreaseDialog, "athena_roll_part_2");
           show("data/levels/ep_1/greeks_camp/greeks_camp.xml", "athena_roll_part_5");
           show("data/levels/ep_1/agamemnon_ship/agamemnon_ship.xml", "athena_roll_part_6");
           show("data/levels/ep_1/ship/boiler_increase_dialog/boiler_increase_dialog.xml", "athena_roll_part_3");
           enable("data/levels/ep_1/building_yard/building_yard.xml", "use_spoon_ep1");
           enable("data/levels/ep_1/greeks_camp/greeks_camp.xml", "use_vine_bottle_with_water_ep1");
           disable("data/levels/ep_1/building_yard/building_yard.xml", "soup_text");
           p.RemoveTask(3701);
           p.AddTask(3702, -1);
         }
         fadeIn("athena");
         fadeIn("hair_01");
       }},
      {"data/levels/ep_2/dialog_with_cyclop/dialog_with_cyclop.xml",
       [&] {
         if (!flagUnset("fishing_ep1_was_enabled")) return;
         p.SetFlag("fishing_ep1_was_enabled", "yes");
         enable("data/levels/ep_2/riverside/riverside.xml", "to_use_machete_on_osier");
         enable("data/levels/ep_2/riverside/riverside.xml", "to_use_fishing_rod");
         disable("data/levels/ep_2/riverside/riverside.xml", "to_river_text");
         enable("data/levels/ep_2/cyclops_cave/cyclops_cave.xml", "to_use_fish_on_cyclop");
         enable("data/levels/ep_2/cyclops_cave/cyclops_cave.xml", "to_use_key_fake");
         p.AddTask(3719, -1);
         p.AddTask(3724, -1);
       }},
      {"data/levels/ep_2/dialog_with_cyclop_after_fish/dialog_with_cyclop_after_fish.xml",
       [&] {
         if (flagUnset("to_use_wine_zone_enabled")) {
           p.SetFlag("to_use_wine_zone_enabled", "yes");
           enable("data/levels/ep_2/cyclops_cave/cyclops_cave.xml", "to_use_rump_wine_jeroboam_on_cyclop");
           p.AddTask(3723, -1);
         }
         // For each pose, the object's current animation is set to be removed when it finishes,
         // and the standing animation is queued after it; objects that are missing are skipped.
         const std::pair<const char*, const char*> standing[] = {
             {"polyphem_legs", "data/animations/ep_2/cyclops_cave/stay_polyphem_legs.anm"},
             {"polyphem_hand", "data/animations/ep_2/cyclops_cave/stay_polyphem_right_hand.anm"},
             {"polyphem_head_open_mouth", "data/animations/ep_2/cyclops_cave/stay_polyphem_head.anm"},
             {"polyphem_body_without_hands", "data/animations/ep_2/cyclops_cave/stay_polyphem_body.anm"},
             {"polyphem_left_hand", "data/animations/ep_2/cyclops_cave/stay_polyphem_left_hand.anm"}};
         for (const auto& [name, path] : standing) {
           CDrawableObject* object = FindObject(name);
           if (!object) continue;
           if (object->HasAnimation()) object->GetAnimation()->SetRemoveWhenFinished(true);
           object->SetNextAnimation(path, true);
         }
       }},
      {"data/levels/ep_2/dialog_with_drunk_cyclop/dialog_with_drunk_cyclop.xml",
       [&] {
         if (!flagUnset("was_dialog_with_drunj_cyclop_ep2")) return;
         p.SetFlag("was_dialog_with_drunj_cyclop_ep2", "yes");
         p.RemoveTask(3723);
       }},
      {"data/levels/ep_3/start_cut_scene/start_cut_scene.xml",
       [&] {
         // The food stock is removed before the task guard, so it goes even on a replay that adds
         // no tasks.
         if (p.HasInventoryItem("food_stocks_ep2")) p.RemoveInventoryItem("food_stocks_ep2");
         if (p.WasTaskAdded(3730)) return;
         p.AddTask(3730, -1);
         p.AddTask(3735, -1);
       }},
      {"data/levels/ep_4/start_cut_scene/start_cut_scene.xml", [&] { addIfNeverAdded(3740, -1); }},
      {Ep4::DialogAfterRepairShip, [&] { addIfNeverAdded(3743, -1); }},
      {"data/levels/ep_4/dialog_with_circ_after_identification/dialog_with_circ_after_identification.xml",
       [&] {
         addIfNotCurrent(3746);
         p.SetFlag("need_blink_to_circ_wall_zone_ep4", "yes");
         disable("data/levels/ep_4/palace_inside/palace_inside.xml", Ep4::ToCircPalaceZone);
         enable("data/levels/ep_4/palace_inside/palace_inside.xml", "to_circ_palace_fake");
       }},
      {"data/levels/ep_4/dialog_with_circ_after_puzzle/dialog_with_circ_after_puzzle.xml",
       [&] {
         if (flagUnset("to_palm_glove_disabled_ep4")) {
           p.SetFlag("to_palm_glove_disabled_ep4", "yes");
           disable(Ep4::Coast, Ep4::ToPalmGroveZone);
           enable(Ep4::Coast, "to_palm_glove_fake");
           p.AddTask(3747, -1);
         }
         // Runs outside the flag check, so the potion is given again on replay if the player no
         // longer holds it.
         if (!p.HasInventoryItem("circe_potion")) p.PickUpItem("circe_potion", nullptr);
       }},
      {"data/levels/ep_5/stiks_cutscene/stiks_cutscene.xml", [&] { EraseHint("move_to_path_to_altar_ep5"); }},
      {"data/levels/ep_6/start_cut_scene/start_cut_scene.xml", [&] { addIfNotCurrent(3760); }},
      {"data/levels/ep_6/cut_scene_after_extinguish/cut_scene_after_extinguish.xml",
       [&] { addIfNotCurrent(3761); }},
      {"data/levels/ep_6/cut_scene_after_repair_roof/cut_scene_after_repair_roof.xml",
       [&] {
         addIfNotCurrent(3762);
         // The task is added before this early return, so a replay still adds it even though the
         // zone is already enabled.
         if (!flagUnset("to_distillery_refrigerant_enabled_ep6")) return;
         enable("data/levels/ep_6/distillery_inside/distillery_inside.xml", "to_distillery_ho_refrigerant");
         p.SetFlag("to_distillery_refrigerant_enabled_ep6", "yes");
       }},
      {"data/levels/ep_6/cut_scene_after_distillery/cut_scene_after_distillery.xml",
       [&] {
         addIfNotCurrent(3765);
         addIfNotCurrent(3764);
       }},
      {"data/levels/ep_7/start_cut_scene/start_cut_scene_01.xml",
       [&] {
         if (p.HasInventoryItem("cockleshell_ep6")) p.RemoveInventoryItem("cockleshell_ep6");
         addIfNeverAdded(3766, -1);
         addIfNeverAdded(3767, 3766);
         addIfNeverAdded(3768, 3766);
       }},
  };
  // Levels are matched with PathsEqual; the first matching entry runs and the search stops there.
  for (const auto& [level, change] : table) {
    if (!PathsEqual(levelPath, level)) continue;
    change();
    return;
  }
}

// ---------------------------------------------------------------------------------------
// The skip button and the mouse

void CCutSceneBoard::AddedToManager(Voro::WidgetManager* manager) {
  // The base class makes the HUD buttons first; only after that can the menu button be hidden.
  CBaseBoard::AddedToManager(manager);
  menuButton->SetVisible(false);
  skipButton = std::make_unique<CMyButton>(kSkipButtonId, this);
  Voro::VoroImage* image = GameAppInstance->GetImage(std::string(kCutSceneImages) + "button_skip", true, true);
  skipButton->normalImage = image;
  const int imageWidth = image ? image->GetWidth() : 0;
  const int imageHeight = image ? image->GetHeight() : 0;
  // Places the button at the bottom-right corner. With barHeight 100 its top is at 764 minus the
  // image height; with barHeight 0 it sits 100 pixels lower. A missing image gives a 0-by-0
  // button.
  skipButton->Resize(1020 - imageWidth, 764 - imageHeight - int(barHeight - 100), imageWidth, imageHeight);
  skipButton->SetLabelFont(GameAppInstance->SimpleFont);
  skipButton->label = GameAppInstance->GetText(kSkipLabelText);
  skipButton->SetColor(Voro::ButtonWidget::COLOR_LABEL, Voro::Color(255, 255, 255));
  skipButton->SetColor(Voro::ButtonWidget::COLOR_LABEL_HILITE, Voro::Color(180, 180, 180));
  skipButton->glow = true;
  // The button starts fully transparent and is not visible to the mouse.
  skipButton->alpha = 0;
  skipButton->mouseVisible = false;
  skipButton->ownerDrawn = followedByCutScene || CutSceneChainActive;
  manager->AddWidget(skipButton.get());
}

void CCutSceneBoard::RemovedFromManager(Voro::WidgetManager* manager) {
  // The skip button is taken out before the base class removes the rest.
  if (skipButton) manager->RemoveWidget(skipButton.get());
  CBaseBoard::RemovedFromManager(manager);
}

// Only resets the idle timer that IsCursorVisible checks.
void CCutSceneBoard::MouseMove(int x, int y) { mouseIdleTime = 0; }

void CCutSceneBoard::MouseDown(int x, int y, int clicks) {
  // Only click counts 1 and 2 count as left clicks; any other count is ignored.
  const bool leftClick = clicks == 1 || clicks == 2;
  if (!leftClick || watchMode || IsSwitching()) return;
  // Clicks do nothing until the black bars are fully drawn and the wait before the phrases has run
  // out.
  if (barHeight < 100 || waitBeforePhrases > 0) return;
  // With credits running or no phrases, any accepted click ends the scene.
  if (creditsRunning || phrases.empty()) {
    GoToNextLevel();
    return;
  }
  // Assumes currentPhrase is a valid index, since phrases is known to be non-empty here.
  phrases[currentPhrase].Skip();
}

// The cursor stays hidden for the first 1.5 seconds of play and again after more than 3 seconds
// without mouse movement.
bool CCutSceneBoard::IsCursorVisible() { return playTime >= 1.5f && mouseIdleTime <= 3.0f; }

void CCutSceneBoard::ButtonDepress(int id) {
  CBaseBoard::ButtonDepress(id);
  if (id != kSkipButtonId) return;
  GameAppInstance->PlayGameSound("sounds/game_sounds/button_click", false, 100, false);
  // Skips the whole chain of cut scenes, not just this one.
  const std::string target = GetLevelAfterCutScenes();
  // When a switch is already under way, GoToLevel would refuse a second request, so the pending
  // target is replaced instead; an empty result leaves the pending target as it is.
  if (IsSwitching()) {
    if (!target.empty()) switchTarget = target;
  } else {
    GoToLevel(target, 0);
  }
  // Clearing these makes the next board show its skip button normally.
  followedByCutScene = false;
  EndChain();
}

void CCutSceneBoard::EndChain() {
  CutSceneChainActive = false;
  if (skipButton) skipButton->ownerDrawn = false;
}

// Follows next_level while the level is a cut scene of the current episode. For example, if A's
// next is cut scene B and B's next is puzzle C, the result is C. If nextLevel is not such a cut
// scene, it is returned unchanged.
std::string CCutSceneBoard::GetLevelAfterCutScenes() {
  std::string level = nextLevel;
  std::set<std::string> seen;
  while (GameAppInstance->ReadLevelType(level) == LevelTypeCutScene &&
         CGameApp::GetEpisodeOfPath(level) == CurrentEpisode) {
    // A chain that leads back into itself ends at the first level met again.
    if (!seen.insert(Voro::LowerCase(level)).second) break;
    // Each step loads the next level's file just to read its next_level attribute.
    const std::string after = ReadNextLevel(level);
    // A cut scene that leads nowhere is where the skip stops.
    if (after.empty()) break;
    // The chain moves on by one level; the loop condition checks its type and episode again.
    level = after;
  }
  return level;
}
