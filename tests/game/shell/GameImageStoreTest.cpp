// The image store, through the application that owns it: keys, hit masks, side files, the
// placeholder and unloading.
#include "game/shell/CGameApp.h"

#include "game/shell/GameImageStore.h"
#include "game/shell/ImagePixels.h"
#include "tests/game/shell/GameAppFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class GameImagesTest : public GameAppFixture {
 protected:
  // Counts the renderer's decode calls, so a test can show that a cache hit never decodes the
  // picture again.
  size_t loads() const { return renderer.count("loadPictureFromMemory"); }
  const std::vector<uint8_t>& maskOf(const std::string& key) { return ImageHitMasks.at(key); }
};

TEST_F(GameImagesTest, TwoSpellingsOfAPathGiveOneImage) {
  writeOpaquePng("images/rock.png");
  Voro::VoroImage* first = app.GetImage("images/rock.png", false, true);
  ASSERT_NE(first, nullptr);
  const size_t loadsOfFirst = loads();
  // Keys drop the extension and turn '/' into '\\', so "images/rock.png", "images\\rock.jpg" and
  // "images\\rock" all give "images\\rock". They share one cache entry, and the load count does
  // not change.
  EXPECT_EQ(app.GetImage("images\\rock.jpg", false, true), first);
  EXPECT_EQ(app.GetImage("images\\rock", true, false, true), first);
  EXPECT_EQ(app.GetCachedImageCount(), 1);
  EXPECT_EQ(loads(), loadsOfFirst);
  EXPECT_EQ(CGameApp::ImageKey("images/rock.png"), "images\\rock");
}

TEST_F(GameImagesTest, ASecondRequestDoesNotRebuildTheMask) {
  // Transparent, then opaque.
  writeImage("images/leaf.png", K_IMAGE_PNG, 2, 1, true, {0x00000000u, 0xFF00FF00u});
  app.GetImage("images/leaf", false, false);
  // The first pixel is transparent, yet the mask is all ones, because this request passed false as
  // its third argument.
  EXPECT_EQ(maskOf("images\\leaf"), (std::vector<uint8_t>{1, 1}));
  app.GetImage("images/leaf", false, true);
  // A later request that does ask for the mask reuses the stored one, so the transparent pixel
  // still reads 1.
  EXPECT_EQ(maskOf("images\\leaf"), (std::vector<uint8_t>{1, 1}));
}

TEST_F(GameImagesTest, MasksComeFromAlphaWithTheChestLidsOwnThreshold) {
  // Alpha 10, 100, 255.
  const std::vector<uint32_t> pixels = {0x0A0000FFu, 0x640000FFu, 0xFF0000FFu};
  const struct {
    const char* path;
    std::vector<uint8_t> mask;
  } cases[] = {
      {"images/ep_2/chest_lid_closed.png", {0, 0, 1}},
      {"images/ep_2/chest_lid_open.png", {0, 1, 1}},
  };
  // With the same three alphas, the closed lid counts only 255 as solid and the open lid also
  // counts 100. Neither counts 10.
  for (const auto& c : cases) {
    writeImage(c.path, K_IMAGE_PNG, 3, 1, true, pixels);
    ASSERT_NE(app.GetImage(c.path, false, true), nullptr) << c.path;
    // The key goes through ImageKey, so it matches the store's spelling of the path.
    EXPECT_EQ(maskOf(CGameApp::ImageKey(c.path)), c.mask) << c.path;
  }
}

TEST_F(GameImagesTest, AJpegWithoutAnAlphaImageHasAMaskOfOnes) {
  writeImage("images/view.jpg", K_IMAGE_JPG, 2, 2, false,
             {0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u});
  ASSERT_NE(app.GetImage("images/view", false, true), nullptr);
  // The JPEG has no alpha, so it gets one mask entry per pixel, all set to 1 (four for 2 by 2).
  EXPECT_EQ(maskOf("images\\view"), (std::vector<uint8_t>{1, 1, 1, 1}));
}

