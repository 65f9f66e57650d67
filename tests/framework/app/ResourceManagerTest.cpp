/*
 * Tests how ResourceManager parses an XML resource manifest and then loads, fetches and deletes
 * groups of resources. Each test writes a manifest into a TempFolder, parses it and loads groups.
 * Images go through the RecordingRenderer, sounds and music through FakeSounds and the app's
 * managers, and fonts through KnownFonts. RecordingManager logs each loaded resource as id=path
 * and exposes options a derived manager may set. Parse errors end with the line and file. Load
 * errors set the error text, and lookups of unknown ids both set it and throw.
 */
#include "framework/app/ResourceManager.h"

#include "engine/KPixelBuffer.h"
#include "framework/app/MusicManager.h"
#include "framework/app/SoundManager.h"
#include "framework/app/VoroAppBase.h"
#include "framework/graphics/StringUtils.h"
#include "framework/graphics/VoroFont.h"
#include "tests/support/FakeSound.h"
#include "tests/support/GraphicsChecks.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/Pixels.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using test::pixelsOf;
using test::rgba;
using Voro::BaseRes;
using Voro::ResourceManager;
using Voro::ResourceManagerException;

// Copies each byte into one wide character, so it gives the same text only for ASCII input.
std::wstring wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// A font that remembers its size.
class SizedFont : public Voro::VoroFont {
 public:
  // Records the size the manager asks for, so a test can read the size modifier back.
  void SetSize(int pixels) override { size = pixels; }
  int size = 0;
};

// Makes fonts only for the paths it knows.
class KnownFonts : public Voro::FontCache {
 public:
  Voro::VoroFont* MakeFont(const std::wstring& path) override {
    // Paths not in known give null, and the manager reports that as a failed font load.
    return known.count(path) ? new SizedFont : nullptr;
  }
  std::set<std::wstring> known;
};

// The application as the resource manager sees it: its caches and sound managers.
class ServicesApp : public Voro::VoroAppBase {
 public:
  // Each getter hands back a member, so the manager loads into caches that the test can read and
  // purge.
  Voro::ImageCache* GetImageCache() override { return &images; }
  Voro::FontCache* GetFontCache() override { return &fonts; }
  Voro::SoundManager* GetSoundManager() override { return &sounds; }
  Voro::MusicManager* GetMusicManager() override { return &music; }

  Voro::ImageCache images;
  KnownFonts fonts;
  Voro::SoundManager sounds;
  Voro::MusicManager music;
};

// Remembers what it loaded, and lets a test switch on what a derived manager may.
class RecordingManager : public ResourceManager {
 public:
  // Logs id=path for each loaded resource, in load order.
  void OnResourceLoaded(BaseRes* resource) override { loaded.push_back(resource->id + L"=" + resource->path); }
  // These reach flags declared in ResourceManager.
  void AllowMissingProgramImages() { allowMissingProgramImages = true; }
  void AllowRedefinition() { allowRedefinition = true; }
  bool LastFailureWasDuplicate() const { return lastFailureWasDuplicate; }

  std::vector<std::wstring> loaded;
};

class ResourceManagerTest : public ::testing::Test {
 protected:
  // Writes one group "main" holding the elements (and optionally a group "extra").
  bool parse(const std::string& elements, const std::string& extra = "") {
    std::string xml = "<ResourceManifest>\n<Resources id=\"main\">\n" + elements + "\n</Resources>\n";
    if (!extra.empty()) xml += "<Resources id=\"extra\">\n" + extra + "\n</Resources>\n";
    folder.write("resources.xml", xml + "</ResourceManifest>\n");
    // Parsing only; nothing is read from disk until LoadGroup.
    return manager.ParseResourcesFile(xmlPath());
  }
  std::wstring xmlPath() const { return wide(folder.file("resources.xml")); }
  // The default path that puts the resources into the temporary folder.
  std::string defaults() const { return "<SetDefaults path=\"" + folder.path() + "\"/>"; }
  std::wstring path(const std::string& name) const { return wide(folder.file(name)); }
  // Writes the encoded picture and also gives the renderer its size, so a loaded image reports
  // these dimensions.
  void writePng(const std::string& name, int width, int height, const std::vector<uint32_t>& pixels) {
    folder.write(name, test::encodedPicture(K_IMAGE_PNG, width, height, true, pixels));
    renderer.setPictureSize(folder.file(name), width, height);
  }
  // GetImageThrow throws ResourceManagerException for an unknown id; Get yields the raw image.
  Voro::VoroImage* image(const std::wstring& id) { return manager.GetImageThrow(id).Get(); }

