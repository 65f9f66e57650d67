/*
 * Keeps the top help banner and the task list for a board. Texts given with a delay wait in a
 * queue that the after-particles step counts down and hands to Show. Show either makes the banner
 * or swaps its text, keeping the old one to fade out. The before-objects step slides the banner
 * and removes it after its show time, and Draw measures the texts once, picks the banner size and
 * feeds the banner's height back for the slide. The task list fades with taskListOpen, and
 * AnnounceTasks turns the profile's task flags into quill animations, sounds, a help text and a
 * pending button pulse.
 */
#include "game/scene/parts/HelpLines.h"

#include "framework/app/ButtonWidget.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/MersenneTwister.h"
#include "framework/graphics/VoroImage.h"
#include "game/scene/objects/CDrawableObject.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameMath.h"
#include "game/shell/GameText.h"
#include "game/shell/ScreenFader.h"
#include "game/shell/UserProfile.h"

#include <algorithm>

namespace {

constexpr int kHelpLineSpacing = 28;
// Measured text taller than these needs the big, then the super-big banner.
constexpr int kBigBannerText = 42;
constexpr int kSuperBigBannerText = 56;
constexpr int kFirstWrongItemText = 4650;
constexpr int kWrongItemTexts = 4;

constexpr int kTaskListTitle = 3699;
constexpr int kTaskSpacing = 55;
constexpr int kTaskGap = 5;
constexpr int kCodeTask = 3705;
// Opening or closing the task list takes 0.4 s.
constexpr float kTaskListFadeRate = 2.5f;
constexpr float kTaskListShade = 0.85f;
constexpr int kTaskButtonPulses = 4;
// Each pulse of the task-list button rises, holds, falls and rests.
constexpr float kPulseStep = 0.03f;
constexpr float kPulseHold = 0.15f;
constexpr float kPulseGap = 0.25f;

Voro::VoroImage* HudImage(const char* path) { return GameAppInstance->GetImage(path, true, true); }

// Wraps the text in a column width pixels wide starting at x, answers the height
// DrawWordWrappedText reports, and stores the widest line in widest when one is given.
int DrawLeftAligned(Voro::Font* font, Voro::Graphics* g, int x, int y, int width,
                    const std::wstring& text, int* widest) {
  return DrawWordWrappedText(font, g, Voro::Rect(x, y, width, 768), text, kHelpLineSpacing, -1,
                             widest, -1, nullptr);
}

}  // namespace

// The quill sits at a fixed screen point and ignores camera zoom and pan, so it stays put while
// the scene moves.
HelpLines::HelpLines() : taskQuill(std::make_unique<CDrawableObject>("images/interface/hud/feater")) {
  taskQuill->SetPosition(75, 690);
  taskQuill->followCameraZoom = false;
  taskQuill->followCameraPan = false;
}

HelpLines::~HelpLines() = default;

// At rest only with no banner, nothing queued, the list closed and fully faded, the quill idle,
// and the pulse neither rising nor falling with no glow left.
bool HelpLines::IsAtRest() const {
  return !helpLine && queuedHelpLines.empty() && !taskListOpen && taskListAlpha == 0 &&
         !taskQuill->HasAnimation() && !taskPulseRising && !taskPulseFalling && taskPulseGlow == 0;
}

void HelpLines::UpdateAfterShades() { UpdateTaskListAlpha(); }

// Runs before UpdateBeforeObjects in the board's update, so a line that comes due here already has
// its banner advanced in the same update.
void HelpLines::UpdateAfterParticles() { UpdateQueuedHelpLines(); }

void HelpLines::UpdateBeforeObjects() { UpdateHelpLine(); }

// ---------------------------------------------------------------------------------------
// The help line

void HelpLines::Show(const std::wstring& text, float delay) {
  // A delayed text is only queued; UpdateQueuedHelpLines calls back here with delay 0 once it is
  // due.
  if (delay > 0) {
    queuedHelpLines.push_back({text, delay});
    return;
  }
  // A first text gets a fresh banner at height 0 and unmeasured, which UpdateHelpLine slides down
  // only after Draw has learnt its target height.
  if (!helpLine) {
    helpLine = std::make_unique<HelpLine>();
    helpLine->text = text;
    return;
  }
  // The banner stays down and keeps its size; the old text fades out over the new one.
  helpLine->previousText = helpLine->text;
  // Only one old text is kept: a third text arriving while the second still fades makes the second
  // the fading one, and the first vanishes at once.
  helpLine->previousAlpha = 1;
  helpLine->shownTime = 0;
  helpLine->measured = false;
  helpLine->text = text;
}

