// A puzzle board with the scene boards' HUD in place of the frame's skip and how-to-play
// buttons: the hint button with its recharge, dial and eyes, the scroll button that opens
// the task list, the menu button in the bottom left, the bottom panel and the helmet
// corner. Its hint sends two particle streams, one per emitter, that swing to either side
// of their path; each board keeps its own flight record and calls SwingHintStream.
#pragma once

#include "game/minigames/CMiniGameBoard.h"
#include "game/scene/hints/HintRecharge.h"
#include "game/scene/parts/HelpLines.h"

#include <memory>
#include <string>

class MP_Emitter;
namespace Voro {
class ButtonWidget;
}

// Where a stream is, updated by SwingHintStream.
struct HintStreamPoints {
  Voro::Vector2 base;      // travels straight toward the aim
  Voro::Vector2 emitter;   // the base swung aside and wobbling
  Voro::Vector2 previous;  // the emitter point of the update before
};

class CHintedPuzzleBoard : public CMiniGameBoard {
 public:
  static constexpr int kHintButtonId = 1;
  static constexpr int kScrollButtonId = 2;

  ~CHintedPuzzleBoard() override;

  void AddedToManager(Voro::WidgetManager* manager) override;
  void RemovedFromManager(Voro::WidgetManager* manager) override;
  void ButtonDepress(int id) override;
  void DrawOverlay(Voro::Graphics* g) override;

  Voro::ButtonWidget* HintButton() const { return hintButton.get(); }
  Voro::ButtonWidget* ScrollButton() const { return scrollButton.get(); }
  const HintRecharge& Recharge() const { return recharge; }
  MP_Emitter* HintEmitter(int kind) const { return emitters[kind - 1]; }

 protected:
  CHintedPuzzleBoard(const std::string& levelPath, int type);

  // The hint button pressed.
  virtual void UseHint() = 0;
  // Between the helmet and the hint streams.
  virtual void DrawHudItems(Voro::Graphics* g) {}

  // The recharge; the puzzle's own update follows.
  void UpdatePuzzle() override;
  void DrawPuzzle(Voro::Graphics* g) override;
  void OpenTaskList();
  void CloseTaskList();
  // A press while the task list is open only closes it: true then.
  bool PressClosesTaskList();
  // The recharge starts over and the button waits for it; the emitters go out of sight.
  void StartHint();

  // One update of a stream aiming at the point, elapsed of duration seconds flown, after
  // its base moved on: the emitter point swings to the kind's side (1 or 2) and wobbles,
  // and the kind's emitter, when there is one, runs along the way it moved.
  void SwingHintStream(HintStreamPoints& points, const Voro::Vector2& aim, float elapsed, float duration,
                       int kind);
  // The kind's emitter runs while its stream flies; interrupted at the end, it is drained.
  void RunHintEmitter(int kind, bool flying);
  void InterruptHintEmitter(int kind);

  HelpLines help;
  HintRecharge recharge;

 private:
  void DrawPanel(Voro::Graphics* g);
  void DrawHelmetAndQuill(Voro::Graphics* g);

  std::unique_ptr<Voro::ButtonWidget> hintButton;
  std::unique_ptr<Voro::ButtonWidget> scrollButton;
  Voro::VoroImage* panelImage = nullptr;
  Voro::VoroImage* hudBackImage = nullptr;
  Voro::VoroImage* scrollImage = nullptr;
  Voro::VoroImage* helmetImage = nullptr;
  MP_Emitter* emitters[2] = {nullptr, nullptr};
};
