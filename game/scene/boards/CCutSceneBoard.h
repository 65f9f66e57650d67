// The cut-scene board (level type 4): animated scene objects between two black bars,
// phrases of subtitle text revealed letter by letter with an icon, a talking head, a
// camera move and objects fading in and out, a skip button, optional scrolling credits,
// and a watch mode without text. When it ends it opens its next level. Showing a cut scene
// also moves the story on: particular scenes change the player's flags, tasks, zones and
// items when they are made.
#pragma once

#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/parts/LevelSounds.h"
#include "game/shell/LevelTypes.h"

#include <memory>
#include <string>
#include <vector>

struct XmlAttribute;

// Set by a cut scene whose next level is a cut scene too: the skip button stays drawn
// above the fade while one cut scene follows another.
extern bool CutSceneChainActive;

struct CutScenePhraseObject {
  std::string name;
  bool smooth = true;
  float speed = 3;
  float delay = 0;
};

// One subtitle of a cut scene: its text shows after a second, is revealed over
// revealTime, and the phrase ends after pause + showTime.
struct CutScenePhrase {
  Voro::VoroImage* icon = nullptr;
  float iconAlpha = 0;
  float time = 0;
  float showTime = 0;
  float revealTime = 5;
  bool skipByMouse = true;
  std::wstring text;
  float reveal = -10;
  CBaseBoard* board = nullptr;
  bool skipped = false;
  std::string cameraAnim;
  float pause = 1;
  std::string talkingHead;
  std::string talkingHeadAnim;
  bool headTalking = false;
  bool talkAnimationPlaying = false;
  bool objectsApplied = false;
  std::vector<CutScenePhraseObject> objectsToEnable;
  std::vector<CutScenePhraseObject> objectsToDisable;
  std::vector<CDrawableObject*> enabledObjects;
  std::vector<CDrawableObject*> disabledObjects;

  // One update step; active for the current phrase. Answers whether it has finished.
  bool Update(bool active);
  // A click on the phrase: the first shows the whole text, the next ends it.
  void Skip();
  void StartTalkingHead();
  void StopTalkingHead();

 private:
  void ApplyObjects();
  void EnableObject(const CutScenePhraseObject& entry);
  void DisableObject(const CutScenePhraseObject& entry);
};

class CCutSceneBoard : public CBaseBoard {
 public:
  static constexpr int kSkipButtonId = 1;

  explicit CCutSceneBoard(const std::string& levelPath);
  ~CCutSceneBoard() override;

  void AddedToManager(Voro::WidgetManager* manager) override;
  void RemovedFromManager(Voro::WidgetManager* manager) override;
  void Update() override;
  void Draw(Voro::Graphics* g) override;
  void DrawOverlay(Voro::Graphics* g) override;
  void MouseMove(int x, int y) override;
  void MouseDrag(int x, int y) override { MouseMove(x, y); }
  void MouseDown(int x, int y, int clicks) override;
  int GetBoardType() override { return LevelTypeCutScene; }
  void ButtonDepress(int id) override;

  // The cursor hides during the first 1.5 s and while the mouse has rested over 3 s.
  bool IsCursorVisible();
  bool IsCursorShown() override { return IsCursorVisible(); }

  // Where the skip button leads: past every cut scene of the current episode that follows
  // this one, stopping at the first level seen twice.
  std::string GetLevelAfterCutScenes();

  // What tests and the quest look at.
  const std::vector<CutScenePhrase>& GetPhrases() const { return phrases; }
  int GetCurrentPhrase() const { return currentPhrase; }
  float GetBarHeight() const { return barHeight; }
  bool IsFollowedByCutScene() const { return followedByCutScene; }
  bool AreCreditsRunning() const { return creditsRunning; }
  float GetCreditsScroll() const { return creditsScroll; }
  const std::vector<std::wstring>& GetCreditLines() const { return creditLines; }
  CMyButton* GetSkipButton() { return skipButton.get(); }

 private:
  // --- Reading the level ---------------------------------------------------------------
  void ReadLevelXml();
  void ReadRootAttribute(const XmlNode& root, const XmlAttribute& attribute);
  void ReadPhrases(const XmlNode& list);
  void ReadCredits(const std::string& range);
  void RunCommand(const std::string& command);
  void HideObjectsAtOnce(const std::string& names);

  // --- Update steps --------------------------------------------------------------------
  void PlaceSkipButton();
  void UpdateWatchMode();
  void UpdateCredits();
  void UpdatePhrases();
  void EndScene();
  void ForgetCutSceneSummary();
  // The skip button goes back to the widget walk.
  void EndChain();

  // --- Drawing -------------------------------------------------------------------------
  void DrawBars(Voro::Graphics* g);
  void DrawPhrase(Voro::Graphics* g, const CutScenePhrase& phrase, bool withText);
  void DrawCredits(Voro::Graphics* g);

  // Read first, right after the level's music: its ambient loops start.
  LevelSounds sounds{levelPath};
  std::vector<CutScenePhrase> phrases;
  int currentPhrase = 0;
  float barHeight = 0;
  float waitBeforeBlackLines = 1.0f;
  float itemBackAlpha = 0;
  float waitBeforePhrases = 0;
  bool watchMode = false;
  bool needLinearFiltering = false;
  std::unique_ptr<CMyButton> skipButton;
  float mouseIdleTime = 10;
  float skipButtonAlpha = -2;
  bool followedByCutScene = false;
  bool hasCredits = false;
  bool creditsRunning = false;
  float creditsShade = 0;
  float creditsScroll = 785;
  std::vector<std::wstring> creditLines;
  bool showSkipButton = true;
  Voro::VoroImage* itemBackImage = nullptr;
};
