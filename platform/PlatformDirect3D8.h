// The Direct3D 8 runtime's interfaces, every method in its slot order; the engine calls
// only some of them. The runtime is loaded as "d3d8.dll" with its entry "Direct3DCreate8".
#pragma once

#include "platform/PlatformDirect3D.h"

namespace d3d8 {

using namespace d3d;

// Handed to Direct3DCreate8Function as its sdkVersion argument. The runtime checks it against the
// version it was built for, and on a mismatch the create call returns null instead of an
// interface, so that result has to be tested before use.
constexpr UINT D3D_SDK_VERSION = 220;

using D3DVIEWPORT8 = D3DVIEWPORT;
using D3DLIGHT8 = D3DLIGHT;
using D3DMATERIAL8 = D3DMATERIAL;
using D3DCLIPSTATUS8 = D3DCLIPSTATUS;

// IDirect3D8::GetAdapterIdentifier writes this through a raw pointer, so the field order, types
// and array sizes must match the runtime's layout byte for byte.
struct D3DADAPTER_IDENTIFIER8 {
  // The runtime fills these fixed-size text buffers. Read them as null-terminated strings no
  // longer than the array.
  char Driver[512];
  char Description[512];
  LARGE_INTEGER DriverVersion;
  DWORD VendorId, DeviceId, SubSysId, Revision;
  // This stays the same for the same driver and chip across runs, while an adapter ordinal may
  // change. That makes it the value to store when a chosen adapter must be found again later.
  GUID DeviceIdentifier;
  DWORD WHQLLevel;
};

// GetDeviceCaps on the device or on IDirect3D8 writes the whole struct at once, so no field may be
// reordered or dropped, even an unread one. Most DWORD fields are bit masks to test with &, while
// the Max fields are plain limits.
struct D3DCAPS8 {
  D3DDEVTYPE DeviceType;
  UINT AdapterOrdinal;
  // PresentationIntervals is a mask of the values FullScreen_PresentationInterval may take on this
  // device.
  DWORD Caps, Caps2, Caps3, PresentationIntervals, CursorCaps, DevCaps;
  DWORD PrimitiveMiscCaps, RasterCaps, ZCmpCaps, SrcBlendCaps, DestBlendCaps, AlphaCmpCaps,
      ShadeCaps, TextureCaps, TextureFilterCaps, CubeTextureFilterCaps, VolumeTextureFilterCaps,
      TextureAddressCaps, VolumeTextureAddressCaps, LineCaps;
  // A CreateTexture request wider or taller than these limits fails, so sizes have to be clamped
  // against them first.
  DWORD MaxTextureWidth, MaxTextureHeight, MaxVolumeExtent, MaxTextureRepeat,
      MaxTextureAspectRatio, MaxAnisotropy;
  float MaxVertexW, GuardBandLeft, GuardBandTop, GuardBandRight, GuardBandBottom, ExtentsAdjust;
  // The stage index given to SetTexture has to stay below MaxSimultaneousTextures, and the one
  // given to SetTextureStageState below MaxTextureBlendStages.
  DWORD StencilCaps, FVFCaps, TextureOpCaps, MaxTextureBlendStages, MaxSimultaneousTextures,
      VertexProcessingCaps, MaxActiveLights, MaxUserClipPlanes, MaxVertexBlendMatrices,
      MaxVertexBlendMatrixIndex;
  float MaxPointSize;
  // In the shader version fields, the low word holds the major version in bits 8 to 15 and the
  // minor version in bits 0 to 7. Version 1.1 therefore reads 0x0101, and support for it is tested
  // as (PixelShaderVersion & 0xFFFF) >= 0x0101. MaxPrimitiveCount bounds the count of a single
  // draw call.
  DWORD MaxPrimitiveCount, MaxVertexIndex, MaxStreams, MaxStreamStride, VertexShaderVersion,
      MaxVertexShaderConst, PixelShaderVersion;
  float MaxPixelShaderValue;
};

// This layout puts Size between Pool and MultiSampleType and has no quality field, so it cannot be
// exchanged with the Direct3D 9 struct of the same name.
struct D3DSURFACE_DESC {
  D3DFORMAT Format;
  D3DRESOURCETYPE Type;
  DWORD Usage;
  D3DPOOL Pool;
  UINT Size;
  D3DMULTISAMPLE_TYPE MultiSampleType;
  UINT Width, Height;
};

// Passed by non-const pointer to CreateDevice, Reset and CreateAdditionalSwapChain, because the
// runtime may write values back into it. For example, a windowed back-buffer width or height of 0
// is replaced by the window's client size.
struct D3DPRESENT_PARAMETERS {
  UINT BackBufferWidth, BackBufferHeight;
  D3DFORMAT BackBufferFormat;
  UINT BackBufferCount;
  D3DMULTISAMPLE_TYPE MultiSampleType;
  D3DSWAPEFFECT SwapEffect;
  // A null window here makes the runtime use the focus window passed to CreateDevice.
  HWND hDeviceWindow;
  BOOL Windowed;
  BOOL EnableAutoDepthStencil;
  D3DFORMAT AutoDepthStencilFormat;
  DWORD Flags;
  // Must be 0 when Windowed is true. Otherwise it has to be a rate the chosen display mode offers.
  UINT FullScreen_RefreshRateInHz;
  // The value has to be one of the bits that D3DCAPS8::PresentationIntervals reports.
  UINT FullScreen_PresentationInterval;
};

// These interfaces are declared only so that pointers to them can appear in signatures. None of
// their methods can be called through this header.
class IDirect3D8;
class IDirect3DDevice8;
class IDirect3DSwapChain8;
class IDirect3DVolumeTexture8;
class IDirect3DCubeTexture8;
class IDirect3DIndexBuffer8;

// Base of textures and vertex buffers. The virtual methods are listed in the order of the slots in
// the runtime's method table, after the slots Unknown supplies. Inserting, removing or reordering
// any of them sends every later call to the wrong method.
class IDirect3DResource8 : public Unknown {
 public:
  virtual HRESULT GetDevice(IDirect3DDevice8** device) = 0;
  virtual HRESULT SetPrivateData(REFGUID id, const void* data, DWORD size, DWORD flags) = 0;
  virtual HRESULT GetPrivateData(REFGUID id, void* data, DWORD* size) = 0;
  virtual HRESULT FreePrivateData(REFGUID id) = 0;
  // Returns the previous priority. The value only matters for managed-pool resources, when the
  // runtime chooses what to evict.
  virtual DWORD SetPriority(DWORD priority) = 0;
  virtual DWORD GetPriority() = 0;
  virtual void PreLoad() = 0;
  virtual D3DRESOURCETYPE GetType() = 0;

