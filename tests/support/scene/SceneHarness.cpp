/*
 * Sets up a temporary program folder for a test game and tears it down again. The constructor
 * copies the fixtures into the folder, writes the generated fonts, points the platform's program
 * and current folders at it, and installs quest steps that record each call before handing it on
 * to `story_`. The destructor closes the game, then puts back the dialog makers, the earlier quest
 * steps, the particle manager, the globals and the folders. A test makes the harness, writes its
 * data (extra fonts before `start()`), calls `start()`, then drives turns with `update`, `frame`
 * or `framesAsked`, each turn moving the fake clock 10 ms.
 */
#include "tests/support/scene/SceneHarness.h"

#include "engine/KPixelBuffer.h"
#include "engine/KRenderer.h"
#include "engine/KWindow.h"
#include "framework/app/Dialog.h"
#include "framework/graphics/StringUtils.h"
#include "framework/graphics/VoroImage.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/objects/CTransfertZone.h"
#include "game/scene/story/QuestSeam.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/UserProfile.h"
#include "platform/PlatformCurrentFolder.h"
#include "framework/graphics/AppFolders.h"
#include "platform/PlatformFiles.h"
#include "platform/particles/MP_Manager.h"
#include "tests/support/GLWindowTest.h"
#include "tests/support/shell/GameGlobalsReset.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/RecordingFontHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace test {

namespace {

// The committed fixtures: small level, scene and zone files (pictures are made by tests).
const char* const kFixtureFolder = TAVORUND_SCENE_FIXTURES;

// Every name gets the same descriptor in writeFonts, so all twelve fonts draw from the one picture
// fonts/font.png.
const char* const kFontFiles[] = {
    "simplefont",   "itemsTextFont",    "honamesFont",    "honamesFontHide",
    "cutScenesFont", "upHelpFont",      "userListFont",   "foundItemsFont",
    "dialogsButtonsFont", "selectdifficultyfont", "mainmenufont", "tutorialFont"};

// Adds ".ogg" unless the path already ends with it: "music/theme" becomes "music/theme.ogg" and
// "a.ogg" stays. A path of exactly ".ogg" fails the size test and becomes ".ogg.ogg".
std::string withOgg(const std::string& path) {
  const bool hasExtension = path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0;
  return hasExtension ? path : path + ".ogg";
}

// Every printable ASCII character but those the descriptor language quotes with, each in
// one cell of the font picture, as tall as the picture.
std::wstring fontDescriptor(const std::string& picture, int height) {
  // Built in step, so the i-th entry of letters, cells and widths all describe the same character.
  std::wstring letters, cells, widths;
  // Covers 32 through 126, which is 95 characters; the two skipped leave 93 entries in each list.
  for (wchar_t c = 32; c < 127; ++c) {
    if (c == L'\'' || c == L'\\') continue;
    letters += L" '" + std::wstring(1, c) + L"'";
    // Every cell is the same rectangle at the picture's origin, so each letter draws the whole
    // picture; with height 10 each cell reads " (0 0 6 10)".
    cells += L" (0 0 " + std::to_wstring(SceneHarness::kFontCellWidth) + L" " +
             std::to_wstring(height) + L")";
    widths += L" " + std::to_wstring(SceneHarness::kFontCellWidth);
  }
  // The layer's ascent equals the letter height, and the image map and width lists use the same
  // letter list, so each letter's map entry and width line up.
  return L"SetDefaultPointSize 10;\n"
         L"CreateLayer Main; LayerSetImage Main '" + Voro::ToWide(picture) +
         L"'; LayerSetAscent Main " + std::to_wstring(height) + L";\nLayerSetImageMap Main (" +
         letters + L") (" + cells + L");\nLayerSetCharWidths Main (" + letters + L") (" + widths +
         L");\n";
}

}  // namespace

// startFolder_ is read in the initialiser list, before the body changes the current folder, so the
// destructor can return to it.
SceneHarness::SceneHarness(Drawing drawing)
    : startFolder_(platform::currentFolder()), drawing_(drawing) {
  // These are the folders the XDG_DATA_HOME and XDG_RUNTIME_DIR members point at, so they must
  // exist before the game looks there.
  std::filesystem::create_directories(folder.file("run"));
  std::filesystem::create_directories(folder.file("user"));
  if (drawing_ == Drawing::OpenGL) {
    // The built-in OpenGL back end makes the window and the pictures; a window over
    // the desktop, not a full screen, so that the test's display keeps its mode.
    setRendererBackend(K_RENDERER_OPENGL, nullptr);
    // Written before copyFixtures, so a fixture file of the same path would replace it.
    folder.write("user/settings.xml", "<root IsWindowed=\"1\"/>");
  }
  copyFixtures();
  // Runs after the copy, so the generated fonts replace any fixture font files of the same names.
  writeFonts();
  platform::setProgramFolderOverride(folder.path());
  platform::setCurrentFolder(folder.path());
  placeApp();
  // The steps that were installed before go into storyBefore_, and story_ starts as a copy of
  // them, so every recorded step still reaches the earlier story until installQuest replaces it.
  storyBefore_ = SetQuestSteps(recordingSteps());
  story_ = storyBefore_;
  registerDialogs();
}

