// Three-slice strips: a left piece, a middle piece repeated a whole number of times and a
// right piece, drawn at integer positions. Progress bars, the HUD line and the backs of
// hover labels.
#pragma once

namespace Voro {
class Graphics;
class VoroImage;
}  // namespace Voro

// Turns smoothing, the additive draw mode and image colourising off first. The middle
// fills what the two ends leave of the width, in whole pieces; nothing is drawn without
// all three pieces.
void DrawHorizontalBar(Voro::Graphics* g, int x, int y, int width, Voro::VoroImage* left,
                       Voro::VoroImage* middle, Voro::VoroImage* right);
// The HUD line ("images/interface/hud/line_*") in the same layout, leaving the drawing
// state as it is.
void DrawHudLine(Voro::Graphics* g, int x, int y, int width);
// The back of a hover label ("images/interface/hud/text_back_*"): the middles start one
// pixel inside the left piece. Answers the left, middle and right widths together (one
// more than the drawn extent); measureOnly draws nothing.
int DrawTextBackStrip(Voro::Graphics* g, int x, int y, int width, bool measureOnly);
