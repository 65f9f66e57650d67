/*
 * Checks that XmlNode trees can be built, searched, saved and loaded back. Tests build a tree in
 * memory, write it with SaveXmlFile into a TempFolder, and read it back with LoadXmlFile or
 * LoadXmlFileW. The two helpers flatten a node's children or attributes into string vectors, so
 * order and content can be checked in one equality. The tests also pin down several behaviours:
 * the exact bytes written, how duplicate attributes and extra top-level elements are handled, the
 * nesting limit, path matching that ignores slashes and letter case, and how a failed save
 * behaves.
 */
#include "game/shell/XmlNode.h"

#include "framework/graphics/StringUtils.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WriteFailure.h"
#include "tests/support/shell/NestedXml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Names are collected in stored order, so a comparison also checks that children keep the order in
// which they were added or read.
std::vector<std::string> childNames(const XmlNode& node) {
  std::vector<std::string> names;
  for (const auto& child : node.children) names.push_back(child->name);
  return names;
}

std::vector<std::string> attributeTexts(const XmlNode& node) {
  std::vector<std::string> texts;
  // Each attribute becomes "name=value", in stored order. This lets one vector comparison check
  // names, values and attribute order together.
  for (const auto& a : node.attributes) texts.push_back(a->name + "=" + a->value);
  return texts;
}

TEST(XmlNode, IndexAndNameLookupsGiveNullOutsideTheListsAndMatchLetterCase) {
  XmlNode node("level");
  EXPECT_EQ(node.GetChild(0), nullptr);
  // A negative index also gives null. The call does not touch the list.
  EXPECT_EQ(node.GetChild(-1), nullptr);
  EXPECT_EQ(node.GetAttribute(0), nullptr);

  node.AddAttribute("Level_Type", "ho");
  XmlNode* child = node.AddChild("Object");
  EXPECT_EQ(child->parent, &node);
  EXPECT_EQ(node.GetChild(0), child);
  EXPECT_EQ(node.GetChild(1), nullptr);
  EXPECT_EQ(node.GetAttribute(1), nullptr);
  // The attribute was added as "Level_Type". Looking it up as "level_type" fails, because name
  // lookups compare letter case exactly.
  EXPECT_EQ(node.FindAttribute("level_type"), nullptr);
  EXPECT_EQ(node.FindChild("object"), nullptr);
  EXPECT_EQ(node.FindChild("Object"), child);

  auto detached = std::make_unique<XmlNode>("zone");
  // AttachChild takes ownership of a node made elsewhere, sets its parent and appends it after the
  // existing children. The returned pointer is the caller's way to reach the node after the move.
  XmlNode* attached = node.AttachChild(std::move(detached));
  EXPECT_EQ(attached->parent, &node);
  EXPECT_EQ(childNames(node), (std::vector<std::string>{"Object", "zone"}));
}

TEST(XmlNode, SavedTreeLoadsBackWithNamesAttributeOrderAndChildOrder) {
  test::TempFolder temp;
  XmlNode root("Profiles");
  root.AddAttribute("zeta", "1");
  // Ampersand, angle brackets and double quotes must be escaped on save and restored on load for
  // this value to come back equal.
  root.AddAttribute("alpha", "a & <b> \"c\"");
  root.AddAttribute("Mixed", "\xE9t\xE9");  // 8-bit text stays byte for byte
  XmlNode* user = root.AddChild("User");
  user->AddAttribute("name", "Ann");
  // AddChild returns the new child, so a three-level chain can be built in one statement.
  user->AddChild("Tasks")->AddChild("task")->AddAttribute("id", "-1");
  root.AddChild("Settings");
  // This second "User" has the same name as the first. Both are kept, and GetChild(2) tells them
  // apart by position.
  root.AddChild("User")->AddAttribute("name", "Bob");

  // The save and wide-path load functions take wide strings, so the narrow temp path is converted
  // first.
  std::wstring path = Voro::ToWide(temp.file("profiles.xml"));
  ASSERT_TRUE(SaveXmlFile(path, root));
  std::unique_ptr<XmlNode> loaded = LoadXmlFileW(path);
  ASSERT_NE(loaded, nullptr);

  EXPECT_EQ(loaded->name, "Profiles");
  EXPECT_EQ(loaded->parent, nullptr);
  EXPECT_EQ(attributeTexts(*loaded),
            (std::vector<std::string>{"zeta=1", "alpha=a & <b> \"c\"", "Mixed=\xE9t\xE9"}));
  EXPECT_EQ(childNames(*loaded), (std::vector<std::string>{"User", "Settings", "User"}));
  EXPECT_EQ(attributeTexts(*loaded->GetChild(2)), (std::vector<std::string>{"name=Bob"}));
  const XmlNode* task = loaded->GetChild(0)->FindChild("Tasks")->GetChild(0);
  ASSERT_NE(task, nullptr);
  // Loading rebuilds parent links at every level: the task's grandparent is the first User.
  EXPECT_EQ(task->parent->parent, loaded->GetChild(0));
  EXPECT_EQ(attributeTexts(*task), (std::vector<std::string>{"id=-1"}));
}

