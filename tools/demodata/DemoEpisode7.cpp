// Episode 7 of the generated data set; nothing of it is generated yet.
#include "tools/demodata/DemoEpisodes.h"

namespace tools {

DemoEpisode DemoEpisode7() { return {}; }

}  // namespace tools