  // Declared before manager, so the manager is destroyed first, while the renderer, folder, sounds
  // and app still exist.
  test::RecordingRenderer renderer;
  test::TempFolder folder;
  test::FakeSounds fakeSounds;
  ServicesApp app;
  RecordingManager manager;
};

TEST_F(ResourceManagerTest, BadElementsFailWithTheirTexts) {
  // Each case is parsed on its own from a one-line document.
  const std::pair<const char*, const wchar_t*> cases[] = {
      {"<Image id=\"a\"/>", L"ERROR : No path specified."},
      {"<Image path=\"a.png\"/><Image path=\"b.png\" id=\"a\"/>", L"ERROR : Resource already defined."},
      {"<Image path=\"a.png\" foo=\"1\"/>", L"ERROR : Unknown image modifier: 'foo'."},
      {"<Sound path=\"s\" loud=\"1\"/>", L"ERROR : Unknown sound modifier: 'loud'."},
      {"<Music path=\"m\" rows=\"1\"/>", L"ERROR : Unknown music modifier: 'rows'."},
      {"<Font path=\"f\" volume=\"1\"/>", L"ERROR : Unknown font modifier: 'volume'."},
      {"<Movie path=\"v\" size=\"1\"/>", L"ERROR : Unknown movie modifier: 'size'."},
      {"<SetDefaults prefix=\"x\"/>", L"ERROR : Unknown SetDefaults modifier: 'prefix'."},
      {"<Image path=\"a.png\" rotation=\"45\"/>", L"ERROR : Invalid rotation value."},
      {"<Image path=\"a.png\" wrapmode=\"Tile\"/>", L"ERROR : Invalid wrap mode: 'Tile'"},
      {"<Image path=\"a.png\" anim=\"bounce\"/>", L"ERROR : Invalid animation type: 'bounce'"},
      {"<Image path=\"a.png\" colorize=\"1,2,3,256\"/>", L"ERROR : Colorize color out of range."},
      {"<Image path=\"a.png\" colorize=\"1,2,3\"/>", L"ERROR : Colorize color out of range."},
      {"<Sound path=\"s\" volume=\"101\"/>",
       L"ERROR : Failed to load sound: s, modifier volume must be in range [MIN_VOLUME..MAX_VOLUME]."},
      {"<Music path=\"m\" volume=\"-1\"/>",
       L"ERROR : Failed to load stream: m, modifier volume must be in range [MIN_VOLUME..MAX_VOLUME]"},
      {"<Font path=\"f.TTF\"/>", L"ERROR : FreeType Font needs modifier 'size'."},
      {"<Font path=\"f.ttf\" size=\"0\"/>", L"ERROR : Free Type Font modifier 'size' out of range."},
      {"<Picture path=\"a.png\"/>", L"ERROR : Invalid Section 'Picture'."},
      {"<Image path=\"a.png\"><Sub/></Image>", L"ERROR : Unexpected element found 'Sub'."},
      {"hello", L"ERROR : Element Not Expected 'hello'."},
  };
  // A fresh manager for each case keeps records from earlier cases out of it.
  for (auto [elements, text] : cases) {
    SCOPED_TRACE(elements);
    RecordingManager fresh;
    folder.write("resources.xml", std::string("<R><Resources id=\"g\">") + elements + "</Resources></R>");
    EXPECT_FALSE(fresh.ParseResourcesFile(xmlPath()));
    EXPECT_TRUE(fresh.HadError());
    // The message, then where the parser stood.
    EXPECT_EQ(fresh.GetErrorText(), std::wstring(text) + L" On Line 1 in File '" + xmlPath() + L"'.");
  }
}