void HelpLines::ShowById(int textId, float delay) {
  Show(GameAppInstance->GetText(textId), delay);
}

// Picks among the kWrongItemTexts ids counted up from kFirstWrongItemText, shown at once with no
// delay.
void HelpLines::ShowWrongItemLine() {
  ShowById(kFirstWrongItemText + Voro::RandomInt(kWrongItemTexts), 0);
}

// Lines due in the same update show in queue order, the later replacing the earlier.
void HelpLines::UpdateQueuedHelpLines() {
  // Every entry loses one fixed step; those at 0 or below are copied out in queue order, erased,
  // then shown. For example, delays 0.01 and 0.02 with a step above 0.02 both come due, and the
  // second ends on the banner with the first fading under it.
  std::vector<std::wstring> due;
  for (QueuedHelpLine& line : queuedHelpLines) {
    line.delay -= FixedUpdateStep;
    if (line.delay <= 0) due.push_back(line.text);
  }
  // The same test as in the loop, so exactly the copied entries go.
  queuedHelpLines.erase(std::remove_if(queuedHelpLines.begin(), queuedHelpLines.end(),
                                       [](const QueuedHelpLine& line) { return line.delay <= 0; }),
                        queuedHelpLines.end());
  for (const std::wstring& text : due) Show(text, 0);
}

// The banner slides down at 100 pixels a second, stays, and slides up after its time.
void HelpLines::UpdateHelpLine() {
  if (!helpLine) return;
  // The old text loses 4 of alpha a second, so it is gone within a quarter second of a swap.
  if (!helpLine->previousText.empty())
    helpLine->previousAlpha = std::clamp(helpLine->previousAlpha - 4 * FixedUpdateStep, 0.0f, 1.0f);
  // Once shownTime reaches HelpLineShowTime, each update lifts the banner one pixel and destroys
  // it when fully up; a 60-pixel banner takes 60 updates to leave.
  helpLine->shownTime += FixedUpdateStep;
  if (helpLine->shownTime >= HelpLineShowTime) {
    helpLine->height -= 1;
    if (helpLine->height <= 0) helpLine.reset();
    return;
  }
  // Until Draw has run once targetHeight is 0 and the banner does not move; after that
  // ApproachValue steps height toward the image's height with step 1.
  if (helpLine->targetHeight != 0) ApproachValue(&helpLine->height, float(helpLine->targetHeight), 1);
}

// The texts are laid out above the screen to learn their height; the flags only ever grow,
// so a reused banner never shrinks.
void HelpLines::MeasureHelpLine(Voro::Graphics* g) {
  int tallest = 0;
  // The current text and, when there is one, the fading text are both laid out, so the banner fits
  // the taller of the two.
  for (const std::wstring* text : {&helpLine->text, &helpLine->previousText}) {
    if (text == &helpLine->previousText && text->empty()) continue;
    tallest = std::max(tallest, DrawWordWrappedText(GameAppInstance->UpHelpFont, g,
                                                    Voro::Rect(30, -300, 964, 768), *text,
                                                    kHelpLineSpacing, 0, nullptr, -1, nullptr));
  }
  // For example, a tallest text of 50 sets big and one of 60 sets superBig; a later, shorter text
  // leaves them set.
  if (tallest > kSuperBigBannerText) {
    helpLine->superBig = true;
  } else if (tallest > kBigBannerText) {
    helpLine->big = true;
  }
  helpLine->measured = true;
}

