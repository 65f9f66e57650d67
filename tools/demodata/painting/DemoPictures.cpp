/*
 * Draws every picture of the data set in code and lists them by their path in the data folder,
 * then turns a drawn canvas into the bytes of its PNG or JPEG file. MakePictures pairs each path
 * with a drawing function, often a lambda that fixes a look or a colour. DemoPictures builds that
 * table once and then hands out the same vector. DrawnPictures::draw runs a drawing and keeps its
 * encoded file by path; DrawnPictures::file returns that kept file or draws and encodes again.
 * Plaque, Lit, Outlined and Well give frames, buttons, cursors and wells a shared gold-rimmed
 * look.
 */
#include "tools/demodata/painting/DemoPictures.h"

#include <cmath>
#include <cstdint>

namespace tools {

namespace {

// The palette the drawings take their rims, bodies and text from; where RgbaOf gets a second
// argument elsewhere, as in the slot and panel fills, the colour is laid on partly see-through.
const Rgba kGold = RgbaOf(0xD9B45A);
const Rgba kDarkGold = RgbaOf(0x8A6A25);
const Rgba kNavy = RgbaOf(0x14284A);
const Rgba kDeepTeal = RgbaOf(0x0B3B45);
const Rgba kWhite = RgbaOf(0xFFFFFF);
const Rgba kBlack = RgbaOf(0x000000);
const Rgba kCream = RgbaOf(0xF4EBD0);

// A small deterministic random source, so the stars and waves are the same every run.
class Lcg {
 public:
  explicit Lcg(uint32_t seed) : state(seed) {}
  float next() {
    // The state wraps modulo 2^32 through unsigned overflow. The top 24 bits are divided by 2^24,
    // so the result lies in [0, 1) and fits a float exactly: a state of 0x80000000 gives 0x800000,
    // that is 0.5.
    state = state * 1664525u + 1013904223u;
    return float(state >> 8) / float(1u << 24);
  }

