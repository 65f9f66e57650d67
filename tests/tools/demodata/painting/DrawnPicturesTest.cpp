// Pictures drawn once: what the level check drew is written as it was drawn, and a drawing
// that failed is never kept.
#include "tools/demodata/painting/DemoPictures.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using tools::DemoCanvas;
using tools::DemoPicture;
using tools::DrawnPictures;

// A picture that counts its drawings; each drawing differs from the last, so a file made
// from a second drawing shows.
DemoPicture CountedPicture(const std::string& path, std::shared_ptr<int> drawings) {
  // Each call raises the shared count and fills a box as wide as the count. The first drawing is 1
  // pixel wide and the second 2, so two drawings tell apart.
  return {path, [drawings] {
            ++*drawings;
            DemoCanvas canvas(8, 6);
            canvas.fill(tools::Shape{nullptr, 0, 0, float(*drawings), 3}, tools::Rgba{1, 0.5f, 0, 1});
            return canvas;
          }};
}

// Encodes the canvas as JPEG or PNG and records a failure if encoding fails.
std::string Encoded(const DemoCanvas& canvas, bool jpeg) {
  std::string file;
  EXPECT_TRUE(canvas.encode(jpeg, &file));
  return file;
}

TEST(DrawnPictures, APictureTheCheckDrewIsWrittenFromThatDrawing) {
  for (const bool jpeg : {false, true}) {
    auto drawings = std::make_shared<int>(0);
    const DemoPicture picture = CountedPicture(jpeg ? "images/a.jpg" : "images/a.png", drawings);
    DrawnPictures drawn;
    const DemoCanvas checked = drawn.draw(picture);
    // This second drawing brings the count to 2, and file() adds none. The file must match
    // checked, the first drawing, not this later one.
    drawn.draw(picture);
    std::string file, error;
    ASSERT_TRUE(drawn.file(picture, &file, &error)) << error;
    EXPECT_EQ(*drawings, 2) << picture.path;
    EXPECT_EQ(file, Encoded(checked, jpeg)) << picture.path;
    // JPEG files begin with the bytes FF D8, and PNG files with 0x89 followed by P.
    EXPECT_EQ(file.substr(0, 2), jpeg ? "\xFF\xD8" : "\x89P") << picture.path;
  }
}

TEST(DrawnPictures, APictureTheCheckNeverDrewIsDrawnForItsFile) {
  auto drawings = std::make_shared<int>(0);
  const DemoPicture picture = CountedPicture("images/b.png", drawings);
  const DemoPicture other = CountedPicture("images/c.png", std::make_shared<int>(0));
  DrawnPictures drawn;
  drawn.draw(other);
  std::string file, error;
  ASSERT_TRUE(drawn.file(picture, &file, &error)) << error;
  EXPECT_EQ(*drawings, 1);
  // The file must hold a fresh picture's first drawing, which is 1 pixel wide.
  EXPECT_EQ(file, Encoded(CountedPicture("images/b.png", std::make_shared<int>(0)).draw(), false));
}

TEST(DrawnPictures, ADrawingThatFailedIsNotKeptAndItsFaultIsNamed) {
  // Points both fonts at paths that do not exist, so writing text cannot read its font.
  const tools::UsePictureFonts missing(tools::DemoFontFiles{"/nonexistent/regular.ttf", "/nonexistent/bold.ttf"});
  auto drawings = std::make_shared<int>(0);
  const DemoPicture picture{"images/words.png", [drawings] {
                              ++*drawings;
                              DemoCanvas canvas(40, 20);
                              canvas.write(L"A", tools::TextLook{}, 20, 15);
                              return canvas;
                            }};
  DrawnPictures drawn;
  EXPECT_FALSE(drawn.draw(picture).fault().empty());
  std::string file, error;
  EXPECT_FALSE(drawn.file(picture, &file, &error));
  // The failed drawing was not kept: file() drew again, bringing the count to 2, and failed again.
  EXPECT_EQ(*drawings, 2);
  // rfind from position 0 checks that the error begins with the picture's path, followed by the
  // unread font's directory.
  EXPECT_EQ(error.rfind("images/words.png: cannot read /nonexistent/", 0), 0u) << error;
  EXPECT_TRUE(file.empty());
}

}  // namespace