SceneHarness::~SceneHarness() {
  // Closing comes first, while the dialog makers and quest steps the game may call on closing are
  // still in place.
  closeApp();
  CGameApp::ClearDialogMakers();
  SetQuestSteps(std::move(storyBefore_));
  MP_Manager::GetInstance().Destroy();
  resetGameGlobals();
  platform::setProgramFolderOverride("");
  platform::setCurrentFolder(startFolder_);
}

void SceneHarness::placeApp() {
  // The trailing slash is part of the settings folder path.
  app.SetSettingsFolder(Voro::ToWide(folder.path() + "/user/"));
  // The game finds the per-user folder once per process; the players go to this harness's.
  app.SetProfileManager(std::make_unique<ProfileManager>(&app, Voro::AppDataFolder()));
}

void SceneHarness::closeApp() {
  // Null while the game has not started. Each CloseDialog removes that dialog from the map, so the
  // loop keeps closing whichever one comes first until none is left.
  if (app.widgetManager) {
    while (!app.widgetManager->dialogs.empty())
      app.widgetManager->CloseDialog(app.widgetManager->dialogs.begin()->first);
  }
  // The shutdown hook runs only for a game that got a window, that is, one that was started.
  if (app.window) app.ShutdownHook();
  app.ProcessSafeDeletes();
}

// game_ is emptied and made again in the same storage, so the reference `app` stays valid. story_
// is left alone, so the installed story carries over to the new game.
void SceneHarness::reboot() {
  closeApp();
  game_.reset();
  // What a new run of the program starts without.
  resetGameGlobals();
  game_.emplace();
  placeApp();
  start();
}

QuestSteps SceneHarness::recordingSteps() {
  QuestSteps steps;
  // Each step records first, then calls the member of story_ that is current when it runs, so a
  // later installQuest takes effect without installing these steps again. forward skips a step the
  // story leaves empty.
  steps.updateLevelScript = [this](CBaseBoard* board) {
    ++levelScriptUpdates;
    forward(&QuestSteps::updateLevelScript, board);
  };
  steps.eraseHint = [this](const std::string& hint) {
    erasedHints.push_back(hint);
    forward(&QuestSteps::eraseHint, hint);
  };
  steps.onUseZoneCompleted = [this](const std::string& zone, CBaseBoard* board) {
    usedZones.push_back(zone);
    forward(&QuestSteps::onUseZoneCompleted, zone, board);
  };
  steps.useItemOnZone = [this](CTransfertZone* zone, const std::string& item) {
    // Uses the zone's name rather than the pointer, so a test can compare the text with a fixed
    // string.
    zoneSteps.push_back("UseItemOnZone(" + zone->GetName() + "," + item + ")");
    forward(&QuestSteps::useItemOnZone, zone, item);
  };
  steps.clickZone = [this](CTransfertZone* zone, const std::string& item) {
    zoneSteps.push_back("ClickZone(" + zone->GetName() + "," + item + ")");
    forward(&QuestSteps::clickZone, zone, item);
  };
  steps.onMiniGamePassed = [this](const std::string& level) {
    passedMiniGames.push_back(level);
    forward(&QuestSteps::onMiniGamePassed, level);
  };
  steps.onItemAdded = [this](const std::string& item, CBaseBoard* board) {
    itemsAdded.push_back(item);
    forward(&QuestSteps::onItemAdded, item, board);
  };
  steps.onLevelEntered = [this](CBaseBoard* board) {
    levelsEntered.push_back(board->GetLevelPath());
    forward(&QuestSteps::onLevelEntered, board);
  };
  return steps;
}

void SceneHarness::copyFixtures() {
  // Recursive, and replaces files the folder already holds, so the fixtures win over anything
  // written before this copy.
  std::filesystem::copy(kFixtureFolder, folder.path(),
                        std::filesystem::copy_options::recursive |
                            std::filesystem::copy_options::overwrite_existing);
}

void SceneHarness::writeFonts() {
  // A single 6 by 10 picture serves as the one cell every letter of the default fonts draws.
  writeImage("fonts/font.png", kFontCellWidth, kFontHeight);
  // The descriptor is encoded once as UTF-16 little endian and the same bytes go to every font
  // file.
  const std::string descriptor = utf16LittleEndian(fontDescriptor("font.png", kFontHeight));
  for (const char* name : kFontFiles) folder.write(std::string("fonts/") + name + ".txt", descriptor);
}

