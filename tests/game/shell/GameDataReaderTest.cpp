// The readers of the game's data files and the per-user settings, through the application
// that owns them, over a small data folder made by the test.
#include "game/shell/CGameApp.h"

#include "game/shell/ProfileManager.h"
#include "game/shell/UserProfile.h"
#include "tests/game/shell/GameAppFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/shell/NestedXml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// The tuning globals are shared by the whole program. The constructor saves them, and the
// destructor puts them back and clears the current episode, so one test's settings file does not
// leak into the next.
class GameDataTest : public GameAppFixture {
 protected:
  GameDataTest() {
    saved = {AmbientSoundsVolume, HintTimeCasual, HintTimeAdvanced, LoadAllResources, ShowSplashes,
             CanEnableF5,         ZoneBlinkInterval, FlyHintSpeed, SkipTimeCasual,
             SkipTimeAdvanced,    HintTime,          MiniGameSkipTime, CheatPlayerName};
  }
  ~GameDataTest() override {
    AmbientSoundsVolume = saved.ambient;
    HintTimeCasual = saved.hintCasual;
    HintTimeAdvanced = saved.hintAdvanced;
    LoadAllResources = saved.loadAll;
    ShowSplashes = saved.splashes;
    CanEnableF5 = saved.f5;
    ZoneBlinkInterval = saved.blink;
    FlyHintSpeed = saved.fly;
    SkipTimeCasual = saved.skipCasual;
    SkipTimeAdvanced = saved.skipAdvanced;
    HintTime = saved.hintTime;
    MiniGameSkipTime = saved.skipTime;
    CheatPlayerName = saved.cheatName;
    CurrentEpisode.clear();
  }

  // A player of that difficulty, made active.
  void selectPlayer(const std::string& difficulty) {
    // Each call installs a new profile manager over the user folder, creates one player with the
    // given difficulty and selects it.
    app.SetProfileManager(
        std::make_unique<ProfileManager>(nullptr, Voro::ToWide(folder.path() + "/user/")));
    app.GetProfileManager()->CreateUser(L"anna")->difficulty = difficulty;
    app.GetProfileManager()->SelectUser(L"anna");
  }

  // The application's reader of the settings, on its own: it answers what the player is told.
  GameDataReader& settingsReader() {
    // The test's own GameDataReader, with an image store whose callback answers false for every
    // image; its ReadSettings returns the text meant for the player.
    reader.SetSettingsFolder(Voro::ToWide(folder.path() + "/user/"));
    return reader;
  }

  std::vector<std::string> hintNames() const {
    std::vector<std::string> names;
    for (const auto& hint : HintList) names.push_back(hint->name);
    return names;
  }

  // The saved values, in the order the constructor's initializer lists them.
  struct Tuning {
    int ambient;
    float hintCasual, hintAdvanced;
    bool loadAll, splashes, f5;
    float blink, fly, skipCasual, skipAdvanced, hintTime, skipTime;
    std::wstring cheatName;
  } saved;
  GameImageStore images{[](Voro::VoroImage*) { return false; }};
  GameTexts texts;
  GameDataReader reader{images, texts};
};

TEST_F(GameDataTest, TuningWithOnlyShowSplashesChangesOnlyThat) {
  folder.write("data/game_settings.xml", "<settings show_splashes=\"0\"/>");
  // Every value the file leaves out keeps its default: volume 100, hints 10 and 30, blink 15, fly
  // speed 6.5, skips 120 and 250, and no hidden objects.
  app.ReadGameSettings();
  EXPECT_FALSE(ShowSplashes);
  EXPECT_EQ(AmbientSoundsVolume, 100);
  EXPECT_FLOAT_EQ(HintTimeCasual, 10);
  EXPECT_FLOAT_EQ(HintTimeAdvanced, 30);
  EXPECT_FALSE(LoadAllResources);
  EXPECT_TRUE(CanEnableF5);
  EXPECT_FLOAT_EQ(ZoneBlinkInterval, 15);
  EXPECT_FLOAT_EQ(FlyHintSpeed, 6.5f);
  EXPECT_FLOAT_EQ(SkipTimeCasual, 120);
  EXPECT_FLOAT_EQ(SkipTimeAdvanced, 250);
  EXPECT_EQ(CheatPlayerName, L"vuldorm");
  EXPECT_TRUE(DefaultDisabledObjects.empty());
}

