// The drawing context of a frame: a translation, a clip rectangle, a colour, a font, a draw
// mode and image flags, stacks of saved states and of world matrices, and the drawing
// operations, into the screen or into a target image.
//
// The screen is the game window the engine made last (ActiveWindow): its game size is the
// whole target of a screen context, and it is told the clip and the world matrix before
// every drawing call. Without a window the screen is 0 x 0.
#pragma once

#include "engine/KMatrix4.h"
#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class KBatch;
class KGraphic;
class KTextFace;

namespace Voro {

class VoroImage;
class VoroFont;

// A corner of a textured triangle: u and v are fractions of the image's width and height,
// the colour is 0xAARRGGBB.
struct TriVertex {
  float x, y;
  float u, v;
  uint32_t color;
};

// Everything PushState saves. Copies share the images and the font.
struct GraphicsState {
  VoroImage* destImage = nullptr;  // the target image; null for the screen
  VoroImage* drawImage = nullptr;  // whose picture draws the primitives
  float transX = 0, transY = 0;    // added to every drawing position
  Rect clip;                       // in translated coordinates
  Color color;
  VoroFont* font = nullptr;
  int drawMode = 0;  // 1 additive, anything else normal blending
  bool colorizeImages = false;
  bool colorCodes = false;
  bool smoothing = true;
  // The top is the back. Every saved state copies it, and an empty vector copies without
  // allocating (an empty deque does not).
  std::vector<KMatrix4> worldTransforms;
};

// A Transform whose matrix is also given as the engine's 4 x 4 world matrix.
class WorldTransform : public Transform {
 public:
  KMatrix4 GetMatrix4();
};

// The image whose picture the window renders into, or null while drawing goes to the
// screen. It follows whichever context drew last.
extern VoroImage* ActiveRenderTarget;
// Ends rendering into ActiveRenderTarget; the application calls it before presenting.
void EndActiveRenderTarget();

class Graphics : public GraphicsState {
 public:
  // Into the target image, or into the screen when it is null.
  explicit Graphics(VoroImage* target = nullptr);
  // The other's current state (not its saved states), drawing through its draw image.
  Graphics(const Graphics& other);
  Graphics& operator=(const Graphics&) = delete;
  virtual ~Graphics();

  virtual void PushState();
  // Restores the last saved state; nothing when none is saved.
  virtual void PopState();
  virtual void SetFont(VoroFont* newFont);
  virtual VoroFont* GetFont();
  virtual void SetColor(const Color& newColor);
  virtual Color* GetColor();
  virtual void SetDrawMode(int mode);
  virtual int GetDrawMode();
  virtual void SetColorizeImages(bool on);
  virtual bool GetColorizeImages();
  virtual void SetColorCodes(bool on);
  virtual bool GetColorCodes();
  virtual void SetSmoothing(bool on);
  virtual bool GetSmoothing();
  virtual void SetWorldTransform(WorldTransform& transform);
  virtual void ClearWorldTransforms();
  // Pushes the transform's matrix times the current top.
  virtual void PushWorldTransform(WorldTransform& transform);
  virtual void PopWorldTransform();
  virtual void Translate(int dx, int dy);
  virtual void TranslateF(float dx, float dy);

  // Rectangles given to the clip operations are moved by the translation, truncated.
  virtual void ClearClipRect();
  virtual void SetClipRectR(const Rect& rect);
  virtual void SetClipRect(int x, int y, int width, int height);
  virtual void ClipRectR(const Rect& rect);
  virtual void ClipRect(int x, int y, int width, int height);

  // The primitives draw in the current colour and nothing when its alpha is 0.
  virtual void DrawLine(int x1, int y1, int x2, int y2);
  virtual void DrawRectR(const Rect& rect);
  virtual void DrawRect(int x, int y, int width, int height);
  virtual void FillRectR(const Rect& rect);
  virtual void FillRect(int x, int y, int width, int height);
  // Fills with opaque black; the colour is kept.
  virtual void ClearRectR(const Rect& rect);
  virtual void ClearRect(int x, int y, int width, int height);
  // The polygon through the points in order, closed.
  virtual void PolyFill(const int points[][2], int count);

