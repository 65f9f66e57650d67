// The Direct3D 9 runtime's interfaces, every method in its slot order; the engine calls
// only some of them. The runtime is loaded as "d3d9.dll" with its entry "Direct3DCreate9".
#pragma once

#include "platform/PlatformDirect3D.h"

namespace d3d9 {

using namespace d3d;

// Handed to Direct3DCreate9Function as sdkVersion. On a mismatch, the runtime returns null instead
// of an interface.
constexpr UINT D3D_SDK_VERSION = 32;

// The fixed uint32_t base keeps the enum four bytes wide, matching the runtime's parameter in
// CreateQuery and the return of GetType. Only the event query value is declared.
enum D3DQUERYTYPE : uint32_t { D3DQUERYTYPE_EVENT = 8 };
// After an event query is issued with D3DISSUE_END, GetData reports it done once the device has
// passed that point in its command stream.
constexpr DWORD D3DISSUE_END = 0x1;
// Makes GetData flush queued commands, so that repeated polling can eventually see the event
// finish.
constexpr DWORD D3DGETDATA_FLUSH = 0x1;

using D3DVIEWPORT9 = D3DVIEWPORT;
using D3DLIGHT9 = D3DLIGHT;
using D3DMATERIAL9 = D3DMATERIAL;
using D3DCLIPSTATUS9 = D3DCLIPSTATUS;
// This struct's layout is not declared, so it can only be passed by pointer, as
// CreateVertexDeclaration takes it.
struct D3DVERTEXELEMENT9;

// Adding DeviceName after Description places every later field 32 bytes further on than in
// D3DADAPTER_IDENTIFIER8.
struct D3DADAPTER_IDENTIFIER9 {
  char Driver[512];
  char Description[512];
  char DeviceName[32];
  LARGE_INTEGER DriverVersion;
  DWORD VendorId, DeviceId, SubSysId, Revision;
  GUID DeviceIdentifier;
  DWORD WHQLLevel;
};

// These fields are signed, unlike the DWORD counts around them in the caps struct.
struct D3DVSHADERCAPS2_0 {
  DWORD Caps;
  int32_t DynamicFlowControlDepth, NumTemps, StaticFlowControlDepth;
};
struct D3DPSHADERCAPS2_0 {
  DWORD Caps;
  int32_t DynamicFlowControlDepth, NumTemps, StaticFlowControlDepth, NumInstructionSlots;
};

// Field for field, this matches D3DCAPS8 up to PixelShaderVersion; the fields after that exist
// only in this layout. GetDeviceCaps writes all of it at once, so the struct must not be
// shortened.
struct D3DCAPS9 {
  D3DDEVTYPE DeviceType;
  UINT AdapterOrdinal;
  DWORD Caps, Caps2, Caps3, PresentationIntervals, CursorCaps, DevCaps;
  DWORD PrimitiveMiscCaps, RasterCaps, ZCmpCaps, SrcBlendCaps, DestBlendCaps, AlphaCmpCaps,
      ShadeCaps, TextureCaps, TextureFilterCaps, CubeTextureFilterCaps, VolumeTextureFilterCaps,
      TextureAddressCaps, VolumeTextureAddressCaps, LineCaps;
  DWORD MaxTextureWidth, MaxTextureHeight, MaxVolumeExtent, MaxTextureRepeat,
      MaxTextureAspectRatio, MaxAnisotropy;
  float MaxVertexW, GuardBandLeft, GuardBandTop, GuardBandRight, GuardBandBottom, ExtentsAdjust;
  DWORD StencilCaps, FVFCaps, TextureOpCaps, MaxTextureBlendStages, MaxSimultaneousTextures,
      VertexProcessingCaps, MaxActiveLights, MaxUserClipPlanes, MaxVertexBlendMatrices,
      MaxVertexBlendMatrixIndex;
  float MaxPointSize;
  DWORD MaxPrimitiveCount, MaxVertexIndex, MaxStreams, MaxStreamStride, VertexShaderVersion,
      MaxVertexShaderConst, PixelShaderVersion;
  float PixelShader1xMaxValue;
  DWORD DevCaps2;
  float MaxNpatchTessellationLevel;
  DWORD Reserved5;
  // These fields describe an adapter group. A device on one adapter of the group can drive
  // NumberOfAdaptersInGroup heads.
  UINT MasterAdapterOrdinal, AdapterOrdinalInGroup, NumberOfAdaptersInGroup;
  // A SetRenderTarget index has to stay below NumSimultaneousRTs.
  DWORD DeclTypes, NumSimultaneousRTs, StretchRectFilterCaps;
  D3DVSHADERCAPS2_0 VS20Caps;
  D3DPSHADERCAPS2_0 PS20Caps;
  DWORD VertexTextureFilterCaps, MaxVShaderInstructionsExecuted, MaxPShaderInstructionsExecuted,
      MaxVertexShader30InstructionSlots, MaxPixelShader30InstructionSlots;
};

// This layout has no Size field and adds MultiSampleQuality after MultiSampleType, so it cannot be
// exchanged with the Direct3D 8 struct.
struct D3DSURFACE_DESC {
  D3DFORMAT Format;
  D3DRESOURCETYPE Type;
  DWORD Usage;
  D3DPOOL Pool;
  D3DMULTISAMPLE_TYPE MultiSampleType;
  DWORD MultiSampleQuality;
  UINT Width, Height;
};

struct D3DPRESENT_PARAMETERS {
  UINT BackBufferWidth, BackBufferHeight;
  D3DFORMAT BackBufferFormat;
  UINT BackBufferCount;
  D3DMULTISAMPLE_TYPE MultiSampleType;
  // This must be below the level count that CheckDeviceMultiSampleType writes for the chosen
  // MultiSampleType.
  DWORD MultiSampleQuality;
  D3DSWAPEFFECT SwapEffect;
  HWND hDeviceWindow;
  BOOL Windowed;
  BOOL EnableAutoDepthStencil;
  D3DFORMAT AutoDepthStencilFormat;
  DWORD Flags;
  UINT FullScreen_RefreshRateInHz;
  // In this version, the interval also applies in windowed mode, not only in full screen.
  UINT PresentationInterval;
};

// Resources shared between processes are not used: every shared handle given is null.
using SharedHandle = HANDLE;

// These interfaces are declared only so that pointers to them can appear in signatures. None of
// their methods can be called through this header.
class IDirect3D9;
class IDirect3DDevice9;
class IDirect3DSwapChain9;
class IDirect3DVolumeTexture9;
class IDirect3DCubeTexture9;
class IDirect3DIndexBuffer9;
class IDirect3DStateBlock9;
class IDirect3DVertexDeclaration9;
class IDirect3DVertexShader9;

// Base of surfaces, textures and vertex buffers. The methods are listed in the runtime's slot
// order, after Unknown's slots, and any insertion or reordering shifts every later call.
class IDirect3DResource9 : public Unknown {
 public:
  virtual HRESULT GetDevice(IDirect3DDevice9** device) = 0;
  virtual HRESULT SetPrivateData(REFGUID id, const void* data, DWORD size, DWORD flags) = 0;
  virtual HRESULT GetPrivateData(REFGUID id, void* data, DWORD* size) = 0;
  virtual HRESULT FreePrivateData(REFGUID id) = 0;
  virtual DWORD SetPriority(DWORD priority) = 0;
  virtual DWORD GetPriority() = 0;
  virtual void PreLoad() = 0;
  virtual D3DRESOURCETYPE GetType() = 0;

