// The Direct3D 8 declarations against the toolchain's "d3d8.h", whose C form names every
// slot of each interface's table; and the one Windows record the back ends hand to the
// system themselves.
#include "platform/PlatformDirect3D8.h"
#include "platform/PlatformModules.h"

#include "tests/windows/Direct3DDeclarations.h"
#include "tests/windows/Direct3DValues.h"

#include <cstddef>

#define TAVORUND_D3D8_VALUES(X) \
  TAVORUND_SHARED_D3D_VALUES(X, d3d8) X(d3d8, D3DTSS_ADDRESSU) X(d3d8, D3DTSS_ADDRESSV)       \
  X(d3d8, D3DTSS_MAGFILTER) X(d3d8, D3DTSS_MINFILTER) X(d3d8, D3DTSS_MIPFILTER)               \
  X(platform, FLASHW_STOP)

TAVORUND_D3D8_VALUES(TAVORUND_CAPTURE)

#define CINTERFACE
#include <windows.h>
#include <d3d8.h>

TAVORUND_D3D8_VALUES(TAVORUND_SAME_VALUE)
TAVORUND_SHARED_D3D_RECORDS(d3d8, 8)
TAVORUND_SAME_FIELD(d3d8::D3DCAPS8, D3DCAPS8, MaxPixelShaderValue)
TAVORUND_SAME_FIELD(d3d8::D3DPRESENT_PARAMETERS, D3DPRESENT_PARAMETERS,
                    FullScreen_PresentationInterval)
TAVORUND_SAME_SIZE(platform::FLASHWINFO, FLASHWINFO)
TAVORUND_SAME_FIELD(platform::FLASHWINFO, FLASHWINFO, hwnd)
TAVORUND_SAME_FIELD(platform::FLASHWINFO, FLASHWINFO, dwFlags)
TAVORUND_SAME_FIELD(platform::FLASHWINFO, FLASHWINFO, dwTimeout)

std::vector<SlotPair> direct3D8Slots() {
  return {TAVORUND_SHARED_D3D_SLOTS(d3d8, 8)
          TAVORUND_SLOT(d3d8::IDirect3DDevice8, IDirect3DDevice8, SetVertexShader)
          TAVORUND_SLOT(d3d8::IDirect3DDevice8, IDirect3DDevice8, DeletePixelShader)
          TAVORUND_SLOT(d3d8::IDirect3DSurface8, IDirect3DSurface8, GetContainer)};
}