  // Image drawing. Nothing is drawn for a null image or one without a picture. The
  // top-left corner of an image of even size lands exactly at (x, y); an odd side puts it
  // half a pixel left or up.
  virtual void DrawImageStretched(VoroImage* image, int x, int y, int width, int height);
  virtual void DrawImageFRect(VoroImage* image, const FRect& dest, const FRect& src);
  virtual void DrawImageRect(VoroImage* image, const Rect& dest, const Rect& src);
  virtual void DrawImageSrc(VoroImage* image, int x, int y, const Rect& src);
  virtual void DrawImage(VoroImage* image, int x, int y);
  virtual void DrawImageSrcF(VoroImage* image, float x, float y, const Rect& src);
  virtual void DrawImageF(VoroImage* image, float x, float y);
  // Nine parts: the corners keep the size of a third of the source, the edges stretch
  // one way and the middle both.
  virtual void DrawImageBox(const Rect& src, const Rect& dest, VoroImage* image);
  virtual void DrawImageBoxFull(const Rect& dest, VoroImage* image);
  virtual void DrawImageCelRect(VoroImage* image, const Rect& dest, int col, int row);
  virtual void DrawImageCel(VoroImage* image, int x, int y, int col, int row);
  virtual void DrawImageAnim(VoroImage* image, int x, int y, int time);
  // With mirror, flipped left to right in the same place.
  virtual void DrawImageMirrorRect(VoroImage* image, const Rect& dest, const Rect& src,
                                   bool mirror);
  // Unscaled: the destination has the source's size.
  virtual void DrawImageMirrorSrc(VoroImage* image, int x, int y, const Rect& src, bool mirror);
  virtual void DrawImageMirror(VoroImage* image, int x, int y, bool mirror);
  // Turned about the point (cx, cy) from the source rectangle's top-left corner, which is
  // placed as DrawImageSrcF places it; src null means the whole image.
  virtual void DrawImageRotatedAt(VoroImage* image, int x, int y, float degrees, int cx, int cy,
                                  const Rect* src);
  virtual void DrawImageRotated(VoroImage* image, int x, int y, float degrees, const Rect* src);
  virtual void DrawImageRotatedF(VoroImage* image, float x, float y, float degrees, float cx,
                                 float cy, const Rect* src);
  virtual void DrawImageRotatedCenteredF(VoroImage* image, float x, float y, float degrees,
                                         const Rect* src);
  // The transform acts on the source centred on the origin; the result is placed at (x, y).
  virtual void DrawImageTransformSrc(VoroImage* image, Transform& transform, const Rect& src,
                                     float x, float y);
  virtual void DrawImageTransform(VoroImage* image, Transform& transform, float x, float y);
  // Textured triangles through the batch; positions are absolute (no translation).
  virtual void DrawTriangleTex(VoroImage* image, const TriVertex& a, const TriVertex& b,
                               const TriVertex& c);
  // Skips triangles whose three corners all have alpha 0.
  virtual void DrawTrianglesTex(VoroImage* image, const TriVertex triangles[][3], int count);
  // The core: the source rectangle, clamped at the image's far edges and centred on the
  // origin, goes through the matrix and is placed at (x, y). dest is not used.
  virtual void DrawImageMatrixFRect(VoroImage* image, const Matrix3& matrix, const FRect& src,
                                    const FRect& dest, float x, float y);
  virtual void DrawImageMatrixRect(VoroImage* image, const Matrix3& matrix, const Rect& src,
                                   const Rect& dest, float x, float y);
  virtual void DrawImageMatrixSrc(VoroImage* image, const Matrix3& matrix, const Rect& src, float x,
                                  float y);
  virtual void DrawImageMatrix(VoroImage* image, const Matrix3& matrix, float x, float y);

  // Text in the state's font and colour; nothing is drawn (and 0 answered) without a
  // font. Texts are wide; the font's face must read wide text as its default encoding
  // (the application sets that at start-up).
  //
  // The whole text when its box (the string's width by the font's height) meets the clip,
  // nothing otherwise.
  virtual void DrawText(const std::wstring& text, int x, int y);
  // One row cut at the clip; the box is as high as the font's ascent.
  virtual void DrawTextClipped(const std::wstring& text, int x, int y);
  // Writes or measures the part of the text from offset (length < 0: to the end), left
  // (-1), centred (0) or right (1) in a field of the width; answers its width. While colour
  // codes are on, "^RRGGBB^" sets the colour (alpha kept), "^oldclr^" the old colour's red,
  // green and blue (oldColor -1: the colour at the call, else 0xAARRGGBB), "^^" writes a
  // caret, and a caret with fewer than seven characters after it ends the text. The last
  // code's colour stays in force.
  virtual int WriteString(const std::wstring& text, int x, int y, int fieldWidth,
                          int justification, bool draw, int offset, int length, int oldColor);
  // WriteString with colour codes on for the call.
  virtual int DrawColoredString(const std::wstring& text, int x, int y, int oldColor);
  // A paragraph wrapped at the width; lineSpacing -1 means the font's ascent. Answers the
  // paragraph's height plus the ascent.
  virtual int WriteWordWrapped(const std::wstring& text, int x, int y, int wrapWidth,
                               int lineSpacing, int justification, bool draw);
  virtual int GetWordWrappedHeight(const std::wstring& text, int wrapWidth, int lineSpacing,
                                   int justification);
  virtual int GetWordWrappedHeightR(const std::wstring& text, const Rect& rect, int lineSpacing,
                                    int justification);
  // Drops trailing words (never the first) until the paragraph fits the rectangle's height
  // (0: any height); 0 for a rectangle of width 0.
  virtual int WriteWordWrappedFit(const Rect& rect, const std::wstring& text, int lineSpacing,
                                  int justification, bool draw);

  // Switches the window's render target to this context's and gives the window the clip
  // and the world matrix. Every drawing operation begins with it.
  virtual void PrepareDraw();

 private:
  void MakeBatch();
  // The whole target: the destination picture, or the screen.
  Rect TargetRect();
  Rect TranslatedRect(int x, int y, int width, int height) const;
  // Clips the line to the clip rectangle and draws it; positions are absolute.
  void DrawClippedLine(float x1, float y1, float x2, float y2);
  // Blit colour, blend mode and filtering for drawing with the picture.
  void SetPictureState(KGraphic* picture, bool filtered);
  // The picture state for drawing the image: filtered unless the image forbids it.
  void SetImageState(VoroImage* image, KGraphic* picture);
  // The font's face with the colour and blend of the state, or null.
  KTextFace* PrepareTextFace();
  // The colour of a code: six digits, or "oldclr" for the old colour's red, green, blue.
  Color CodeColor(const std::wstring& code, int oldColor) const;

  std::vector<GraphicsState> savedStates;
  std::unique_ptr<KBatch> batch;
  bool ownsDrawImage = false;
};

// Appends the words of the text: with no delimiters the runs between white space, else the
// non-empty runs between any of the delimiter characters.
void SplitWords(const std::wstring& text, std::vector<std::wstring>& words,
                const std::wstring& delimiters);

}  // namespace Voro
