// The level-pass hints of the courtyard slice. The slice is a side trip the story's rows
// know nothing of, so no row erases these hints; the story's linter leaves them alone.
#pragma once

namespace tools {

inline constexpr const char* kDemoSliceHints[] = {"take_demo_key_ep1", "use_demo_key_ep1",
                                                  "move_to_demo_ho_ep1"};

}  // namespace tools