TEST_F(GameImagesTest, AMissingImageGivesThePlaceholderOnlyWhenAskedAndIsNotRetried) {
  test::LogCapture log;
  // A failed load returns null unless the second argument asks for the placeholder.
  EXPECT_EQ(app.GetImage("images/late", false, true), nullptr);
  // Without "images/no_image" the placeholder is made in memory.
  Voro::VoroImage* placeholder = app.GetImage("images/late", true, true);
  ASSERT_NE(placeholder, nullptr);
  EXPECT_GT(placeholder->GetWidth(), 0);
  EXPECT_GT(placeholder->GetHeight(), 0);
  // GetNoImage hands back the same placeholder object that the failed request returned.
  EXPECT_EQ(app.GetNoImage(), placeholder);
  // The four-argument form: the second argument has no effect, the third asks for it.
  EXPECT_EQ(app.GetImage("images/late", true, false, false), nullptr);
  EXPECT_EQ(app.GetImage("images/late", false, true, false), placeholder);

  // The file appears only after the miss, and the miss is remembered, so the store does not try
  // again. The failure is logged once, and the image gets no mask and no cache entry.
  writeOpaquePng("images/late.png");
  EXPECT_EQ(app.GetImage("images/late", false, true), nullptr);
  EXPECT_EQ(std::count(log.messages().begin(), log.messages().end(), "Image \"images\\late\" not loaded"), 1);
  EXPECT_EQ(ImageHitMasks.count("images\\late"), 0u);
  EXPECT_EQ(app.GetCachedImageCount(), 0);
}

// An object's optional twins are looked for quietly; a picture a caller needs is logged
// once, also after a quiet miss of the same picture.
TEST_F(GameImagesTest, AMissingOptionalPictureIsNotLoggedButANeededOneIsOnce) {
  writeOpaquePng("images/door_over.png");
  test::LogCapture log;
  // Repeated optional misses log nothing. An optional hit is the same object that GetImage
  // returns, and it gets a hit mask.
  EXPECT_EQ(app.GetOptionalImage("images/door_opened", true), nullptr);
  EXPECT_EQ(app.GetOptionalImage("images/door_opened", true), nullptr);
  Voro::VoroImage* over = app.GetOptionalImage("images/door_over", true);
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(app.GetImage("images/door_over", false, true), over);
  EXPECT_EQ(ImageHitMasks.count("images\\door_over"), 1u);
  EXPECT_TRUE(log.messages().empty());

  EXPECT_EQ(app.GetImage("images/door_opened", false, true), nullptr);
  EXPECT_EQ(app.GetImage("images/door_opened", true, true), app.GetNoImage());
  // After the quiet misses, the needed request logs exactly once, and the placeholder request that
  // follows adds no second message.
  EXPECT_EQ(log.messages(), std::vector<std::string>{"Image \"images\\door_opened\" not loaded"});
}

TEST_F(GameImagesTest, ThePlaceholderIsTheNoImageFileWhenThereIsOne) {
  writeImage("images/no_image.png", K_IMAGE_PNG, 5, 3, true, std::vector<uint32_t>(15, 0xFF0000FFu));
  Voro::VoroImage* placeholder = app.GetImage("images/missing", true, false);
  ASSERT_NE(placeholder, nullptr);
  // A width of 5 shows that the placeholder came from the no_image file, not from one made in
  // memory.
  EXPECT_EQ(placeholder->GetWidth(), 5);
}

TEST_F(GameImagesTest, TheSideFileMakesACelSheetWithAlphaFromAGreyImage) {
  // Opaque red cels; the grey image gives alpha 30 on the left, 90 on the right.
  writeImage("images/fx/strip.png", K_IMAGE_PNG, 2, 1, true, {0xFF0000FFu, 0xFF0000FFu});
  writeImage("images/fx/strip_grey.png", K_IMAGE_PNG, 2, 1, true, {0xFF1E1E1Eu, 0xFF5A5A5Au});
  // The side file has the image's base name with ".xml". It sets the cel grid, the frame delay and
  // the grey image that gives the alpha.
  folder.write("images/fx/strip.xml",
               "<image cols=\"2\" rows=\"1\" frame_delay=\"0.25\" alpha_from=\"images/fx/strip_grey\"/>");
  Voro::VoroImage* strip = app.GetImage("images/fx/strip.png", false, true);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->GetCols(), 2);
  EXPECT_EQ(strip->GetRows(), 1);
  EXPECT_FLOAT_EQ(strip->GetAnimInfo().frameDelay, 0.25f);
  const uint32_t* bits = strip->GetBits();
  ASSERT_NE(bits, nullptr);
  // Alpha is the top byte. The grey levels 0x1E and 0x5A become alpha 30 and 90, and the colour
  // bytes stay as they were.
  EXPECT_EQ(bits[0] >> 24, 30u);
  EXPECT_EQ(bits[1] >> 24, 90u);
  EXPECT_EQ(bits[0] & 0xFFFFFFu, 0x0000FFu);
  // The alpha image is an image of the store in its own right.
  EXPECT_EQ(app.GetCachedImageCount(), 2);
}

TEST_F(GameImagesTest, AnUnreadableSideFileIsIgnored) {
  writeOpaquePng("images/plain.png");
  folder.write("images/plain.xml", "<image cols=\"2\"");
  // The truncated XML is ignored, so the image still loads with its default single column.
  Voro::VoroImage* plain = app.GetImage("images/plain", false, false);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->GetCols(), 1);
}

