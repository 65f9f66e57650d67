// Adapters that record what the particle system asks of them.
#pragma once

#include "platform/particles/MP_Adapters.h"

#include <cstdint>
#include <string>
#include <vector>

namespace test {

// Every RecordingAtlas made by a RecordingDevice writes into that device's single log, so a test
// reads the calls made to all pages in one place.
struct AtlasLog {
  std::vector<MP_TextureRequest> loads;
  std::vector<bool> blendModes;
  std::vector<MP_Quad> quads;
  std::vector<float> intensities;
  int flushes = 0;
  int releases = 0;
};

class RecordingAtlas : public MP_Atlas {
 public:
  RecordingAtlas(int width, int height, AtlasLog& log) : MP_Atlas(width, height, ""), log(log) {}
  void ReleaseTexture() override { ++log.releases; }
  void LoadTexture(const MP_TextureRequest& request) override { log.loads.push_back(request); }
  // Clearing a rectangle is accepted but not recorded.
  void ClearRect(const MP_TextureRequest&) override {}
  void FlushQuads() override { ++log.flushes; }
  void AddParticleQuad(const MP_Quad& quad, float intensity) override {
    log.quads.push_back(quad);
    log.intensities.push_back(intensity);
  }
  void SetBlendMode(bool additive) override { log.blendModes.push_back(additive); }

 private:
  AtlasLog& log;
};

class RecordingDevice : public MP_Device {
 public:
  RecordingDevice() : MP_Device(1024, 768) {}
  // The requested page size is passed on to the recording atlas, and every call is counted in
  // atlasesMade.
  MP_Atlas* NewAtlas(int atlasWidth, int atlasHeight, const std::string&) override {
    ++atlasesMade;
    return new RecordingAtlas(atlasWidth, atlasHeight, log);
  }
  AtlasLog log;
  int atlasesMade = 0;
};

class FakeParticlePlatform : public MP_Platform {
 public:
  explicit FakeParticlePlatform(uint32_t* tick) : tick(tick) {}
  // The tick is read through a pointer, so when a test changes its own variable, the next GetTick
  // returns the new value.
  uint32_t GetTick() override { return *tick; }
  bool CreateFolderChain(const std::string&) override { return true; }
  // Folder queries fail and the .ptc search finds nothing, so only files loaded by path reach the
  // manager.
  bool GetTempFolder() override { return false; }
  bool GetParticlesFolder() override { return false; }
  bool GetTexturesFolder() override { return false; }
  const char* FindFirstPtc() override { return nullptr; }
  const char* FindNextPtc() override { return nullptr; }
  void SaveCurrentFolder() override {}
  void RestoreCurrentFolder() override {}

 private:
  uint32_t* tick;
};

}  // namespace test