TEST_F(ResourceManagerTest, ErrorNamesTheLineItWasFoundOn) {
  EXPECT_FALSE(parse("<Image path=\"a.png\"/>\n<Image id=\"b\"/>"));
  EXPECT_EQ(manager.GetErrorText(), L"ERROR : No path specified. On Line 4 in File '" + xmlPath() + L"'.");
}

TEST_F(ResourceManagerTest, DuplicateIdKeepsTheFirstRecordAndSaysWhy) {
  writePng("a.png", 2, 1, {rgba(1, 2, 3), rgba(4, 5, 6)});
  // The second x stops the parse and marks the failure as a duplicate. The first x stays recorded
  // and still loads with a.png, and missing.png is never read.
  EXPECT_FALSE(parse(defaults() + "<Image path=\"a.png\" id=\"x\"/><Image path=\"missing.png\" id=\"x\"/>"));
  EXPECT_TRUE(manager.LastFailureWasDuplicate());
  EXPECT_TRUE(manager.LoadGroup(L"main"));
  EXPECT_EQ(manager.loaded, (std::vector<std::wstring>{L"x=" + path("a.png")}));
}

TEST_F(ResourceManagerTest, RedefinitionWhenAllowedTakesTheNewPath) {
  writePng("b.png", 1, 1, {rgba(1, 2, 3)});
  manager.AllowRedefinition();
  // With redefinition allowed, the second x replaces the first, rows included. a.png, which was
  // never written, is never loaded.
  EXPECT_TRUE(parse(defaults() + "<Image path=\"a.png\" id=\"x\"/><Image path=\"b.png\" id=\"x\" rows=\"1\"/>"));
  EXPECT_TRUE(manager.LoadGroup(L"main"));
  EXPECT_EQ(manager.loaded, (std::vector<std::wstring>{L"x=" + path("b.png")}));
}

TEST_F(ResourceManagerTest, TruncatedOrBrokenFileIsNoSuccess) {
  const char* documents[] = {
      "<R><Resources id=\"g\"><Image path=\"a.png\"/>",  // ends inside the group
      "<R><Resources id=\"g\"><Image path=\"a.png\"></Sound></Resources></R>",
      "<R><Resources><Image path=\"a.png\"/></Resources></R>",  // a group without a name
      "<R><Images id=\"g\"/></R>",
  };
  // Each document ends early, closes the wrong element, leaves a group unnamed or uses an unknown
  // section, and each fails with an error set.
  for (const char* document : documents) {
    SCOPED_TRACE(document);
    RecordingManager fresh;
    folder.write("resources.xml", document);
    EXPECT_FALSE(fresh.ParseResourcesFile(xmlPath()));
    EXPECT_TRUE(fresh.HadError());
  }
  RecordingManager fresh;
  // A file that does not exist fails with a text that begins Unable to open file.
  EXPECT_FALSE(fresh.ParseResourcesFile(path("none.xml")));
  EXPECT_EQ(fresh.GetErrorText().rfind(L"Unable to open file", 0), 0u);
}

TEST_F(ResourceManagerTest, SetDefaultsPrefixesThePathAndTheId) {
  // A stub file is enough, because the image's size comes from the renderer.
  folder.write("images/a.png", "stub");
  renderer.setPictureSize(folder.file("images/a.png"), 4, 2);
  // One trailing slash of each is dropped; the path gets exactly one back.
  ASSERT_TRUE(parse("<SetDefaults path=\"" + folder.path() + "/images/\" idprefix=\"IMAGE_/\"/>"
                    "<Image path=\"a.png\"/><Image path=\"!a\" id=\"drawn\"/>"));
  ASSERT_TRUE(manager.LoadGroup(L"main"));
  // The id prefix applies to both images. The default path does not reach !a, which is kept as
  // written.
  EXPECT_EQ(manager.loaded, (std::vector<std::wstring>{L"IMAGE_a=" + path("images/a.png"),
                                                        L"IMAGE_drawn=!a"}));
  EXPECT_EQ(image(L"IMAGE_a")->GetWidth(), 4);
}

