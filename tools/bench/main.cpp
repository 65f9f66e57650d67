// tavorund-bench: the engine, the demo and the game against a bare SDL2 + OpenGL program
// that uses nothing of ours, on one machine in one run. Each side does the same work in a
// process of its own (ours, tavorund-bench-ours for the engine and the game and
// tavorund-bench-demo for the demo, and tavorund-bench-bare, beside this program); the sides
// alternate round by round, the one going first changing, so that all see the same load. Times are processor time of the whole process, every thread included; start-up
// also shows the wall time from the driver's launch to the first frame.
//
// Usage: tavorund-bench [ROUNDS] [--data DIR] [--only draw|start|scene|load] [--also DIR]
//   (needs a display: under xvfb-run without one; 9 rounds unless given)
//   --also DIR: the ours side of another build (DIR/tavorund-bench-ours and
//   DIR/tavorund-bench-demo, an earlier commit's say) takes its turn in the same rounds and
//   gets a table of its own.
//
// Printed per measure: the medians of ours and of the bare side, and the smallest and the
// median of the per-round ratios ours / bare. Checks that a row did the work it names
// (every picture of a level opened) stop the run when they fail. README.md tells what each
// row does.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tools/bench/BenchShared.h"

namespace {

namespace fs = std::filesystem;
using Results = std::map<std::string, double>;

struct Setup {
  fs::path programs;  // where the sides lie
  std::vector<fs::path> ours;  // our side of each build measured: this one's first
  std::vector<fs::path> demos;  // the demo's side of each build, likewise
  fs::path root;      // everything this run writes
  fs::path fixtures, data, demo;
  std::string font;
};

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "tavorund-bench: %s\n", what.c_str());
  std::exit(1);
}

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs one side with its arguments and gathers its "RESULT" lines; other lines go to
// `lines`. The game and the demo keep their per-user files apart (home); a fresh home
// starts empty, as on a machine where the program never ran.
Results run(const Setup& setup, const fs::path& program, const std::vector<std::string>& args,
            std::vector<std::string>* lines = nullptr, const std::string& home = "game",
            bool freshHome = false) {
  const fs::path homeFolder = setup.root / ("home-" + home);
  if (freshHome) fs::remove_all(homeFolder);
  fs::create_directories(homeFolder);
  char launch[64];
  std::snprintf(launch, sizeof launch, "%.3f", bench::wallMilliseconds());
  std::string command = "XDG_DATA_HOME=" + quoted(homeFolder.string()) + " BENCH_LAUNCH=" +
                        launch + " exec " + quoted(program.string());
  for (const std::string& arg : args) command += " " + quoted(arg);
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) fail("cannot start " + program.string());
  Results results;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) {
    std::string line(buffer);
    while (!line.empty() && line.back() == '\n') line.pop_back();
    std::istringstream words(line);
    std::string tag, name;
    double value = 0;
    if (words >> tag >> name >> value && tag == "RESULT")
      results[name] = value;
    else if (lines)
      lines->push_back(line);
  }
  if (pclose(pipe) != 0)
    fail(program.filename().string() + " " + (args.empty() ? "" : args[0]) + " failed");
  return results;
}

double smallest(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// One row of the table: per round the value of ours and the value it is set against.
struct Row {
  std::string name;
  std::vector<double> ours, against;
};

class Table {
 public:
  void add(const std::string& name, double ours, double against) {
    auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.name == name; });
    if (row == rows.end()) row = rows.insert(rows.end(), Row{name, {}, {}});
    row->ours.push_back(ours);
    row->against.push_back(against);
  }
  // A figure of ours alone, shown with its smallest and largest value.
  void note(const std::string& name, double value) { notes[name].push_back(value); }

  void print() const {
    std::printf("%-70s %21s %21s %15s\n", "measure (ms, or as named): min / median",
                "ours", "bare", "ours / bare");
    for (const Row& row : rows) {
      std::vector<double> ratios;
      for (size_t i = 0; i < row.ours.size(); ++i)
        if (row.against[i] > 0) ratios.push_back(row.ours[i] / row.against[i]);
      std::printf("%-70s %10.3f %10.3f %10.3f %10.3f %7.3f %7.3f\n", row.name.c_str(),
                  smallest(row.ours), median(row.ours), smallest(row.against),
                  median(row.against), smallest(ratios), median(ratios));
    }
    for (const auto& [name, values] : notes)
      std::printf("%-70s %10.1f (from %.1f to %.1f)\n", name.c_str(), median(values),
                  *std::min_element(values.begin(), values.end()),
                  *std::max_element(values.begin(), values.end()));
    std::fflush(stdout);
  }

 private:
  std::vector<Row> rows;
  std::map<std::string, std::vector<double>> notes;
};

