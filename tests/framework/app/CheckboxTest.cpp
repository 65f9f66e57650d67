/*
 * Checks that `Checkbox` flips on mouse presses through the widget manager, and what `SetChecked`
 * reports to its listener.
 */
#include "framework/app/Checkbox.h"

#include "tests/support/RecordingApp.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Changes : public Voro::CheckboxListener {
 public:
  // Packs each report as id × 10 + state, so 31 means box 3 turned on.
  void CheckboxChecked(int id, bool on) override { told.push_back(id * 10 + on); }
  std::vector<int> told;
};

// The second press, with a click count of 2, leaves the box checked. `SetChecked(true, false)`
// changes nothing silently. `SetChecked(true, true)` reports 31 even though the box is already on.
TEST(Checkbox, APressFlipsItButTheDoubleClickOfThePairDoesNot) {
  test::RecordingApp app;
  Changes listener;
  Voro::Checkbox box(nullptr, nullptr, 3, &listener);
  box.Resize(10, 10, 16, 16);
  app.manager().AddWidget(&box);
  app.manager().OnMouseMove(15, 15);
  app.manager().OnMouseDown(15, 15, 1);
  app.manager().OnMouseUp(15, 15, 1);
  app.manager().OnMouseDown(15, 15, 2);
  app.manager().OnMouseUp(15, 15, 2);
  EXPECT_TRUE(box.IsChecked());
  app.manager().OnMouseDown(15, 15, -1);  // the right button flips it too
  app.manager().OnMouseUp(15, 15, -1);
  EXPECT_FALSE(box.IsChecked());
  EXPECT_EQ(listener.told, (std::vector<int>{31, 30}));
  box.SetChecked(true, false);
  box.SetChecked(true, true);
  EXPECT_EQ(listener.told, (std::vector<int>{31, 30, 31}));
  app.manager().RemoveWidget(&box);
}

}  // namespace
