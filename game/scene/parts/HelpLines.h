// The help line and the task list, for the boards that show them: the banner at the top of
// the screen with one short text (and the texts waiting for their delay), and the list of
// the player's tasks with the quill that announces a task added or done and the pulse of
// the task-list button.
#pragma once

#include "game/scene/parts/BoardPart.h"

#include <memory>
#include <string>
#include <vector>

class CDrawableObject;
namespace Voro {
class ButtonWidget;
}
class UserProfile;

class HelpLines : public BoardPart {
 public:
  bool IsAtRest() const override;
  HelpLines();
  ~HelpLines() override;
  HelpLines(const HelpLines&) = delete;
  HelpLines& operator=(const HelpLines&) = delete;

  // --- Steps the board runs -------------------------------------------------------------------
  // The task list fades in while open and out while closed.
  void UpdateAfterShades() override;
  // Queued texts whose delay ran out show.
  void UpdateAfterParticles() override;
  // The banner slides down, stays and slides up.
  void UpdateBeforeObjects() override;

  // --- The help line --------------------------------------------------------------------------
  // The text shows after the delay in seconds when above 0. A new text while one shows
  // keeps the banner down and fades the old.
  void Show(const std::wstring& text, float delay);
  void ShowById(int textId, float delay);
  // One of the four "that does nothing here" texts at random.
  void ShowWrongItemLine();
  void Draw(Voro::Graphics* g);

  // --- The task list --------------------------------------------------------------------------
  void DrawTaskList(Voro::Graphics* g);
  void StartTaskButtonPulse();
  // The pulses once started: the glow rises, holds, falls and rests, four times over.
  void UpdateTaskButtonPulse();
  // While the pulse glows: the task-list button's picture again, added over it.
  void DrawTaskButtonGlow(Voro::Graphics* g, const Voro::ButtonWidget* button) const;
  // One announcement per quill animation, when the quill is enabled and the board does not
  // hold it back: a completion before an addition, whose task text (casual play) shows
  // after textDelay seconds. The quill and the announcement delay run without a player.
  void AnnounceTasks(UserProfile* player, bool held, float textDelay);

  struct HelpLine {
    std::wstring text;
    float shownTime = 0;
    float height = 0;      // pixels of the banner showing; 0 hidden
    int targetHeight = 0;  // the banner image's height, known after the first draw
    std::wstring previousText;
    float previousAlpha = 0;
    bool big = false;
    bool superBig = false;
    bool measured = false;
  };
  struct QueuedHelpLine {
    std::wstring text;
    float delay = 0;
  };

  std::unique_ptr<HelpLine> helpLine;
  std::vector<QueuedHelpLine> queuedHelpLines;
  float taskListAlpha = 0;
  // Set and cleared by the board that opens the list.
  bool taskListOpen = false;
  std::unique_ptr<CDrawableObject> taskQuill;
  // A board that announces tasks with the quill sets it.
  bool taskQuillEnabled = false;
  // Seconds still to wait before a pending announcement plays; the story sets it.
  float taskAnnounceDelay = 0;
  // The task-list button's pulse, driven by the boards that have the button.
  bool taskPulsePending = false;
  float taskPulseGlow = 0;
  bool taskPulseRising = false;
  bool taskPulseFalling = false;
  float taskPulseHold = 0;
  float taskPulseGap = 0;
  int taskPulsesLeft = 0;

 private:
  void UpdateTaskListAlpha();
  void UpdateQueuedHelpLines();
  void UpdateHelpLine();
  void MeasureHelpLine(Voro::Graphics* g);
  int DrawTask(Voro::Graphics* g, int taskId, int y);
};