void HelpLines::Draw(Voro::Graphics* g) {
  if (!helpLine) return;
  g->SetDrawMode(0);
  // Measuring needs the Graphics, so it happens on the first draw after a text arrives rather than
  // in Show.
  if (!helpLine->measured) MeasureHelpLine(g);
  const char* banner = helpLine->superBig ? "images/interface/hud/help_line_back_super_big"
                       : helpLine->big    ? "images/interface/hud/help_line_back_big"
                                          : "images/interface/hud/help_line_back";
  Voro::VoroImage* image = HudImage(banner);
  // Feeding the image's height back on every draw is what lets UpdateHelpLine start sliding and
  // stop at the banner's full height.
  helpLine->targetHeight = image->GetHeight();
  // height counts the visible pixels, so the image hangs from above the screen: height 0 puts it
  // entirely above the top edge.
  const int top = int(helpLine->height) - image->GetHeight();
  g->SetColorizeImages(false);
  g->DrawImage(image, 0, top);
  // Both texts share this rectangle, the fading one drawn over the new one with its shrinking
  // alpha.
  const Voro::Rect textRect(30, top + 11, 964, 768);
  g->SetColor(Voro::Color(255, 255, 255));
  DrawWordWrappedText(GameAppInstance->UpHelpFont, g, textRect, helpLine->text, kHelpLineSpacing,
                      0, nullptr, -1, nullptr);
  if (!helpLine->previousText.empty()) {
    g->SetColor(Voro::Color(255, 255, 255, int(helpLine->previousAlpha * 255)));
    DrawWordWrappedText(GameAppInstance->UpHelpFont, g, textRect, helpLine->previousText,
                        kHelpLineSpacing, 0, nullptr, -1, nullptr);
  }
  g->SetColorizeImages(false);
}

// ---------------------------------------------------------------------------------------
// The task list

void HelpLines::UpdateTaskListAlpha() {
  // The clamp keeps alpha in 0..1, so toggling taskListOpen mid-fade reverses from wherever it is.
  const float change = (taskListOpen ? kTaskListFadeRate : -kTaskListFadeRate) * FixedUpdateStep;
  taskListAlpha = std::clamp(taskListAlpha + change, 0.0f, 1.0f);
}

void HelpLines::DrawTaskList(Voro::Graphics* g) {
  if (taskListAlpha == 0) return;
  g->SetDrawMode(0);
  // The screen shade follows the list's alpha but stops at kTaskListShade, so the scene stays
  // faintly visible behind the open list.
  GetScreenFader()->DrawWithAlpha(g, std::min(taskListAlpha, kTaskListShade) * 255);
  g->SetColor(Voro::Color(255, 255, 255, int(taskListAlpha * 255)));
  UserProfile* player = GameAppInstance->GetActiveProfile();
  // Without a profile the list shows only its title.
  const std::vector<int> tasks = player ? player->GetTasks() : std::vector<int>();
  // The block is centred on the 768-pixel screen: four tasks at 55 pixels start at 384 - 110 =
  // 274, with the title 15 pixels above.
  const int top = 384 - (int(tasks.size()) * kTaskSpacing) / 2;
  if (Voro::ImageFont* font = GameAppInstance->CutScenesFont) {
    const std::wstring title = GameAppInstance->GetText(kTaskListTitle);
    font->DrawStringAt(*g, 512 - font->StringWidth(title) / 2, top - 15, title);
  }
  int y = top;
  // Each task moves y down by its own wrapped height plus kTaskGap; kTaskSpacing only places the
  // block's top.
  for (int taskId : tasks) y += DrawTask(g, taskId, y) + kTaskGap;
}

// A starred task is written in the found-items font behind its star. Answers the height.
int HelpLines::DrawTask(Voro::Graphics* g, int taskId, int y) {
  const std::wstring text = GameAppInstance->GetText(taskId);
  int widest = 0;
  int height = 0;
  // A starred task draws the star at x 60 and the rest of the text, without its star, from 70; a
  // plain task starts at 110 in the simple font.
  if (!text.empty() && text[0] == L'*') {
    Voro::ImageFont* font = GameAppInstance->FoundItemsFont;
    DrawLeftAligned(font, g, 60, y, 904, L"*", nullptr);
    height = DrawLeftAligned(font, g, 70, y, 904, text.substr(1), &widest);
  } else {
    height = DrawLeftAligned(GameAppInstance->SimpleFont, g, 110, y, 854, text, &widest);
  }
  // The code the player copied shows beside its task.
  if (taskId == kCodeTask) {
    Voro::VoroImage* code = HudImage("images/ep_1/greeks_camp/near_tent_increase_dialog/code_to_tasks");
    // The code image sits just after the widest wrapped line and is centred vertically against the
    // font's ascent; without the simple font the ascent counts as 0.
    const int ascent = GameAppInstance->SimpleFont ? GameAppInstance->SimpleFont->GetAscent() : 0;
    g->SetColorizeImages(true);
    g->DrawImage(code, widest + 72, y - (code->GetHeight() - ascent) / 2);
    g->SetColorizeImages(false);
  }
  return height;
}

