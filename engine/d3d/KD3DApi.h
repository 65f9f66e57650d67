// The two Direct3D versions as one back end sees them: every place where the Direct3D 8
// back end differs from the Direct3D 9 one is a member of these traits, so the back end
// itself is written once, as templates over them.
#pragma once

#include "platform/PlatformDirect3D8.h"
#include "platform/PlatformDirect3D9.h"

#include <functional>

// Reads locked back-buffer pixels: their lock and format.
using KBackBufferReader = std::function<bool(const d3d::D3DLOCKED_RECT&, d3d::D3DFORMAT)>;

struct D3D9Api {
  using Direct3D = d3d9::IDirect3D9;
  using Device = d3d9::IDirect3DDevice9;
  using Surface = d3d9::IDirect3DSurface9;
  using Texture = d3d9::IDirect3DTexture9;
  using VertexBuffer = d3d9::IDirect3DVertexBuffer9;
  using PresentParameters = d3d9::D3DPRESENT_PARAMETERS;
  using Caps = d3d9::D3DCAPS9;
  using AdapterIdentifier = d3d9::D3DADAPTER_IDENTIFIER9;
  using SurfaceDesc = d3d9::D3DSURFACE_DESC;
  using CreateFunction = d3d9::Direct3DCreate9Function;
  // The device's pixel shader: an object, null while none exists.
  using ShaderObject = d3d9::IDirect3DPixelShader9*;

  static constexpr const char* kLogPrefix = "D3D9";
  static constexpr const char* kLibrary = "d3d9.dll";
  static constexpr const char* kEntryPoint = "Direct3DCreate9";
  static constexpr const char* kInterfaceName = "Direct3D9";
  static constexpr UINT kSdkVersion = d3d9::D3D_SDK_VERSION;
  // Usage under which a full-screen back-buffer format is checked.
  static constexpr d3d::DWORD kBackBufferCheckUsage = 0;
  // System key presses reach the game as key events, Alt+Enter as the screen toggle.
  static constexpr bool kSystemKeyEvents = true;
  // Direct3D 8 only: a full-screen device is reset and the window minimised as soon as it
  // loses the foreground, and a windowed frame (presented without vertical sync) is held
  // to the desktop's refresh rate.
  static constexpr bool kResetsInBackground = false;
  static constexpr bool kWindowedCapAtDesktopRate = false;
  // Locks of texture levels the pictures write.
  static constexpr d3d::DWORD kTextureLockFlags = 0;

  // Swap effect, presentation interval and flags for the mode and the frame-rate setting.
  static void setPresentation(PresentParameters& pp, bool fullScreen, int maxFrameRate);
  static void logCreateDeviceFailure(d3d::HRESULT result, d3d::D3DFORMAT backBufferFormat);
  // After Present: in full screen the frame waits until the device has finished it, for a
  // bounded time; false when the device did not finish in that time.
  static bool waitForFrame(Device* device, d3d::HRESULT presented, bool fullScreen,
                           int maxFrameRate);
  static d3d::HRESULT setVertexFormat(Device* device, d3d::DWORD fvf);
  static d3d::HRESULT getBackBuffer(Device* device, Surface** surface);
  static d3d::HRESULT createTexture(Device* device, UINT width, UINT height, UINT levels,
                                    d3d::DWORD usage, d3d::D3DFORMAT format, d3d::D3DPOOL pool,
                                    Texture** texture);
  // Filtering (with the mip filter when asked) and addressing of a texture stage.
  static void setFilter(Device* device, d3d::DWORD stage, d3d::DWORD filter, bool mip);
  static void setAddressing(Device* device, d3d::DWORD stage, d3d::DWORD mode);
  // Drawing goes into the colour surface, with the depth surface when there is one.
  static void setRenderTarget(Device* device, Surface* colour, Surface* depth);
  static d3d::HRESULT createDepthStencilSurface(Device* device, UINT width, UINT height,
                                                d3d::D3DFORMAT format, Surface** surface);
  static d3d::HRESULT createVertexBuffer(Device* device, UINT length, d3d::DWORD usage,
                                         d3d::DWORD fvf, VertexBuffer** buffer);
  static d3d::HRESULT lockVertexBuffer(VertexBuffer* buffer, d3d::DWORD flags, void** data);
  static d3d::HRESULT setStreamSource(Device* device, VertexBuffer* buffer, UINT stride);
  // Locks the frame for reading and hands it to the reader (false, logged, when the
  // device cannot give it); the reader's answer is the result.
  static bool readBackBuffer(Device* device, const KBackBufferReader& reader);