TEST_F(ResourceManagerTest, UnknownIdsThrowWithTheKindsText) {
  ASSERT_TRUE(parse(""));
  // Each getter asks for an id that was never defined.
  const std::pair<std::function<void()>, const wchar_t*> getters[] = {
      {[&] { manager.GetImageThrow(L"nope"); }, L"ERROR : Image resource not found: nope"},
      {[&] { manager.GetSoundThrow(L"nope"); }, L"ERROR : Sound resource not found: nope"},
      {[&] { manager.GetMusicThrow(L"nope"); }, L"ERROR : Music resource not found: nope"},
      {[&] { manager.GetFontThrow(L"nope"); }, L"ERROR : Font resource not found: nope"},
      {[&] { manager.GetMovieThrow(L"nope"); }, L"ERROR : Movie resource not found: nope"},
  };
  for (const auto& [get, text] : getters) {
    SCOPED_TRACE(Voro::ToNarrow(text));
    manager.StartLoadGroup(L"main");  // clears the error
    try {
      get();
      ADD_FAILURE() << "no exception";
    } catch (const ResourceManagerException& e) {
      EXPECT_EQ(e.GetText(), text);
      // what() gives the same text, narrowed.
      EXPECT_EQ(std::string(e.what()), Voro::ToNarrow(text));
    }
    // Throwing also stores the text as the manager's error.
    EXPECT_EQ(manager.GetErrorText(), text);
  }
}

TEST_F(ResourceManagerTest, GroupWhoseResourcesAllLoadIsLoaded) {
  writePng("a.png", 2, 1, {rgba(1, 2, 3), rgba(4, 5, 6)});
  fakeSounds.files = {folder.file("click.ogg"), folder.file("theme.ogg")};
  app.fonts.known = {path("f.ttf")};
  // Ids default to the file name without its folder or extension: a, click, theme, f and intro.
  ASSERT_TRUE(parse(defaults() +
                    "<Image path=\"a.png\"/><Sound path=\"click.ogg\" volume=\"40\"/>"
                    "<Music path=\"theme.ogg\" volume=\"30\"/><Font path=\"f.ttf\" size=\"14\"/>"
                    "<Movie path=\"intro.avi\" preload=\"1\"/>"));
  // All five resources load and each is logged once.
  ASSERT_TRUE(manager.LoadGroup(L"main")) << Voro::ToNarrow(manager.GetErrorText());
  EXPECT_TRUE(manager.IsGroupLoaded(L"main"));
  EXPECT_EQ(manager.loaded.size(), 5u);

  // The image keeps a.png's width of 2.
  EXPECT_EQ(image(L"a")->GetWidth(), 2);
  const int sound = manager.GetSoundThrow(L"click");
  // The volume modifiers reach the sound and music managers as 40 and 30.
  EXPECT_EQ(app.sounds.GetBaseVolume(sound), 40);
  const int stream = manager.GetMusicThrow(L"theme");
  EXPECT_EQ(app.music.GetVolume(stream), 30);
  // The size of 14 reached SetSize on the font that KnownFonts made.
  EXPECT_EQ(static_cast<SizedFont*>(manager.GetFontThrow(L"f").GetFont())->size, 14);
  Voro::VoroMovie* movie = manager.GetMovieThrow(L"intro");
  ASSERT_NE(movie, nullptr);
  // preload makes the movie object, which is not playing.
  EXPECT_FALSE(movie->IsPlaying());

  // Loading again loads nothing twice.
  ASSERT_TRUE(manager.LoadGroup(L"main"));
  // A group that is already loaded is skipped, so the log stays at five.
  EXPECT_EQ(manager.loaded.size(), 5u);
}