// The font picture is named after the font, so the font no longer shares fonts/font.png with the
// others.
void SceneHarness::writeFont(const std::string& name, int height) {
  const std::string picture = name + ".png";
  writeImage("fonts/" + picture, kFontCellWidth, height);
  folder.write("fonts/" + name + ".txt", utf16LittleEndian(fontDescriptor(picture, height)));
}

// The game's dialog makers for the numbers the shell opens itself (options, difficulty,
// the user dialogs), each making a plain dialog.
void SceneHarness::registerDialogs() {
  // Only these dialog numbers get a maker. Each maker ignores the image and arguments it is given
  // and makes a plain dialog of its own number.
  for (int number : {3, 4, 5, 8, 9}) {
    CGameApp::SetDialogMaker(number, [number](Voro::VoroImage*, const CGameApp::DialogArgs&) {
      return new Voro::Dialog(nullptr, nullptr, number, true, L"", L"", L"", 0);
    });
  }
}

void SceneHarness::writeImage(const std::string& file, int width, int height,
                              const std::vector<uint32_t>& pixels) {
  writeDeclaredPicture(folder, renderer, file, K_IMAGE_PNG, width, height, true, pixels);
}

void SceneHarness::writeImage(const std::string& file, int width, int height, uint32_t colour) {
  // The size_t cast makes width times height a size_t product, so the pixel count is not worked
  // out in int.
  writeImage(file, width, height, std::vector<uint32_t>(size_t(width) * height, colour));
}

std::string SceneHarness::writeFile(const std::string& relative, const std::string& contents) {
  return folder.write(relative, contents);
}

// Walks the folder and its subfolders. It skips "." and "..", and it looks only at names ending in
// ".png" or ".jpg", judged by the last four characters.
void SceneHarness::declarePictures(const std::string& prefix) {
  for (const platform::FolderEntry& entry : platform::listFolder(folder.file(prefix))) {
    if (entry.name == "." || entry.name == "..") continue;
    const std::string relative = prefix + entry.name;
    if (entry.isFolder) {
      declarePictures(relative + "/");
      continue;
    }
    const bool png = relative.size() > 4 && relative.compare(relative.size() - 4, 4, ".png") == 0;
    const bool jpg = relative.size() > 4 && relative.compare(relative.size() - 4, 4, ".jpg") == 0;
    if (!png && !jpg) continue;
    std::string bytes;
    // ASSERT_TRUE returns from this call when it fails, so no further files are declared once one
    // fails to read or decode.
    ASSERT_TRUE(readWholeFile(folder.file(relative), bytes)) << relative;
    KPixelBuffer picture;
    ASSERT_TRUE(picture.decode(png ? K_IMAGE_PNG : K_IMAGE_JPG,
                               reinterpret_cast<const unsigned char*>(bytes.data()), long(bytes.size())))
        << relative;
    // "scenes/a.png" is also declared as "scenes\a.png", so the game finds the picture under
    // either slash.
    std::string backslashed = relative;
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    renderer.setPictureSize(relative, picture.width, picture.height);
    renderer.setPictureSize(backslashed, picture.width, picture.height);
  }
}

void SceneHarness::allowSounds(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) sounds.files.insert(withOgg(path));
}

void SceneHarness::loadEmitters(const std::vector<std::string>& names) {
  std::string file;
  // Each name becomes an "emitter" line, and any lines that follow the name in the same string go
  // into the file unchanged.
  for (const std::string& name : names) file += "emitter " + name + "\n";
  // Always the same file, so each call writes over the emitters of the call before.
  const std::string path = folder.write("particles/fixture.ptc", file);
  ASSERT_TRUE(MP_Manager::GetInstance().LoadEmitterFile(path.c_str()));
}

void SceneHarness::start() {
  // Init failing ends the calling test here.
  ASSERT_TRUE(app.Init());
  app.SetCursor(0);
}

UserProfile* SceneHarness::choosePlayer(const std::string& difficulty, const std::wstring& name) {
  ProfileManager* profiles = app.GetProfileManager();
  // The user is created, selected and given its difficulty, then ApplyDifficulty passes the new
  // difficulty on to the game.
  profiles->CreateUser(name);
  profiles->SelectUser(name);
  UserProfile* player = profiles->GetActiveProfile();
  player->SetDifficulty(difficulty);
  app.ApplyDifficulty();
  return player;
}

Voro::Dialog* SceneHarness::openDialog(int number) {
  auto* dialog = new Voro::Dialog(nullptr, nullptr, number, true, L"", L"", L"", 0);
  // Sized to the whole 1024 by 768 screen before the manager opens it under the number.
  dialog->Resize(0, 0, 1024, 768);
  manager().OpenDialog(number, dialog);
  return dialog;
}

