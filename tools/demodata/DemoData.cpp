/*
 * Builds the whole generated data set and writes it into one folder. WriteDemoData collects the
 * boards and episodes into a DemoParts. The All* helpers flatten every part's pictures, files,
 * texts and tones into single ordered lists, and Contents turns those lists into the inventory
 * that every level is checked against. CheckLevels runs before anything is written and shares its
 * DrawnPictures with WritePictures. Writing then goes fonts, pictures, files and sounds,
 * particles, and the text table last, stopping at the first failure with the reason in *error.
 */
#include "tools/demodata/DemoData.h"

#include "framework/graphics/PathUtils.h"
#include "game/shell/LevelPaths.h"
#include "game/shell/SharedNames.h"
#include "platform/TextConversion.h"
#include "tools/demodata/DemoTexts.h"
#include "tools/demodata/boards/DemoBoardKit.h"
#include "tools/demodata/boards/DemoBoardsHub.h"
#include "tools/demodata/painting/DemoCanvas.h"
#include "tools/demodata/painting/DemoPictures.h"
#include "tools/demodata/scenes/DemoCloseUp.h"
#include "tools/demodata/scenes/DemoCutScene.h"
#include "tools/demodata/scenes/DemoEpisodeChange.h"
#include "tools/demodata/scenes/DemoHiddenObjectScene.h"
#include "tools/demodata/scenes/DemoWalkScene.h"
#include "tools/demodata/story/DemoEpisodes.h"
#include "tools/fontgen/FontGenerator.h"
#include "tools/oggenc/OggVorbisEncoder.h"
#include "tools/particles/ParticleDemoData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tools {

