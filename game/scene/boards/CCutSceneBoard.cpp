// CCutSceneBoard: the level file, the story changes a cut scene makes, the skip button and
// the player's clicks.
#include "game/scene/boards/CCutSceneBoard.h"

#include "framework/app/WidgetManager.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/StringUtils.h"
#include "framework/graphics/VoroImage.h"
#include "game/scene/story/BoardStoryCases.h"
#include "game/scene/story/QuestSeam.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/GameTexts.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/MeshAnimation.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNode.h"
#include "game/shell/XmlNumbers.h"

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>

// Global, so it outlives one board. The next cut scene in a chain already sees it set in
// AddedToManager and draws its skip button in DrawOverlay. Only EndChain clears it.
bool CutSceneChainActive = false;

namespace {

// Folder prefix for the phrase icons, the item back strip and the skip button image.
constexpr const char* kCutSceneImages = "images/interface/cut_scenes/";
// Text id passed to GetText for the skip button's label.
constexpr int kSkipLabelText = 28;
// At 20 per second, a 100-character text gets a revealTime of 5 s.
constexpr float kCharactersPerSecond = 20.0f;

// Every caller here checks the result for null before using it.
UserProfile* ActivePlayer() { return GameAppInstance->GetActiveProfile(); }

// Splits on whitespace. Runs of spaces give no empty words, and an empty text gives an empty
// vector.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Seconds, and alpha units per update of a fade (which 0 would never finish).
constexpr Voro::FloatField kObjectDelay{"delay", -kSecondsLimit, kSecondsLimit, 0};
constexpr Voro::FloatField kObjectFadeSpeed{"speed", 0.01f, 255, 3};
// A show_time of 0 means the phrase's text length decides it (see ReadPhrase).
constexpr Voro::FloatField kShowTime{"show_time", 0, kSecondsLimit, 0};
constexpr Voro::FloatField kWaitBeforePhrases{"wait_before_phrases", 0, kSecondsLimit, 0};
constexpr Voro::FloatField kWaitBeforeBlackLines{"wait_before_black_lines", 0, kSecondsLimit, 1};

// Gives an empty string when the file fails to load or has no next_level attribute.
// GetLevelAfterCutScenes treats that as the end of the chain.
std::string ReadNextLevel(const std::string& level) {
  std::unique_ptr<XmlNode> root = LoadXmlFile(level);
  const XmlAttribute* next = root ? root->FindAttribute("next_level") : nullptr;
  return next ? next->value : std::string();
}

// Gives one entry per child element. Unknown attributes are ignored, and missing ones keep the
// struct defaults (smooth on, speed 3, delay 0). A repeated attribute overwrites the earlier one,
// and a null list gives no entries.
std::vector<CutScenePhraseObject> ReadPhraseObjects(const XmlNode* list) {
  std::vector<CutScenePhraseObject> entries;
  if (!list) return entries;
  for (const auto& child : list->children) {
    CutScenePhraseObject entry;
    for (const auto& attribute : child->attributes) {
      if (attribute->name == "name") entry.name = attribute->value;
      else if (attribute->name == "smooth") entry.smooth = IsOn(attribute->value);
      else if (attribute->name == kObjectDelay.name) entry.delay = CheckedNumber(*child, attribute->value, kObjectDelay);
      else if (attribute->name == kObjectFadeSpeed.name) entry.speed = CheckedNumber(*child, attribute->value, kObjectFadeSpeed);
    }
    entries.push_back(entry);
  }
  return entries;
}

// The head rests on the last frame of its own animation until it talks.
void RestTalkingHead(CBaseBoard* board, const std::string& name) {
  CDrawableObject* head = board->FindObject(name);
  // A missing object, or one without an animation, is left as it is.
  if (!head || !head->HasAnimation()) return;
  // Not looped and not removed, so the animation stays on its last frame instead of vanishing or
  // restarting.
  head->GetAnimation()->SetLooped(false);
  head->GetAnimation()->SetRemoveWhenFinished(false);
  head->GetAnimation()->GoToLastFrame();
}

// Attributes are applied in file order. If show_time comes after text, it overrides the
// length-based showTime; if it comes before, the text only fills showTime when it is still 0.
CutScenePhrase ReadPhrase(const XmlNode& element, CBaseBoard* board) {
  CutScenePhrase phrase;
  phrase.board = board;
  for (const auto& attribute : element.attributes) {
    const std::string& key = attribute->name;
    const std::string& value = attribute->value;
    if (key == "show_time") {
      phrase.showTime = CheckedNumber(element, value, kShowTime);
    } else if (key == "skip_by_mouse") {
      phrase.skipByMouse = IsOn(attribute->value);
    } else if (key == "camera_anim") {
      phrase.cameraAnim = value;
    } else if (key == "talking_head_anim") {
      phrase.talkingHeadAnim = value;
    } else if (key == "talking_head") {
      phrase.talkingHead = value;
    } else if (key == "text") {
      phrase.text = GameAppInstance->GetText(TextIdOf(value));
      // Uses the wide text's character count. For example, 70 characters give revealTime 3.5 s.
      phrase.revealTime = float(phrase.text.size()) / kCharactersPerSecond;
      if (phrase.showTime == 0) phrase.showTime = phrase.revealTime;
      // The pause grows with the text but stays between 2.5 and 7 s. A 70-character text gives
      // 1+1=2, clamped up to 2.5. A 350-character text gives 1+5=6.
      phrase.pause = std::clamp(1 + phrase.revealTime / 3.5f, 2.5f, 7.0f);
    } else if (key == "icon") {
      phrase.icon = GameAppInstance->GetImage(kCutSceneImages + value, true, true);
    }
  }
  // Looked at once every attribute is read: the animation may come after the head.
  if (!phrase.talkingHead.empty() && phrase.talkingHeadAnim.empty())
    RestTalkingHead(board, phrase.talkingHead);
  // The object lists come from child elements, not attributes, so their order in the element does
  // not matter.
  phrase.objectsToEnable = ReadPhraseObjects(element.FindChild("objects_to_enable"));
  phrase.objectsToDisable = ReadPhraseObjects(element.FindChild("objects_to_disable"));
  return phrase;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Construction

CCutSceneBoard::CCutSceneBoard(const std::string& levelPath) : CBaseBoard(levelPath) {
  AddPart(&sounds);
  ReadLevelXml();
  RestoreDisabledObjects();
  RestoreAddedObjects();
  // needLinearFiltering is only known once ReadLevelXml has run, so smoothing has to follow it.
  if (needLinearFiltering)
    for (CDrawableObject* object : scene.objects) object->SetSmooth(true);
  if (UserProfile* player = ActivePlayer()) player->SetActiveLevel(levelPath);
  // Runs after the active level is set, so story changes for this scene see this level as the
  // player's active one.
  CutSceneMade(*this);
  // Only a next level of cut scene type marks the chain. Any other kind, or no next level, leaves
  // the chain flag as a previous scene left it.
  if (!nextLevel.empty() && GameAppInstance->ReadLevelType(nextLevel) == LevelTypeCutScene) {
    followedByCutScene = true;
    CutSceneChainActive = true;
  }
  // This strip sits behind the icons. Draw shows it only when the first phrase has an icon.
  itemBackImage = GameAppInstance->GetImage(std::string(kCutSceneImages) + "item_back", true, true);
}

CCutSceneBoard::~CCutSceneBoard() = default;

void CCutSceneBoard::ReadLevelXml() {
  std::unique_ptr<XmlNode> root = LoadXmlFile(levelPath);
  // Without a file, the board keeps its defaults and has no phrases, so the first accepted click
  // goes straight to the next level.
  if (!root) return;
  // Attributes run in file order. objects_to_disable and command_ look objects up with FindObject,
  // so they only reach objects that background has already loaded.
  for (const auto& attribute : root->attributes) ReadRootAttribute(*root, *attribute);
  // Phrases are read after every root attribute, so their talking heads are looked up among the
  // loaded objects.
  if (const XmlNode* list = root->FindChild("phrases")) ReadPhrases(*list);
}

void CCutSceneBoard::ReadRootAttribute(const XmlNode& root, const XmlAttribute& attribute) {
  const std::string& key = attribute.name;
  const std::string& value = attribute.value;
  if (key == "background") {
    LoadSceneObjects(value);
  } else if (key == "next_level") {
    nextLevel = value;
  } else if (key == "show_skip_button") {
    showSkipButton = IsOn(attribute.value);
  } else if (key == "summary_text") {
    if (UserProfile* player = ActivePlayer()) player->SetCutSceneSummary(TextIdOf(value));
  } else if (key == "wait_before_phrases") {
    waitBeforePhrases = CheckedNumber(root, value, kWaitBeforePhrases);
  } else if (key == "camera_anim") {
    StartCameraAnimation(value);
    cameraAnimation->SetFrame(1);
  } else if (key == "wait_before_black_lines") {
    waitBeforeBlackLines = CheckedNumber(root, value, kWaitBeforeBlackLines);
  } else if (key == "draw_black_lines_on_start") {
    // Any value other than "0" counts here, not only what IsOn accepts. The bars start full and
    // the skip button at full alpha, so Update skips the slide-in.
    if (value != "0") {
      barHeight = 100;
      skipButtonAlpha = 1;
    }
  } else if (key == "watch_mode") {
    watchMode = IsOn(attribute.value);
  } else if (key == "objects_to_disable") {
    HideObjectsAtOnce(value);
  } else if (key == "need_linear_filtering") {
    needLinearFiltering = IsOn(attribute.value);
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
  // Names not found in the scene are skipped.
  for (const std::string& name : Words(names))
    if (CDrawableObject* object = FindObject(name)) object->HideAfter(0);
}

// The texts from the first id up to the last, stopping at the first the game lacks.
void CCutSceneBoard::ReadCredits(const std::string& range) {
  const std::vector<std::string> ids = Words(range);
  // Anything but exactly two words leaves hasCredits false, and the scene then ends without
  // credits.
  if (ids.size() != 2) return;
  // Set even if no text is found. The credits then run empty, and Update keeps the skip button
  // hidden.
  hasCredits = true;
  const int last = TextIdOf(ids[1]);
  for (int id = TextIdOf(ids[0]); id < last && GameAppInstance->GetTexts().Has(id); ++id)
    creditLines.push_back(GameAppInstance->GetText(id));
}

void CCutSceneBoard::RunCommand(const std::string& command) {
  const std::vector<std::string> words = Words(command);
  // Needs at least three words; extra words are ignored. start_shift_anim is the only command
  // acted on.
  if (words.size() <= 2 || words[0] != "start_shift_anim") return;
  if (CDrawableObject* object = FindObject(words[1])) object->SetOverlayAnimation(words[2], false);
}

// ---------------------------------------------------------------------------------------
// The skip button and the mouse

void CCutSceneBoard::AddedToManager(Voro::WidgetManager* manager) {
  CBaseBoard::AddedToManager(manager);
  // The base board's menu button has no place in a cut scene.
  menuButton->SetVisible(false);
  skipButton = std::make_unique<CMyButton>(kSkipButtonId, this);
  Voro::VoroImage* image = GameAppInstance->GetImage(std::string(kCutSceneImages) + "button_skip", true, true);
  skipButton->normalImage = image;
  const int imageWidth = image ? image->GetWidth() : 0;
  const int imageHeight = image ? image->GetHeight() : 0;
  // Only a starting place. PlaceSkipButton moves the button to the top right on every update that
  // runs.
  skipButton->Resize(1020 - imageWidth, 764 - imageHeight - int(barHeight - 100), imageWidth, imageHeight);
  skipButton->SetLabelFont(GameAppInstance->SimpleFont);
  skipButton->label = GameAppInstance->GetText(kSkipLabelText);
  skipButton->SetColor(Voro::ButtonWidget::COLOR_LABEL, Voro::Color(255, 255, 255));
  skipButton->SetColor(Voro::ButtonWidget::COLOR_LABEL_HILITE, Voro::Color(180, 180, 180));
  skipButton->glow = true;
  // Invisible until PlaceSkipButton copies skipButtonAlpha into it.
  skipButton->alpha = 0;
  skipButton->mouseVisible = false;
  // In a chain, the widget walk leaves the button to DrawOverlay, which keeps it above the fade.
  skipButton->ownerDrawn = followedByCutScene || CutSceneChainActive;
  manager->AddWidget(skipButton.get());
}

void CCutSceneBoard::RemovedFromManager(Voro::WidgetManager* manager) {
  // Checked because the button exists only after AddedToManager.
  if (skipButton) manager->RemoveWidget(skipButton.get());
  CBaseBoard::RemovedFromManager(manager);
}

void CCutSceneBoard::MouseMove(int x, int y) { mouseIdleTime = 0; }

void CCutSceneBoard::MouseDown(int x, int y, int clicks) {
  // Only click counts of 1 and 2 are accepted.
  const bool leftClick = clicks == 1 || clicks == 2;
  if (!leftClick || watchMode || IsSwitching()) return;
  // Clicks do nothing until the bars are full and the wait before the phrases is over.
  if (barHeight < 100 || waitBeforePhrases > 0) return;
  // During the credits, or with no phrases, a click leaves the scene.
  if (creditsRunning || phrases.empty()) {
    GoToNextLevel();
    return;
  }
  // currentPhrase stays in range because UpdatePhrases only advances it while a later phrase
  // exists.
  phrases[currentPhrase].Skip();
}

bool CCutSceneBoard::IsCursorVisible() { return playTime >= 1.5f && mouseIdleTime <= 3.0f; }

void CCutSceneBoard::ButtonDepress(int id) {
  CBaseBoard::ButtonDepress(id);
  if (id != kSkipButtonId) return;
  GameAppInstance->PlayGameSound("sounds/game_sounds/button_click", false, 100, false);
  const std::string target = GetLevelAfterCutScenes();
  // A switch already under way is redirected rather than restarted. An empty target keeps the old
  // one.
  if (IsSwitching()) {
    if (!target.empty()) switchTarget = target;
  } else {
    GoToLevel(target, 0);
  }
  // Clearing the flag and the chain right away hands the button back to the widget walk for the
  // rest of the switch.
  followedByCutScene = false;
  EndChain();
}

void CCutSceneBoard::EndChain() {
  CutSceneChainActive = false;
  if (skipButton) skipButton->ownerDrawn = false;
}

std::string CCutSceneBoard::GetLevelAfterCutScenes() {
  std::string level = nextLevel;
  std::set<std::string> seen;
  // Stops at the first level that is not a cut scene or that lies in another episode, and returns
  // it. For example, with this scene, then B (cut scene), then C (cut scene), then D (a game
  // level), the result is D.
  while (GameAppInstance->ReadLevelType(level) == LevelTypeCutScene &&
         CGameApp::GetEpisodeOfPath(level) == CurrentEpisode) {
    // A chain that leads back into itself ends at the first level met again.
    if (!seen.insert(Voro::LowerCase(level)).second) break;
    const std::string after = ReadNextLevel(level);
    // A cut scene that leads nowhere is where the skip stops.
    if (after.empty()) break;
    level = after;
  }
  return level;
}