TEST_F(GameDataTest, TuningReadsEveryValueTheCheatNameAndTheHiddenObjects) {
  // The image attribute is split on spaces into one hidden object per name. All share the
  // element's level and skip flag, so the two elements give four objects.
  folder.write("data/game_settings.xml",
               "<settings ambient_sounds_volume=\"55\" hint_time_casual=\"12.5\" "
               "hint_time_advanced=\"40\" load_all_resources=\"1\" can_enable_f5=\"0\" "
               "time_from_active_zones_blink=\"9\" fly_hint_speed=\"3.25\" "
               "scip_mini_game_time_casual=\"60\" scip_mini_game_time_advanced=\"300\" "
               "cheat_player_name=\"tester\">"
               "<disabled_objects>"
               "<object level_xml=\"data/levels/ep_1/hall/hall.xml\" image=\"vase lamp rug\" "
               "skip_from_draw=\"1\"/>"
               "<object image=\"cat\"/>"
               "</disabled_objects></settings>");
  app.ReadGameSettings();
  EXPECT_EQ(AmbientSoundsVolume, 55);
  EXPECT_FLOAT_EQ(HintTimeCasual, 12.5f);
  EXPECT_FLOAT_EQ(HintTimeAdvanced, 40);
  EXPECT_TRUE(LoadAllResources);
  EXPECT_FALSE(CanEnableF5);
  EXPECT_FLOAT_EQ(ZoneBlinkInterval, 9);
  EXPECT_FLOAT_EQ(FlyHintSpeed, 3.25f);
  EXPECT_FLOAT_EQ(SkipTimeCasual, 60);
  EXPECT_FLOAT_EQ(SkipTimeAdvanced, 300);
  EXPECT_EQ(CheatPlayerName, L"tester");

  ASSERT_EQ(DefaultDisabledObjects.size(), 4u);
  const char* names[] = {"vase", "lamp", "rug"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(DefaultDisabledObjects[i].level_xml, "data/levels/ep_1/hall/hall.xml");
    EXPECT_EQ(DefaultDisabledObjects[i].image, names[i]);
    EXPECT_TRUE(DefaultDisabledObjects[i].skip_from_draw);
  }
  // Without level_xml and skip_from_draw the object gets an empty level and false.
  EXPECT_EQ(DefaultDisabledObjects[3].level_xml, "");
  EXPECT_FALSE(DefaultDisabledObjects[3].skip_from_draw);
}

TEST_F(GameDataTest, NumbersOutsideTheirFieldsKeepTheDefaults) {
  // Each value is out of its field or not a number. 101 exceeds the volume, and -1, 1e39 and 3601
  // are rejected and keep their defaults. 0x10 reads as 0, like nan, and is taken.
  folder.write("data/game_settings.xml",
               "<settings ambient_sounds_volume=\"101\" hint_time_casual=\"nan\" hint_time_advanced=\"-1\" "
               "time_from_active_zones_blink=\"1e39\" fly_hint_speed=\"-1\" "
               "scip_mini_game_time_casual=\"0x10\" scip_mini_game_time_advanced=\"3601\"/>");
  app.ReadGameSettings();
  EXPECT_EQ(AmbientSoundsVolume, 100);
  EXPECT_FLOAT_EQ(HintTimeCasual, 0);  // "nan" is no number: 0, inside the field
  EXPECT_FLOAT_EQ(HintTimeAdvanced, 30);
  EXPECT_FLOAT_EQ(ZoneBlinkInterval, 15);
  EXPECT_FLOAT_EQ(FlyHintSpeed, 6.5f);
  EXPECT_FLOAT_EQ(SkipTimeCasual, 0);
  EXPECT_FLOAT_EQ(SkipTimeAdvanced, 250);

  // In the user settings, volumes of -1 and the largest int fall back to 70 and 40 and are not
  // kept.
  folder.write("user/settings.xml", "<root MusicVolume=\"-1\" SfxVolume=\"2147483647\"/>");
  app.ReadSettings();
  EXPECT_EQ(app.musicVolume, 70);
  EXPECT_EQ(app.sfxVolume, 40);
}