 protected:
  // The destructor is protected, so deleting through an interface pointer won't compile; the
  // runtime frees the object when its reference count drops. It is non-virtual so that it adds no
  // slot the runtime's table lacks.
  ~IDirect3DResource8() = default;
};

// Unlike its Direct3D 9 twin, a surface is no resource.
class IDirect3DSurface8 : public Unknown {
 public:
  // These four methods repeat the first four slots of IDirect3DResource8 because this class does
  // not derive from it. They must keep exactly these positions.
  virtual HRESULT GetDevice(IDirect3DDevice8** device) = 0;
  virtual HRESULT SetPrivateData(REFGUID id, const void* data, DWORD size, DWORD flags) = 0;
  virtual HRESULT GetPrivateData(REFGUID id, void* data, DWORD* size) = 0;
  virtual HRESULT FreePrivateData(REFGUID id) = 0;
  // For a level of a texture, this hands back the owning texture and adds a reference to it, which
  // the caller must release.
  virtual HRESULT GetContainer(REFIID id, void** container) = 0;
  virtual HRESULT GetDesc(D3DSURFACE_DESC* desc) = 0;
  // A null rect locks the whole surface. Rows must be stepped by the returned Pitch, which can
  // exceed width times bytes per pixel. Each successful lock needs an UnlockRect before the
  // surface is drawn with.
  virtual HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) = 0;
  virtual HRESULT UnlockRect() = 0;

 protected:
  ~IDirect3DSurface8() = default;
};

class IDirect3DBaseTexture8 : public IDirect3DResource8 {
 public:
  // Returns the previous most-detailed level. It only affects managed textures.
  virtual DWORD SetLOD(DWORD lod) = 0;
  virtual DWORD GetLOD() = 0;
  // Valid level indices for the methods below run from 0 to this count minus 1. For example, a
  // full chain on a 256 by 256 texture has 9 levels.
  virtual DWORD GetLevelCount() = 0;

 protected:
  ~IDirect3DBaseTexture8() = default;
};

class IDirect3DTexture8 : public IDirect3DBaseTexture8 {
 public:
  virtual HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) = 0;
  // The returned surface carries an added reference that the caller must release.
  virtual HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface8** surface) = 0;
  virtual HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) = 0;
  virtual HRESULT UnlockRect(UINT level) = 0;
  // A null rect marks the whole texture dirty, so the next UpdateTexture copies all of it.
  virtual HRESULT AddDirtyRect(const RECT* rect) = 0;

 protected:
  ~IDirect3DTexture8() = default;
};

