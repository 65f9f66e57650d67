/*
 * Sets captions and item names on pictures, builds pictures of a thing with a name tag, checks
 * that a caption can be read against its picture, and turns the story's file names into names a
 * player reads. Every drawing path goes through LayOut, which picks the largest font size at which
 * the word-wrapped lines fit a box, and WriteLines, which writes those lines centred. WriteOnBand
 * adds a dark rounded band behind the lines. CaptionFault lays the caption out on a transparent
 * mask that covers only the box and a border round it, then compares the luminance of the letters'
 * pixels with that of the picture's pixels round them. ReadableName and NamesAThing split a file
 * name into words, drop the words that only tell files apart, and map misspelt words through fixed
 * tables; InStoryWords checks a text against those same tables.
 */
#include "tools/demodata/painting/DemoCaption.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

namespace tools {

namespace {

// The largest size a caption is set in, and the smallest that still reads at a glance.
constexpr int kLargest = 16, kSmallest = 12;
// An icon's name may be set smaller: the inventory also names the item in full on hover.
constexpr int kIconLargest = 13, kIconSmallest = 9;
// Space kept free inside a box on each side: LayOut wraps to the box's width less twice kMarginX
// and fits the lines into its height less twice kMarginY.
constexpr int kMarginX = 4, kMarginY = 3;
// The least ratio ReadingFault accepts between the mean luminances of letters and ground, the
// lighter over the darker, each plus 0.05.
constexpr float kMinContrast = 4.5f;
// A picture's pixel counts as opaque from here (out of 1).
constexpr float kOpaque = 0.95f;
// Letters reach a little past their box (accents, the ink box's margin).
constexpr int kMaskBorder = 16;
const Rgba kInk = RgbaOf(0xFFF6DC);
// Band behind captions, 0.8 opaque, so the picture shows faintly through it.
const Rgba kBand = RgbaOf(0x140E08, 0.8f);

// One setting of a text in a box as LayOut chose it; when fits is false, look and wrapped hold the
// smallest size tried and the text may spill past the box.
struct Layout {
  TextLook look;
  DemoCanvas::Wrapped wrapped;
  float top = 0;  // of the first line
  float centreX = 0;
  bool fits = false;
};

int Width(const DemoRect& r) { return r.right - r.left; }
int Height(const DemoRect& r) { return r.bottom - r.top; }

// The largest size at which the wrapped text fits the box, else the smallest.
Layout LayOut(DemoCanvas& canvas, const std::wstring& text, const DemoRect& box, int largest = kLargest,
              int smallest = kSmallest) {
  // Measured against the box less its margins, though top and centreX below are centred in the
  // whole box.
  const int width = Width(box) - 2 * kMarginX, height = Height(box) - 2 * kMarginY;
  Layout layout;
  layout.look = TextLook{largest, true, kInk};
  // Goes down one pixel at a time and stops at the first size that fits, so larger sizes win; when
  // none fits, the measurement at the smallest size is kept.
  for (int size = largest; size >= smallest; --size) {
    layout.look.pixelSize = size;
    layout.wrapped = canvas.measureWrapped(text, layout.look, width);
    // No lines means the font could not be read (measureWrapped gives all zeros), which counts as
    // not fitting.
    layout.fits = layout.wrapped.lines > 0 && layout.wrapped.widest <= width &&
                  layout.wrapped.lines * layout.wrapped.lineHeight <= height;
    if (layout.fits) break;
  }
  // Centres the block of lines vertically: a box 40 high holding two lines of height 15 puts the
  // first line's top 5 below box.top.
  layout.top = float(box.top) + float(Height(box) - layout.wrapped.lines * layout.wrapped.lineHeight) / 2;
  layout.centreX = float(box.left) + float(Width(box)) / 2;
  return layout;
}

// Writes each wrapped row in the ink, the first with its baseline at top plus the font's ascent
// and each next one a line height lower.
void WriteLines(DemoCanvas& canvas, const Layout& layout, const Rgba& ink) {
  TextLook look = layout.look;
  look.colour = ink;
  for (size_t i = 0; i < layout.wrapped.rows.size(); ++i)
    canvas.write(layout.wrapped.rows[i], look,
                 layout.centreX, layout.top + float(layout.wrapped.ascent) + float(i) * float(layout.wrapped.lineHeight));
}

// The luminance the eye sees of a colour (sRGB made linear).
float Luminance(const Rgba& c) {
  // Undoes the sRGB transfer curve per channel; the weights then add the linear channels as the
  // eye weighs red, green and blue.
  const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

std::string BoxText(const DemoRect& r) {
  return std::to_string(Width(r)) + " x " + std::to_string(Height(r));
}

// The box round every pixel the text touches, grown by the margin and kept in the canvas;
// empty when the text touches none.
DemoRect InkBox(const DemoCanvas& mask, int margin) {
  // Starts reversed, with right and bottom below left and top, so the first touched pixel sets all
  // four edges and an untouched mask leaves right at or below left.
  DemoRect box{mask.width(), mask.height(), 0, 0};
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x)
      if (mask.at(x, y).a > 0) box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                                      std::max(box.bottom, y + 1)};
  if (box.right <= box.left) return DemoRect{};
  // Clamped so the grown box never reaches outside the mask.
  return {std::max(box.left - margin, 0), std::max(box.top - margin, 0), std::min(box.right + margin, mask.width()),
          std::min(box.bottom + margin, mask.height())};
}

// The letters' pixels (well inside a glyph) against the pixels round them in the picture.
// The mask covers the picture from (left, top) on.
std::string ReadingFault(const DemoCanvas& mask, int left, int top, const DemoCanvas& picture, const DemoRect& around) {
  double ink = 0, ground = 0;
  int inkCount = 0, groundCount = 0;
  for (int y = around.top; y < around.bottom; ++y) {
    for (int x = around.left; x < around.right; ++x) {
      const Rgba pixel = picture.at(left + x, top + y);
      // A see-through pixel would let whatever lies under the picture decide how the letters read,
      // so any checked pixel below kOpaque fails the caption at once.
      if (pixel.a < kOpaque)
        return "leaves the opaque part of its picture at (" + std::to_string(left + x) + ", " +
               std::to_string(top + y) + ")";
      const float cover = mask.at(x, y).a;
      // Partly covered edge pixels count in neither group: only pixels at least 0.9 covered are
      // letters and only uncovered ones are ground.
      if (cover >= 0.9f) {
        ink += Luminance(pixel);
        ++inkCount;
      } else if (cover <= 0) {
        ground += Luminance(pixel);
        ++groundCount;
      }
    }
  }
  // Both groups are needed for a ratio; thin letters may leave no pixel 0.9 covered.
  if (inkCount == 0 || groundCount == 0) return "draws no letters";
  const double a = ink / inkCount, b = ground / groundCount;
  // Means of 0.9 and 0.05 give 0.95 / 0.10 = 9.5 and pass; 0.3 and 0.1 give 0.35 / 0.15 = 2.3 and
  // fail.
  const double ratio = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
  if (ratio >= kMinContrast) return "";
  char text[64];
  std::snprintf(text, sizeof text, "stands out too little from its ground (contrast %.1f)", ratio);
  return text;
}

// A name tag is 84 by 28 pixels and sits 6 pixels from its thing.
constexpr int kTagWidth = 84, kTagHeight = 28, kTagGap = 6;

// ---- Readable names -----------------------------------------------------------------------

// Words of the story's file names as a player reads them.
const std::pair<const char*, const char*> kWords[] = {
    {"agamemnon", "Agamemnon"}, {"aid", "Hades"},          {"aids", "Hades"},          {"amfoea", "amphora"},
    {"amfora", "amphora"},      {"atena", "Athena"},       {"athena", "Athena"},       {"candlestics", "candlesticks"},
    {"cerberus", "Cerberus"},   {"charon", "Charon"},      {"circ", "Circe"},          {"circe", "Circe"},
    {"cyclop", "cyclops"},      {"fontain", "fountain"},   {"fontan", "fountain"},     {"glove", "grove"},
    {"greeks", "Greek"},        {"hed", "head"},           {"helios", "Helios"},       {"hidding", "hiding"},
    {"himera", "chimera"},      {"itaka", "Ithaca"},       {"ithaca", "Ithaca"},       {"kelvora", "Kelvora"},
    {"kelvoras", "Kelvora's"},  {"medalion", "medallion"}, {"mollet", "mallet"},       {"parus", "sail"},
    {"pegasus", "Pegasus"},     {"penelope", "Penelope"},  {"penelopes", "Penelope's"}, {"plase", "place"},
    {"polyphem", "Polyphemus"}, {"puzle", "puzzle"},       {"reapir", "repair"},       {"satir", "satyr"},
    {"socrat", "Socrates"},     {"stiks", "sticks"},       {"tiresias", "Tiresias"},   {"tiresius", "Tiresias"},
    {"tiresiy", "Tiresias"},    {"troy", "Troy"},          {"vine", "wine"},
};
// Words of the story's names read as they are written, besides the lead words of a way.
const char* const kStoryWords[] = {
    "to", "look", "at", "search", "use", "back", "the",
    // The courtyard's own scenes.
    "heap", "soil", "pebble", "rug", "holder",
    // The story's.
    "after", "altar", "ambry", "anchor", "another", "apple", "arrows", "awl", "ax", "axe", "bag", "bamboo",
    "barrel", "basil", "basket", "baskets", "beads", "before", "behind", "bell", "bellows", "bird", "board", "boat",
    "boats", "boiled", "boiler", "bone", "bottle", "bow", "bowl", "bowstring", "box", "boxes", "bracelet",
    "branch", "bridge", "broken", "broom", "bucket", "building", "bush", "cage", "camp", "campfire", "candle",
    "canopy", "canyon", "cards", "cat", "cave", "cereals", "cheese", "chest", "chip", "chisel", "circle",
    "click", "closed", "cloth", "clover", "club", "coast", "coconut", "code", "coil", "coin", "collar",
    "comb", "compass", "connecting", "copper", "cork", "courtyard", "cover", "crab", "crabs", "crockery",
    "cup", "cutscene", "cyclops", "dagger", "dark", "day", "details", "distaff", "distillery", "dog", "door", "doors",
    "dough", "dry", "duster", "enter", "entrance", "eucalyptus", "feather", "feathers", "fire", "fireplace",
    "fish", "fishhook", "fishing", "fixed", "flavoring", "food", "for", "forest", "fountain", "frog", "from",
    "funnel", "gaff", "garlic", "gates", "glass", "goat", "goblet", "god", "grass", "grid", "grindstone",
    "ground", "half", "hammer", "hat", "have", "helm", "helmet", "helper", "hive", "house", "in",
    "inaccessible", "inside", "instruments", "jam", "jar", "jeroboam", "jug", "juice", "key", "kitchen",
    "knife", "knocker", "lace", "ladder", "ladle", "lamp", "landslide", "laurel", "leaves", "left", "letter",
    "lever", "lid", "lock", "locked", "log", "luggage", "lyre", "machete", "mask", "milk", "mirror",
    "mirrors", "monkeys", "mortar", "move", "mug", "nail", "nails", "near", "need", "needle", "net", "oar",
    "oblation", "of", "oil", "oiler", "on", "onion", "open", "osier", "pack", "palace", "palm", "paper",
    "parrot", "part", "parts", "path", "peach", "pepper", "persimmon", "pestle", "pitcher", "pitchfork",
    "place", "plan", "plane", "pliers", "poker", "potion", "press", "puzzle", "quiver", "ram", "raw",
    "reconstructed", "refrigerant", "repair", "repaired", "right", "ring", "river", "riverside", "rod",
    "roll", "room", "rope", "ropes", "ruby", "rump", "rusty", "sack", "sacking", "sacks", "sail", "salt",
    "sandal", "saucepan", "saucer", "saw", "scabbard", "scissors", "scroll", "shell", "shield", "ship",
    "shipwreck", "show", "sickle", "side", "soup", "space", "spear", "spindle", "spoon", "staff", "start",
    "step", "steps", "stocks", "stone", "stones", "sun", "support", "suspension", "sword", "symbols", "table",
    "take", "talk", "target", "teapot", "temple", "tent", "thread", "torch", "trash", "tray", "tree", "vase",
    "vat", "vineyard", "wait", "wall", "walnut", "water", "waterfall", "watermelon", "wedge", "wine", "wings",
    "with", "without", "woods", "woodworker", "wreath", "yard",
};
// Names whose file words do not read as the story says them.
const std::pair<const char*, const char*> kNames[] = {
    {"to_use_tree_no_stones", "Use tree"},
    {"support_place_to_use", "Bridge support"},
    {"tent_close", "Closed tent"},
    // Apart from the way into the basket beside it, which opens once the lid is lifted.
    {"to_basket_increase_text", "Closed basket"},
};
// Words that only tell files apart.
const char* const kDropped[] = {"dummy", "fake", "text", "completed", "compl", "minigame", "mini",
                                "game", "dialog", "zone", "enable", "help", "hiden"};

// True only for a non-empty word made wholly of decimal figures; the cast to uint8_t keeps isdigit
// from being given a negative char.
bool IsDigits(const std::string& word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return std::isdigit(uint8_t(c)); });
}