// One table per build measured, in the order of Setup::ours.
using Tables = std::vector<Table>;

// One round of a measure: the bare side once and the ours side of every build once per
// set of arguments, in a turn that moves on by one each round so that no side always goes
// first. Answers the bare side's results; ours[build][k] those of the k-th arguments.
struct OursRun {
  std::vector<std::string> args;
  std::string home = "game";
  bool demo = false;  // run by the demo's side of the build instead of ours
  bool freshHome = false;
};
Results runRound(const Setup& setup, int round, const std::vector<OursRun>& oursRuns,
                 const std::vector<std::string>& bareArgs, std::vector<std::vector<Results>>& ours) {
  Results bare;
  ours.assign(setup.ours.size(), std::vector<Results>(oursRuns.size()));
  std::vector<std::function<void()>> sides = {
      [&] { bare = run(setup, setup.programs / "tavorund-bench-bare", bareArgs); }};
  for (size_t build = 0; build < setup.ours.size(); ++build)
    for (size_t k = 0; k < oursRuns.size(); ++k)
      sides.push_back([&, build, k] {
        const fs::path& program = oursRuns[k].demo ? setup.demos[build] : setup.ours[build];
        ours[build][k] =
            run(setup, program, oursRuns[k].args, nullptr, oursRuns[k].home, oursRuns[k].freshHome);
      });
  for (size_t i = 0; i < sides.size(); ++i) sides[(size_t(round) + i) % sides.size()]();
  return bare;
}

void measureDrawing(const Setup& setup, int rounds, Tables& tables) {
  const struct {
    const char* name;
    const char* ours;
    const char* bare;
  } measures[] = {{"sprites one by one", "sprites-one-by-one", "sprites"},
                  {"sprites batched", "sprites-batched", "sprites"},
                  {"text", "text", "text"},
                  {"picture making 1024x768, opaque", "picture-opaque", "picture-opaque"},
                  {"picture making 1024x768, alpha, none fully clear", "picture-alpha",
                   "picture-alpha"},
                  {"picture making 1024x768, alpha, every level", "picture-alpha-clear",
                   "picture-alpha-clear"},
                  {"PNG decoding 1024x768", "png", "png"},
                  {"JPEG decoding 1024x768", "jpeg", "jpeg"}};
  const std::vector<std::string> args = {"draw", setup.fixtures.string(), setup.font};
  for (int round = 0; round < rounds; ++round) {
    std::vector<std::vector<Results>> ours;
    Results bare = runRound(setup, round, {{args}}, args, ours);
    for (size_t build = 0; build < tables.size(); ++build)
      for (const auto& measure : measures)
        tables[build].add(measure.name, ours[build][0][measure.ours], bare[measure.bare]);
  }
}

const char* const kMenuLevel = "data/levels/main_menu/mainmenu.xml";

struct Scene {
  const char* name;
  const char* level;
  const char* background;
};
const Scene kScenes[] = {
    {"main menu", kMenuLevel, "images/levels/main_menu/main_menu_background.jpg"},
    {"walk scene", "data/levels/ep_1/demo_walk/demo_walk.xml",
     "images/levels/ep_1/demo_walk/courtyard.jpg"},
    {"hidden-object scene", "data/levels/ep_1/demo_ho/demo_ho.xml",
     "images/levels/ep_1/demo_ho/storeroom.jpg"}};

void measureStart(const Setup& setup, int rounds, Tables& tables) {
  const std::string menu = (setup.data / kScenes[0].background).string();
  const std::vector<OursRun> starts = {{{"game-start", setup.data.string()}, "start", false, true},
                                       {{setup.demo.string()}, "demo", true, true}};
  for (int round = 0; round < rounds; ++round) {
    std::vector<std::vector<Results>> ours;
    Results bare = runRound(setup, round, starts, {"start", menu}, ours);
    for (size_t build = 0; build < tables.size(); ++build)
      for (const char* kind : {"cpu", "wall"}) {
        const std::string start = std::string("start-") + kind, shown = std::string("shown-") + kind;
        const std::string what = kind == std::string("cpu") ? ", processor" : ", wall";
        tables[build].add("game to its first frame with content (the menu fading in)" + what,
                          ours[build][0][start], bare[start]);
        tables[build].add("game to its first frame not all black" + what,
                          ours[build][0][shown], bare[start]);
        tables[build].add("demo to its first frame" + what, ours[build][1][start], bare[start]);
      }
  }
}