TEST_F(GameImagesTest, EpisodeImagesAreUnloadedAfterTheTurnAndOnlyWhenNothingHoldsThem) {
  writeOpaquePng("images/ep_1/door.png");
  writeOpaquePng("images/ep_1/key.png");
  writeOpaquePng("images/ep_1/strip.png");
  EpisodeImagePaths["ep_1"] = {"images\\ep_1\\door", "images\\ep_1\\key", "images\\ep_1\\strip"};
  app.GetImage("images/ep_1/door", false, true);
  ItemDescriptions["key"].icon = app.GetImage("images/ep_1/key", true, false);
  app.KeepImageLoaded(app.GetImage("images/ep_1/strip", true, false));

  // This only marks the episode; its images go in ProcessSafeDeletes, and only at loop depth 0.
  app.UnloadEpisodeImages("ep_1");
  // Still mid-turn: the old board may draw with them.
  app.loopDepth = 1;
  app.ProcessSafeDeletes();
  EXPECT_EQ(app.GetCachedImageCount(), 3);

  app.loopDepth = 0;
  app.ProcessSafeDeletes();
  // Only the door goes. The key is held as an item icon and the strip through KeepImageLoaded, so
  // the key keeps its mask.
  EXPECT_EQ(app.GetCachedImageCount(), 2);
  EXPECT_EQ(ImageHitMasks.count("images\\ep_1\\door"), 0u);
  EXPECT_EQ(ImageHitMasks.count("images\\ep_1\\key"), 1u);
  // The path list stays whole, so a later unload of the episode can find the images again.
  EXPECT_EQ(EpisodeImagePaths["ep_1"].size(), 3u);
  // An unloaded image loads again on the next request.
  EXPECT_NE(app.GetImage("images/ep_1/door", false, true), nullptr);
  EXPECT_EQ(app.GetCachedImageCount(), 3);
}

TEST_F(GameImagesTest, TheHintRechargeFramesAreFiftyGrowingWedges) {
  writeImage("images/interface/hud/hint_reloading.png", K_IMAGE_PNG, 4, 4, true,
             std::vector<uint32_t>(16, 0xFFFFFFFFu));
  app.MakeHintReloadFrames();
  // Fifty frames are cut from hint_reloading. The first frame is fully transparent, and the last
  // covers more than half of the 16 pixels but not all of them.
  ASSERT_EQ(HintReloadFrames.size(), 50u);
  auto opaqueCount = [](Voro::VoroImage* frame) {
    const uint32_t* bits = frame->GetBits();
    int count = 0;
    for (int i = 0; i < 16; ++i) count += (bits[i] >> 24) != 0;
    return count;
  };
  EXPECT_EQ(opaqueCount(HintReloadFrames.front().get()), 0);
  EXPECT_GT(opaqueCount(HintReloadFrames.back().get()), 8);
  EXPECT_LT(opaqueCount(HintReloadFrames.back().get()), 16);
  Voro::VoroImage* first = HintReloadFrames.front().get();
  app.MakeHintReloadFrames();
  // A second call keeps the existing frames: the first frame is the same object.
  EXPECT_EQ(HintReloadFrames.front().get(), first);
}

// A store of its own: what its owner says it holds stays with the episode unloaded, and
// nothing else does.
TEST_F(GameImagesTest, AStoreKeepsWhatItsOwnerHoldsWhenItsEpisodeIsUnloaded) {
  writeOpaquePng("images/ep_2/door.png");
  writeOpaquePng("images/ep_2/cursor.png");
  EpisodeImagePaths["ep_2"] = {"images\\ep_2\\door", "images\\ep_2\\cursor"};
  Voro::VoroImage* held = nullptr;
  // The predicate decides what the owner holds. UnloadEpisode only records the request, and
  // UnloadRequestedEpisodes carries it out, so the count stays 2 until then.
  GameImageStore store([&](Voro::VoroImage* image) { return image == held; });
  store.Get("images/ep_2/door", false, true);
  held = store.Get("images/ep_2/cursor", false, true);
  ASSERT_NE(held, nullptr);

  store.UnloadEpisode("ep_2");
  EXPECT_EQ(store.GetCount(), 2);
  store.UnloadRequestedEpisodes();
  EXPECT_EQ(store.GetCount(), 1);
  EXPECT_EQ(store.Get("images/ep_2/cursor", false, true), held);
  EXPECT_EQ(app.GetCachedImageCount(), 0);  // the application's own store saw none of it
}

}  // namespace