TEST_F(ResourceManagerTest, GroupWithAMissingFileReportsIt) {
  writePng("a.png", 2, 1, {rgba(1, 2, 3), rgba(4, 5, 6)});
  fakeSounds.files = {folder.file("click.ogg")};
  // Each case puts a failing element after a sound that loads, and the error names the resource
  // kind and the full path.
  const std::pair<std::string, std::wstring> cases[] = {
      {"<Image path=\"gone.png\"/>", L"Failed to load image: " + path("gone.png")},
      {"<Sound path=\"gone.ogg\"/>", L"Failed to load sound: " + path("gone.ogg")},
      {"<Music path=\"gone.ogg\"/>", L"Failed to load stream: " + path("gone.ogg")},
      {"<Font path=\"gone.ttf\" size=\"9\"/>", L"Failed to load font: " + path("gone.ttf")},
      {"<Image path=\"a.png\" alphaimage=\"" + folder.file("gone.png") + "\"/>",
       L"Failed to load alpha image: " + path("gone.png")},
  };
  for (const auto& [element, text] : cases) {
    SCOPED_TRACE(element);
    {
      RecordingManager fresh;
      folder.write("resources.xml", "<R><Resources id=\"g\">" + defaults() +
                                        "<Sound path=\"click.ogg\"/>" + element + "</Resources></R>");
      ASSERT_TRUE(fresh.ParseResourcesFile(xmlPath()));
      EXPECT_FALSE(fresh.LoadGroup(L"g"));
      EXPECT_EQ(fresh.GetErrorText(), text);
      EXPECT_FALSE(fresh.IsGroupLoaded(L"g"));
      // What loaded before the failure is kept.
      EXPECT_EQ(fresh.loaded.size(), 1u);
    }
    // The image cache lives in app and outlasts each fresh manager, so it is purged between cases.
    app.images.Purge(false);
  }
}

TEST_F(ResourceManagerTest, ProgramResourcesLoadNothing) {
  // Paths of !program load nothing and log nothing.
  ASSERT_TRUE(parse("<Image path=\"!program\" id=\"canvas\"/><Sound path=\"!program\" id=\"beep\"/>"));
  EXPECT_TRUE(manager.LoadGroup(L"main"));
  EXPECT_TRUE(manager.loaded.empty());
  // By default, asking for such an image throws.
  EXPECT_THROW(manager.GetImageThrow(L"canvas"), ResourceManagerException);

  manager.AllowMissingProgramImages();
  // Once this is allowed, the image answers null and the sound -1.
  EXPECT_EQ(image(L"canvas"), nullptr);
  EXPECT_EQ(manager.GetSoundThrow(L"beep"), -1);
}

TEST_F(ResourceManagerTest, UnknownGroupLoadsAsEmpty) {
  ASSERT_TRUE(parse(""));
  // A group the manifest never names loads as empty and succeeds.
  EXPECT_TRUE(manager.LoadGroup(L"elsewhere"));
  EXPECT_TRUE(manager.loaded.empty());
}

TEST_F(ResourceManagerTest, DeleteGroupReleasesOnlyItsObjectsAndKeepsTheRecords) {
  writePng("a.png", 2, 1, {rgba(1, 2, 3), rgba(4, 5, 6)});
  fakeSounds.files = {folder.file("click.ogg"), folder.file("other.ogg")};
  // main holds an image and a sound, and extra another sound, each group with its own SetDefaults.
  ASSERT_TRUE(parse(defaults() + "<Image path=\"a.png\"/><Sound path=\"click.ogg\"/>",
                    defaults() + "<Sound path=\"other.ogg\"/>"));
  ASSERT_TRUE(manager.LoadGroup(L"main"));
  ASSERT_TRUE(manager.LoadGroup(L"extra"));
  // Kept so the test can check that this slot is free after the delete.
  const int click = manager.GetSoundThrow(L"click");

  manager.DeleteGroup(L"main");
  EXPECT_FALSE(manager.IsGroupLoaded(L"main"));
  EXPECT_TRUE(manager.IsGroupLoaded(L"extra"));
  // Deleting main frees its sound slot and makes its ids throw.
  EXPECT_TRUE(app.sounds.IsFree(click));
  EXPECT_THROW(manager.GetSoundThrow(L"click"), ResourceManagerException);
  EXPECT_THROW(manager.GetImageThrow(L"a"), ResourceManagerException);
  // extra's sound still answers with a slot.
  EXPECT_NE(manager.GetSoundThrow(L"other"), -1);
  // No reference holds the image any more: the purge deletes it and a new load reads again.
  app.images.Purge(false);
  const size_t loads = renderer.count("loadPictureFromMemory");
  ASSERT_TRUE(manager.LoadGroup(L"main"));
  // The reload decodes the picture again, so the count grows.
  EXPECT_GT(renderer.count("loadPictureFromMemory"), loads);
  EXPECT_EQ(image(L"a")->GetWidth(), 2);
}