// Pins the exact bytes of a saved file. It starts with a windows-1251 declaration, each line ends
// in CR LF, and an element without children is written self-closed with a space before "/>".
TEST(XmlNode, SavedFileBeginsWithTheDeclarationAndEndsLinesWithCrLf) {
  test::TempFolder temp;
  XmlNode root("root");
  root.AddAttribute("IsWindowed", "1");
  ASSERT_TRUE(SaveXmlFile(Voro::ToWide(temp.file("settings.xml")), root));
  EXPECT_EQ(temp.read("settings.xml"),
            "<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"no\" ?>\r\n"
            "<root IsWindowed=\"1\" />\r\n");
}

// Both "volume" attributes are stored, and FindAttribute returns the first ("10"). The saved file
// has only one "volume", with the later value, so loading gives back only "volume=20".
TEST(XmlNode, TwoAttributesOfOneNameStayInTheTreeButAreSavedOnceWithTheLaterValue) {
  test::TempFolder temp;
  XmlNode root("root");
  root.AddAttribute("volume", "10");
  root.AddAttribute("volume", "20");
  ASSERT_EQ(root.attributes.size(), 2u);
  EXPECT_EQ(root.FindAttribute("volume")->value, "10");

  std::wstring path = Voro::ToWide(temp.file("twice.xml"));
  ASSERT_TRUE(SaveXmlFile(path, root));
  std::unique_ptr<XmlNode> loaded = LoadXmlFileW(path);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(attributeTexts(*loaded), (std::vector<std::string>{"volume=20"}));
}

// The declaration and comments are skipped, and the first element becomes the root. Its children
// are "inner" (the comment "note" is dropped) and then the later top-level "second", attached with
// the root as its parent.
TEST(XmlNode, LaterTopLevelElementsBecomeTheRootsLastChildren) {
  test::TempFolder temp;
  temp.write("two.xml",
             "<?xml version=\"1.0\"?>\n<!-- head -->\n<first a=\"1\"><inner/><!-- note --></first>\n"
             "<second b=\"2\"><deep/></second>\n");
  std::unique_ptr<XmlNode> root = LoadXmlFile(temp.file("two.xml"));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name, "first");
  EXPECT_EQ(childNames(*root), (std::vector<std::string>{"inner", "second"}));
  XmlNode* second = root->GetChild(1);
  EXPECT_EQ(second->parent, root.get());
  EXPECT_EQ(attributeTexts(*second), (std::vector<std::string>{"b=2"}));
  EXPECT_EQ(childNames(*second), (std::vector<std::string>{"deep"}));
}

// An empty file, a file of only comments, mismatched tags, plain text and a missing file all give
// null rather than a partial tree.
TEST(XmlNode, FilesWithoutAReadableElementLoadAsNull) {
  test::TempFolder temp;
  const struct {
    const char* name;
    const char* contents;
  } cases[] = {
      {"empty.xml", ""},
      {"comments.xml", "<?xml version=\"1.0\"?>\n<!-- one -->\n<!-- two -->\n"},
      {"broken.xml", "<level><zone></level>"},
      {"text.xml", "just words"},
  };
  for (const auto& c : cases) {
    temp.write(c.name, c.contents);
    EXPECT_EQ(LoadXmlFile(temp.file(c.name)), nullptr) << c.name;
  }
  EXPECT_EQ(LoadXmlFile(temp.file("missing.xml")), nullptr);
}

// How deep the elements of a loaded tree go.
int treeDepth(const XmlNode& node) {
  // A node with no children counts as 1, and each level above adds 1. For example, <r> holding two
  // 200-level chains gives max(200, 200) + 1 = 201.
  int below = 0;
  for (const auto& child : node.children) below = std::max(below, treeDepth(*child));
  return below + 1;
}