TEST_F(GameDataTest, AMissingTuningFileKeepsTheDefaultsAndIsNamedOnce) {
  test::LogCapture log;
  app.ReadGameSettings();
  EXPECT_TRUE(ShowSplashes);
  EXPECT_EQ(AmbientSoundsVolume, 100);
  const std::string line = "Tuning: data/game_settings.xml does not exist; the game plays with its default tuning";
  // The missing file is logged exactly once, with this wording.
  EXPECT_EQ(std::count(log.messages().begin(), log.messages().end(), line), 1) << line;
}

TEST_F(GameDataTest, OnlyExactlyCasualSelectsTheCasualTimes) {
  // Only lower-case casual picks 10 and 120; any other difficulty, a capitalised one included,
  // gets the advanced 30 and 250.
  const struct {
    const char* difficulty;
    float hint, skip;
  } cases[] = {{"casual", 10, 120}, {"advanced", 30, 250}, {"Casual", 30, 250}, {"easy", 30, 250}};
  for (const auto& c : cases) {
    // Both times are zeroed before each case, so a value left by the case before cannot pass.
    HintTime = MiniGameSkipTime = 0;
    selectPlayer(c.difficulty);
    app.ApplyDifficulty();
    EXPECT_FLOAT_EQ(HintTime, c.hint) << c.difficulty;
    EXPECT_FLOAT_EQ(MiniGameSkipTime, c.skip) << c.difficulty;
  }
}

TEST_F(GameDataTest, WithoutAPlayerTheDifficultyTimesStay) {
  // Without an active player, ApplyDifficulty leaves the times as they were.
  HintTime = 1;
  app.ApplyDifficulty();
  EXPECT_FLOAT_EQ(HintTime, 1);
}

TEST_F(GameDataTest, TheCatalogueLowerCasesNamesAndKeepsPartsInOrder) {
  writeOpaquePng("images/interface/items_icons/sword.png");
  // The element name Sword is lower-cased to form the key. The parts are ordered by their number,
  // not by where the attributes stand, and are lower-cased; unknown attributes such as size do not
  // stop the read.
  folder.write("data/items_descs.xml",
               "<items>"
               "<Sword icon_file=\"images/interface/items_icons/sword\" on_mouse_text=\"12\" "
               "collect_part_2=\"Blade\" size=\"3\" collect_part_1=\"hilt\"/>"
               "<rope/>"
               "</items>");
  app.ReadItemDescs();
  ASSERT_EQ(ItemDescriptions.count("sword"), 1u);
  const InventoryItem& sword = ItemDescriptions["sword"];
  EXPECT_EQ(sword.name, "sword");
  EXPECT_EQ(sword.icon_file, "images/interface/items_icons/sword");
  // The icon is the very image the application's cache returns for the icon path.
  EXPECT_EQ(sword.icon, app.GetImage("images/interface/items_icons/sword", false, false));
  EXPECT_NE(sword.icon, nullptr);
  EXPECT_EQ(sword.need_parts, (std::vector<std::string>{"blade", "hilt"}));
  EXPECT_TRUE(sword.have_parts.empty());
  EXPECT_EQ(sword.icon_alpha, 0);
  // An element without attributes still gets an entry.
  EXPECT_EQ(ItemDescriptions.count("rope"), 1u);
}