template <class List>
bool Among(const List& list, const std::string& word) {
  return std::find_if(std::begin(list), std::end(list), [&](const char* w) { return word == w; }) != std::end(list);
}

// The name's words, letters and figures apart ("part1" is "part" and "1").
std::vector<std::string> Words(const std::string& name) {
  std::vector<std::string> words;
  std::string word;
  // The appended underscore flushes the last word. Each underscore ends a word and is dropped, and
  // runs of underscores give no empty words.
  for (char c : name + "_") {
    // A change between figure and non-figure also ends a word: "ep2" gives "ep" and "2".
    const bool boundary = c == '_' || (!word.empty() && bool(std::isdigit(uint8_t(c))) != IsDigits(word.substr(word.size() - 1)));
    if (boundary && !word.empty()) {
      words.push_back(word);
      word.clear();
    }
    if (c != '_') word += c;
  }
  return words;
}

// Drops what only tells files apart: the episode ("ep" and its figure), and the like.
std::vector<std::string> Telling(const std::vector<std::string>& words) {
  std::vector<std::string> kept;
  for (size_t i = 0; i < words.size(); ++i) {
    // Skips both "ep" and the figure after it; an "ep" with no figure after it is kept.
    if (words[i] == "ep" && i + 1 < words.size() && IsDigits(words[i + 1])) {
      ++i;
      continue;
    }
    std::string word = words[i];
    // "trianglesminigame"
    if (word.size() > 8 && word.compare(word.size() - 8, 8, "minigame") == 0) word.resize(word.size() - 8);
    if (Among(kDropped, word)) continue;
    // Leading zeros go: "07" becomes "7".
    if (IsDigits(word)) word = std::to_string(std::stoi(word));
    kept.push_back(word);
  }
  return kept;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) {
    std::string shown = word;
    // A word with a reading in kWords is shown as that reading, any other word as written.
    for (const auto& [file, read] : kWords)
      if (word == file) shown = read;
    text += (text.empty() ? "" : " ") + shown;
  }
  return text;
}

