// The values both Direct3D versions share, listed once for the two comparisons.
#pragma once

// X is the macro applied to each value, and ns is passed through to it. TAVORUND_CAPTURE reads
// ns::name into a constant of ours, while TAVORUND_SAME_VALUE ignores ns and compares with the
// runtime's own name. Both X macros end each expansion in a semicolon, so the entries stand side
// by side with no separator. Both sides are cast to uint32_t, so a negative HRESULT such as
// D3DERR_INVALIDCALL is compared by its bit pattern. D3D_SDK_VERSION is listed here even though
// its value differs by version, because ns picks which of ours is read. Names that the two
// versions spell differently go in each version's own list.
#define TAVORUND_SHARED_D3D_VALUES(X, ns)                                               \
  X(ns, D3D_OK) X(ns, S_FALSE) X(ns, D3DERR_INVALIDCALL) X(ns, D3DERR_NOTAVAILABLE)      \
  X(ns, D3DERR_DEVICELOST) X(ns, D3DERR_DEVICENOTRESET) X(ns, D3DERR_OUTOFVIDEOMEMORY)   \
  X(ns, E_OUTOFMEMORY)                                                                   \
  X(ns, D3DFMT_UNKNOWN) X(ns, D3DFMT_R8G8B8) X(ns, D3DFMT_A8R8G8B8) X(ns, D3DFMT_X8R8G8B8) \
  X(ns, D3DFMT_R5G6B5) X(ns, D3DFMT_X1R5G5B5) X(ns, D3DFMT_A1R5G5B5)                    \
  X(ns, D3DFMT_A4R4G4B4) X(ns, D3DFMT_D16) X(ns, D3DFMT_D15S1) X(ns, D3DFMT_D24X8)       \
  X(ns, D3DFMT_D32) X(ns, D3DFMT_D24S8) X(ns, D3DFMT_D24X4S4)                           \
  X(ns, D3DDEVTYPE_HAL) X(ns, D3DRTYPE_SURFACE) X(ns, D3DRTYPE_TEXTURE)                  \
  X(ns, D3DPOOL_DEFAULT) X(ns, D3DPOOL_MANAGED) X(ns, D3DPOOL_SYSTEMMEM)                 \
  X(ns, D3DSWAPEFFECT_DISCARD) X(ns, D3DSWAPEFFECT_COPY) X(ns, D3DMULTISAMPLE_NONE)      \
  X(ns, D3DBACKBUFFER_TYPE_MONO) X(ns, D3DTS_VIEW) X(ns, D3DTS_PROJECTION)               \
  X(ns, D3DTS_WORLD) X(ns, D3DPT_POINTLIST) X(ns, D3DPT_LINELIST)                       \
  X(ns, D3DPT_TRIANGLELIST) X(ns, D3DPT_TRIANGLESTRIP) X(ns, D3DLIGHT_POINT)             \
  X(ns, D3DLIGHT_DIRECTIONAL) X(ns, D3DRS_ZENABLE) X(ns, D3DRS_ZWRITEENABLE)             \
  X(ns, D3DRS_SRCBLEND) X(ns, D3DRS_DESTBLEND) X(ns, D3DRS_CULLMODE)                     \
  X(ns, D3DRS_DITHERENABLE) X(ns, D3DRS_ALPHABLENDENABLE) X(ns, D3DRS_SPECULARENABLE)    \
  X(ns, D3DRS_LIGHTING) X(ns, D3DRS_AMBIENT) X(ns, D3DRS_COLORVERTEX)                    \
  X(ns, D3DCULL_NONE) X(ns, D3DCULL_CW) X(ns, D3DCULL_CCW) X(ns, D3DTSS_COLOROP)         \
  X(ns, D3DTSS_COLORARG1) X(ns, D3DTSS_ALPHAOP) X(ns, D3DTSS_ALPHAARG1)                  \
  X(ns, D3DTSS_ALPHAARG2) X(ns, D3DTSS_TEXCOORDINDEX) X(ns, D3DTOP_DISABLE)              \
  X(ns, D3DTOP_SELECTARG1) X(ns, D3DTOP_MODULATE) X(ns, D3DTA_CURRENT)                   \
  X(ns, D3DTA_TEXTURE) X(ns, D3DTEXF_POINT) X(ns, D3DTEXF_LINEAR) X(ns, D3DTADDRESS_WRAP) \
  X(ns, D3DTADDRESS_MIRROR) X(ns, D3DTADDRESS_CLAMP) X(ns, D3DBLEND_ZERO)                \
  X(ns, D3DBLEND_ONE) X(ns, D3DBLEND_SRCCOLOR) X(ns, D3DBLEND_INVSRCCOLOR)               \
  X(ns, D3DBLEND_SRCALPHA) X(ns, D3DBLEND_INVSRCALPHA) X(ns, D3DBLEND_DESTALPHA)         \
  X(ns, D3DBLEND_INVDESTALPHA) X(ns, D3DBLEND_DESTCOLOR) X(ns, D3DBLEND_INVDESTCOLOR)    \
  X(ns, D3DBLEND_SRCALPHASAT) X(ns, D3DFVF_XYZ) X(ns, D3DFVF_XYZRHW) X(ns, D3DFVF_NORMAL) \
  X(ns, D3DFVF_DIFFUSE) X(ns, D3DFVF_TEX1) X(ns, D3DFVF_TEX2) X(ns, D3DUSAGE_RENDERTARGET) \
  X(ns, D3DUSAGE_DEPTHSTENCIL) X(ns, D3DUSAGE_WRITEONLY) X(ns, D3DUSAGE_DYNAMIC)          \
  X(ns, D3DLOCK_READONLY) X(ns, D3DLOCK_NOOVERWRITE) X(ns, D3DLOCK_DISCARD)              \
  X(ns, D3DLOCK_NO_DIRTY_UPDATE) X(ns, D3DCLEAR_TARGET) X(ns, D3DCLEAR_ZBUFFER)          \
  X(ns, D3DCREATE_SOFTWARE_VERTEXPROCESSING) X(ns, D3DCREATE_HARDWARE_VERTEXPROCESSING)  \
  X(ns, D3DPRESENT_INTERVAL_ONE) X(ns, D3DPRESENT_INTERVAL_IMMEDIATE)                    \
  X(ns, D3DPRESENTFLAG_LOCKABLE_BACKBUFFER) X(ns, D3DPTEXTURECAPS_SQUAREONLY)            \
  X(ns, D3D_SDK_VERSION)