 protected:
  // The destructor is protected, so an interface pointer can't be deleted; the runtime frees the
  // object by reference count. It is non-virtual so that it adds no slot.
  ~IDirect3DResource9() = default;
};

// Unlike IDirect3DSurface8, this derives from the resource base, so its own slots start after the
// eight inherited ones.
class IDirect3DSurface9 : public IDirect3DResource9 {
 public:
  virtual HRESULT GetContainer(REFIID id, void** container) = 0;
  virtual HRESULT GetDesc(D3DSURFACE_DESC* desc) = 0;
  virtual HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) = 0;
  virtual HRESULT UnlockRect() = 0;
  // While the device context is held, the surface cannot be locked or drawn to, until ReleaseDC
  // hands it back.
  virtual HRESULT GetDC(HDC* dc) = 0;
  virtual HRESULT ReleaseDC(HDC dc) = 0;

 protected:
  ~IDirect3DSurface9() = default;
};

class IDirect3DBaseTexture9 : public IDirect3DResource9 {
 public:
  virtual DWORD SetLOD(DWORD lod) = 0;
  virtual DWORD GetLOD() = 0;
  virtual DWORD GetLevelCount() = 0;
  // These methods act only on textures created with automatic mipmap generation.
  // GenerateMipSubLevels rebuilds the lower levels from level 0 with the chosen filter.
  virtual HRESULT SetAutoGenFilterType(D3DTEXTUREFILTERTYPE filter) = 0;
  virtual D3DTEXTUREFILTERTYPE GetAutoGenFilterType() = 0;
  virtual void GenerateMipSubLevels() = 0;