// Takes the word out of the list; true when it was there.
bool TakeOut(std::vector<std::string>& words, const char* word) {
  // Only the first occurrence is removed.
  const auto at = std::find(words.begin(), words.end(), word);
  if (at == words.end()) return false;
  words.erase(at);
  return true;
}

// The words that say what kind of scene or way a name is.
const char* const kKindWords[] = {"to", "increase", "ho", "hos", "hidden"};

}  // namespace

// The text on its dark band.
void WriteOnBand(DemoCanvas& canvas, const Layout& layout, const DemoRect& box) {
  // The band reaches half the widest line plus the margin less one to either side of the centre
  // and one pixel past the lines above and below, clamped to the box; it is filled first so the
  // letters land on it.
  const float half = float(layout.wrapped.widest) / 2 + kMarginX - 1;
  const float bottom = layout.top + float(layout.wrapped.lines * layout.wrapped.lineHeight);
  canvas.fill(RoundedRect(std::max(layout.centreX - half, float(box.left)), std::max(layout.top - 1, float(box.top)),
                          std::min(layout.centreX + half, float(box.right)), std::min(bottom + 1, float(box.bottom)), 4),
              kBand);
  WriteLines(canvas, layout, kInk);
}

void WriteCaption(DemoCanvas& canvas, const std::wstring& text, const DemoRect& box, int size) {
  // A nonzero size fixes the text at that one size, while zero lets LayOut choose from kLargest
  // down to kSmallest; the caption is written even when it does not fit.
  if (!text.empty()) WriteOnBand(canvas, LayOut(canvas, text, box, size ? size : kLargest, size ? size : kSmallest), box);
}