class IDirect3DVertexBuffer8 : public IDirect3DResource8 {
 public:
  // An offset and size of 0 lock the whole buffer. The byte pointer written to data is valid only
  // until Unlock.
  virtual HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags) = 0;
  virtual HRESULT Unlock() = 0;
  virtual HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) = 0;

 protected:
  ~IDirect3DVertexBuffer8() = default;
};

class IDirect3DDevice8 : public Unknown {
 public:
  // After the device is lost, this keeps reporting failure until the device can be reset. Only
  // then does Reset succeed.
  virtual HRESULT TestCooperativeLevel() = 0;
  virtual UINT GetAvailableTextureMem() = 0;
  virtual HRESULT ResourceManagerDiscardBytes(DWORD bytes) = 0;
  virtual HRESULT GetDirect3D(IDirect3D8** direct3D) = 0;
  virtual HRESULT GetDeviceCaps(D3DCAPS8* caps) = 0;
  virtual HRESULT GetDisplayMode(D3DDISPLAYMODE* mode) = 0;
  virtual HRESULT GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* parameters) = 0;
  virtual HRESULT SetCursorProperties(UINT hotX, UINT hotY, IDirect3DSurface8* bitmap) = 0;
  virtual void SetCursorPosition(int x, int y, DWORD flags) = 0;
  virtual BOOL ShowCursor(BOOL show) = 0;
  virtual HRESULT CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* parameters,
                                            IDirect3DSwapChain8** swapChain) = 0;
  // Every default-pool resource and every additional swap chain must be released before this call,
  // or it fails and the device stays lost.
  virtual HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) = 0;
  virtual HRESULT Present(const RECT* source, const RECT* destination, HWND window,
                          const RGNDATA* dirtyRegion) = 0;
  // The returned back buffer carries an added reference that the caller must release.
  virtual HRESULT GetBackBuffer(UINT index, D3DBACKBUFFER_TYPE type,
                                IDirect3DSurface8** surface) = 0;
  virtual HRESULT GetRasterStatus(D3DRASTER_STATUS* status) = 0;
  virtual void SetGammaRamp(DWORD flags, const D3DGAMMARAMP* ramp) = 0;
  virtual void GetGammaRamp(D3DGAMMARAMP* ramp) = 0;
  // A levels value of 0 builds the whole chain down to 1 by 1.
  virtual HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage,
                                D3DFORMAT format, D3DPOOL pool, IDirect3DTexture8** texture) = 0;
  virtual HRESULT CreateVolumeTexture(UINT width, UINT height, UINT depth, UINT levels,
                                      DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                      IDirect3DVolumeTexture8** texture) = 0;
  virtual HRESULT CreateCubeTexture(UINT edge, UINT levels, DWORD usage, D3DFORMAT format,
                                    D3DPOOL pool, IDirect3DCubeTexture8** texture) = 0;
  virtual HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                     IDirect3DVertexBuffer8** buffer) = 0;
  virtual HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                    IDirect3DIndexBuffer8** buffer) = 0;
  virtual HRESULT CreateRenderTarget(UINT width, UINT height, D3DFORMAT format,
                                     D3DMULTISAMPLE_TYPE multiSample, BOOL lockable,
                                     IDirect3DSurface8** surface) = 0;
  virtual HRESULT CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format,
                                            D3DMULTISAMPLE_TYPE multiSample,
                                            IDirect3DSurface8** surface) = 0;
  virtual HRESULT CreateImageSurface(UINT width, UINT height, D3DFORMAT format,
                                     IDirect3DSurface8** surface) = 0;
  // A null sourceRects with a count of 0 copies the whole source to the same spot in the
  // destination. Both surfaces must share one format.
  virtual HRESULT CopyRects(IDirect3DSurface8* source, const RECT* sourceRects, UINT count,
                            IDirect3DSurface8* destination, const POINT* destinationPoints) = 0;
  // Copies the dirty regions of a system-memory texture into a default-pool texture of matching
  // format.
  virtual HRESULT UpdateTexture(IDirect3DBaseTexture8* source,
                                IDirect3DBaseTexture8* destination) = 0;
  virtual HRESULT GetFrontBuffer(IDirect3DSurface8* destination) = 0;
  // The colour and the depth target in one call; a null depth surface means none.
  virtual HRESULT SetRenderTarget(IDirect3DSurface8* surface, IDirect3DSurface8* depth) = 0;
  virtual HRESULT GetRenderTarget(IDirect3DSurface8** surface) = 0;
  virtual HRESULT GetDepthStencilSurface(IDirect3DSurface8** surface) = 0;
  // BeginScene and EndScene must bracket every draw call of a frame, and Present comes only after
  // EndScene.
  virtual HRESULT BeginScene() = 0;
  virtual HRESULT EndScene() = 0;
  // A count of 0 with null rects clears the whole viewport. The flags choose among target, depth
  // and stencil, and z lies in the range 0 to 1.
  virtual HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour,
                        float z, DWORD stencil) = 0;
  virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) = 0;
  virtual HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) = 0;
  virtual HRESULT MultiplyTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) = 0;
  virtual HRESULT SetViewport(const D3DVIEWPORT8* viewport) = 0;
  virtual HRESULT GetViewport(D3DVIEWPORT8* viewport) = 0;
  virtual HRESULT SetMaterial(const D3DMATERIAL8* material) = 0;
  virtual HRESULT GetMaterial(D3DMATERIAL8* material) = 0;
  virtual HRESULT SetLight(DWORD index, const D3DLIGHT8* light) = 0;
  virtual HRESULT GetLight(DWORD index, D3DLIGHT8* light) = 0;
  virtual HRESULT LightEnable(DWORD index, BOOL enable) = 0;
  virtual HRESULT GetLightEnable(DWORD index, BOOL* enabled) = 0;
  virtual HRESULT SetClipPlane(DWORD index, const float* plane) = 0;
  virtual HRESULT GetClipPlane(DWORD index, float* plane) = 0;
  virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
  virtual HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) = 0;
  // Every state call made between BeginStateBlock and EndStateBlock is recorded into a block named
  // by the returned DWORD token. The token stays valid until DeleteStateBlock.
  virtual HRESULT BeginStateBlock() = 0;
  virtual HRESULT EndStateBlock(DWORD* token) = 0;
  virtual HRESULT ApplyStateBlock(DWORD token) = 0;
  // Overwrites the block's recorded values with the device's current values for the same states.
  virtual HRESULT CaptureStateBlock(DWORD token) = 0;
  virtual HRESULT DeleteStateBlock(DWORD token) = 0;
  virtual HRESULT CreateStateBlock(D3DSTATEBLOCKTYPE type, DWORD* token) = 0;
  virtual HRESULT SetClipStatus(const D3DCLIPSTATUS8* status) = 0;
  virtual HRESULT GetClipStatus(D3DCLIPSTATUS8* status) = 0;
  virtual HRESULT GetTexture(DWORD stage, IDirect3DBaseTexture8** texture) = 0;
  // Passing null unbinds the stage.
  virtual HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture8* texture) = 0;
  virtual HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state,
                                       DWORD* value) = 0;
  // In this interface, texture filtering and addressing are texture stage states; there are no
  // sampler states.
  virtual HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state,
                                       DWORD value) = 0;
  virtual HRESULT ValidateDevice(DWORD* passes) = 0;
  virtual HRESULT GetInfo(DWORD id, void* info, DWORD size) = 0;
  virtual HRESULT SetPaletteEntries(UINT palette, const PALETTEENTRY* entries) = 0;
  virtual HRESULT GetPaletteEntries(UINT palette, PALETTEENTRY* entries) = 0;
  virtual HRESULT SetCurrentTexturePalette(UINT palette) = 0;
  virtual HRESULT GetCurrentTexturePalette(UINT* palette) = 0;
  // The count is in primitives, not vertices. Six vertices make 2 primitives as a triangle list
  // and 4 as a strip.
  virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT count) = 0;
  // Each index read is added to the baseVertex given to SetIndices. minIndex and vertexCount bound
  // the vertices that are referenced. For example, 12 indices drawn as a triangle list give a
  // count of 4.
  virtual HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertexCount,
                                       UINT startIndex, UINT count) = 0;
  // Vertices are read straight from caller memory at stride bytes apart, with no vertex buffer
  // involved.
  virtual HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT count, const void* vertices,
                                  UINT stride) = 0;
  virtual HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertexCount,
                                         UINT count, const void* indices,
                                         D3DFORMAT indexFormat, const void* vertices,
                                         UINT stride) = 0;
  virtual HRESULT ProcessVertices(UINT sourceStart, UINT destinationIndex, UINT vertexCount,
                                  IDirect3DVertexBuffer8* destination, DWORD flags) = 0;
  // The declaration tokens describe how the streams are laid out. The handle written back is what
  // SetVertexShader and DeleteVertexShader take.
  virtual HRESULT CreateVertexShader(const DWORD* declaration, const DWORD* function,
                                     DWORD* handle, DWORD usage) = 0;
  // A fixed-function vertex format doubles as the vertex-shader handle.
  virtual HRESULT SetVertexShader(DWORD handle) = 0;
  virtual HRESULT GetVertexShader(DWORD* handle) = 0;
  virtual HRESULT DeleteVertexShader(DWORD handle) = 0;
  // The count is in four-component registers. A 4 by 4 matrix fills 4 of them, which is 16 floats.
  virtual HRESULT SetVertexShaderConstant(DWORD start, const void* values, DWORD count) = 0;
  virtual HRESULT GetVertexShaderConstant(DWORD start, void* values, DWORD count) = 0;
  virtual HRESULT GetVertexShaderDeclaration(DWORD handle, void* data, DWORD* size) = 0;
  virtual HRESULT GetVertexShaderFunction(DWORD handle, void* data, DWORD* size) = 0;
  // There is no offset parameter, so drawing addresses the buffer from its start plus startVertex
  // times the stride.
  virtual HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) = 0;
  virtual HRESULT GetStreamSource(UINT stream, IDirect3DVertexBuffer8** buffer,
                                  UINT* stride) = 0;
  virtual HRESULT SetIndices(IDirect3DIndexBuffer8* indices, UINT baseVertex) = 0;
  virtual HRESULT GetIndices(IDirect3DIndexBuffer8** indices, UINT* baseVertex) = 0;
  virtual HRESULT CreatePixelShader(const DWORD* function, DWORD* handle) = 0;
  virtual HRESULT SetPixelShader(DWORD handle) = 0;
  virtual HRESULT GetPixelShader(DWORD* handle) = 0;
  virtual HRESULT DeletePixelShader(DWORD handle) = 0;
  virtual HRESULT SetPixelShaderConstant(DWORD start, const void* values, DWORD count) = 0;
  virtual HRESULT GetPixelShaderConstant(DWORD start, void* values, DWORD count) = 0;
  virtual HRESULT GetPixelShaderFunction(DWORD handle, void* data, DWORD* size) = 0;
  virtual HRESULT DrawRectPatch(UINT handle, const float* segments,
                                const D3DRECTPATCH_INFO* info) = 0;
  virtual HRESULT DrawTriPatch(UINT handle, const float* segments,
                               const D3DTRIPATCH_INFO* info) = 0;
  virtual HRESULT DeletePatch(UINT handle) = 0;

 protected:
  ~IDirect3DDevice8() = default;
};