TEST_F(GameDataTest, AnImagesListReadTwiceKeepsOnlyTheSecond) {
  folder.write("images/ep_2/images_list.xml", "<list a=\"images/ep_2/a\" b=\"images/ep_2/b\"/>");
  app.ReadAllImagesLists();
  EXPECT_EQ(EpisodeImagePaths["ep_2"], (std::set<std::string>{"images/ep_2/a", "images/ep_2/b"}));
  EXPECT_EQ(EpisodeImagePaths.count("ep_1"), 0u);

  // Two attributes naming the same path collapse into one in the set, and the new list replaces
  // the old one instead of adding to it.
  folder.write("images/ep_2/images_list.xml", "<list x=\"images/ep_2/c\" y=\"images/ep_2/c\"/>");
  app.ReadImagesList("images/ep_2/images_list.xml");
  EXPECT_EQ(EpisodeImagePaths["ep_2"], (std::set<std::string>{"images/ep_2/c"}));
  // A list of no episode, or one that cannot be read, changes nothing.
  folder.write("images/common/images_list.xml", "<list a=\"images/common/a\"/>");
  app.ReadImagesList("images/common/images_list.xml");
  app.ReadImagesList("images/ep_2/missing.xml");
  EXPECT_EQ(EpisodeImagePaths.size(), 1u);
  EXPECT_EQ(EpisodeImagePaths["ep_2"].size(), 1u);
}

TEST_F(GameDataTest, EpisodesAreFoundInPathsWithAndWithoutTheUnderscore) {
  // GetEpisodeOfPath finds an ep_N folder in the path; GetEpisodeOfPathAlt finds epN in a file
  // name and returns it with the underscore.
  EXPECT_EQ(CGameApp::GetEpisodeOfPath("data/levels/ep_4/hall/hall.xml"), "ep_4");
  EXPECT_EQ(CGameApp::GetEpisodeOfPath("data/levels/main_menu/mainmenu.xml"), "");
  EXPECT_EQ(CGameApp::GetEpisodeOfPathAlt("data/hints_ep3.xml"), "ep_3");
  EXPECT_EQ(CGameApp::GetEpisodeOfPathAlt("data/hints.xml"), "");
}

TEST_F(GameDataTest, HintFilesFillTheListAndTheirEpisodesNames) {
  // Element names give the hint type. The unknown note element is skipped, enabled defaults to
  // true, and every name is filed under the episode of the file name.
  folder.write("data/hints_ep3.xml",
               "<hints>"
               "<take name=\"take_key_ep3\" level_xml=\"data/levels/ep_3/hall/hall.xml\" "
               "object_name=\"key box\" on_level_only_text=\"77\" object_over_name=\"lid\"/>"
               "<note name=\"ignored\"/>"
               "<use name=\"use_key_ep3\" item_name=\"key\" transfert_zone_name=\"door\" "
               "enabled=\"0\"/>"
               "<move name=\"move_to_yard_ep3\" transfert_zone_name=\"to_yard\"/>"
               "</hints>");
  app.ReadHints("data/hints_ep3.xml");
  EXPECT_EQ(hintNames(),
            (std::vector<std::string>{"take_key_ep3", "use_key_ep3", "move_to_yard_ep3"}));
  EXPECT_EQ(HintNamesByEpisode["ep_3"],
            (std::set<std::string>{"take_key_ep3", "use_key_ep3", "move_to_yard_ep3"}));
  EXPECT_EQ(HintList[0]->type, HintTypeTake);
  EXPECT_FALSE(HintList[1]->enabled);
  EXPECT_TRUE(HintList[2]->enabled);

  CurrentEpisode = "ep_3";
  // For an episode whose hints were read, only its own names are accepted.
  EXPECT_TRUE(app.IsHintOfCurrentEpisode("use_key_ep3"));
  EXPECT_FALSE(app.IsHintOfCurrentEpisode("take_rope_ep1"));
  // An episode whose hints were never read accepts any name.
  CurrentEpisode = "ep_5";
  EXPECT_TRUE(app.IsHintOfCurrentEpisode("take_rope_ep1"));
}

