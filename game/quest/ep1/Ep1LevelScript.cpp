// Episode 1: every update of a level, by level path.
#include "game/quest/ep1/Ep1Script.h"
#include "game/shell/names/Ep1Names.h"

namespace Quest::ep1 {

namespace {

constexpr float kWindFrame = 75;

// True in the one update in which the scroll's animation reaches the wind frame, even when
// it jumps over it.
bool JustPassedWindFrame(QuestObject& scroll) {
  QuestAnimation* animation = scroll.GetAnimation();
  return animation && animation->GetCurrentFrame() >= kWindFrame &&
         animation->GetPreviousFrame() < kWindFrame;
}

// The wind of the scroll blows through the camp's sails and ropes.
Effects Wind() {
  const std::string folder = "data/animations/ep_1/greeks_camp/";
  const std::pair<const char*, const char*> blown[] = {
      {"bung_1", "bung_1_wind"},   {"parus_2", "parus_2_wind"}, {"parus_3", "parus_3_wind"},
      {"parus_4", "parus_4_wind"}, {"parus_5", "parus_5_wind"}, {"parus_f", "parus_big_wind"},
      {"snast_1", "snast_1_wind"}};
  Effects effects;
  for (const auto& [object, animation] : blown)
    effects.push_back(
        Object(object, {Obj::PlayAnimation(folder + animation + ".anm", false, true, true)}));
  effects.push_back(ShowBoardObject("dialog_with_atena_dust_01", false, true));
  effects.push_back(ShowBoardObject("dialog_with_atena_dust_02", false, true));
  return effects;
}

Effect ShowEndDemoText() {
  return Effect([](Context& c) {
    if (c.board) c.board->ShowEndDemoText();
  });
}

}  // namespace

Table LevelScriptRows() {
  return {
      Row::On({kEndDemo}).Do({ShowEndDemoText()}),
      Row::On({kDialogWithAthena})
          .If(ObjectIs("athena_scroll", "has just passed the wind frame", JustPassedWindFrame))
          .Do(Wind()),
  };
}

}  // namespace Quest::ep1