void WriteIconName(DemoCanvas& canvas, const std::wstring& text, const DemoRect& box) {
  if (text.empty()) return;
  const Layout layout = LayOut(canvas, text, box, kIconLargest, kIconSmallest);
  // Unlike a caption, an icon name that does not fit even at kIconSmallest is left out.
  if (layout.fits) WriteOnBand(canvas, layout, box);
}

// The canvas is the thing's width but at least the tag's, with room for the tag and its gap
// reserved both above and below the thing; a 60 by 50 thing with the tag below gives an 84 by 118
// canvas, the thing at (12, 34) and the tag from y 90 to 118.
NameTag NameTagFor(int thingWidth, int thingHeight, TagSide side) {
  const int width = std::max(thingWidth, kTagWidth), margin = kTagGap + kTagHeight;
  const int thingLeft = (width - thingWidth) / 2, tagLeft = (width - kTagWidth) / 2;
  const int tagTop = side == TagSide::Below ? margin + thingHeight + kTagGap : 0;
  return {width, thingHeight + 2 * margin, thingLeft, margin,
          DemoRect{tagLeft, tagTop, tagLeft + kTagWidth, tagTop + kTagHeight}};
}

DemoCanvas WithNameTag(const DemoCanvas& thing, const std::wstring& name, TagSide side) {
  const NameTag layout = NameTagFor(thing.width(), thing.height(), side);
  DemoCanvas canvas(layout.width, layout.height);
  const DemoRect& tag = layout.tag;
  const float middle = float(layout.width) / 2, tagMiddle = float(tag.top + tag.bottom) / 2;
  // The cord from the thing's centre to the tag's middle is drawn first, so the thing and the tag
  // cover its ends.
  canvas.fill(Segment({middle, float(layout.thingTop + thing.height() / 2)}, {middle, tagMiddle}, 2), RgbaOf(0x3A2A18));
  canvas.fill(RoundedRect(float(tag.left), float(tag.top), float(tag.right), float(tag.bottom), 6), RgbaOf(0x3A2A18));
  // The lighter face of the tag, inset 2 pixels so the darker fill under it shows as a border.
  canvas.fill(RoundedRect(tag.left + 2.0f, tag.top + 2.0f, tag.right - 2.0f, tag.bottom - 2.0f, 5), RgbaOf(0xE8D8B0));
  const int left = layout.thingLeft, top = layout.thingTop;
  // Blends the thing's pixels in, so its transparent parts leave the cord visible beneath. The min
  // clamps keep each read inside the thing should a point reach its right or bottom edge.
  canvas.fill(Box(float(left), float(top), float(left + thing.width()), float(top + thing.height())),
              [&thing, left, top](float x, float y) {
                return thing.at(std::min(int(x) - left, thing.width() - 1), std::min(int(y) - top, thing.height() - 1));
              });
  WriteCaption(canvas, name, tag);
  return canvas;
}