// Each side's name of a scene measure, and the row's.
const std::pair<const char*, std::string> kSceneMeasures[] = {
    {"idle-share", ", share of a core idle"},
    {"idle-frames-per-second", ", frames a second idle"},
    {"frame-cpu", ", a frame drawn whole"},
    {"pointer-frame-cpu", ", a frame where the pointer moves"},
    {"present-cpu", ", a frame presented without drawing"}};

void measureScenes(const Setup& setup, int rounds, Tables& tables) {
  for (int round = 0; round < rounds; ++round)
    for (const Scene& scene : kScenes) {
      std::vector<std::vector<Results>> ours;
      Results bare = runRound(setup, round, {{{"scene", setup.data.string(), scene.level}}},
                              {"scene", (setup.data / scene.background).string()}, ours);
      for (size_t build = 0; build < tables.size(); ++build) {
        for (const auto& [measure, what] : kSceneMeasures)
          tables[build].add(scene.name + what, ours[build][0][measure], bare[measure]);
        tables[build].note(std::string(scene.name) + " settled after (ms)", ours[build][0]["settle-ms"]);
      }
    }
}

const int kObjectCounts[] = {8, 80, 800};

std::string benchLevelName(int objects) { return "bench_" + std::to_string(objects); }

std::string loadLevelPath(int objects) {
  const std::string name = benchLevelName(objects);
  return "data/levels/ep_1/" + name + "/" + name + ".xml";
}

std::string loadPictureFolder(int objects) { return "images/levels/ep_1/" + benchLevelName(objects); }

const char* const kLoadBackground = "images/levels/ep_1/demo_ho/storeroom.jpg";

void writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path);
  out << text;
  if (!out) fail("cannot write " + path.string());
}

// Hidden-object levels over the storeroom with that many objects, each with a picture of
// its own in the level's picture folder.
void writeLoadLevels(const fs::path& data) {
  const fs::path coin = data / "images/levels/ep_1/demo_ho/coin_1.png";
  for (int objects : kObjectCounts) {
    const std::string name = benchLevelName(objects);
    const std::string pictures = loadPictureFolder(objects);
    fs::create_directories(data / pictures);
    std::string scene = "<scene>\n  <Object image=\"" + std::string(kLoadBackground) +
                        "\" pos=\"0 0\" render_queue=\"-255\"/>\n";
    for (int k = 0; k < objects; ++k) {
      const std::string picture = pictures + "/object_" + std::to_string(k) + ".png";
      fs::copy_file(coin, data / picture);
      scene += "  <Object image=\"" + picture + "\" pos=\"" + std::to_string(20 + k * 37 % 960) +
               " " + std::to_string(20 + k * 53 % 700) + "\" render_queue=\"2\"/>\n";
    }
    const std::string levelFolder = "data/levels/ep_1/" + name + "/";
    writeText(data / (levelFolder + name + "_background.xml"), scene + "</scene>\n");
    writeText(data / loadLevelPath(objects),
              "<level level_type=\"ho\" background=\"" + levelFolder + name +
                  "_background.xml\"/>\n");
  }
}

// A level row opened every picture of its level: each object stood with its own picture
// opened, and the image store gained at least the objects and the background.
void checkOpened(const std::string& row, int objects, Results& results) {
  const int shown = int(results["pictures-shown"]), opened = int(results["images-opened"]);
  if (shown != objects || opened < objects + 1)
    fail(row + ": " + std::to_string(shown) + " of " + std::to_string(objects) +
         " objects shown with their own picture, " + std::to_string(opened) +
         " pictures opened");
}

