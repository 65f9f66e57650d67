// Episode 1: a zone clicked without an item it takes, by zone name.
#include "game/quest/Routines.h"
#include "game/quest/ep1/Ep1Script.h"
#include "game/shell/names/Ep1Names.h"

namespace Quest::ep1 {

namespace {

// The symbols scroll of the tent close-up flies to the task list, and the task's quill
// waits until it has arrived.
Effect ScrollFlyOver() {
  const std::string scroll = "symbols_scroll";
  return Computed("ScrollFlyOver", {ObjectName(scroll, kNearTent)}, [scroll](Context& c) {
    QuestCloseUp* closeUp = c.world.CloseUp();
    if (!closeUp) return;
    closeUp->ClearMoveInRect();
    QuestObject* object = closeUp->FindObject(scroll);
    if (!object || !c.board) return;
    const Voro::Vector2 from = closeUp->GetPosition() + object->GetPosition();
    c.board->FlyObjectImage(object, 100, 700, 1.0f, from.x, from.y);
    c.board->SetTaskListDelay(1.0f);
  });
}

Row FireplaceClicked() {
  return Row::On({"use_fireplace"})
      .If(HandEmpty())
      .Do({When(FlagIsNot(kFirewoodPlaced, "yes"), {Help(400)},  // "The fireplace needs wood first."
                // 412 "The wood is laid. A copper vat must still hang over it, and a flint lights it."
                // 413 "The wood and the vat are ready: a flint will light the fire."
                {When(FlagIsNot(kVatPlaced, "yes"), {Help(412)}, {Help(413)})})});
}

Row Woodworker() {
  return Row::On({"to_woodworker"})
      .Do({When(FlagIsNot(kChestFound, "yes"), {Help(607), CarpenterFaceTurn()},  // "The carpenter is busy."
                {SetFlag(kChestCanBeOpened, "yes"),
                 EraseHintOnce("talk_with_woodworker_about_chest_ep1"),
                 // 608 "'That chest? Its lid answers to the symbols of the tent.'"
                 // 607 "The carpenter is busy."
                 When(FlagIsNot(kChestWasOpened, "yes"), {Help(608)}, {Help(607)}),
                 CarpenterFaceTurn()})});
}

}  // namespace

Table ClickZoneRows() {
  return {
      FireplaceClicked(),
      Row::On({"to_use_oiler_ep1"}).Do({Sound("sounds/ep_1/ship/to_luggage_increase_dialog/rusted_lock")}),
      Row::On({"to_lattice"})
          .If(FlagIsNot("enabled_kelvora_tent_key", "enabled"))
          .Do({SetFlag("enabled_kelvora_tent_key", "enabled"), Enable(kCamp, "to_kelvoras_tent_key")}),
      Row::On({"to_code_helper"})
          .If(All({FlagIsNot(kChestOpenedForStory, "yes"),
                   FlagIsNot("chest_code_task_was_added", "yes")}))
          .Do({Hide(kNearTent, "symbols_scroll", NoFade()), Disable(kNearTent, "to_code_helper"),
               ScrollFlyOver(), SetFlag("chest_code_task_was_added", "yes"),
               SetFlag(kKeepTentObjects, "yes"), AddTask(kTaskReadSymbolsOfChest)}),
      Row::On({"to_woodworker_show_roll"})
          .Do({PlayCarpenterTalk(),
               // 615 "'Is that the king's ring you have?'"
               // 609 "'Show me something worth my time.'"
               When(HasItem("agamemnon_ring_ep1"), {Help(615)}, {Help(609)})}),
      Row::On({"to_woodworker_wait_nails"}).Do({PlayCarpenterTalk()}),
      Woodworker(),
      Row::On({"to_chest_increase_dialog_ep1"})
          .If(FlagIsNot(kChestFound, "yes"))
          // "A chest with strange symbols on its lid."
          .Do({SetFlag(kChestFound, "yes"), Help(373), EraseHint("look_at_woodworker_chest_ep1")}),
      // 370 "The carpenter says the chest opens with the right symbols."
      // 373 "A chest with strange symbols on its lid."
      Row::On({"to_chest"}).Do({When(FlagIs(kChestCanBeOpened, "yes"), {Help(370)}, {Help(373)})}),
      Row::On({"to_use_key_after_oiler_ep1"})
          .Do({Hide(kShip, "lattice", Fade(), After(3.5f)),
               Enable(kShip, "to_luggage_space_puzzle_part", After(3.5f)), Disable(kShip, "to_lattice"),
               Disable(kLuggage, "to_use_key_after_oiler_ep1"), Hide(kLuggage, "key", Fade()),
               Hide(kLuggage, "lock", Fade(), WithShadow(), After(2)), CloseUp::Close(2.5f),
               CloseUp::Object("key_turn", {Obj::Show(), Obj::SetAlpha(0), Obj::FadeIn(1.5f, 0, true),
                                            Obj::SetFadeOutAfterFadeIn(true, 0.1f)})}),
      Row::On({"to_basket_lid"})
          .Do({Disable(kShip, "to_basket_lid"), Disable(kShip, "to_basket_increase_text"),
               Enable(kShip, "to_basket_increase"), Hide(kShip, "basket_lid", Fade()),
               Show(kShip, "basket_lid_on_ground", Fade())}),
      Row::On({"use_tent_close"})
          .Do({Hide(kShip, "tent_close", Fade()), Show(kShip, "tent_open", Fade()), Ground(kShip, "saw"),
               Disable(kShip, "use_tent_close"), Enable(kShip, "to_amfoea_with_water_increase"),
               EraseHint("click_on_closed_tent")}),
      Row::On({"to_take_roll_part_on_troy_day"})
          .Do({Disable(kTroyDay, "to_take_roll_part_on_troy_day"),
               Object("athena_roll_part_1", {Obj::FlyToInventory(0, true, true)})}),
      Row::On({"to_open_boxes"})
          .Do({Disable(kAgamemnon, "to_open_boxes"), Enable(kAgamemnon, "to_boxes_increase"),
               Hide(kAgamemnon, "box_cover", Fade()), Show(kAgamemnon, "box_cover_on_ground", Fade()),
               EraseHint("enable_wooden_box_inc_dialog_ep1")}),
      Row::On({"to_open_canopy"})
          .Do({Disable(kAgamemnon, "to_open_canopy"), Enable(kAgamemnon, "to_canopy_ho"),
               Hide(kAgamemnon, "blinds_closed", Fade()), EraseHint("open_canopy_ho_ep1")}),
      Row::On({"to_woodworker_wait_instruments"}).Do({PlayCarpenterTalk()}),
      Row::On({"to_agamemnon_show_roll", "to_agamemnon_after_cards"}).Do({PlayAgamemnonTalk()}),
      Row::On({"to_agamemnon_ship_inside_fake"}).Do({PlayHopliteTalk()}),
  };
}

}  // namespace Quest::ep1
