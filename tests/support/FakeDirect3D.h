// A Direct3D runtime for tests: one core with a Direct3D 9 and a Direct3D 8 face,
// registered in the module table as "d3d9.dll" and "d3d8.dll" while it lives. Textures,
// surfaces and vertex buffers have real memory (locks hand out rows with a padded pitch),
// objects are reference-counted, and the runtime's rules are checked and counted instead
// of crashing: scenes and locks must pair, Reset is refused while default-pool resources
// or surface references live (Direct3D 8 answers that with D3DERR_DEVICELOST),
// default-pool textures and an unlockable back buffer cannot be locked, viewports must lie
// inside the target and GetRenderTargetData needs an equal system-memory surface, and a
// render-target texture needs a format the adapter offers for render targets. Where the
// real runtime lets a breach pass (Present inside a scene, a Direct3D 9 viewport beyond
// its target) it is counted all the same but answered with success. Every call is logged; every draw keeps a snapshot of the state
// and its vertices. Scripts make the Nth call of a method, or every call, fail and give
// TestCooperativeLevel a sequence of results; a video-memory budget makes default-pool
// creation fail once default-pool and managed memory would exceed it.
#pragma once

#include "platform/PlatformDirect3D.h"

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace test {

// The capabilities the back ends read, given to either version's record.
struct FakeD3DCaps {
  d3d::DWORD TextureCaps = 0;
  d3d::DWORD MaxTextureWidth = 2048, MaxTextureHeight = 2048;
  d3d::DWORD VertexProcessingCaps = 1;
};

struct FakeD3DAdapter {
  std::string description = "Fake Display Adapter";
  std::string driver = "fakedisplay.dll";
  d3d::DWORD vendorId = 0x1234, deviceId = 0x5678, subSysId = 0x9ABCDEF0;
  d3d::D3DDISPLAYMODE displayMode{1024, 768, 60, d3d::D3DFMT_X8R8G8B8};
  FakeD3DCaps caps;
  // Formats the adapter accepts: as textures, as render-target textures, as full-screen
  // back buffers and as depth buffers; at first those Wine's Direct3D accepts.
  std::set<d3d::D3DFORMAT> textureFormats, renderTargetFormats, displayFormats, depthFormats;
  // CreateDevice with hardware vertex processing fails with D3DERR_NOTAVAILABLE.
  bool refuseHardwareVertexProcessing = false;

  FakeD3DAdapter();
};

struct FakeD3DCall {
  std::string method;
  std::string args;  // the arguments, space-separated
};

// The device state when a draw was made, and its vertices.
struct FakeD3DDraw {
  d3d::D3DPRIMITIVETYPE type{};
  UINT primitives = 0;
  d3d::DWORD fvf = 0;
  UINT stride = 0;
  std::vector<uint8_t> vertices;
  d3d::D3DMATRIX world{}, view{}, projection{};
  d3d::D3DVIEWPORT viewport{};
  std::map<d3d::DWORD, d3d::DWORD> renderStates;
  const void* texture0 = nullptr;
  UINT textureWidth = 0, textureHeight = 0;  // of texture0
  // The texture drawn into (the same pointer as texture0 where it is drawn from), null for
  // the back buffer.
  const void* target = nullptr;

  int vertexCount() const { return stride ? int(vertices.size() / stride) : 0; }
  // Where vertex i lands in the target, in pixels: pre-transformed vertices as given,
  // others through world, view, projection and the viewport.
  void pixel(int i, float* x, float* y) const;
};

class FakeDirect3D {
 public:
  FakeDirect3D();
  ~FakeDirect3D();
  FakeDirect3D(const FakeDirect3D&) = delete;
  FakeDirect3D& operator=(const FakeDirect3D&) = delete;

  FakeD3DAdapter adapter;
  // Bytes of video memory shared by default-pool and managed resources.
  uint64_t videoMemoryBudget = 64u << 20;

  // Scripts.
  // The nth call (from 1) of the method, counted from now, answers result.
  void failCall(const std::string& method, int nth, d3d::HRESULT result);
  // Every call of the method from now answers result (an event query that never signals).
  void answerEveryCall(const std::string& method, d3d::HRESULT result);
  // The device's state as TestCooperativeLevel meets these in turn; it keeps the last one
  // until a Reset succeeds (D3D_OK) or is refused (D3DERR_DEVICENOTRESET). A lost device
  // refuses Reset, and a device in either state Present, with D3DERR_DEVICELOST.
  std::deque<d3d::HRESULT> cooperativeLevels;

  // What happened.
  const std::vector<FakeD3DCall>& calls() const { return calls_; }
  std::vector<std::string> callsOf(const std::string& method) const;
  int countOf(const std::string& method) const;
  // The methods in call order, from the first call of `from` (or the start).
  std::vector<std::string> sequence(const std::string& from = "") const;
  void clearCalls();
  const std::vector<FakeD3DDraw>& draws() const { return draws_; }
  const std::vector<std::string>& violations() const { return violations_; }
  // Runtime objects still referenced by the program (Direct3D objects, devices,
  // resources, surface references, pixel-shader handles).
  int liveObjects() const;

  // The device: version 9 or 8, 0 without one.
  int deviceVersion() const;
  bool inScene() const;
  d3d::DWORD renderState(d3d::D3DRENDERSTATETYPE state) const;
  d3d::DWORD textureStageState(d3d::DWORD stage, d3d::D3DTEXTURESTAGESTATETYPE state) const;
  d3d::D3DMATRIX transform(d3d::D3DTRANSFORMSTATETYPE state) const;
  d3d::D3DVIEWPORT viewport() const;
  bool lightEnabled(d3d::DWORD index) const;
  d3d::D3DLIGHT light(d3d::DWORD index) const;
  d3d::D3DMATERIAL material() const;
  const void* pixelShader() const;  // the object (9) or the handle (8)
  // The present parameters the device was made or last reset with.
  UINT backBufferWidth() const;
  UINT backBufferHeight() const;
  d3d::D3DFORMAT backBufferFormat() const;
  bool windowed() const;
  bool autoDepthStencil() const;
  d3d::D3DFORMAT autoDepthStencilFormat() const;
  UINT presentationInterval() const;
  d3d::DWORD swapEffect() const;
  d3d::DWORD presentFlags() const;
  d3d::DWORD behaviourFlags() const;
  // A back-buffer pixel as stored (zero-extended).
  uint32_t backBufferPixel(int x, int y) const;

  struct Core;

 private:
  std::unique_ptr<Core> core_;
  std::vector<FakeD3DCall>& calls_;
  std::vector<FakeD3DDraw>& draws_;
  std::vector<std::string>& violations_;
};

// Pitch of a locked row for a width of bytes: always more than the row needs, so code
// that assumes tight rows is caught.
int fakeD3DPitch(int rowBytes);
int fakeD3DBytesPerPixel(d3d::D3DFORMAT format);

}  // namespace test
