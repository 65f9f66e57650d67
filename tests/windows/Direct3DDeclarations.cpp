// Compares the slots of every Direct3D method the back ends call, and of each interface's
// last method, with the runtime's; exits non-zero on any difference.
#include "tests/windows/Direct3DDeclarations.h"

#include <cstdio>

int main() {
  int differences = 0, compared = 0;
  for (const auto& slots : {direct3D9Slots(), direct3D8Slots()})
    for (const SlotPair& pair : slots) {
      ++compared;
      if (pair.ours == pair.runtime) continue;
      ++differences;
      std::fprintf(stderr, "%s is slot %d here, slot %d in the runtime\n", pair.method.c_str(),
                   pair.ours, pair.runtime);
    }
  std::printf("%d Direct3D slots compared, %d differ\n", compared, differences);
  return differences ? 1 : 0;
}