 protected:
  ~IDirect3DBaseTexture9() = default;
};

class IDirect3DTexture9 : public IDirect3DBaseTexture9 {
 public:
  virtual HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) = 0;
  virtual HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) = 0;
  // A null rect locks the whole level. Rows must be stepped by the returned Pitch, and each lock
  // needs an UnlockRect for the same level.
  virtual HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) = 0;
  virtual HRESULT UnlockRect(UINT level) = 0;
  virtual HRESULT AddDirtyRect(const RECT* rect) = 0;

 protected:
  ~IDirect3DTexture9() = default;
};

class IDirect3DVertexBuffer9 : public IDirect3DResource9 {
 public:
  // The data pointer is untyped here, unlike the BYTE pointer in IDirect3DVertexBuffer8::Lock.
  // Offset and size of 0 lock the whole buffer.
  virtual HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) = 0;
  virtual HRESULT Unlock() = 0;
  virtual HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) = 0;

 protected:
  ~IDirect3DVertexBuffer9() = default;
};

// A query object made by IDirect3DDevice9::CreateQuery. It derives from Unknown rather than from
// the resource base.
class IDirect3DQuery9 : public Unknown {
 public:
  virtual HRESULT GetDevice(IDirect3DDevice9** device) = 0;
  virtual D3DQUERYTYPE GetType() = 0;
  virtual DWORD GetDataSize() = 0;
  virtual HRESULT Issue(DWORD flags) = 0;
  // Returns S_FALSE while the result is still pending and S_OK once it is ready. For an event
  // query, a size of 0 with null data just polls.
  virtual HRESULT GetData(void* data, DWORD size, DWORD flags) = 0;

 protected:
  ~IDirect3DQuery9() = default;
};

// Shader objects derive from Unknown directly, so only these two slots follow Unknown's.
class IDirect3DPixelShader9 : public Unknown {
 public:
  virtual HRESULT GetDevice(IDirect3DDevice9** device) = 0;
  virtual HRESULT GetFunction(void* data, UINT* size) = 0;

 protected:
  ~IDirect3DPixelShader9() = default;
};

