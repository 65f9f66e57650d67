// The episodes of the generated data set, one line each.
#include "tools/demodata/story/DemoEpisodes.h"

namespace tools {

std::vector<DemoEpisode> DemoEpisodes() {
  return {DemoEpisode1(), DemoEpisode2(), DemoEpisode3(), DemoEpisode4(),
          DemoEpisode5(), DemoEpisode6(), DemoEpisode7()};
}

}  // namespace tools