std::string CaptionFault(const DemoCaption& caption, const DemoCanvas& picture) {
  const std::string name = "the caption of \"" + caption.what + "\" on \"" + caption.picture + "\" ";
  if (caption.text.empty()) return name + "is empty";
  if (!caption.box.inside(picture.width(), picture.height()) || Width(caption.box) <= 0 || Height(caption.box) <= 0)
    return name + "does not lie inside the picture";
  // The letters are drawn on a mask of the box and a border round it, not of the whole
  // picture: the check runs for every caption of every scene.
  const DemoRect& box = caption.box;
  // The mask starts up to kMaskBorder pixels before the box and ends up to as many after it, cut
  // off at the picture's edges.
  const int left = std::max(box.left - kMaskBorder, 0), top = std::max(box.top - kMaskBorder, 0);
  DemoCanvas mask(std::min(box.right + kMaskBorder, picture.width()) - left,
                  std::min(box.bottom + kMaskBorder, picture.height()) - top);
  // Uses the same size range as WriteCaption, so the check judges the layout that WriteCaption
  // draws.
  const int smallest = caption.size ? caption.size : kSmallest;
  const Layout layout = LayOut(mask, caption.text,
                               DemoRect{box.left - left, box.top - top, box.right - left, box.bottom - top},
                               caption.size ? caption.size : kLargest, smallest);
  if (!layout.fits)
    return name + "does not fit its box of " + BoxText(caption.box) + " at " + std::to_string(smallest) + " pixels";
  // The mask starts transparent, so after writing, each pixel's alpha is its letter coverage; the
  // white itself is never read.
  WriteLines(mask, layout, RgbaOf(0xFFFFFF));
  if (!mask.fault().empty()) return name + "cannot be drawn: " + mask.fault();
  // Two pixels of ground round the letters are compared with them.
  const DemoRect around = InkBox(mask, 2);
  if (Width(around) <= 0) return name + "draws no letters";
  const std::string fault = ReadingFault(mask, left, top, picture, around);
  return fault.empty() ? "" : name + fault;
}

