// The Direct3D 9 declarations against the toolchain's "d3d9.h", whose C form names every
// slot of each interface's table.
#include "platform/PlatformDirect3D9.h"

#include "tests/windows/Direct3DDeclarations.h"
#include "tests/windows/Direct3DValues.h"

#include <cstddef>

// Each entry pairs our namespace with a name that this version alone uses or that differs from
// Direct3D 8, such as the sampler-state names and the query values. The list is expanded twice,
// once on each side of the runtime's headers.
#define TAVORUND_D3D9_VALUES(X) \
  TAVORUND_SHARED_D3D_VALUES(X, d3d9) X(d3d9, D3DSAMP_ADDRESSU) X(d3d9, D3DSAMP_ADDRESSV)     \
  X(d3d9, D3DSAMP_MAGFILTER) X(d3d9, D3DSAMP_MINFILTER) X(d3d9, D3DSAMP_MIPFILTER)            \
  X(d3d9, D3DQUERYTYPE_EVENT) X(d3d9, D3DISSUE_END) X(d3d9, D3DGETDATA_FLUSH)

// This expansion must come before windows.h and d3d9.h. After them, a name such as D3D_OK may be a
// macro, and "d3d9::D3D_OK" would then no longer name our constant.
TAVORUND_D3D9_VALUES(TAVORUND_CAPTURE)

#define CINTERFACE
#include <windows.h>
#include <d3d9.h>

TAVORUND_D3D9_VALUES(TAVORUND_SAME_VALUE)
TAVORUND_SHARED_D3D_RECORDS(d3d9, 9)
TAVORUND_SAME_FIELD(d3d9::D3DCAPS9, D3DCAPS9, MaxPixelShader30InstructionSlots)
TAVORUND_SAME_FIELD(d3d9::D3DPRESENT_PARAMETERS, D3DPRESENT_PARAMETERS, PresentationInterval)

std::vector<SlotPair> direct3D9Slots() {
  // Each TAVORUND_SLOT expands to a braced initializer with its own trailing comma, so the shared
  // list and these entries join with nothing between them.
  return {TAVORUND_SHARED_D3D_SLOTS(d3d9, 9)
          TAVORUND_SLOT(d3d9::IDirect3DDevice9, IDirect3DDevice9, GetRenderTargetData)
          TAVORUND_SLOT(d3d9::IDirect3DDevice9, IDirect3DDevice9, SetDepthStencilSurface)
          TAVORUND_SLOT(d3d9::IDirect3DDevice9, IDirect3DDevice9, SetSamplerState)
          TAVORUND_SLOT(d3d9::IDirect3DDevice9, IDirect3DDevice9, SetFVF)
          TAVORUND_SLOT(d3d9::IDirect3DDevice9, IDirect3DDevice9, SetPixelShaderConstantF)
          TAVORUND_SLOT(d3d9::IDirect3DDevice9, IDirect3DDevice9, CreateQuery)
          TAVORUND_SLOT(d3d9::IDirect3DSurface9, IDirect3DSurface9, ReleaseDC)
          TAVORUND_SLOT(d3d9::IDirect3DQuery9, IDirect3DQuery9, Release)
          TAVORUND_SLOT(d3d9::IDirect3DQuery9, IDirect3DQuery9, Issue)
          TAVORUND_SLOT(d3d9::IDirect3DQuery9, IDirect3DQuery9, GetData)
          TAVORUND_SLOT(d3d9::IDirect3DPixelShader9, IDirect3DPixelShader9, Release)
          TAVORUND_SLOT(d3d9::IDirect3DPixelShader9, IDirect3DPixelShader9, GetFunction)};
}