// The parser recurses once a level: a file nested deeper than 256 levels is refused before
// it is parsed, as damaged, however its levels are written.
TEST(XmlNode, AFileNestedDeeperThan256LevelsIsRefusedUnparsed) {
  test::TempFolder temp;
  using test::nestedXml;
  std::string nestedBesideComments;
  // Each repeat opens an <a> whose end tag sits inside a comment, so 100,000 repeats really nest
  // 100,000 levels. The depth check has to skip comments to count them.
  for (int i = 0; i < 100000; ++i) nestedBesideComments += "<a><!-- </a> -->";
  // nestedXml(n, inner) wraps inner in n levels of <a>. So nestedXml(255, "<a/>") is 256 levels
  // and is read, while nestedXml(256, "<a/>") is 257 and is refused.
  const struct {
    const char* what;
    std::string contents;
    int depth;  // of the tree read; 0: refused
  } rows[] = {
      {"256 levels", nestedXml(256), 256},
      {"256 levels, the innermost empty", nestedXml(255, "<a/>"), 256},
      {"two of 200 levels side by side", "<r>" + nestedXml(200) + nestedXml(200) + "</r>", 201},
      {"257 levels", nestedXml(257), 0},
      {"257 levels, the innermost empty", nestedXml(256, "<a/>"), 0},
      {"100,000 levels", nestedXml(100000), 0},
      // Markup the parser reads as no element at all.
      {"levels in a comment", "<r><!--" + nestedXml(300) + "--></r>", 1},
      {"levels in a character data section", "<r><![CDATA[" + nestedXml(300) + "]]></r>", 1},
      {"levels in a value", "<r a=\"" + nestedXml(300) + "\" b='" + nestedXml(300) + "'/>", 1},
      {"levels in the declaration", "<?xml version=\"" + nestedXml(300) + "\"?><r/>", 1},
      // What might look like a comment around the levels, but is not one to the parser.
      {"a comment's start in a value", "<r a=\"<!--\">" + nestedXml(100000) + "--></r>", 0},
      {"a comment's start in the declaration",
       "<?xml version=\"> <!--\"?>" + nestedXml(100000) + "-->", 0},
      {"a comment's start in a character reference", "<r>&#x<!--x;" + nestedXml(100000) + "--></r>", 0},
      {"a quote in text", "<r>\"" + nestedXml(100000) + "\"</r>", 0},
      {"end tags in comments", nestedBesideComments, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    temp.write("deep.xml", row.contents);
    std::string problem;
    // When given a string pointer, LoadXmlFile writes into it the reason a file was refused.
    std::unique_ptr<XmlNode> root = LoadXmlFile(temp.file("deep.xml"), &problem);
    if (row.depth) {
      // This is an ASSERT, so treeDepth is never called on a null root.
      ASSERT_NE(root, nullptr) << problem;
      EXPECT_EQ(treeDepth(*root), row.depth);
    } else {
      EXPECT_EQ(root.get(), nullptr);
      // The refusal reason is compared word for word, so a change to this text in the loader fails
      // this test.
      EXPECT_EQ(problem, "nests elements more than 256 levels deep");
    }
  }
}

TEST(XmlNode, LoadingFindsTheFileWhateverTheSlashesAndLetterCase) {
  test::TempFolder temp;
  temp.write("Data/Levels/Hall.xml", "<level level_type=\"ho\"/>");
  // The file was written as "Data/Levels/Hall.xml" but is asked for with backslashes, lower-case
  // folders and an upper-case extension.
  std::unique_ptr<XmlNode> root = LoadXmlFile(temp.path() + "\\data\\levels\\hall.XML");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->FindAttribute("level_type")->value, "ho");
}

TEST(XmlNode, FailedSaveLeavesTheOldFileWholeAndSaysSo) {
  test::TempFolder temp;
  std::string old = "<?xml version=\"1.0\"?>\n<root kept=\"yes\" />\n";
  std::string target = temp.write("profiles.xml", old);
  XmlNode root("root");
  for (int i = 0; i < 200; ++i) root.AddChild("User")->AddAttribute("name", std::to_string(i));
  {
    test::WriteFailure failure;
    // While the WriteFailure object is in scope, the save is expected to report failure.
    EXPECT_FALSE(SaveXmlFile(Voro::ToWide(target), root));
  }
  // The old file must still be byte-for-byte what it was before the failed save.
  EXPECT_EQ(temp.read("profiles.xml"), old);
  // Exactly one entry remains in the folder, so the failed save left no extra file beside the
  // target.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(XmlNode, SaveIntoAMissingFolderFails) {
  test::TempFolder temp;
  // The "absent" folder does not exist, and the save fails rather than creating it.
  EXPECT_FALSE(SaveXmlFile(Voro::ToWide(temp.file("absent/settings.xml")), XmlNode("root")));
}

}  // namespace