TEST_F(GameDataTest, ReloadingHintsDropsThoseThePlayerHasDone) {
  folder.write("data/hints_ep1.xml",
               "<hints><take name=\"take_rope_ep1\"/><move name=\"move_to_hall_ep1\"/></hints>");
  folder.write("data/hints_ep2.xml", "<hints><use name=\"use_rope_ep2\" item_name=\"rope\"/></hints>");
  selectPlayer("casual");
  app.GetActiveProfile()->GetErasedHints().insert("take_rope_ep1");
  // The player has erased take_rope_ep1. Reading ep1 first shows that the reload clears the list,
  // since move_to_hall_ep1 then appears only once.
  app.ReadHints("data/hints_ep1.xml");
  app.ReloadHints();
  EXPECT_EQ(hintNames(), (std::vector<std::string>{"move_to_hall_ep1", "use_rope_ep2"}));
  // Every episode's file is looked for: the missing ones leave empty name sets.
  EXPECT_EQ(HintNamesByEpisode.size(), 7u);
  // The per-episode sets still hold every name in the file; only the list drops the hints the
  // player has done.
  EXPECT_EQ(HintNamesByEpisode["ep_1"].count("take_rope_ep1"), 1u);
  EXPECT_TRUE(HintNamesByEpisode["ep_7"].empty());
}

TEST_F(GameDataTest, SettingsWithoutAFileGiveTheDefaultVolumes) {
  // Set to 5 so the checks show the defaults were written and not merely left in place.
  app.musicVolume = 5;
  app.sfxVolume = 5;
  app.ReadSettings();
  EXPECT_EQ(app.musicVolume, 70);
  EXPECT_EQ(app.sfxVolume, 40);
}

TEST_F(GameDataTest, MissingVolumesInTheSettingsFileGetTheirDefaults) {
  // Music 25 is read; the absent SfxVolume gets 40, not the value held before.
  folder.write("user/settings.xml", "<root IsWindowed=\"1\" MusicVolume=\"25\" Muted=\"1\"/>");
  app.windowed = false;
  app.ReadSettings();
  EXPECT_TRUE(app.windowed);
  EXPECT_EQ(app.musicVolume, 25);
  EXPECT_EQ(app.sfxVolume, 40);
  EXPECT_EQ(app.muteCount, 1);
  EXPECT_TRUE(app.waitForVSync);

  folder.write("user/settings.xml", "<root SfxVolume=\"15\" WaitForVSync=\"0\"/>");
  // The second file has no MusicVolume, which goes back to 70 instead of keeping 25.
  app.ReadSettings();
  EXPECT_EQ(app.musicVolume, 70);
  EXPECT_EQ(app.sfxVolume, 15);
  EXPECT_FALSE(app.waitForVSync);
  EXPECT_EQ(app.muteCount, 1);  // unchanged without the attribute
}