void measureLoads(const Setup& setup, int rounds, Tables& tables) {
  const struct {
    const char* mode;
    const char* name;
  } ways[] = {{"screen", "through the loading screen"}, {"direct", "without the loading screen"}};
  for (int round = 0; round < rounds; ++round)
    for (int objects : kObjectCounts)
      for (const auto& way : ways) {
        std::vector<std::vector<Results>> ours;
        Results bare = runRound(
            setup, round,
            {{{"load", setup.data.string(), loadLevelPath(objects), way.mode}, "load", false, true}},
            {"load", (setup.data / kLoadBackground).string(),
             (setup.data / loadPictureFolder(objects)).string()},
            ours);
        const std::string row = "level of " + std::to_string(objects) + " objects " + way.name;
        checkOpened(row + " (bare)", objects, bare);
        for (size_t build = 0; build < tables.size(); ++build) {
          checkOpened(row, objects, ours[build][0]);
          for (const char* measure : {"load-cpu", "load-wall"})
            tables[build].add(row + (measure == std::string("load-cpu") ? ", processor" : ", wall"),
                              ours[build][0][measure], bare[measure]);
          tables[build].note(row + ", pictures opened", ours[build][0]["images-opened"]);
        }
      }
}

std::string loadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

Setup prepare(const fs::path& dataSource, const std::vector<fs::path>& otherBuilds) {
  Setup setup;
  setup.programs = fs::read_symlink("/proc/self/exe").parent_path();
  setup.ours = {setup.programs / "tavorund-bench-ours"};
  setup.demos = {setup.programs / "tavorund-bench-demo"};
  for (const fs::path& build : otherBuilds) {
    setup.ours.push_back(fs::absolute(build) / "tavorund-bench-ours");
    setup.demos.push_back(fs::absolute(build) / "tavorund-bench-demo");
    for (const fs::path& side : {setup.ours.back(), setup.demos.back()})
      if (!fs::exists(side)) fail("no " + side.string());
  }
  std::random_device random;
  setup.root = fs::temp_directory_path() / ("tavorund-bench-" + std::to_string(random()));
  setup.fixtures = setup.root / "fixtures";
  setup.data = setup.root / "data";
  setup.demo = setup.root / "demo";
  for (const fs::path& folder : {setup.fixtures, setup.demo, setup.root / "run"})
    fs::create_directories(folder);
  fs::permissions(setup.root / "run", fs::perms::owner_all, fs::perm_options::replace);
  fs::copy(dataSource, setup.data, fs::copy_options::recursive);
  writeLoadLevels(setup.data);
  setenv("XDG_RUNTIME_DIR", (setup.root / "run").c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::vector<std::string> lines;
  run(setup, setup.ours[0], {"fixtures", setup.fixtures.string()}, &lines);
  for (const std::string& line : lines)
    if (line.rfind("FONT ", 0) == 0) setup.font = line.substr(5);
  if (setup.font.empty()) fail("no font");
  return setup;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 9;
  fs::path data = TAVORUND_DEMO_DATA;
  std::string only;
  std::vector<fs::path> otherBuilds;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--data" && i + 1 < argc) {
      data = argv[++i];
    } else if (arg == "--also" && i + 1 < argc) {
      otherBuilds.push_back(argv[++i]);
    } else if (arg == "--only" && i + 1 < argc) {
      only = argv[++i];
    } else if (std::atoi(arg.c_str()) > 0) {
      rounds = std::max(3, std::atoi(arg.c_str()));
    } else {
      fail("usage: tavorund-bench [ROUNDS] [--data DIR] [--only draw|start|scene|load] "
           "[--also DIR]");
    }
  }
  const Setup setup = prepare(data, otherBuilds);
  std::printf("rounds %d; load average at the start %s\n", rounds, loadAverage().c_str());
  Tables tables(setup.ours.size());
  const auto wanted = [&](const char* group) { return only.empty() || only == group; };
  if (wanted("draw")) measureDrawing(setup, rounds, tables);
  if (wanted("start")) measureStart(setup, rounds, tables);
  if (wanted("scene")) measureScenes(setup, std::max(3, rounds / 3), tables);
  if (wanted("load")) measureLoads(setup, std::max(3, rounds / 3), tables);
  for (size_t build = 0; build < tables.size(); ++build) {
    std::printf("\nours: %s\n", setup.ours[build].string().c_str());
    tables[build].print();
  }
  std::printf("load average at the end %s\n", loadAverage().c_str());
  fs::remove_all(setup.root);
  return 0;
}
