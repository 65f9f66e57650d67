// Names written on the pictures of the generated scenes, so that a player reads what a
// thing is and where a zone leads without the hint button: each in the set's bold face on
// a dark band, as large as its box allows and never below a size that reads at a glance.
#pragma once

#include "tools/demodata/scenes/DemoScene.h"

#include <string>

namespace tools {

// Writes the text word-wrapped and centred in the box of the canvas, on a dark band just
// large enough for it, at the size given (0: as large as the box allows, up to a name's
// usual largest); an empty text writes nothing.
void WriteCaption(DemoCanvas& canvas, const std::wstring& text, const DemoRect& box, int size = 0);
// The same for an item's icon, in a smaller size; a name that does not fit is left out.
void WriteIconName(DemoCanvas& canvas, const std::wstring& text, const DemoRect& box);

// A small thing of a scene with its name on a tag hanging below it, or standing above it:
// the picture grows evenly round the thing, so that placed with its corner up and left of
// the thing's own by (thingLeft, thingTop) the thing keeps its place and its centre, where
// clicks and hints aim, and the tag lies in the margin.
struct NameTag {
  int width, height;        // of the tagged picture
  int thingLeft, thingTop;  // where the thing lies in it
  DemoRect tag;             // where the name is written
};
enum class TagSide { Below, Above };
NameTag NameTagFor(int thingWidth, int thingHeight, TagSide side = TagSide::Below);
DemoCanvas WithNameTag(const DemoCanvas& thing, const std::wstring& name, TagSide side = TagSide::Below);

// Why the caption does not read on its drawn picture, or empty: its text must fit its box
// at a legible size, lie on opaque pixels of the picture, and stand out from what is
// around its letters (a contrast ratio of 4.5 at least, by the luminance of the two).
std::string CaptionFault(const DemoCaption& caption, const DemoCanvas& picture);

// A name of the story's files as a player reads it (from the table of the story's names where
// its file words do not read): "to_use_key_on_lock_ep2" is "Use key
// on lock", "kelvoras_tent" is "Kelvora's tent", "chest_increase_dialog" is "Look at
// chest" and "canopy_hidden" is "Search canopy"; the words that only tell files apart
// (the episode, "dummy", "fake"...) are left out. The lead words ("to", say) go before a
// name that brings none of its own.
std::wstring ReadableName(const std::string& name, const std::string& lead = "");

// Whether a player reads the text as the story's words: each word of it is a word the
// readable names are made of (the story's names and the words of the ways), or a figure.
// "Use herbs" is; "Use herbs pt" and "Sail f" are not.
bool InStoryWords(const std::wstring& text);

// Whether the name says more than what kind of scene or way it is: "chest_increase_dialog"
// does, "increase_dialog" and "to_increase_dialog" do not.
bool NamesAThing(const std::string& name);

}  // namespace tools