TEST_F(ResourceManagerTest, ImageModifiersShapeTheLoadedImage) {
  writePng("p.png", 2, 1, {rgba(10, 20, 30), rgba(40, 50, 60)});
  // Five images from the same 2 x 1 file, each with its own variant and modifiers.
  ASSERT_TRUE(parse(defaults() +
                    "<Image path=\"p.png\" id=\"turned\" variant=\"t\" rotation=\"90\"/>"
                    "<Image path=\"p.png\" id=\"mirrored\" variant=\"m\" mirrorx=\"\" wrapmode=\"Repeat\" noblend=\"\"/>"
                    "<Image path=\"p.png\" id=\"tinted\" variant=\"c\" colorize=\"128,128,128,128\"/>"
                    "<Image path=\"p.png\" id=\"wide\" variant=\"s\" scalex=\"4px\" scaley=\"300%\"/>"
                    "<Image path=\"p.png\" id=\"cels\" variant=\"a\" rows=\"1\" cols=\"2\" anim=\"Loop\""
                    " framedelay=\"5\" framemap=\"1, x\"/>"));
  ASSERT_TRUE(manager.LoadGroup(L"main")) << Voro::ToNarrow(manager.GetErrorText());

  Voro::VoroImage* turned = image(L"turned");
  // Rotation 90 turns 2 x 1 into 1 x 2, and this image also reports no smoothing.
  EXPECT_EQ(turned->GetWidth(), 1);
  EXPECT_EQ(turned->GetHeight(), 2);
  EXPECT_TRUE(turned->GetNoSmoothing());

  Voro::VoroImage* mirrored = image(L"mirrored");
  // mirrorx swaps the two pixels, and wrapmode Repeat reads back as 1.
  EXPECT_EQ(pixelsOf(*mirrored), (std::vector<uint32_t>{rgba(40, 50, 60), rgba(10, 20, 30)}));
  EXPECT_EQ(mirrored->GetWrapMode(), 1);
  EXPECT_FALSE(mirrored->GetNoSmoothing());

  // Every channel, alpha included, (value x 128) >> 8.
  EXPECT_EQ(pixelsOf(*image(L"tinted")), (std::vector<uint32_t>{rgba(5, 10, 15, 127), rgba(20, 25, 30, 127)}));

  Voro::VoroImage* wide = image(L"wide");
  // scalex 4px sets the width to 4 pixels, and scaley 300% makes the height 1 x 3 = 3.
  EXPECT_EQ(wide->GetWidth(), 4);
  EXPECT_EQ(wide->GetHeight(), 3);

  Voro::AnimInfo anim = image(L"cels")->GetAnimInfo();
  EXPECT_EQ(anim.kind, Voro::AnimInfo::Loop);
  EXPECT_EQ(anim.frameCount, 2);
  // framemap 1, x becomes {1, 0}: the entry x reads as 0.
  EXPECT_EQ(anim.frameMap, (std::vector<int>{1, 0}));
  EXPECT_EQ(image(L"cels")->GetCols(), 2);
}

