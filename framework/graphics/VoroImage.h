// The framework's image: an engine picture together with what it was made from (the bytes
// of an image file and of its alpha companion, or pixels held in memory), a cel grid and
// cel animation timing. Loading reads and decodes; the texture is made on first use.
#pragma once

#include "framework/graphics/Rect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class KGraphic;
class KPixelBuffer;

namespace Voro {

// Timing of a cel animation. Delays and durations are in the unit of the time given to
// GetFrame.
struct AnimInfo {
  enum Kind { None = 0, Once = 1, PingPong = 2, Loop = 3 };

  int kind = None;
  float frameDelay = 1.0f;
  int frameCount = 1;
  std::vector<int> perFrameDelays;  // empty: every frame lasts frameDelay
  std::vector<int> frameMap;        // empty: frame i shows cel i
  int totalDuration = 0;

  // Derives the frame count, the ping-pong map and the total duration; a delay above 0
  // becomes the delay of the first or of the last frame.
  void Compute(int celCount, int firstFrameDelay, int lastFrameDelay);
  // The cel shown at the time. An animation without a duration or with a frame delay
  // below 1 shows cel 0.
  int GetFrame(int time) const;
};

// Pixels are 32 bits each, row by row, with their bytes in memory in the order red,
// green, blue, alpha (the layout of KPixelBuffer).
class VoroImage {
 public:
  VoroImage();
  // A copy of the sources, bits and settings, with a picture of its own made from them.
  VoroImage(const VoroImage& other);
  VoroImage& operator=(const VoroImage&) = delete;
  virtual ~VoroImage();

  // Drops the bits and takes a new size; the pixels are made later (SetBits, Clear).
  virtual void Create(int width, int height);
  // Every pixel transparent black.
  virtual void Clear();
  virtual int GetWidth();
  virtual int GetHeight();
  virtual int GetRows();
  virtual int GetCols();
  // The picture, first uploading changed bits or decoded file pixels; null without a
  // renderer.
  virtual KGraphic* GetPicture();
  virtual bool LoadA(const std::string& path, bool withAlpha);
  // Reads the file (trying the image extensions when the path as given cannot be read),
  // finds its alpha companion when asked and decodes it into the picture.
  virtual bool Load(const std::wstring& path, bool withAlpha);
  virtual int GetCelWidth();
  virtual int GetCelHeight();
  virtual Rect GetCelRectByIndex(int index);
  virtual Rect GetCelRect(int col, int row);
  virtual int GetAnimCel(int time);
  // The cel of the animation frame: a vertical strip with fewer than 2 columns, else a
  // horizontal one.
  virtual Rect GetAnimCelRect(int time);
  // Decodes the kept files into pixels when there are none yet. The caller may keep using
  // the array: from then on it survives uploads. Null when nothing could be decoded.
  virtual uint32_t* GetBits();
  virtual void SetBits(const uint32_t* pixels, int width, int height);
  // Whether the source data are freed once the picture is uploaded.
  virtual void SetPurgeBits(bool purge);
  // The bits are uploaded again before the picture is next used.
  virtual void BitsChanged();
  // 0 clamp, 1 repeat, 2 mirrored repeat; other values are ignored.
  virtual void SetWrapMode(int mode);
  virtual int GetWrapMode();
  virtual bool GetNoSmoothing();
  virtual void SetNoSmoothing(bool noSmoothing);
  virtual void SetRows(int rows);
  virtual void SetCols(int cols);
  virtual void SetAnimInfo(const AnimInfo& info);
  virtual AnimInfo GetAnimInfo();
  // mode as for KGraphic::loadPictureFromMemory: 1 decodes, 2 uploads what 1 decoded,
  // 0 does both.
  virtual bool UploadFileData(int mode);
  virtual bool UploadBits();
  virtual void LoadAlphaA(const std::string& path);
  // Looks for folder/_name.ext, then folder/name_.ext, over the image extensions.
  virtual void LoadAlpha(const std::wstring& path);
  // Frees the bits and the kept files, and stops purging.
  virtual void FreeBits();
  // The colour and the alpha file actually read; empty when none.
  const std::wstring& GetFilePath() const { return filePath; }
  const std::wstring& GetAlphaPath() const { return alphaPath; }

 private:
  // A whole file kept in memory.
  struct KeptFile {
    std::unique_ptr<unsigned char[]> data;
    long size = 0;

    bool Read(const std::string& path);
    void Free();
    KeptFile Copy() const;
  };

  // Reads the first of the candidate paths that can be read into file; "" for none.
  static std::wstring ReadFirst(KeptFile& file, const std::vector<std::wstring>& candidates);
  // Decodes a kept file, reading it again from its path when its bytes were freed; the
  // bytes are freed once decoded.
  static bool DecodeKept(KeptFile& file, const std::wstring& path, KPixelBuffer& out);
  // Fresh bits of the decoded size.
  void TakeBits(int width, int height);
  void TakePictureSize();

  std::wstring filePath;
  std::wstring alphaPath;
  int width = 0, height = 0;
  int rows = 1, cols = 1;
  AnimInfo animInfo;
  bool fileDataDecoded = false;  // the picture holds decoded file pixels, not uploaded yet
  bool uploaded = false;
  KeptFile fileBytes;
  KeptFile alphaBytes;
  bool noSmoothing = false;
  std::unique_ptr<uint32_t[]> bits;
  bool bitsChanged = false;
  bool purgeBits = true;
  std::unique_ptr<KGraphic> picture;
  int wrapMode = 0;
};

// Stands for a movie: loads nothing, has no picture and no bits, and keeps a playing flag.
class VoroMovie : public VoroImage {
 public:
  ~VoroMovie() override = default;

  virtual void Update() {}
  virtual bool IsPlaying() { return playing; }
  virtual void Play() { playing = true; }
  virtual void Stop() { playing = false; }

  int GetRows() override { return 1; }
  int GetCols() override { return 1; }
  void SetRows(int) override { VoroImage::SetRows(1); }
  void SetCols(int) override { VoroImage::SetCols(1); }
  bool Load(const std::wstring&, bool) override { return true; }
  bool LoadA(const std::string&, bool) override { return true; }
  KGraphic* GetPicture() override { return nullptr; }
  uint32_t* GetBits() override { return nullptr; }
  void SetBits(const uint32_t*, int, int) override {}
  void SetPurgeBits(bool) override {}
  void BitsChanged() override {}

 private:
  bool playing = false;
};

}  // namespace Voro