// The root object that Direct3DCreate8 returns.
class IDirect3D8 : public Unknown {
 public:
  virtual HRESULT RegisterSoftwareDevice(void* initialize) = 0;
  // Adapter ordinals run from 0 to this count minus 1.
  virtual UINT GetAdapterCount() = 0;
  virtual HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags,
                                       D3DADAPTER_IDENTIFIER8* identifier) = 0;
  virtual UINT GetAdapterModeCount(UINT adapter) = 0;
  // The index runs from 0 to GetAdapterModeCount(adapter) minus 1.
  virtual HRESULT EnumAdapterModes(UINT adapter, UINT index, D3DDISPLAYMODE* mode) = 0;
  virtual HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) = 0;
  // Reports success only when the adapter can render with this pair of display and back-buffer
  // formats in the given windowing mode.
  virtual HRESULT CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT displayFormat,
                                  D3DFORMAT backBufferFormat, BOOL windowed) = 0;
  virtual HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                    DWORD usage, D3DRESOURCETYPE resourceType,
                                    D3DFORMAT checkFormat) = 0;
  virtual HRESULT CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type,
                                             D3DFORMAT surfaceFormat, BOOL windowed,
                                             D3DMULTISAMPLE_TYPE multiSample) = 0;
  virtual HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                         D3DFORMAT renderTargetFormat,
                                         D3DFORMAT depthFormat) = 0;
  virtual HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps) = 0;
  virtual HMONITOR GetAdapterMonitor(UINT adapter) = 0;
  // On success, the device is written through the last argument.
  virtual HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD flags,
                               D3DPRESENT_PARAMETERS* parameters,
                               IDirect3DDevice8** device) = 0;

 protected:
  ~IDirect3D8() = default;
};

using Direct3DCreate8Function = IDirect3D8* (*)(UINT sdkVersion);

}  // namespace d3d8