// A settings file that cannot be read is kept beside it, said, and the defaults taken; the
// next save writes a fresh file owner-readable, not over the kept one.
TEST_F(GameDataTest, AnUnreadableSettingsFileIsMovedAsideAndNotOverwritten) {
  namespace fs = std::filesystem;
  // A link to a folder of the test's own stands for a device: a writer that wrongly
  // followed it could not replace anything outside the test.
  test::TempFolder elsewhere;
  // Each row is a settings file, or a link in its place, that the reader must refuse.
  const struct {
    const char* what;
    std::string contents;  // written as the file
    const char* linkTo;    // or a link to this
  } rows[] = {
      {"a torn file", "<root IsWindowed=\"1\" MusicVol", nullptr},
      {"an empty file", "", nullptr},
      {"the players copied over it",
       "<root active_user_name=\"97 \" custom_cursor_enabled=\"1\"><user name=\"97 \"/></root>", nullptr},
      {"a players file without players", "<root custom_cursor_enabled=\"1\"/>", nullptr},
      {"a web page", "<html IsWindowed=\"1\"><body/></html>", nullptr},
      {"a link to something not a file", "", elsewhere.path().c_str()},
      {"settings nested 100,000 deep", "<root IsWindowed=\"1\">" + test::nestedXml(100000) + "</root>", nullptr},
  };
  const std::string file = folder.file("user/settings.xml");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Every row starts from an empty user folder, so only that row's file is there.
    fs::remove_all(folder.file("user"));
    fs::create_directories(folder.file("user"));
    if (row.linkTo)
      fs::create_symlink(row.linkTo, file);
    else
      folder.write("user/settings.xml", row.contents);
    app.musicVolume = 5;
    app.sfxVolume = 5;

    test::LogCapture log;
    // The text for the player must name the failure without the path; the log line carries the
    // path.
    const std::string told = settingsReader().ReadSettings(app);
    EXPECT_NE(told.find("The window and sound settings could not be read"), std::string::npos) << told;
    EXPECT_EQ(told.find(file), std::string::npos) << "the path is the log's: " << told;
    EXPECT_EQ(app.musicVolume, 70);
    EXPECT_EQ(app.sfxVolume, 40);
    EXPECT_TRUE(log.contains("Settings: The window and sound settings in " + file +
                             " could not be read"));
    // The bad file or link is gone from its place, and exactly one entry named
    // settings.xml.unreadable- plus a suffix holds it. A link is moved as a link, still pointing
    // at the other folder, and a file keeps its bytes.
    EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(folder.file("user")))
      kept.push_back(entry.path().filename().string());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].rfind("settings.xml.unreadable-", 0), 0u);
    const std::string aside = folder.file("user/" + kept[0]);
    if (row.linkTo)
      EXPECT_EQ(fs::read_symlink(aside), row.linkTo);
    else
      EXPECT_EQ(folder.read("user/" + kept[0]), row.contents);

    // Writing afterwards makes a new regular file readable and writable by its owner only, and
    // leaves the kept entry as it was.
    app.WriteSettings();
    EXPECT_NE(folder.read("user/settings.xml").find("MusicVolume=\"70\""), std::string::npos);
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    if (!row.linkTo) {
      EXPECT_EQ(folder.read("user/" + kept[0]), row.contents);
    }
  }
}

// A settings save killed half-way leaves its hidden temporary file; the next start removes
// it, and only it.
TEST_F(GameDataTest, TheStartRemovesWhatAKilledSettingsSaveLeft) {
  namespace fs = std::filesystem;
  // The temporary with the six-character suffix is removed; the one with the eight-character
  // suffix and the unrelated file stay.
  folder.write("user/settings.xml", "<root MusicVolume=\"55\"/>");
  folder.write("user/.settings.xml.tmp-AbC123", "<root Music");
  folder.write("user/.settings.xml.tmp-toolong7", "someone else's");
  folder.write("user/notes.txt", "mine");
  app.ReadSettings();
  EXPECT_EQ(app.musicVolume, 55);
  EXPECT_FALSE(fs::exists(folder.file("user/.settings.xml.tmp-AbC123")));
  EXPECT_TRUE(fs::exists(folder.file("user/.settings.xml.tmp-toolong7")));
  EXPECT_TRUE(fs::exists(folder.file("user/notes.txt")));
}