  static d3d::HRESULT setPixelShader(Device* device, ShaderObject shader);
  static d3d::HRESULT setPixelShaderConstant(Device* device, int index, const float* values);
  static d3d::HRESULT createPixelShader(Device* device, const d3d::DWORD* tokens,
                                        ShaderObject* shader);
  // Gives the shader back to the device and forgets it.
  static void releasePixelShader(Device* device, ShaderObject& shader);
};

struct D3D8Api {
  using Direct3D = d3d8::IDirect3D8;
  using Device = d3d8::IDirect3DDevice8;
  using Surface = d3d8::IDirect3DSurface8;
  using Texture = d3d8::IDirect3DTexture8;
  using VertexBuffer = d3d8::IDirect3DVertexBuffer8;
  using PresentParameters = d3d8::D3DPRESENT_PARAMETERS;
  using Caps = d3d8::D3DCAPS8;
  using AdapterIdentifier = d3d8::D3DADAPTER_IDENTIFIER8;
  using SurfaceDesc = d3d8::D3DSURFACE_DESC;
  using CreateFunction = d3d8::Direct3DCreate8Function;
  // The device's pixel shader: a handle, 0 while none exists.
  using ShaderObject = d3d::DWORD;

  static constexpr const char* kLogPrefix = "D3D8";
  static constexpr const char* kLibrary = "d3d8.dll";
  static constexpr const char* kEntryPoint = "Direct3DCreate8";
  static constexpr const char* kInterfaceName = "Direct3D8";
  static constexpr UINT kSdkVersion = d3d8::D3D_SDK_VERSION;
  static constexpr d3d::DWORD kBackBufferCheckUsage = d3d::D3DUSAGE_RENDERTARGET;
  static constexpr bool kSystemKeyEvents = false;
  static constexpr bool kResetsInBackground = true;
  static constexpr bool kWindowedCapAtDesktopRate = true;
  static constexpr d3d::DWORD kTextureLockFlags = d3d::D3DLOCK_DISCARD;

  static void setPresentation(PresentParameters& pp, bool fullScreen, int maxFrameRate);
  static void logCreateDeviceFailure(d3d::HRESULT result, d3d::D3DFORMAT backBufferFormat);
  static bool waitForFrame(Device* device, d3d::HRESULT presented, bool fullScreen,
                           int maxFrameRate);
  static d3d::HRESULT setVertexFormat(Device* device, d3d::DWORD fvf);
  static d3d::HRESULT getBackBuffer(Device* device, Surface** surface);
  static d3d::HRESULT createTexture(Device* device, UINT width, UINT height, UINT levels,
                                    d3d::DWORD usage, d3d::D3DFORMAT format, d3d::D3DPOOL pool,
                                    Texture** texture);
  // Filtering (with the mip filter when asked) and addressing of a texture stage.
  static void setFilter(Device* device, d3d::DWORD stage, d3d::DWORD filter, bool mip);
  static void setAddressing(Device* device, d3d::DWORD stage, d3d::DWORD mode);
  // Drawing goes into the colour surface, with the depth surface when there is one.
  static void setRenderTarget(Device* device, Surface* colour, Surface* depth);
  static d3d::HRESULT createDepthStencilSurface(Device* device, UINT width, UINT height,
                                                d3d::D3DFORMAT format, Surface** surface);
  static d3d::HRESULT createVertexBuffer(Device* device, UINT length, d3d::DWORD usage,
                                         d3d::DWORD fvf, VertexBuffer** buffer);
  static d3d::HRESULT lockVertexBuffer(VertexBuffer* buffer, d3d::DWORD flags, void** data);
  static d3d::HRESULT setStreamSource(Device* device, VertexBuffer* buffer, UINT stride);
  // Locks the frame for reading and hands it to the reader (false, logged, when the
  // device cannot give it); the reader's answer is the result.
  static bool readBackBuffer(Device* device, const KBackBufferReader& reader);

  static d3d::HRESULT setPixelShader(Device* device, ShaderObject shader);
  // Direct3D 8 has no constants of this kind: nothing is sent.
  static d3d::HRESULT setPixelShaderConstant(Device* device, int index, const float* values);
  static d3d::HRESULT createPixelShader(Device* device, const d3d::DWORD* tokens,
                                        ShaderObject* shader);
  static void releasePixelShader(Device* device, ShaderObject& shader);
};

// An engine log line of the back end: its prefix, then the formatted text.
template <class Api>
void logD3D(const char* format, ...) __attribute__((format(printf, 1, 2)));