// "ep2_to_amfora_increase" splits into ep, 2, to, amfora and increase; Telling drops ep and 2, the
// leading to goes, increase gives the lead "look at", amfora reads "amphora", and the result is
// "Look at amphora".
std::wstring ReadableName(const std::string& name, const std::string& leadWords) {
  for (const auto& [file, read] : kNames)
    if (name == file) return std::wstring(read, read + std::strlen(read));
  std::vector<std::string> words = Telling(Words(name));
  // Only a leading "to" is dropped; one later in the name stays.
  if (!words.empty() && words.front() == "to") words.erase(words.begin());
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    // "demo walk" becomes "courtyard" and "demo boards" becomes "puzzle hall": the two words are
    // replaced by one entry.
    if (words[i] == "demo" && (words[i + 1] == "walk" || words[i + 1] == "boards")) {
      words[i] = words[i + 1] == "walk" ? "courtyard" : "puzzle hall";
      words.erase(words.begin() + long(i) + 1);
    }
  }
  std::string lead = leadWords;
  // A kind word overrides the lead passed in: increase alone gives "look closer", increase with a
  // word left gives "look at"; only the first of hos, ho and hidden found is removed.
  if (TakeOut(words, "increase")) lead = words.empty() ? "look closer" : "look at";
  else if (TakeOut(words, "hos") || TakeOut(words, "ho") || TakeOut(words, "hidden")) lead = "search";
  std::string text = Joined(words);
  if (!lead.empty()) text = lead + (text.empty() ? "" : " " + text);
  // Capitalises the first letter only.
  if (!text.empty()) text[0] = char(std::toupper(uint8_t(text[0])));
  return std::wstring(text.begin(), text.end());
}

// True when any word left after Telling is not a kind word: "to_increase" names nothing, while
// "to_amfora_increase" names a thing.
bool NamesAThing(const std::string& name) {
  const std::vector<std::string> words = Telling(Words(name));
  return std::any_of(words.begin(), words.end(), [](const std::string& word) { return !Among(kKindWords, word); });
}

bool InStoryWords(const std::wstring& text) {
  std::string word;
  // A word is known when it is empty, all figures, or, with its first letter lowered, in
  // kStoryWords or equal to a kWords reading lowered the same way; only the first letter is
  // lowered, so "LOOK" is not known.
  const auto known = [](std::string word) {
    if (word.empty() || IsDigits(word)) return true;
    word[0] = char(std::tolower(uint8_t(word[0])));
    if (Among(kStoryWords, word)) return true;
    return std::any_of(std::begin(kWords), std::end(kWords), [&](const auto& pair) {
      std::string read = pair.second;
      read[0] = char(std::tolower(uint8_t(read[0])));
      return read == word;
    });
  };
  // The appended space makes the last word get checked; a run of spaces gives empty words, which
  // pass.
  for (wchar_t c : text + L" ") {
    if (c == L' ') {
      if (!known(word)) return false;
      word.clear();
    } else if (c > 127) {
      return false;
    } else {
      word += char(c);
    }
  }
  return true;
}

}  // namespace tools