class IDirect3DDevice9 : public Unknown {
 public:
  virtual HRESULT TestCooperativeLevel() = 0;
  virtual UINT GetAvailableTextureMem() = 0;
  // Drops the managed resources the runtime keeps on the device; their system-memory copies
  // remain.
  virtual HRESULT EvictManagedResources() = 0;
  virtual HRESULT GetDirect3D(IDirect3D9** direct3D) = 0;
  virtual HRESULT GetDeviceCaps(D3DCAPS9* caps) = 0;
  // Swap-chain index 0 is the device's implicit swap chain.
  virtual HRESULT GetDisplayMode(UINT swapChain, D3DDISPLAYMODE* mode) = 0;
  virtual HRESULT GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* parameters) = 0;
  virtual HRESULT SetCursorProperties(UINT hotX, UINT hotY, IDirect3DSurface9* bitmap) = 0;
  virtual void SetCursorPosition(int x, int y, DWORD flags) = 0;
  virtual BOOL ShowCursor(BOOL show) = 0;
  virtual HRESULT CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* parameters,
                                            IDirect3DSwapChain9** swapChain) = 0;
  // The returned swap chain carries an added reference that the caller must release.
  virtual HRESULT GetSwapChain(UINT index, IDirect3DSwapChain9** swapChain) = 0;
  virtual UINT GetNumberOfSwapChains() = 0;
  virtual HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) = 0;
  virtual HRESULT Present(const RECT* source, const RECT* destination, HWND window,
                          const RGNDATA* dirtyRegion) = 0;
  virtual HRESULT GetBackBuffer(UINT swapChain, UINT index, D3DBACKBUFFER_TYPE type,
                                IDirect3DSurface9** surface) = 0;
  virtual HRESULT GetRasterStatus(UINT swapChain, D3DRASTER_STATUS* status) = 0;
  // Can only succeed when the device was created with a lockable back buffer.
  virtual HRESULT SetDialogBoxMode(BOOL enable) = 0;
  virtual void SetGammaRamp(UINT swapChain, DWORD flags, const D3DGAMMARAMP* ramp) = 0;
  virtual void GetGammaRamp(UINT swapChain, D3DGAMMARAMP* ramp) = 0;
  // The shared argument has to be null, per the rule on SharedHandle above.
  virtual HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage,
                                D3DFORMAT format, D3DPOOL pool, IDirect3DTexture9** texture,
                                SharedHandle* shared) = 0;
  virtual HRESULT CreateVolumeTexture(UINT width, UINT height, UINT depth, UINT levels,
                                      DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                      IDirect3DVolumeTexture9** texture,
                                      SharedHandle* shared) = 0;
  virtual HRESULT CreateCubeTexture(UINT edge, UINT levels, DWORD usage, D3DFORMAT format,
                                    D3DPOOL pool, IDirect3DCubeTexture9** texture,
                                    SharedHandle* shared) = 0;
  virtual HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                     IDirect3DVertexBuffer9** buffer, SharedHandle* shared) = 0;
  virtual HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                    IDirect3DIndexBuffer9** buffer, SharedHandle* shared) = 0;
  virtual HRESULT CreateRenderTarget(UINT width, UINT height, D3DFORMAT format,
                                     D3DMULTISAMPLE_TYPE multiSample, DWORD quality,
                                     BOOL lockable, IDirect3DSurface9** surface,
                                     SharedHandle* shared) = 0;
  // When discard is true, the surface's contents become undefined after Present or a switch to
  // another depth surface.
  virtual HRESULT CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format,
                                            D3DMULTISAMPLE_TYPE multiSample, DWORD quality,
                                            BOOL discard, IDirect3DSurface9** surface,
                                            SharedHandle* shared) = 0;
  // Copies from a system-memory surface into a default-pool surface. A null sourceRect means the
  // whole source.
  virtual HRESULT UpdateSurface(IDirect3DSurface9* source, const RECT* sourceRect,
                                IDirect3DSurface9* destination, const POINT* destinationPoint) = 0;
  virtual HRESULT UpdateTexture(IDirect3DBaseTexture9* source,
                                IDirect3DBaseTexture9* destination) = 0;
  // Reads a render target back into a system-memory surface, which must have the same size and
  // format.
  virtual HRESULT GetRenderTargetData(IDirect3DSurface9* renderTarget,
                                      IDirect3DSurface9* destination) = 0;
  virtual HRESULT GetFrontBufferData(UINT swapChain, IDirect3DSurface9* destination) = 0;
  // Scales and copies between default-pool surfaces. CheckDeviceFormatConversion says which format
  // pairs are allowed.
  virtual HRESULT StretchRect(IDirect3DSurface9* source, const RECT* sourceRect,
                              IDirect3DSurface9* destination, const RECT* destinationRect,
                              D3DTEXTUREFILTERTYPE filter) = 0;
  virtual HRESULT ColorFill(IDirect3DSurface9* surface, const RECT* rect, D3DCOLOR colour) = 0;
  virtual HRESULT CreateOffscreenPlainSurface(UINT width, UINT height, D3DFORMAT format,
                                              D3DPOOL pool, IDirect3DSurface9** surface,
                                              SharedHandle* shared) = 0;
  // The index has to be below D3DCAPS9::NumSimultaneousRTs. Setting index 0 also resets the
  // viewport to the new target's full size.
  virtual HRESULT SetRenderTarget(DWORD index, IDirect3DSurface9* surface) = 0;
  virtual HRESULT GetRenderTarget(DWORD index, IDirect3DSurface9** surface) = 0;
  // The depth surface is set separately from the colour target in this interface.
  virtual HRESULT SetDepthStencilSurface(IDirect3DSurface9* surface) = 0;
  virtual HRESULT GetDepthStencilSurface(IDirect3DSurface9** surface) = 0;
  virtual HRESULT BeginScene() = 0;
  virtual HRESULT EndScene() = 0;
  virtual HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour,
                        float z, DWORD stencil) = 0;
  virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) = 0;
  virtual HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) = 0;
  virtual HRESULT MultiplyTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) = 0;
  virtual HRESULT SetViewport(const D3DVIEWPORT9* viewport) = 0;
  virtual HRESULT GetViewport(D3DVIEWPORT9* viewport) = 0;
  virtual HRESULT SetMaterial(const D3DMATERIAL9* material) = 0;
  virtual HRESULT GetMaterial(D3DMATERIAL9* material) = 0;
  virtual HRESULT SetLight(DWORD index, const D3DLIGHT9* light) = 0;
  virtual HRESULT GetLight(DWORD index, D3DLIGHT9* light) = 0;
  virtual HRESULT LightEnable(DWORD index, BOOL enable) = 0;
  virtual HRESULT GetLightEnable(DWORD index, BOOL* enabled) = 0;
  virtual HRESULT SetClipPlane(DWORD index, const float* plane) = 0;
  virtual HRESULT GetClipPlane(DWORD index, float* plane) = 0;
  virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
  virtual HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) = 0;
  // The returned state block is an object released by reference count, unlike the DWORD tokens of
  // IDirect3DDevice8.
  virtual HRESULT CreateStateBlock(D3DSTATEBLOCKTYPE type, IDirect3DStateBlock9** block) = 0;
  virtual HRESULT BeginStateBlock() = 0;
  virtual HRESULT EndStateBlock(IDirect3DStateBlock9** block) = 0;
  virtual HRESULT SetClipStatus(const D3DCLIPSTATUS9* status) = 0;
  virtual HRESULT GetClipStatus(D3DCLIPSTATUS9* status) = 0;
  virtual HRESULT GetTexture(DWORD stage, IDirect3DBaseTexture9** texture) = 0;
  virtual HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) = 0;
  virtual HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state,
                                       DWORD* value) = 0;
  virtual HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state,
                                       DWORD value) = 0;
  // Filtering and addressing are sampler states here, where IDirect3DDevice8 took them as texture
  // stage states.
  virtual HRESULT GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE state, DWORD* value) = 0;
  virtual HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE state, DWORD value) = 0;
  virtual HRESULT ValidateDevice(DWORD* passes) = 0;
  virtual HRESULT SetPaletteEntries(UINT palette, const PALETTEENTRY* entries) = 0;
  virtual HRESULT GetPaletteEntries(UINT palette, PALETTEENTRY* entries) = 0;
  virtual HRESULT SetCurrentTexturePalette(UINT palette) = 0;
  virtual HRESULT GetCurrentTexturePalette(UINT* palette) = 0;
  // The rect clips drawing only while the scissor-test render state is on.
  virtual HRESULT SetScissorRect(const RECT* rect) = 0;
  virtual HRESULT GetScissorRect(RECT* rect) = 0;
  virtual HRESULT SetSoftwareVertexProcessing(BOOL software) = 0;
  virtual BOOL GetSoftwareVertexProcessing() = 0;
  virtual HRESULT SetNPatchMode(float segments) = 0;
  virtual float GetNPatchMode() = 0;
  // The count is in primitives. Six vertices make 2 primitives as a triangle list and 4 as a
  // strip.
  virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT count) = 0;
  // The signed baseVertex is added to every index read. With baseVertex 100, index 3 fetches
  // vertex 103, and minIndex and vertexCount are counted relative to baseVertex.
  virtual HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, int32_t baseVertex,
                                       UINT minIndex, UINT vertexCount, UINT startIndex,
                                       UINT count) = 0;
  virtual HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT count, const void* vertices,
                                  UINT stride) = 0;
  virtual HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertexCount,
                                         UINT count, const void* indices,
                                         D3DFORMAT indexFormat, const void* vertices,
                                         UINT stride) = 0;
  virtual HRESULT ProcessVertices(UINT sourceStart, UINT destinationIndex, UINT vertexCount,
                                  IDirect3DVertexBuffer9* destination,
                                  IDirect3DVertexDeclaration9* declaration, DWORD flags) = 0;
  // The element array must end with the declaration end marker, which is how the runtime knows its
  // length.
  virtual HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                          IDirect3DVertexDeclaration9** declaration) = 0;
  virtual HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) = 0;
  virtual HRESULT GetVertexDeclaration(IDirect3DVertexDeclaration9** declaration) = 0;
  // Setting an FVF and setting a vertex declaration each replace whichever was set before.
  virtual HRESULT SetFVF(DWORD fvf) = 0;
  virtual HRESULT GetFVF(DWORD* fvf) = 0;
  virtual HRESULT CreateVertexShader(const DWORD* function, IDirect3DVertexShader9** shader) = 0;
  virtual HRESULT SetVertexShader(IDirect3DVertexShader9* shader) = 0;
  virtual HRESULT GetVertexShader(IDirect3DVertexShader9** shader) = 0;
  // The count is in four-float registers. A 4 by 4 matrix takes 4 registers.
  virtual HRESULT SetVertexShaderConstantF(UINT start, const float* values, UINT count) = 0;
  virtual HRESULT GetVertexShaderConstantF(UINT start, float* values, UINT count) = 0;
  virtual HRESULT SetVertexShaderConstantI(UINT start, const int32_t* values, UINT count) = 0;
  virtual HRESULT GetVertexShaderConstantI(UINT start, int32_t* values, UINT count) = 0;
  virtual HRESULT SetVertexShaderConstantB(UINT start, const BOOL* values, UINT count) = 0;
  virtual HRESULT GetVertexShaderConstantB(UINT start, BOOL* values, UINT count) = 0;
  // The offset is in bytes from the buffer's start and is added before the vertex index is
  // multiplied by the stride.
  virtual HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset,
                                  UINT stride) = 0;
  virtual HRESULT GetStreamSource(UINT stream, IDirect3DVertexBuffer9** buffer, UINT* offset,
                                  UINT* stride) = 0;
  // The divider controls how often a stream advances when drawing instanced geometry.
  virtual HRESULT SetStreamSourceFreq(UINT stream, UINT divider) = 0;
  virtual HRESULT GetStreamSourceFreq(UINT stream, UINT* divider) = 0;
  // There is no base vertex here; it moved into DrawIndexedPrimitive.
  virtual HRESULT SetIndices(IDirect3DIndexBuffer9* indices) = 0;
  virtual HRESULT GetIndices(IDirect3DIndexBuffer9** indices) = 0;
  virtual HRESULT CreatePixelShader(const DWORD* function, IDirect3DPixelShader9** shader) = 0;
  virtual HRESULT SetPixelShader(IDirect3DPixelShader9* shader) = 0;
  virtual HRESULT GetPixelShader(IDirect3DPixelShader9** shader) = 0;
  virtual HRESULT SetPixelShaderConstantF(UINT start, const float* values, UINT count) = 0;
  virtual HRESULT GetPixelShaderConstantF(UINT start, float* values, UINT count) = 0;
  virtual HRESULT SetPixelShaderConstantI(UINT start, const int32_t* values, UINT count) = 0;
  virtual HRESULT GetPixelShaderConstantI(UINT start, int32_t* values, UINT count) = 0;
  virtual HRESULT SetPixelShaderConstantB(UINT start, const BOOL* values, UINT count) = 0;
  virtual HRESULT GetPixelShaderConstantB(UINT start, BOOL* values, UINT count) = 0;
  virtual HRESULT DrawRectPatch(UINT handle, const float* segments,
                                const D3DRECTPATCH_INFO* info) = 0;
  virtual HRESULT DrawTriPatch(UINT handle, const float* segments,
                               const D3DTRIPATCH_INFO* info) = 0;
  virtual HRESULT DeletePatch(UINT handle) = 0;
  // Passing a null query pointer only tests whether the query type is supported.
  virtual HRESULT CreateQuery(D3DQUERYTYPE type, IDirect3DQuery9** query) = 0;

 protected:
  ~IDirect3DDevice9() = default;
};