 private:
  uint32_t state;
};

// Both helpers blend toward white or black by the share passed to Mix, so an amount of 0 leaves
// the colour as it is.
Rgba Brighter(const Rgba& colour, float amount) { return Mix(colour, kWhite, amount); }
Rgba Darker(const Rgba& colour, float amount) { return Mix(colour, kBlack, amount); }

}  // namespace

// Callers pass both gradient ends and the text colour through Lit, so the whole button shifts
// together: brighter when hovered, darker when pressed, unchanged otherwise.
Rgba Lit(const Rgba& colour, Look look) {
  if (look == Look::Over) return Brighter(colour, 0.15f);
  if (look == Look::Down) return Darker(colour, 0.3f);
  return colour;
}

// A gold-rimmed plaque with a vertical gradient, the look of every frame and button.
void Plaque(DemoCanvas& canvas, float left, float top, float right, float bottom, float radius,
            const Rgba& upper, const Rgba& lower, float rim) {
  // The outer shape is filled with the gold gradient, and the body is inset by rim on top of it,
  // leaving a gold band rim wide. The inner radius is radius - rim, kept at 1 at least: radius 16
  // with rim 3 gives 13. Both gradients span the full top to bottom, so the body's colours at its
  // inset edges fall slightly inside upper..lower.
  canvas.fill(RoundedRect(left, top, right, bottom, radius),
              VerticalGradient(top, bottom, kGold, kDarkGold));
  canvas.fill(RoundedRect(left + rim, top + rim, right - rim, bottom - rim, std::max(radius - rim, 1.0f)),
              VerticalGradient(top, bottom, upper, lower));
}

namespace {

// A shape with a black rim under a filled body: how every cursor reads on any background.
void Outlined(DemoCanvas& canvas, const Shape& shape, const Paint& body) {
  // The grown black copy must be filled first; the body drawn over it leaves only a 1.3-pixel
  // black edge showing.
  canvas.fill(Grown(shape, 1.3f), kBlack);
  canvas.fill(shape, body);
}

// ---- Placeholder ------------------------------------------------------------------------

DemoCanvas NoImage() {
  // A grey 64 x 64 square with a 3-pixel magenta border and a magenta cross, so a missing picture
  // stands out.
  DemoCanvas canvas(64, 64, RgbaOf(0x404040));
  canvas.fill(Without(Box(0, 0, 64, 64), Box(3, 3, 61, 61)), RgbaOf(0xFF00FF));
  canvas.fill(Segment({12, 12}, {52, 52}, 6), RgbaOf(0xFF00FF));
  canvas.fill(Segment({52, 12}, {12, 52}, 6), RgbaOf(0xFF00FF));
  return canvas;
}

// ---- Cursors: 32 x 32, drawn around the centre, where the game puts the mouse point ----

constexpr float kMid = 16;

DemoCanvas Pointer(const Rgba& body) {
  DemoCanvas canvas(32, 32);
  // The tip sits exactly on (16, 16), the point the game aims the mouse at, and the arrow reaches
  // down and to the right from it.
  const Shape arrow = Polygon({{kMid, kMid}, {kMid, kMid + 14}, {kMid + 3.5f, kMid + 10.5f},
                               {kMid + 6.5f, kMid + 15.5f}, {kMid + 9, kMid + 14.5f},
                               {kMid + 6, kMid + 9.5f}, {kMid + 10.5f, kMid + 9.5f}});
  Outlined(canvas, arrow, Solid(body));
  return canvas;
}

// A 32 x 32 canvas with nothing drawn on it; the table uses it for the hidden pointer and for
// emitters.
DemoCanvas Hidden() { return DemoCanvas(32, 32); }

// A broad arrow through the centre; 0 degrees points right, 90 down.
DemoCanvas Move(float degrees) {
  DemoCanvas canvas(32, 32);
  // A right-pointing arrow spanning x 4..28, centred on y 16, so turning it about (16, 16) keeps
  // it centred. In the table, 135 degrees lies between down (90) and left (180), giving the
  // down-left arrow.
  const Shape right = Polygon({{4, 12.5f}, {17, 12.5f}, {17, 6}, {28, 16}, {17, 26}, {17, 19.5f}, {4, 19.5f}});
  Outlined(canvas, Turned(right, degrees, {kMid, kMid}), Solid(kWhite));
  return canvas;
}

DemoCanvas Hand() {
  DemoCanvas canvas(32, 32);
  Shape hand = RoundedRect(9, 15, 24, 29, 4);
  // Four fingers at x 11, 14.7, 18.4 and 22.1 rise to these tops and are merged with the palm,
  // then the thumb is added. The union gets a single outline, so no black line is drawn between
  // the parts.
  const float fingerTops[4] = {5, 7, 8, 10};
  for (int i = 0; i < 4; ++i) {
    const float x = 11 + float(i) * 3.7f;
    hand = Either(hand, Segment({x, 17}, {x, fingerTops[i]}, 3.4f));
  }
  hand = Either(hand, Segment({10, 22}, {5, 16}, 3.4f));
  Outlined(canvas, hand, Solid(kWhite));
  return canvas;
}

DemoCanvas Use() {
  DemoCanvas canvas(32, 32);
  Shape gear = Circle(kMid, kMid, 9);
  // Eight 4 x 6 teeth from y 3 to 9, each turned a further 45 degrees about the centre, then a
  // hole of radius 3.5 is cut through the middle.
  for (int i = 0; i < 8; ++i)
    gear = Either(gear, Turned(Box(kMid - 2, 3, kMid + 2, 9), float(i) * 45, {kMid, kMid}));
  gear = Without(gear, Circle(kMid, kMid, 3.5f));
  Outlined(canvas, gear, VerticalGradient(3, 29, Brighter(kGold, 0.4f), kDarkGold));
  return canvas;
}

DemoCanvas Magnifier() {
  DemoCanvas canvas(32, 32);
  // The pale lens is drawn before the outlined rim and handle, so the ring covers its edge.
  canvas.fill(Circle(13, 13, 7), RgbaOf(0xA8D8F0, 0.45f));
  Outlined(canvas, Either(Ring(13, 13, 9, 3), Segment({19.5f, 19.5f}, {27, 27}, 4.5f)),
           Solid(RgbaOf(0xC8B070)));
  return canvas;
}

DemoCanvas Eye() {
  DemoCanvas canvas(32, 32);
  Outlined(canvas, Ellipse(kMid, kMid, 13, 7.5f), Solid(kWhite));
  canvas.fill(Circle(kMid, kMid, 5.5f), RgbaOf(0x2E6FB8));
  canvas.fill(Circle(kMid, kMid, 2.4f), kBlack);
  canvas.fill(Circle(kMid - 1.6f, kMid - 1.8f, 1.1f), kWhite);
  return canvas;
}

DemoCanvas Query() {
  DemoCanvas canvas(32, 32);
  Outlined(canvas, Circle(kMid, kMid, 13), Solid(RgbaOf(0x2E6FB8)));
  const Shape arc = Ring(kMid, 12, 6, 2.6f);
  // The hook keeps the ring above y 12 and its right part from y 12 to 16, so the arc opens at the
  // lower left. A stroke to the centre, a short stem and a dot below then complete the mark.
  const Shape hook = Either(Both(arc, Box(0, 0, 32, 12)), Both(arc, Box(kMid, 12, 32, 16)));
  const Shape mark = Either(Either(hook, Segment({19.5f, 16.2f}, {kMid, 18.5f}, 2.6f)),
                            Either(Segment({kMid, 18.5f}, {kMid, 20.5f}, 2.6f), Circle(kMid, 24.5f, 1.7f)));
  canvas.fill(mark, kWhite);
  return canvas;
}

// ---- HUD ------------------------------------------------------------------------------

DemoCanvas Quill() {
  DemoCanvas canvas(48, 64);
  // The vane and the shaft are both turned 25 degrees about (24, 32), so the shaft stays on the
  // vane's long axis.
  const Shape vane = Turned(Ellipse(24, 26, 9, 24), 25, {24, 32});
  Outlined(canvas, vane, VerticalGradient(0, 64, kCream, RgbaOf(0xB8A880)));
  canvas.fill(Turned(Segment({24, 6}, {24, 60}, 1.6f), 25, {24, 32}), RgbaOf(0x6A5A40));
  return canvas;
}

DemoCanvas ItemsPanel() {
  DemoCanvas canvas(1024, 128);
  // The rounded box runs down to y 150, past the 128-pixel canvas, so only its top corners show
  // rounded. The rim's inner box also reaches 150, which leaves a gold edge on the top and sides
  // but none along the bottom.
  canvas.fill(RoundedRect(0, 8, 1024, 150, 24), VerticalGradient(8, 128, RgbaOf(0x0E1E36, 0.85f), RgbaOf(0x081020, 0.95f)));
  canvas.fill(Without(RoundedRect(0, 8, 1024, 150, 24), RoundedRect(3, 11, 1021, 150, 21)), kGold);
  return canvas;
}

DemoCanvas ItemSlot() {
  DemoCanvas canvas(80, 80);
  // A dark, partly see-through square with a 2-pixel gold ring, 72 wide inside the 80-pixel slot.
  canvas.fill(RoundedRect(4, 4, 76, 76, 12), RgbaOf(0x000000, 0.35f));
  canvas.fill(Without(RoundedRect(4, 4, 76, 76, 12), RoundedRect(6, 6, 74, 74, 10)), RgbaOf(0xD9B45A, 0.8f));
  return canvas;
}

// The to-menu tab: the part that takes clicks starts 40 pixels in and 15 down. The word
// keeps right, clear of the task quill that lies over the tab's left half on walk scenes,
// and clear of the rim. The boards clear the button's text label, so the word is part of
// the picture.
DemoCanvas MenuTab(Look look) {
  DemoCanvas canvas(kMenuTabWidth, kMenuTabHeight);
  // The tab's plaque spans 24..146 by 12..60. The word is centred at x 89 + 50 / 2 = 114 with its
  // baseline at 28 + 13 = 41, inside the word box the header gives.
  Plaque(canvas, 24, 12, 146, 60, 16, Lit(kNavy, look), Lit(kDeepTeal, look), 3);
  canvas.write(L"MENU", TextLook{15, true, Lit(kGold, look)}, kMenuWordLeft + kMenuWordWidth / 2, kMenuWordTop + 13);
  return canvas;
}

DemoCanvas ScrollArrow(bool right, Look look) {
  DemoCanvas canvas(40, 64);
  Plaque(canvas, 2, 2, 38, 62, 8, Lit(kNavy, look), Lit(kDeepTeal, look), 2.5f);
  // The triangle's tip points right or left depending on the flag, with its middle on the canvas's
  // centre line at y 32.
  const Shape arrow = right ? Polygon({{14, 18}, {28, 32}, {14, 46}}) : Polygon({{26, 18}, {12, 32}, {26, 46}});
  canvas.fill(arrow, Lit(kGold, look));
  return canvas;
}

DemoCanvas Padlock(bool locked) {
  DemoCanvas canvas(32, 32);
  // Locked, the shackle is centred on the body at x 16 and both legs reach into it. Unlocked, it
  // shifts to x 21 and keeps only its right leg, so it reads as swung open. The Box keeps only the
  // ring's upper half, above y 13.
  const float shackleX = locked ? 16 : 21;
  const Shape shackle = Both(Ring(shackleX, 13, 7, 2.6f), Box(0, 0, 32, 13));
  const Shape legs = Either(Box(shackleX - 7, 13, shackleX - 4.4f, 16), Box(shackleX + 4.4f, 13, shackleX + 7, 16));
  Outlined(canvas, Either(shackle, locked ? legs : Box(shackleX + 4.4f, 13, shackleX + 7, 16)),
           Solid(RgbaOf(0xC0C0C8)));
  Outlined(canvas, RoundedRect(7, 15, 25, 29, 3), VerticalGradient(15, 29, Brighter(kGold, 0.3f), kDarkGold));
  canvas.fill(Circle(16, 21, 1.8f), kBlack);
  return canvas;
}

// ---- Main menu ------------------------------------------------------------------------

DemoCanvas MenuButton() {
  DemoCanvas canvas(280, 72);
  Plaque(canvas, 2, 2, 278, 70, 14, RgbaOf(0x1E3A66), RgbaOf(0x0C1D38), 3);
  // A half-strength gold hairline 6 pixels inside the plaque's rim.
  canvas.fill(Without(RoundedRect(8, 8, 272, 64, 10), RoundedRect(9, 9, 271, 63, 9)), RgbaOf(0xD9B45A, 0.5f));
  return canvas;
}

// Dusk over a sea with islands and a temple on a cliff; the buttons stand on the left.
DemoCanvas MenuBackground() {
  // The layers go from back to front: sky, stars, sun, islands, sea, wave streaks, then the cliff
  // and temple silhouette, which covers the sea below it.
  constexpr float kHorizon = 470;
  DemoCanvas canvas(1024, 768);
  canvas.fill(Box(0, 0, 1024, kHorizon), VerticalGradient(0, kHorizon, RgbaOf(0x0B1433), RgbaOf(0xE08A4A)));
  Lcg random(7);
  for (int i = 0; i < 120; ++i) {
    // The declarators are initialised in order, so x, y and r always take the same draws. Star
    // opacity falls from 1.0 at the top to 0.4 at y 260.
    const float x = random.next() * 1024, y = random.next() * 260, r = 0.6f + random.next() * 1.1f;
    canvas.fill(Circle(x, y, r), RgbaOf(0xFFF8E0, 0.4f + 0.6f * (1 - y / 260)));
  }
  canvas.fill(Circle(690, kHorizon - 10, 70), RgbaOf(0xFFD27A, 0.35f));
  canvas.fill(Circle(690, kHorizon - 10, 44), RgbaOf(0xFFE2A0));
  canvas.fill(Polygon({{420, kHorizon}, {520, 430}, {600, 445}, {660, kHorizon}}), RgbaOf(0x3A2A4A));
  canvas.fill(Polygon({{820, kHorizon}, {880, 452}, {960, 440}, {1024, 455}, {1024, kHorizon}}), RgbaOf(0x332440));
  canvas.fill(Box(0, kHorizon, 1024, 768), VerticalGradient(kHorizon, 768, RgbaOf(0x9A5A48), RgbaOf(0x0A1A30)));
  for (int i = 0; i < 90; ++i) {
    // The streaks take their draws from the same source right after the 360 star draws, so
    // changing the star count moves every streak.
    const float y = kHorizon + 6 + random.next() * 290, x = random.next() * 1024;
    // Streaks lengthen and fade with depth: up to 20 long at the horizon and up to 90 at y 760,
    // with opacity dropping from 0.25 toward zero.
    const float length = 20 + random.next() * 70 * (y - kHorizon) / 290;
    canvas.fill(Segment({x, y}, {x + length, y}, 1.5f), RgbaOf(0xFFD8A0, 0.25f * (1 - (y - kHorizon) / 300)));
  }
  // The cliff and its temple, dark against the sky.
  const Rgba silhouette = RgbaOf(0x120A1A);
  canvas.fill(Polygon({{640, 768}, {700, 560}, {752, 514}, {1024, 500}, {1024, 768}}), silhouette);
  canvas.fill(Polygon({{770, 430}, {880, 395}, {990, 430}}), silhouette);
  canvas.fill(Box(775, 430, 985, 440), silhouette);
  // Six 12-pixel columns at 36-pixel spacing, from 785 to 977, all under the roof beam that spans
  // 775..985.
  for (int i = 0; i < 6; ++i) canvas.fill(Box(785 + float(i) * 36, 440, 797 + float(i) * 36, 505), silhouette);
  canvas.fill(Box(770, 505, 990, 516), silhouette);
  return canvas;
}

// ---- Dialogs --------------------------------------------------------------------------

}  // namespace

DemoCanvas Frame(int width, int height, const std::wstring& title, float titleCentre) {
  DemoCanvas canvas(width, height);
  // The rim is 4 pixels wide, with a half-strength gold hairline 10 pixels in.
  Plaque(canvas, 0, 0, float(width), float(height), 18, RgbaOf(0x1A3358), RgbaOf(0x0A1B2E), 4);
  canvas.fill(Without(RoundedRect(10, 10, float(width) - 10, float(height) - 10, 10),
                      RoundedRect(11, 11, float(width) - 11, float(height) - 11, 9)),
              RgbaOf(0xD9B45A, 0.45f));
  // The game's texts start about 50 down: the title keeps above them.
  constexpr float kTitleBaseline = 36;
  // A negative titleCentre, the default of -1, centres the title on the frame; the empty-title
  // return after it leaves only the frame.
  const float centre = titleCentre < 0 ? float(width) / 2 : titleCentre;
  if (title.empty()) return canvas;
  // A black copy one pixel down and right goes first as a shadow under the gold title.
  canvas.write(title, TextLook{20, true, kBlack}, centre + 1, kTitleBaseline + 1);
  canvas.write(title, TextLook{20, true, Brighter(kGold, 0.25f)}, centre, kTitleBaseline);
  return canvas;
}

namespace {

// A sunken box where the game draws a field or a list.
void Well(DemoCanvas& canvas, float left, float top, float right, float bottom) {
  // A dark, nearly opaque rounded box with a 1-pixel gold edge.
  canvas.fill(RoundedRect(left, top, right, bottom, 5), RgbaOf(0x050C18, 0.8f));
  canvas.fill(Without(RoundedRect(left, top, right, bottom, 5), RoundedRect(left + 1, top + 1, right - 1, bottom - 1, 4)),
              RgbaOf(0xD9B45A, 0.6f));
}

// The name field is 220 x 25 at y 102 and moves with its text around the middle.
DemoCanvas NewPlayer() {
  DemoCanvas canvas = Frame(320, 224, L"New player");
  // The well reaches 5 pixels past the 25-pixel field above and below (97 to 132 around 102 to
  // 127) and spans 240 of the frame's 320.
  Well(canvas, 40, 97, 280, 132);
  return canvas;
}

// The list is 206 x 168 at (26, 66); the scroll bar runs 161 high at (w - 42, 69).
DemoCanvas ChangePlayer() {
  DemoCanvas canvas = Frame(300, 340, L"Change player");
  // The list well adds 4 pixels round the list's 206 x 168 at (26, 66). The scroll well, 255..277
  // by 66..233, adds 3 pixels round the bar at x 258 (300 - 42), which runs from 69 to 230.
  Well(canvas, 22, 62, 236, 238);
  Well(canvas, 255, 66, 277, 233);
  return canvas;
}

DemoCanvas DialogButton(Look look) {
  DemoCanvas canvas(128, 26);
  // A 128 x 26 plaque with no text, since the game writes the label over it.
  Plaque(canvas, 1, 1, 127, 25, 8, Lit(RgbaOf(0x2A4A78), look), Lit(RgbaOf(0x10223E), look), 2);
  return canvas;
}

DemoCanvas ListThumb() {
  DemoCanvas canvas(16, 40);
  // The gold thumb that moves in the player list's scroll bar.
  Plaque(canvas, 1, 1, 15, 39, 6, Brighter(kGold, 0.2f), kDarkGold, 1.5f);
  return canvas;
}

DemoCanvas SelectLine() {
  DemoCanvas canvas(206, 24);
  // 206 wide, the width of the player list, so the highlight spans a whole row.
  canvas.fill(RoundedRect(0, 1, 206, 23, 6), RgbaOf(0xD9B45A, 0.35f));
  return canvas;
}

DemoCanvas SliderTrack() {
  DemoCanvas canvas(170, 24);
  canvas.fill(RoundedRect(2, 9, 168, 15, 3), RgbaOf(0x050C18, 0.9f));
  canvas.fill(Without(RoundedRect(2, 9, 168, 15, 3), RoundedRect(3, 10, 167, 14, 2)), RgbaOf(0xD9B45A, 0.7f));
  return canvas;
}

DemoCanvas SliderTick(const Rgba& colour) {
  DemoCanvas canvas(16, 24);
  // The body runs from the given colour brightened at the top to the plain colour at the bottom,
  // so the sound and music ticks differ by tint alone.
  Plaque(canvas, 1, 1, 15, 23, 5, Brighter(colour, 0.3f), colour, 1.5f);
  return canvas;
}

DemoCanvas CheckBox(bool checked) {
  DemoCanvas canvas(24, 24);
  Plaque(canvas, 1, 1, 23, 23, 4, RgbaOf(0x0A1B2E), RgbaOf(0x050C18), 2);
  if (checked)
    canvas.fill(Either(Segment({6, 12.5f}, {10, 17}, 3), Segment({10, 17}, {18, 6.5f}, 3)), Brighter(kGold, 0.3f));
  return canvas;
}

// The casual and advanced choices; their texts are written over them.
DemoCanvas DifficultyButton(const Rgba& tint, Look look) {
  DemoCanvas canvas(320, 150);
  // The tint is blended 45% toward navy at the top and 60% toward black at the bottom, so both
  // choices share the dialogs' dark look while keeping their colour.
  Plaque(canvas, 2, 2, 318, 148, 18, Lit(Mix(tint, kNavy, 0.45f), look), Lit(Mix(tint, kBlack, 0.6f), look), 3);
  return canvas;
}

// The found-item frame: the icon goes at (54, 37), the text to the right of it (325 wide
// from 180, where the title stands too), OK 38 up from the bottom.
DemoCanvas FoundItem() {
  // The title is centred at 180 + 162.5 = 342.5, over the text column rather than the frame. The
  // well, 44..164 by 27..147, leaves a 10-pixel margin round the 100-pixel icon at (54, 37).
  DemoCanvas canvas = Frame(520, 200, L"Item found", 180 + 325.0f / 2);
  Well(canvas, 44, 27, 164, 147);
  return canvas;
}

// The icon of the item the demonstration's found-item dialog shows: an amulet.
DemoCanvas AmuletIcon() {
  // The drawing spans x 26..74 and y 18..82, staying within kItemIconReach (32) of the middle at
  // 50.
  DemoCanvas canvas(kItemIconSize, kItemIconSize);
  canvas.fill(Ring(50, 28, 10, 3), kGold);
  canvas.fill(Circle(50, 58, 24), kGold);
  canvas.fill(Circle(50, 58, 18), RgbaOf(0x2E7D6B));
  canvas.fill(Circle(45, 53, 5), RgbaOf(0xBFE8DC, 0.8f));
  return canvas;
}

}  // namespace

DemoCanvas ItemIconPlaque(const Rgba& colour) {
  // kNear = 18 and kFar = 82 give a 64-pixel square; a darker border 4 pixels wide surrounds a
  // body in the given colour.
  constexpr float kNear = 50 - kItemIconReach, kFar = 50 + kItemIconReach;
  DemoCanvas canvas(kItemIconSize, kItemIconSize);
  canvas.fill(RoundedRect(kNear, kNear, kFar, kFar, 12), Darker(colour, 0.4f));
  canvas.fill(RoundedRect(kNear + 4, kNear + 4, kFar - 4, kFar - 4, 9), colour);
  return canvas;
}

namespace {

// ---- Splash ---------------------------------------------------------------------------

DemoCanvas Logo() {
  // A dark 1024 x 768 screen with a gold-ringed disc in the middle and a gold ship under cream
  // sails.
  DemoCanvas canvas(1024, 768, RgbaOf(0x05070C));
  canvas.fill(Circle(512, 384, 170), RgbaOf(0x0E1A30));
  canvas.fill(Ring(512, 384, 170, 8), kGold);
  canvas.fill(Ring(512, 384, 150, 2), RgbaOf(0xD9B45A, 0.6f));
  // A ship under sail.
  canvas.fill(Polygon({{410, 440}, {614, 440}, {580, 480}, {444, 480}}), kGold);
  canvas.fill(Box(508, 270, 516, 440), kGold);
  canvas.fill(Polygon({{520, 280}, {600, 420}, {520, 420}}), kCream);
  canvas.fill(Polygon({{504, 300}, {440, 420}, {504, 420}}), Darker(kCream, 0.15f));
  return canvas;
}

std::vector<DemoPicture> MakePictures() {
  // No entry draws anything here: each draw function runs only when a picture is asked for. The
  // difficulty lambdas capture their tint by value, so they stay valid after this function
  // returns.
  const std::string cursors = "images/interface/cursors/";
  const std::string hud = "images/interface/hud/";
  const std::string users = "images/interface/user_manager/";
  const std::string options = "images/interface/options_dialog/";
  const std::string difficulty = "images/interface/dialogs/select_difficulty/";
  const std::string found = "images/interface/dialogs/found_item/";
  const Rgba casual = RgbaOf(0x3C9A5A), advanced = RgbaOf(0xB0413E);
  return {
      {"images/no_image.png", NoImage},
      // What a scene object that is an emitter shows: nothing, its particles draw.
      {"images/ps.png", Hidden},
      {cursors + "pointer.png", [] { return Pointer(kWhite); }},
      {cursors + "pointer_disabled.png", [] { return Pointer(RgbaOf(0x909090)); }},
      {cursors + "pointer_hide.png", Hidden},
      {cursors + "move_up.png", [] { return Move(-90); }},
      {cursors + "move_down.png", [] { return Move(90); }},
      {cursors + "move_left.png", [] { return Move(180); }},
      {cursors + "move_left_down.png", [] { return Move(135); }},
      {cursors + "move_right.png", [] { return Move(0); }},
      {cursors + "move_right_down.png", [] { return Move(45); }},
      {cursors + "hand.png", Hand},
      {cursors + "use.png", Use},
      {cursors + "magnifier.png", Magnifier},
      {cursors + "eye.png", Eye},
      {cursors + "query.png", Query},
      {hud + "feater.png", Quill},
      {hud + "hud_back_walk_board_items_panel.png", ItemsPanel},
      {hud + "item_back.png", ItemSlot},
      {hud + "button_to_menu.png", [] { return MenuTab(Look::Normal); }},
      {hud + "button_to_menu_over.png", [] { return MenuTab(Look::Over); }},
      {hud + "button_to_menu_clicked.png", [] { return MenuTab(Look::Down); }},
      {hud + "button_right.png", [] { return ScrollArrow(true, Look::Normal); }},
      {hud + "button_right_over.png", [] { return ScrollArrow(true, Look::Over); }},
      {hud + "button_right_down.png", [] { return ScrollArrow(true, Look::Down); }},
      {hud + "button_left.png", [] { return ScrollArrow(false, Look::Normal); }},
      {hud + "button_left_over.png", [] { return ScrollArrow(false, Look::Over); }},
      {hud + "button_left_down.png", [] { return ScrollArrow(false, Look::Down); }},
      {hud + "unlocked.png", [] { return Padlock(false); }},
      {hud + "locked.png", [] { return Padlock(true); }},
      {"images/interface/main_menu/button.png", MenuButton},
      {"images/levels/main_menu/main_menu_background.jpg", MenuBackground},
      {users + "new_player.png", NewPlayer},
      {users + "delete_player.png", [] { return Frame(320, 214, L"Delete player"); }},
      {users + "change_player.png", ChangePlayer},
      {users + "slider.png", ListThumb},
      {users + "select_line.png", SelectLine},
      {found + "button_ok.png", [] { return DialogButton(Look::Normal); }},
      {found + "button_ok_over.png", [] { return DialogButton(Look::Over); }},
      {found + "found_item.png", FoundItem},
      {"images/interface/items_icons/amulet.png", AmuletIcon},
      // The OK button sits 230 down from the menu's options, 228 in game above the
      // main-menu button at 258.
      {options + "options_menu.png", [] { return Frame(320, 270, L"Options"); }},
      {options + "options_menu_2.png", [] { return Frame(320, 298, L"Options"); }},
      {options + "slider.png", SliderTrack},
      {options + "sound_tick.png", [] { return SliderTick(kGold); }},
      {options + "music_tick.png", [] { return SliderTick(RgbaOf(0x7FB0D8)); }},
      {options + "checkbox_off.png", [] { return CheckBox(false); }},
      {options + "checkbox_on.png", [] { return CheckBox(true); }},
      // The choices sit 100 and 280 down.
      {difficulty + "select_difficulty.png", [] { return Frame(400, 460, L"Difficulty"); }},
      {difficulty + "button_casual.png", [casual] { return DifficultyButton(casual, Look::Normal); }},
      {difficulty + "button_casual_over.png", [casual] { return DifficultyButton(casual, Look::Over); }},
      {difficulty + "button_casual_clicked.png", [casual] { return DifficultyButton(casual, Look::Down); }},
      {difficulty + "button_advanced.png", [advanced] { return DifficultyButton(advanced, Look::Normal); }},
      {difficulty + "button_advanced_over.png", [advanced] { return DifficultyButton(advanced, Look::Over); }},
      {difficulty + "button_advanced_clicked.png", [advanced] { return DifficultyButton(advanced, Look::Down); }},
      {"logos/logo_1.jpg", Logo},
  };
}

}  // namespace

const std::vector<DemoPicture>& DemoPictures() {
  // A function-local static, initialised once on first call, thread-safely since C++11; every
  // later call returns the same table.
  static const std::vector<DemoPicture> pictures = MakePictures();
  return pictures;
}

namespace {

// Only a path ending in lowercase ".jpg" and longer than those four characters counts; any other
// path sets encode's first argument to false.
bool IsJpeg(const std::string& path) { return path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0; }

}  // namespace

DemoCanvas DrawnPictures::draw(const DemoPicture& picture) {
  // The canvas is always returned. Its file is kept only when the drawing has no fault, no file is
  // kept for the path yet, and encoding succeeds, so a failed encode keeps nothing and file() will
  // try again.
  DemoCanvas canvas = picture.draw();
  if (canvas.fault().empty() && files_.count(picture.path) == 0) {
    std::string file;
    if (canvas.encode(IsJpeg(picture.path), &file)) files_.emplace(picture.path, std::move(file));
  }
  return canvas;
}

bool DrawnPictures::file(const DemoPicture& picture, std::string* bytes, std::string* error) const {
  // A kept file is copied into bytes. Otherwise the picture is drawn afresh and nothing is stored,
  // since this method is const. Each failure writes its reason, with the path, to error and
  // returns false.
  if (const auto kept = files_.find(picture.path); kept != files_.end()) {
    *bytes = kept->second;
    return true;
  }
  const DemoCanvas canvas = picture.draw();
  if (!canvas.fault().empty()) {
    *error = picture.path + ": " + canvas.fault();
    return false;
  }
  if (canvas.encode(IsJpeg(picture.path), bytes)) return true;
  *error = "cannot encode " + picture.path;
  return false;
}

}  // namespace tools