namespace {

// The parts of the set that come as lists: the puzzle boards, and the episodes with the
// screen between them.
struct DemoParts {
  // Each board carries its own pictures, files, texts, tones and two levels, the story one and the
  // hall copy, all folded into the set below.
  std::vector<DemoBoard> boards;
  // The episodes from DemoEpisodes, followed by the load screen that WriteDemoData appends.
  std::vector<DemoEpisode> episodes;
};

// ---- Image fonts ------------------------------------------------------------------------

struct FontSpec {
  const char* name;  // the game reads "fonts/<name>.txt"
  int pixelSize;
  bool bold;
  uint32_t color;
  bool shadow;
};

// Twelve image fonts, each rendered from either the regular or the bold TrueType file of
// DemoFontFiles.
const FontSpec kFonts[] = {
    {"userListFont", 20, false, 0xFFFFFF, false},
    {"selectdifficultyfont", 19, true, 0xFFFFFF, true},
    {"itemsTextFont", 16, false, 0xFFFFFF, false},
    {"foundItemsFont", 20, true, 0xF0D890, true},
    {"simplefont", 16, false, 0xFFFFFF, false},
    {"dialogsButtonsFont", 16, true, 0xFFFFFF, false},
    {"honamesFont", 18, false, 0xFFFFFF, true},
    {"honamesFontHide", 18, false, 0x909090, false},
    {"cutScenesFont", 22, false, 0xFFFFFF, true},
    {"upHelpFont", 18, false, 0xFFFFFF, true},
    {"mainmenufont", 30, true, 0xF2D27A, true},
    {"tutorialFont", 18, false, 0xF4EBD0, true},
};

// Generates the fonts in table order and stops at the first failure, putting the font's name
// before the generator's error; fonts already generated stay where they were written.
bool WriteFonts(const std::string& folder, const DemoFontFiles& files, std::string* error) {
  for (const FontSpec& spec : kFonts) {
    fontgen::FontGenOptions options;
    options.fontFile = spec.bold ? files.bold : files.regular;
    options.pixelSize = spec.pixelSize;
    options.outputFolder = folder + "/fonts";
    options.name = spec.name;
    options.color = spec.color;
    options.shadow = spec.shadow;
    // The offset is set even when shadow is false. For example, mainmenufont at 30 px gets 2
    // pixels and cutScenesFont at 22 px gets 1.
    options.shadowOffsetX = options.shadowOffsetY = spec.pixelSize >= 24 ? 2 : 1;
    const fontgen::FontGenResult result = fontgen::GenerateImageFont(options);
    if (!result.ok) {
      *error = std::string(spec.name) + ": " + result.error;
      return false;
    }
  }
  return true;
}

// ---- Texts --------------------------------------------------------------------------------

template <class T>
void Append(std::vector<T>& to, const std::vector<T>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// The data set's table, then the puzzle boards' own texts.
std::vector<std::pair<int, const wchar_t*>> AllTexts(const DemoParts& parts) {
  // The game-wide table comes first, then the hub's texts built from the boards, then each board's
  // texts in board order; duplicate ids are not looked for here.
  std::vector<std::pair<int, const wchar_t*>> texts = DemoGameTexts();
  Append(texts, DemoBoardsHubTexts(parts.boards));
  for (const DemoBoard& board : parts.boards) Append(texts, board.texts);
  return texts;
}

// The texts as UTF-16 little endian with its byte-order mark and Windows line ends.
std::string GameTextsFile(const DemoParts& parts) {
  std::wstring text;
  // Each entry becomes one line "id text\r\n", so {1, L"Play"} gives "1 Play\r\n". A backslash
  // followed by n stays those two characters.
  for (const auto& [id, line] : AllTexts(parts)) text += std::to_wstring(id) + L" " + line + L"\r\n";
  // FF FE is the little-endian UTF-16 byte-order mark.
  std::string bytes = "\xFF\xFE";
  for (wchar_t c : text) {
    // Each wchar_t is treated as one code point and yields one or two UTF-16 units.
    const platform::Utf16Units units = platform::encodeUtf16(char32_t(c));
    for (int i = 0; i < units.count; ++i) {
      // Low byte first, so 'P' (0x0050) is written as 50 00.
      bytes.push_back(char(units.unit[i] & 0xFF));
      bytes.push_back(char(units.unit[i] >> 8));
    }
  }
  return bytes;
}

// ---- Levels and tuning ----------------------------------------------------------------

const std::pair<const char*, const char*> kXmlFiles[] = {
    {LevelPaths::MainMenu,
     "<level level_type=\"main_menu\" background=\"data/levels/main_menu/mainmenu_background.xml\"/>\n"},
    // The background picture's top-left corner at the screen's.
    {"data/levels/main_menu/mainmenu_background.xml",
     "<scene>\n"
     "  <Object image=\"images/levels/main_menu/main_menu_background.jpg\" pos=\"0 0\" render_queue=\"0\"/>\n"
     "</scene>\n"},
    {LevelPaths::SplashScreens, "<level level_type=\"splash_screens_board\"/>\n"},
};

// ---- Sounds -------------------------------------------------------------------------------

constexpr int kSampleRate = 22050;

// Writes the low size bytes of value, least significant first; 22050 (0x5622) as 4 bytes gives 22
// 56 00 00.
void AppendLittleEndian(std::string& bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(char((value >> (8 * i)) & 0xFF));
}

// A mono 16-bit tone of the given pitch and length that dies away.
std::vector<int16_t> ToneSamples(const DemoTone& tone) {
  // The length truncates: 0.04 s at 22050 Hz gives 882 samples.
  const int count = int(tone.seconds * kSampleRate);
  std::vector<int16_t> samples;
  for (int i = 0; i < count; ++i) {
    const float t = float(i) / kSampleRate;
    // A 2 ms linear rise (44 samples) keeps the start from clicking; after it the attack stays at
    // 1.
    const float attack = std::min(1.0f, t / 0.002f);
    // Half of full scale, fading as exp(-t * decay). With the button click's decay of 120, the
    // tone has sunk to under 1% of its start by its end at 0.04 s.
    const float value =
        0.5f * attack * std::exp(-t * tone.decay) * std::sin(2 * 3.14159265f * tone.frequency * t);
    // The value stays within ±0.5, so scaling by 32767 keeps it well inside int16.
    samples.push_back(int16_t(std::lround(value * 32767)));
  }
  return samples;
}

// A 44-byte RIFF/WAVE header for 16-bit mono PCM, then the samples.
std::string WavFile(const std::vector<int16_t>& samples) {
  std::string wav = "RIFF";
  // The RIFF size counts everything after this field: 36 more header bytes plus 2 bytes per
  // sample.
  AppendLittleEndian(wav, uint32_t(36 + 2 * samples.size()), 4);
  wav += "WAVEfmt ";
  AppendLittleEndian(wav, 16, 4);
  AppendLittleEndian(wav, 1, 2);  // PCM
  AppendLittleEndian(wav, 1, 2);  // mono
  AppendLittleEndian(wav, kSampleRate, 4);
  // Byte rate: the sample rate times 2 bytes for each mono 16-bit frame.
  AppendLittleEndian(wav, kSampleRate * 2, 4);
  // Block align of 2 bytes, then 16 bits per sample.
  AppendLittleEndian(wav, 2, 2);
  AppendLittleEndian(wav, 16, 2);
  wav += "data";
  // The data chunk's size, 2 bytes per sample.
  AppendLittleEndian(wav, uint32_t(2 * samples.size()), 4);
  // The unsigned cast keeps the two's-complement bits, so negative samples are written unchanged.
  for (int16_t sample : samples) AppendLittleEndian(wav, uint16_t(sample), 2);
  return wav;
}

// Music is streamed, and the game streams Ogg Vorbis alone; the other sounds are WAV.
std::string SoundFile(const DemoTone& tone) {
  const std::vector<int16_t> samples = ToneSamples(tone);
  // Only a path longer than 4 characters that ends in ".ogg" is encoded as Ogg Vorbis; "a.wav" or
  // a bare ".ogg" gives WAV.
  const bool ogg = tone.path.size() > 4 && tone.path.compare(tone.path.size() - 4, 4, ".ogg") == 0;
  // WriteFiles treats an empty result as a failed encoding.
  return ogg ? tools::EncodeOggVorbis(1, kSampleRate, samples) : WavFile(samples);
}

// ---- The whole set ----------------------------------------------------------------------

std::vector<DemoPicture> AllPictures(const DemoParts& parts) {
  // The set's own pictures come first, then each scene's, the board frame's and the hub's, then
  // each board's and each episode's. Contents, AllFiles and WritePictures all rebuild this same
  // list.
  std::vector<DemoPicture> pictures = DemoPictures();
  for (const auto& part : {DemoCutScenePictures(), DemoWalkScenePictures(), DemoHiddenObjectScenePictures(),
                           DemoCloseUpPictures(), DemoBoardFramePictures(), DemoBoardsHubPictures(parts.boards)})
    Append(pictures, part);
  for (const DemoBoard& board : parts.boards) Append(pictures, board.pictures);
  for (const DemoEpisode& episode : parts.episodes) Append(pictures, episode.pictures);
  return pictures;
}

// The catalogue of items, and the settings with the objects that start hidden.
std::vector<std::pair<std::string, std::string>> CatalogueAndSettings(const DemoParts& parts) {
  // Fragments are pasted in unchanged, so each must be complete XML elements. The walk scene's and
  // close-up's items come before the episodes'.
  std::string items = DemoWalkSceneItemDescs() + DemoCloseUpItemDescs();
  std::string disabled;
  for (const DemoEpisode& episode : parts.episodes) {
    items += episode.itemDescs;
    disabled += episode.disabledObjects;
  }
  return {{"data/items_descs.xml", "<items>\n" + items + "</items>\n"},
          {"data/game_settings.xml",
           "<game_settings show_splashes=\"0\" load_all_resources=\"1\" can_enable_f5=\"0\">\n"
           "  <disabled_objects>\n" + disabled + "  </disabled_objects>\n</game_settings>\n"}};
}

std::vector<std::pair<std::string, std::string>> AllFiles(const DemoParts& parts) {
  // The fixed XML files come first, then the scenes', the hub's, the catalogue and settings, the
  // image lists built from every picture, and last each board's and each episode's files.
  std::vector<std::pair<std::string, std::string>> files(std::begin(kXmlFiles), std::end(kXmlFiles));
  for (const auto& part : {DemoCutSceneFiles(), DemoWalkSceneFiles(), DemoHiddenObjectSceneFiles(),
                           DemoCloseUpFiles(), DemoBoardsHubFiles(parts.boards), CatalogueAndSettings(parts),
                           DemoImagesLists(AllPictures(parts))})
    Append(files, part);
  for (const DemoBoard& board : parts.boards) Append(files, board.files);
  for (const DemoEpisode& episode : parts.episodes) Append(files, episode.files);
  return files;
}

std::vector<DemoTone> AllTones(const DemoParts& parts) {
  // Fields are path, frequency, seconds, decay; the click is 1800 Hz for 0.04 s, the penalty 220
  // Hz for 0.25 s.
  std::vector<DemoTone> tones = {{std::string(SharedNames::ButtonClickSound) + ".wav", 1800, 0.04f, 120},
                                 {std::string(SharedNames::ButtonEnterSound) + ".wav", 880, 0.08f, 45},
                                 {std::string(SharedNames::PenaltySound) + ".wav", 220, 0.25f, 12}};
  Append(tones, DemoWalkSceneTones());
  Append(tones, DemoHiddenObjectSceneTones());
  Append(tones, DemoCloseUpTones());
  for (const DemoBoard& board : parts.boards) Append(tones, board.tones);
  for (const DemoEpisode& episode : parts.episodes) Append(tones, episode.tones);
  return tones;
}

// What the code of every board asks for, whatever the level.
DemoLevel EveryBoard() {
  // The path here is only a label for this group of needs, not a file.
  DemoLevel every;
  every.path = "every board";
  every.texts = {SharedNames::PenaltyHelpText};
  every.sounds = {SharedNames::ButtonClickSound, SharedNames::ButtonEnterSound, SharedNames::PenaltySound};
  return every;
}

// The inventory the levels are checked against. texts and hoverTexts are filled together, so index
// i of one matches index i of the other.
DemoSetContents Contents(const DemoParts& parts) {
  DemoSetContents set;
  set.pictures = AllPictures(parts);
  for (const auto& file : AllFiles(parts)) set.files.push_back(file.first);
  for (const auto& [id, text] : AllTexts(parts)) {
    set.texts.push_back(id);
    set.hoverTexts.push_back(text);
  }
  for (const DemoTone& tone : AllTones(parts)) set.sounds.push_back(tone.path);
  return set;
}

// The levels are checked before anything is written, so that a faulty set is never left
// behind for the game to boot from.
bool CheckLevels(const DemoParts& parts, DrawnPictures* drawn, std::string* error) {
  // The inventory is built once, and every level below is checked against it.
  const DemoSetContents set = Contents(parts);
  std::vector<DemoLevel> levels = {EveryBoard(), DemoWalkSceneLevel(), DemoCloseUpLevel(),
                                   DemoBoardsHubLevel(parts.boards)};
  Append(levels, DemoHiddenObjectSceneLevels());
  Append(levels, DemoCutSceneLevels());
  for (const DemoBoard& board : parts.boards) {
    // Both the story level and its hall copy are checked.
    levels.push_back(board.level);
    levels.push_back(board.hallLevel);
  }
  for (const DemoEpisode& episode : parts.episodes) Append(levels, episode.levels);
  // Stops at the first level that fails; the reason comes from CheckDemoLevel.
  for (const DemoLevel& level : levels)
    if (!CheckDemoLevel(level, set, error, drawn)) return false;
  return true;
}

// The bytes come from drawn.file rather than a fresh draw; if either that or the write fails, the
// loop stops with error already set by it.
bool WritePictures(const std::string& folder, const DemoParts& parts, const DrawnPictures& drawn,
                   std::string* error) {
  for (const DemoPicture& picture : AllPictures(parts)) {
    std::string file;
    if (!drawn.file(picture, &file, error) || !WriteDataFile(folder + "/" + picture.path, file, error)) return false;
  }
  return true;
}

bool WriteFiles(const std::string& folder, const DemoParts& parts, std::string* error) {
  // All text files are written first, then the sounds are encoded and written one at a time.
  for (const auto& [path, text] : AllFiles(parts))
    if (!WriteDataFile(folder + "/" + path, text, error)) return false;
  for (const DemoTone& tone : AllTones(parts)) {
    const std::string sound = SoundFile(tone);
    // WavFile always returns at least its header, so only the Ogg encoder can lead here.
    if (sound.empty()) {
      *error = tone.path + ": the sound could not be encoded";
      return false;
    }
    if (!WriteDataFile(folder + "/" + tone.path, sound, error)) return false;
  }
  return true;
}

}  // namespace

// Checks the font paths, builds the parts, checks every level and only then writes, so a failed
// check writes nothing.
bool WriteDemoData(const std::string& folder, const DemoFontFiles& fonts, std::string* error) {
  if (fonts.regular.empty() || fonts.bold.empty()) {
    *error = "no font files (install fonts-liberation2 or fonts-dejavu-core)";
    return false;
  }
  // The level check draws the captions in these fonts: a missing one is named before it.
  for (const std::string& file : {fonts.regular, fonts.bold})
    if (!Voro::FileExists(file)) {
      *error = "font file " + file + " not found";
      return false;
    }
  // The load screen is appended after the episodes DemoEpisodes returns.
  DemoParts parts{DemoBoards(), DemoEpisodes()};
  parts.episodes.push_back(DemoEpisodeLoadScreen());
  // The check draws the pictures too: in the same fonts.
  const UsePictureFonts pictureFonts(fonts);
  DrawnPictures drawn;
  if (!CheckLevels(parts, &drawn, error)) return false;
  // Made only after the check has passed, so a failing check creates no folder.
  Voro::MakeDirs(folder);
  // The texts go last: the build takes them as the sign of a whole set, so a generator
  // stopped halfway leaves none and the next build makes the set again.
  return WriteFonts(folder, fonts, error) && WritePictures(folder, parts, drawn, error) &&
         WriteFiles(folder, parts, error) && WriteParticleDemoData(folder, error) &&
         WriteDataFile(folder + "/data/gametexts.txt", GameTextsFile(parts), error);
}

}  // namespace tools
