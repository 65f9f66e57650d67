// Episode 2 of the generated data set; nothing of it is generated yet.
#include "tools/demodata/DemoEpisodes.h"

namespace tools {

DemoEpisode DemoEpisode2() { return {}; }

}  // namespace tools