void SceneHarness::closeDialog(int number) {
  manager().CloseDialog(number);
  // Deletions run now, so the dialog is gone when this returns.
  app.ProcessSafeDeletes();
}

void SceneHarness::update(int count) {
  for (int turn = 0; turn < count; ++turn) {
    // Checks read the renderer's calls within a turn; a whole game's would fill the memory.
    renderer.clear();
    // Each turn is exactly 10 ms of fake time: update(5) moves the clock 50 ms. A count of zero or
    // less does nothing.
    clock.advanceMilliseconds(10);
    app.Update();
    app.ProcessSafeDeletes();
  }
}

void SceneHarness::drawScreen(Voro::Graphics& g) {
  manager().DrawScreen(&g);
  manager().DrawPointerLayer(&g);
}

void SceneHarness::frame() {
  update(1);
  // With OpenGL drawing, `graphics` is left untouched and the frame goes to the window's back
  // buffer.
  if (drawing_ == Drawing::OpenGL) {
    drawIntoWindow();
    return;
  }
  graphics.clear();
  drawScreen(graphics);
}

int SceneHarness::framesAsked(int count) {
  int asked = 0;
  for (int turn = 0; turn < count; ++turn) {
    update(1);
    // Turns where the screen does not ask to be drawn are not drawn; if one turn of three asks,
    // the answer is 1.
    if (!manager().NeedsDrawing()) continue;
    ++asked;
    graphics.clear();
    drawScreen(graphics);
  }
  return asked;
}

::testing::AssertionResult SceneHarness::screenStaysRight() {
  // The description of the last frame is kept, then everything is marked dirty and drawn afresh,
  // so any part the last frame did not redraw shows up as a difference.
  const std::string shown = graphics.describe();
  manager().MarkAllDirty();
  graphics.clear();
  drawScreen(graphics);
  const std::string whole = graphics.describe();
  if (whole == shown) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "drawn last:\n" << shown << "drawn whole:\n" << whole;
}

// Straight into the back buffer, which stays unpresented for the test to read.
void SceneHarness::drawIntoWindow() {
  // Black clear colour and a fresh world view, then everything is marked dirty, so each frame
  // draws the whole screen into the back buffer.
  app.window->setClearColor(0, 0, 0, 1);
  app.window->setWorldView(0, 0, 0, 1, true);
  Voro::Graphics g;
  manager().MarkAllDirty();
  drawScreen(g);
}

// Passes the window's height along with the point to backBufferPixel.
uint32_t SceneHarness::pixel(int x, int y) { return backBufferPixel(x, y, app.window->getHeight()); }

std::vector<uint32_t> SceneHarness::screenshot() {
  return backBufferPixels(app.window->getWidth(), app.window->getHeight());
}

void SceneHarness::moveMouse(int x, int y) {
  // The fake input is updated before the manager is told, so anything that reads the cursor during
  // OnMouseMove sees the new place.
  input.cursorX = x;
  input.cursorY = y;
  manager().OnMouseMove(x, y);
}

void SceneHarness::click(int x, int y) {
  moveMouse(x, y);
  // Button 1 is pressed and released at once, with no turn between them.
  manager().OnMouseDown(x, y, 1);
  manager().OnMouseUp(x, y, 1);
}

void SceneHarness::setWindowActive(bool active) {
  input.focus = active;
  // Only a recording window is set directly, because window() casts to RecordingWindow, which the
  // OpenGL back end's window is not.
  if (app.window && drawing_ == Drawing::Recorded) window().focus = active;
}

void SceneHarness::holdKey(int virtualKey, bool down) {
  if (down) {
    // The key stays held in the fake input until the same key is released.
    input.keysDown.insert(virtualKey);
  } else {
    input.keysDown.erase(virtualKey);
  }
}

FakeSoundRecord* SceneHarness::sound(const std::string& path) const {
  FakeSoundRecord* found = sounds.loaded(path);
  // The exact path is tried first, then the path with ".ogg" added.
  return found ? found : sounds.loaded(withOgg(path));
}

bool SceneHarness::setPlaying(const std::string& path, bool playing) {
  FakeSoundRecord* record = sound(path);
  // Returns false, and changes nothing, when no fake sound loaded the path.
  if (!record) return false;
  record->playing = playing;
  return true;
}

std::vector<std::string> SceneHarness::played() const {
  std::vector<std::string> paths;
  // Kept in the order the sounds were made. A sound counts once however many times it played, and
  // never-played sounds are left out.
  for (const auto& record : sounds.made)
    if (record->plays > 0) paths.push_back(record->loadedPath);
  return paths;
}

}  // namespace test