TEST_F(ResourceManagerTest, ScaleTextsOutOfRangeFailWithTheResourceId) {
  writePng("p.png", 2, 1, {rgba(10, 20, 30), rgba(40, 50, 60)});
  // Each scale text parses, but fails when the group loads, naming the image id p.
  const std::pair<const char*, const wchar_t*> cases[] = {
      {"scalex=\"0%\"", L"ERROR : Scale X out of range: p"},
      {"scalex=\"0px\"", L"ERROR : Scale X out of range: p"},
      {"scaley=\"-2\"", L"ERROR : Scale Y out of range: p"},
      {"scaley=\"twice\"", L"ERROR : Scale Y out of range: p"},
  };
  for (auto [scale, text] : cases) {
    SCOPED_TRACE(scale);
    RecordingManager fresh;
    folder.write("resources.xml", "<R><Resources id=\"g\">" + defaults() + "<Image path=\"p.png\" " +
                                      scale + "/></Resources></R>");
    // Parsing accepts the scale text; the range is checked only when the group loads.
    ASSERT_TRUE(fresh.ParseResourcesFile(xmlPath()));
    EXPECT_FALSE(fresh.LoadGroup(L"g"));
    EXPECT_EQ(fresh.GetErrorText(), text);
  }
}

TEST_F(ResourceManagerTest, AlphaImageAndAlphaGridGiveTheAlpha) {
  writePng("p.png", 4, 1, {rgba(1, 1, 1), rgba(2, 2, 2), rgba(3, 3, 3), rgba(4, 4, 4)});
  writePng("mask.png", 4, 1, {rgba(10, 0, 0), rgba(20, 0, 0), rgba(30, 0, 0), rgba(40, 0, 0)});
  writePng("cel.png", 2, 1, {rgba(7, 0, 0), rgba(9, 0, 0)});
  ASSERT_TRUE(parse(defaults() + "<Image path=\"p.png\" id=\"masked\" variant=\"1\" alphaimage=\"" +
                    folder.file("mask.png") + "\"/>" + "<Image path=\"p.png\" id=\"grid\" variant=\"2\" cols=\"2\" alphagrid=\"" +
                    folder.file("cel.png") + "\"/>"));
  ASSERT_TRUE(manager.LoadGroup(L"main")) << Voro::ToNarrow(manager.GetErrorText());
  // The mask's red channel becomes the alpha: 10, 20, 30, 40.
  EXPECT_EQ(pixelsOf(*image(L"masked")),
            (std::vector<uint32_t>{rgba(1, 1, 1, 10), rgba(2, 2, 2, 20), rgba(3, 3, 3, 30), rgba(4, 4, 4, 40)}));
  // With cols 2, the 2 x 1 grid image gives each cel its alpha in turn: 7, 9, then 7, 9 again.
  EXPECT_EQ(pixelsOf(*image(L"grid")),
            (std::vector<uint32_t>{rgba(1, 1, 1, 7), rgba(2, 2, 2, 9), rgba(3, 3, 3, 7), rgba(4, 4, 4, 9)}));
}

TEST_F(ResourceManagerTest, AlphaOfAnotherSizeIsRefused) {
  writePng("p.png", 4, 1, {rgba(1, 1, 1), rgba(2, 2, 2), rgba(3, 3, 3), rgba(4, 4, 4)});
  writePng("small.png", 3, 1, {rgba(1, 0, 0), rgba(2, 0, 0), rgba(3, 0, 0)});
  // Against the 4 x 1 image, a 3-wide mask fits neither the whole image nor a 2-wide cel.
  const std::pair<std::string, std::wstring> cases[] = {
      {"alphaimage", L"ERROR : AlphaImage size mismatch between " + path("p.png") + L" and " + path("small.png")},
      {"alphagrid", L"ERROR : AlphaGridImage size mismatch between " + path("p.png") + L" and " + path("small.png")},
  };
  for (const auto& [modifier, text] : cases) {
    SCOPED_TRACE(modifier);
    {
      RecordingManager fresh;
      folder.write("resources.xml", "<R><Resources id=\"g\">" + defaults() + "<Image path=\"p.png\" cols=\"2\" " +
                                        modifier + "=\"" + folder.file("small.png") + "\"/></Resources></R>");
      // The sizes are compared when the group loads, not while parsing.
      ASSERT_TRUE(fresh.ParseResourcesFile(xmlPath()));
      EXPECT_FALSE(fresh.LoadGroup(L"g"));
      EXPECT_EQ(fresh.GetErrorText(), text);
    }
    // The image stays cached without its alpha until purged.
    app.images.Purge(false);
  }
}

}  // namespace