// The root object that Direct3DCreate9 returns.
class IDirect3D9 : public Unknown {
 public:
  virtual HRESULT RegisterSoftwareDevice(void* initialize) = 0;
  virtual UINT GetAdapterCount() = 0;
  virtual HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags,
                                       D3DADAPTER_IDENTIFIER9* identifier) = 0;
  // Mode counts and enumeration are per display format in this interface. The index passed to
  // EnumAdapterModes runs up to this count minus 1.
  virtual UINT GetAdapterModeCount(UINT adapter, D3DFORMAT format) = 0;
  virtual HRESULT EnumAdapterModes(UINT adapter, D3DFORMAT format, UINT index,
                                   D3DDISPLAYMODE* mode) = 0;
  virtual HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) = 0;
  virtual HRESULT CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                  D3DFORMAT backBufferFormat, BOOL windowed) = 0;
  virtual HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                    DWORD usage, D3DRESOURCETYPE resourceType,
                                    D3DFORMAT checkFormat) = 0;
  // When qualityLevels is not null, it receives the number of quality levels. MultiSampleQuality
  // must then be below that number.
  virtual HRESULT CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type,
                                             D3DFORMAT surfaceFormat, BOOL windowed,
                                             D3DMULTISAMPLE_TYPE multiSample,
                                             DWORD* qualityLevels) = 0;
  virtual HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                         D3DFORMAT renderTargetFormat,
                                         D3DFORMAT depthFormat) = 0;
  // Reports whether StretchRect can convert from sourceFormat to targetFormat on this adapter.
  virtual HRESULT CheckDeviceFormatConversion(UINT adapter, D3DDEVTYPE type,
                                              D3DFORMAT sourceFormat,
                                              D3DFORMAT targetFormat) = 0;
  virtual HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps) = 0;
  virtual HMONITOR GetAdapterMonitor(UINT adapter) = 0;
  // On success, the device is written through the last argument, and parameters may have been
  // updated by the runtime.
  virtual HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD flags,
                               D3DPRESENT_PARAMETERS* parameters,
                               IDirect3DDevice9** device) = 0;

 protected:
  ~IDirect3D9() = default;
};

// The runtime's entry point.
using Direct3DCreate9Function = IDirect3D9* (*)(UINT sdkVersion);

}  // namespace d3d9