// Clearing the pending flag makes AnnounceTasks start the pulse only once; four pulses are armed,
// starting with a rise.
void HelpLines::StartTaskButtonPulse() {
  taskPulsePending = false;
  taskPulseRising = true;
  taskPulsesLeft = kTaskButtonPulses;
}

// Glow climbs kPulseStep each update whatever the step length; the hold timer runs only once glow
// is full, and the fall begins when it passes kPulseHold. Falling mirrors this, with the gap timer
// running at glow 0.
void HelpLines::UpdateTaskButtonPulse() {
  if (taskPulseRising) {
    taskPulseGlow += kPulseStep;
    if (taskPulseGlow >= 1) taskPulseHold += FixedUpdateStep;
    if (taskPulseHold > kPulseHold) {
      taskPulseRising = false;
      taskPulseFalling = true;
    }
  } else if (taskPulseFalling) {
    taskPulseGlow -= kPulseStep;
    if (taskPulseGlow <= 0) taskPulseGap += FixedUpdateStep;
    if (taskPulseGap >= kPulseGap) {
      // When no pulses are left both flags stay false, which ends the pulse for IsAtRest.
      --taskPulsesLeft;
      taskPulseFalling = false;
      if (taskPulsesLeft > 0) {
        taskPulseGap = taskPulseHold = 0;
        taskPulseRising = true;
      }
    }
  }
  // Clamping after the tests keeps glow in 0..1 for drawing and for the next update.
  taskPulseGlow = std::clamp(taskPulseGlow, 0.0f, 1.0f);
}

void HelpLines::DrawTaskButtonGlow(Voro::Graphics* g, const Voro::ButtonWidget* button) const {
  if (taskPulseGlow <= 0 || !button || !button->normalImage) return;
  // The glow draws in mode 1 with colorized alpha, then both settings go back to mode 0 with
  // colorizing off.
  g->SetDrawMode(1);
  g->SetColorizeImages(true);
  g->SetColor(Voro::Color(255, 255, 255, int(taskPulseGlow * 255)));
  g->DrawImage(button->normalImage, button->x, button->y);
  g->SetDrawMode(0);
  g->SetColorizeImages(false);
}

// The quill's animation advances on every call, even when nothing is announced. Announcing waits
// while the fader works, the quill is disabled or held, or an animation still plays; only then
// does a pending pulse start and the announcement delay count down, one step per call.
void HelpLines::AnnounceTasks(UserProfile* player, bool held, float textDelay) {
  taskQuill->Update(false);
  if (!GetScreenFader()->IsIdle() || !taskQuillEnabled || held || taskQuill->HasAnimation()) return;
  if (taskPulsePending) StartTaskButtonPulse();
  if (taskAnnounceDelay > 0) {
    taskAnnounceDelay -= FixedUpdateStep;
    return;
  }
  if (!player) return;
  // A completion wins over an addition; the addition's flag stays set and is announced on a later
  // call, once this animation has ended.
  if (player->task_completed) {
    player->task_completed = false;
    taskQuill->PlayAnimation("data/animations/task_complited.anm", false, true, false);
    GameAppInstance->PlayGameSound("sounds/game_sounds/xo_end_fly", false, 100, false);
  } else if (player->task_added) {
    // The pulse is only marked pending: it starts on a later call, after the quill's animation has
    // finished.
    taskPulsePending = true;
    // -1 means no text to show; the text waits textDelay seconds in the help-line queue.
    if (player->task_to_announce != -1) ShowById(player->task_to_announce, textDelay);
    player->task_added = false;
    player->task_to_announce = -1;
    taskQuill->PlayAnimation("data/animations/task_added.anm", false, true, false);
    GameAppInstance->PlayGameSound("sounds/game_sounds/scroll", false, 100, false);
  }
}
