// The episodes of the generated data set, one line each.
#include "tools/demodata/story/DemoEpisodes.h"

#include "tools/demodata/story/DemoEpisode1.h"

namespace tools {

namespace {

// The first episode hands over its parts one function each.
DemoEpisode DemoEpisode1() {
  return {DemoEpisode1Levels(), DemoEpisode1Pictures(),    DemoEpisode1Files(),
          DemoEpisode1Texts(),  DemoEpisode1Tones(),       DemoEpisode1ItemDescs(),
          DemoEpisode1DisabledObjects()};
}

}  // namespace

std::vector<DemoEpisode> DemoEpisodes() {
  return {DemoEpisode1(), DemoEpisode2(), DemoEpisode3(), DemoEpisode4(),
          DemoEpisode5(), DemoEpisode6(), DemoEpisode7()};
}

}  // namespace tools
