#include "framework/app/VoroAppBase.h"

namespace Voro {

VoroAppBase* AppBaseInstance = nullptr;

}  // namespace Voro