TEST_F(GameDataTest, AGivenUpRetraceIsWrittenAsNoWaitAndReadBackSo) {
  app.windowed = true;
  app.musicVolume = 33;
  app.sfxVolume = 66;
  app.muteCount = 2;
  app.autoMuteCount = 1;
  app.waitForVSync = true;
  // Waiting for the retrace is on but given up, so it is written as 0. Of the two mutes one is the
  // application's own, which leaves one and is written as Muted 1.
  app.vsyncGivenUp = true;
  app.WriteSettings();
  // The whole file is fixed byte for byte, with the declaration and CRLF line ends.
  EXPECT_EQ(folder.read("user/settings.xml"),
            "<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"no\" ?>\r\n"
            "<root IsWindowed=\"1\" MusicVolume=\"33\" SfxVolume=\"66\" Muted=\"1\" "
            "WaitForVSync=\"0\" />\r\n");

  // A new application reading the same folder gets no wait and the volume back.
  CGameApp next;
  next.SetSettingsFolder(Voro::ToWide(folder.path() + "/user/"));
  next.ReadSettings();
  EXPECT_FALSE(next.waitForVSync);
  EXPECT_EQ(next.musicVolume, 33);
}

TEST_F(GameDataTest, MutesTheApplicationMadeItselfAreNotWrittenAsMuted) {
  // The only mute is the application's own, so Muted is 0.
  app.muteCount = 1;
  app.autoMuteCount = 1;
  app.WriteSettings();
  EXPECT_NE(folder.read("user/settings.xml").find("Muted=\"0\""), std::string::npos);
}

}  // namespace

namespace {

// One data folder read as start-up reads it: the catalogue's icons come from the image
// store, and an episode's list frees its images but not the icons the catalogue holds.
TEST_F(GameDataTest, AStartUpDataFolderLoadsThroughEveryReaderAndTheImageStore) {
  folder.write("data/game_settings.xml", "<settings show_splashes=\"0\" load_all_resources=\"1\"/>");
  writeOpaquePng("images/ep_1/items/lamp.png");
  writeOpaquePng("images/ep_1/hall/back.png");
  folder.write("data/items_descs.xml", "<items><Lamp icon_file=\"images/ep_1/items/lamp\"/></items>");
  // The list names the images with backslashes, while the icon path uses forward slashes.
  folder.write("images/ep_1/images_list.xml",
               "<list a=\"images\\ep_1\\items\\lamp\" b=\"images\\ep_1\\hall\\back\"/>");
  folder.write("data/hints_ep1.xml", "<hints><take name=\"take_lamp_ep1\"/></hints>");
  folder.write("user/settings.xml", "<root MusicVolume=\"10\" SfxVolume=\"20\"/>");

  // The readers run in start-up order.
  app.ReadSettings();
  app.ReadGameSettings();
  app.ReadItemDescs();
  app.ReadAllImagesLists();
  app.ReloadHints();
  Voro::VoroImage* back = app.GetImage("images/ep_1/hall/back.png", true, true);

  EXPECT_EQ(app.musicVolume, 10);
  EXPECT_EQ(app.sfxVolume, 20);
  EXPECT_FALSE(ShowSplashes);
  EXPECT_TRUE(LoadAllResources);
  ASSERT_EQ(ItemDescriptions.count("lamp"), 1u);
  EXPECT_EQ(ItemDescriptions["lamp"].icon, app.GetImage("images\\ep_1\\items\\lamp", false, false));
  EXPECT_EQ(hintNames(), std::vector<std::string>{"take_lamp_ep1"});
  ASSERT_NE(back, nullptr);
  EXPECT_NE(back, app.GetNoImage());
  // Two images are cached, the lamp icon and the hall back, whichever slashes named them.
  EXPECT_EQ(app.GetCachedImageCount(), 2);

  // Unloading the episode and running the deferred deletes leaves one cached image: the icon the
  // catalogue holds, still the same pointer.
  app.UnloadEpisodeImages("ep_1");
  app.ProcessSafeDeletes();
  EXPECT_EQ(app.GetCachedImageCount(), 1);
  EXPECT_EQ(ItemDescriptions["lamp"].icon, app.GetImage("images/ep_1/items/lamp", false, false));
}

}  // namespace