// Records both versions lay out alike (theirs named by version).
#define TAVORUND_SHARED_D3D_RECORDS(ns, V)                                           \
  TAVORUND_SAME_SIZE(d3d::D3DMATRIX, D3DMATRIX)                                      \
  TAVORUND_SAME_SIZE(d3d::D3DRECT, D3DRECT)                                          \
  TAVORUND_SAME_SIZE(d3d::RECT, RECT)                                                \
  TAVORUND_SAME_SIZE(d3d::GUID, GUID)                                                \
  TAVORUND_SAME_SIZE(d3d::D3DVIEWPORT, D3DVIEWPORT##V)                               \
  TAVORUND_SAME_FIELD(d3d::D3DVIEWPORT, D3DVIEWPORT##V, Width)                       \
  TAVORUND_SAME_FIELD(d3d::D3DVIEWPORT, D3DVIEWPORT##V, MaxZ)                        \
  TAVORUND_SAME_SIZE(d3d::D3DLIGHT, D3DLIGHT##V)                                     \
  TAVORUND_SAME_FIELD(d3d::D3DLIGHT, D3DLIGHT##V, Position)                          \
  TAVORUND_SAME_FIELD(d3d::D3DLIGHT, D3DLIGHT##V, Attenuation2)                      \
  TAVORUND_SAME_FIELD(d3d::D3DLIGHT, D3DLIGHT##V, Phi)                               \
  TAVORUND_SAME_SIZE(d3d::D3DMATERIAL, D3DMATERIAL##V)                               \
  TAVORUND_SAME_FIELD(d3d::D3DMATERIAL, D3DMATERIAL##V, Power)                       \
  TAVORUND_SAME_SIZE(d3d::D3DDISPLAYMODE, D3DDISPLAYMODE)                            \
  TAVORUND_SAME_FIELD(d3d::D3DDISPLAYMODE, D3DDISPLAYMODE, RefreshRate)              \
  TAVORUND_SAME_FIELD(d3d::D3DDISPLAYMODE, D3DDISPLAYMODE, Format)                   \
  TAVORUND_SAME_SIZE(d3d::D3DLOCKED_RECT, D3DLOCKED_RECT)                            \
  TAVORUND_SAME_FIELD(d3d::D3DLOCKED_RECT, D3DLOCKED_RECT, pBits)                    \
  TAVORUND_SAME_SIZE(d3d::D3DDEVICE_CREATION_PARAMETERS, D3DDEVICE_CREATION_PARAMETERS) \
  TAVORUND_SAME_FIELD(d3d::D3DDEVICE_CREATION_PARAMETERS, D3DDEVICE_CREATION_PARAMETERS, \
                      BehaviorFlags)                                                 \
  TAVORUND_SAME_SIZE(ns::D3DCAPS##V, D3DCAPS##V)                                     \
  TAVORUND_SAME_FIELD(ns::D3DCAPS##V, D3DCAPS##V, TextureCaps)                       \
  TAVORUND_SAME_FIELD(ns::D3DCAPS##V, D3DCAPS##V, MaxTextureWidth)                   \
  TAVORUND_SAME_FIELD(ns::D3DCAPS##V, D3DCAPS##V, MaxTextureHeight)                  \
  TAVORUND_SAME_FIELD(ns::D3DCAPS##V, D3DCAPS##V, VertexProcessingCaps)              \
  TAVORUND_SAME_SIZE(ns::D3DADAPTER_IDENTIFIER##V, D3DADAPTER_IDENTIFIER##V)         \
  TAVORUND_SAME_FIELD(ns::D3DADAPTER_IDENTIFIER##V, D3DADAPTER_IDENTIFIER##V, Description) \
  TAVORUND_SAME_FIELD(ns::D3DADAPTER_IDENTIFIER##V, D3DADAPTER_IDENTIFIER##V, VendorId) \
  TAVORUND_SAME_FIELD(ns::D3DADAPTER_IDENTIFIER##V, D3DADAPTER_IDENTIFIER##V, SubSysId) \
  TAVORUND_SAME_SIZE(ns::D3DSURFACE_DESC, D3DSURFACE_DESC)                           \
  TAVORUND_SAME_FIELD(ns::D3DSURFACE_DESC, D3DSURFACE_DESC, Format)                  \
  TAVORUND_SAME_FIELD(ns::D3DSURFACE_DESC, D3DSURFACE_DESC, Width)                   \
  TAVORUND_SAME_FIELD(ns::D3DSURFACE_DESC, D3DSURFACE_DESC, Height)                  \
  TAVORUND_SAME_SIZE(ns::D3DPRESENT_PARAMETERS, D3DPRESENT_PARAMETERS)               \
  TAVORUND_SAME_FIELD(ns::D3DPRESENT_PARAMETERS, D3DPRESENT_PARAMETERS, BackBufferFormat) \
  TAVORUND_SAME_FIELD(ns::D3DPRESENT_PARAMETERS, D3DPRESENT_PARAMETERS, SwapEffect)  \
  TAVORUND_SAME_FIELD(ns::D3DPRESENT_PARAMETERS, D3DPRESENT_PARAMETERS, hDeviceWindow) \
  TAVORUND_SAME_FIELD(ns::D3DPRESENT_PARAMETERS, D3DPRESENT_PARAMETERS, Windowed)    \
  TAVORUND_SAME_FIELD(ns::D3DPRESENT_PARAMETERS, D3DPRESENT_PARAMETERS,              \
                      EnableAutoDepthStencil)                                        \
  TAVORUND_SAME_FIELD(ns::D3DPRESENT_PARAMETERS, D3DPRESENT_PARAMETERS,              \
                      AutoDepthStencilFormat)                                        \
  TAVORUND_SAME_FIELD(ns::D3DPRESENT_PARAMETERS, D3DPRESENT_PARAMETERS, Flags)

// The slots of the methods both versions' back ends call under the same names.
#define TAVORUND_SHARED_D3D_SLOTS(ns, V)                                         \
  TAVORUND_SLOT(ns::IDirect3D##V, IDirect3D##V, Release)                         \
  TAVORUND_SLOT(ns::IDirect3D##V, IDirect3D##V, GetAdapterIdentifier)            \
  TAVORUND_SLOT(ns::IDirect3D##V, IDirect3D##V, GetAdapterDisplayMode)           \
  TAVORUND_SLOT(ns::IDirect3D##V, IDirect3D##V, CheckDeviceFormat)               \
  TAVORUND_SLOT(ns::IDirect3D##V, IDirect3D##V, CheckDepthStencilMatch)          \
  TAVORUND_SLOT(ns::IDirect3D##V, IDirect3D##V, GetDeviceCaps)                   \
  TAVORUND_SLOT(ns::IDirect3D##V, IDirect3D##V, CreateDevice)                    \
  TAVORUND_SLOT(ns::IDirect3DDevice##V, IDirect3DDevice##V, Release)             \
  TAVORUND_SLOT(ns::IDirect3DDevice##V, IDirect3DDevice##V, TestCooperativeLevel) \
  TAVORUND_SLOT(ns::IDirect3DDevice##V, IDirect3DDevice##V, GetAvailableTextureMem) \
  TAVORUND_SLOT(ns::IDirect3DDevice##V, IDirect3DDevice##V, GetDeviceCaps)       \
  TAVORUND_SLOT(ns::IDirect3DDevice##V, IDirect3DDevice##V, GetCreationParameters) \
  TAVORUND_SLOT(ns::IDirect3DDevice##V, IDirect3DDevice##V, Reset)               \
  TAVORUND_SLOT(ns::IDirect3DDevice##V, IDirect3DDevice##V, Present)             \
  TAVORUND_SLOT(ns::IDirect3DDevice##V, IDirect3DDevice##V, GetBackBuffer)       \
  TAVORUND_SLOT(ns::IDirect3DDevice##V, IDirect3DDevice##V, CreateTexture)       \
  TAVORUND_SLOT(ns::IDirect3DDevice##V, IDirect3DDevice##V, CreateVertexBuffer)  \
  TAVORUND_SLOT(ns::IDirect3DDevice##V, IDirect3DDevice##V, CreateDepthStencilSurface) \
  TAVORUND_SLOT(ns::IDirect3DDevice##V, IDirect3DDevice##V, SetRenderTarget)     \
  TAVORUND_SLOT(ns::IDirect3DDevice##V, IDirect3DDevice##V, GetDepthStencilSurface) \
  TAVORUND_SLOT(ns::IDirect3DDevice##V, IDirect3DDevice##V, BeginScene)          \
  TAVORUND_SLOT(ns::IDirect3DDevice##V, IDirect3DDevice##V, EndScene)            \
  TAVORUND_SLOT(ns::IDirect3DDevice##V, IDirect3DDevice##V, Clear)               \
  TAVORUND_SLOT(ns::IDirect3DDevice##V, IDirect3DDevice##V, SetTransform)        \
  TAVORUND_SLOT(ns::IDirect3DDevice##V, IDirect3DDevice##V, SetViewport)         \
  TAVORUND_SLOT(ns::IDirect3DDevice##V, IDirect3DDevice##V, SetMaterial)         \
  TAVORUND_SLOT(ns::IDirect3DDevice##V, IDirect3DDevice##V, SetLight)            \
  TAVORUND_SLOT(ns::IDirect3DDevice##V, IDirect3DDevice##V, LightEnable)         \
  TAVORUND_SLOT(ns::IDirect3DDevice##V, IDirect3DDevice##V, SetRenderState)      \
  TAVORUND_SLOT(ns::IDirect3DDevice##V, IDirect3DDevice##V, SetTexture)          \
  TAVORUND_SLOT(ns::IDirect3DDevice##V, IDirect3DDevice##V, SetTextureStageState) \
  TAVORUND_SLOT(ns::IDirect3DDevice##V, IDirect3DDevice##V, DrawPrimitive)       \
  TAVORUND_SLOT(ns::IDirect3DDevice##V, IDirect3DDevice##V, DrawPrimitiveUP)     \
  TAVORUND_SLOT(ns::IDirect3DDevice##V, IDirect3DDevice##V, SetStreamSource)     \
  TAVORUND_SLOT(ns::IDirect3DDevice##V, IDirect3DDevice##V, CreatePixelShader)   \
  TAVORUND_SLOT(ns::IDirect3DDevice##V, IDirect3DDevice##V, SetPixelShader)      \
  TAVORUND_SLOT(ns::IDirect3DDevice##V, IDirect3DDevice##V, DrawTriPatch)        \
  TAVORUND_SLOT(ns::IDirect3DDevice##V, IDirect3DDevice##V, DeletePatch)         \
  TAVORUND_SLOT(ns::IDirect3DSurface##V, IDirect3DSurface##V, Release)           \
  TAVORUND_SLOT(ns::IDirect3DSurface##V, IDirect3DSurface##V, GetDesc)           \
  TAVORUND_SLOT(ns::IDirect3DSurface##V, IDirect3DSurface##V, LockRect)          \
  TAVORUND_SLOT(ns::IDirect3DSurface##V, IDirect3DSurface##V, UnlockRect)        \
  TAVORUND_SLOT(ns::IDirect3DTexture##V, IDirect3DTexture##V, Release)           \
  TAVORUND_SLOT(ns::IDirect3DTexture##V, IDirect3DTexture##V, GetLevelDesc)      \
  TAVORUND_SLOT(ns::IDirect3DTexture##V, IDirect3DTexture##V, GetSurfaceLevel)   \
  TAVORUND_SLOT(ns::IDirect3DTexture##V, IDirect3DTexture##V, LockRect)          \
  TAVORUND_SLOT(ns::IDirect3DTexture##V, IDirect3DTexture##V, UnlockRect)        \
  TAVORUND_SLOT(ns::IDirect3DTexture##V, IDirect3DTexture##V, AddDirtyRect)      \
  TAVORUND_SLOT(ns::IDirect3DVertexBuffer##V, IDirect3DVertexBuffer##V, Release) \
  TAVORUND_SLOT(ns::IDirect3DVertexBuffer##V, IDirect3DVertexBuffer##V, Lock)    \
  TAVORUND_SLOT(ns::IDirect3DVertexBuffer##V, IDirect3DVertexBuffer##V, Unlock)  \
  TAVORUND_SLOT(ns::IDirect3DVertexBuffer##V, IDirect3DVertexBuffer##V, GetDesc)
