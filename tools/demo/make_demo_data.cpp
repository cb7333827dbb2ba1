// Writes a demo camera folder: videos of a few moving objects with the point file,
// trajectory file and camera log that a tracker would have written for them, so that the
// viewer's overlay visibly sits on the objects. With --scene hard it writes instead one
// video of a hard scene for the alignment, made from a seed, with the right answer.
//
//   make_demo_data FOLDER [--containers avi,asf,wmv,mpg,mov|all] [--seconds N] [--sound]
//                  [--size WIDTHxHEIGHT] [--objects N] [--points-per-object N]
//   make_demo_data FOLDER --scene hard --seed N [--seconds N] [--size WIDTHxHEIGHT]
//                  [--fps N] [--error-ms N] [--still]
//   make_demo_data --help
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/demo/demo_tracks.h"
#include "tools/demo/hard_folder.h"
#include "tools/demo/video_encoder.h"

namespace {

namespace fs = std::filesystem;
using namespace ostrel::demo;

constexpr const char* kUsage =
    "usage: make_demo_data FOLDER [--containers avi,asf,wmv,mpg,mov|all] [--seconds N]\n"
    "                      [--sound] [--size WIDTHxHEIGHT] [--objects N]\n"
    "                      [--points-per-object N]\n"
    "       make_demo_data FOLDER --scene hard --seed N [--seconds N] [--size WIDTHxHEIGHT]\n"
    "                      [--fps N] [--error-ms N] [--still]\n"
    "       make_demo_data --help\n"
    "\n"
    "Writes demo videos of moving objects into FOLDER (made when missing) with the point\n"
    "file, trajectory file and camera log a tracker would have written for them.\n"
    "\n"
    "With --scene hard, writes instead one hard scene for the alignment, every property of\n"
    "it chosen by the seed: hard01.<ext>, hard01.lpa, hard01.traj, the camera log hard.log\n"
    "(whose start for the video is off by a known error) and truth.json, the right answer.\n"
    "--seconds, --size, --fps, --error-ms and --still replace the seed's choice.\n"
    "\n"
    "  --containers LIST  the videos' containers, one video each (default avi)\n"
    "  --seconds N        length of each video, 1 to 3600 (default 20)\n"
    "  --sound            give the videos a sound track\n"
    "  --size WxH         picture size in even numbers, 64x64 to 7680x4320 (default\n"
    "                     640x480)\n"
    "  --objects N        moving objects, 1 to 1000 (default 4)\n"
    "  --points-per-object N\n"
    "                     detections of each object in every frame, 3 to 100 (default 3)\n"
    "  --scene demo|hard  the demo (default) or a hard scene\n"
    "  --seed N           the hard scene's seed, 0 to 2147483647\n"
    "  --fps N            the hard scene's frame rate, 1 to 240\n"
    "  --error-ms N       how late the hard scene's camera log says its video starts, in ms,\n"
    "                     within an hour either way\n"
    "  --still            a hard scene where nothing moves\n";

// A command line that is not understood: told with the usage, exit status 2.
struct UsageError : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

struct Options {
  bool help = false;
  fs::path folder;
  std::vector<Container> containers;
  int seconds = 20;
  bool withSound = false;
  int width = 640;
  int height = 480;
  int objects = DemoScene::kClassicObjects;
  int pointsPerObject = kDemoPointsPerObject;
  bool hard = false;
  int seed = 0;
  HardOverrides overrides;
  std::set<std::string> given;  // the options on the command line
};

// Options that only one of the two kinds of folder takes.
const std::set<std::string> kDemoOnly = {"--containers", "--sound", "--objects",
                                         "--points-per-object"};
const std::set<std::string> kHardOnly = {"--seed", "--fps", "--error-ms", "--still"};

std::vector<Container> ChooseContainers(const std::string& list) {
  std::vector<Container> chosen;
  std::stringstream names(list);
  std::string name;
  while (std::getline(names, name, ',')) {
    bool known = false;
    for (const Container& container : KnownContainers()) {
      if (name == "all" || name == container.extension) {
        chosen.push_back(container);
        known = true;
      }
    }
    if (!known) throw UsageError("unknown container '" + name + "'");
  }
  return chosen;
}

// A whole number, all of `text`.
int Number(const std::string& text, const std::string& option) {
  std::size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(text, &used);
  } catch (const std::logic_error&) {
    used = 0;
  }
  if (used == 0 || used != text.size()) throw UsageError(option + ": not a whole number: " + text);
  return value;
}

// "1280x720"; even sizes only, as the encoders' 4:2:0 pictures need.
void ReadSize(const std::string& text, Options& options) {
  const std::size_t cross = text.find('x');
  if (cross == std::string::npos) throw UsageError("--size: WIDTHxHEIGHT");
  options.width = Number(text.substr(0, cross), "--size");
  options.height = Number(text.substr(cross + 1), "--size");
  if (options.width < 64 || options.height < 64 || options.width > 7680 || options.height > 4320 ||
      options.width % 2 != 0 || options.height % 2 != 0) {
    throw UsageError("--size: even sizes from 64x64 to 7680x4320");
  }
}

// A value's option takes the next argument, which must be there.
std::string ValueOf(int& i, int argc, char** argv) {
  if (i + 1 >= argc) throw UsageError(std::string(argv[i]) + " needs a value");
  return argv[++i];
}

// The options of hard scenes; false for an option that is none of them.
bool ReadHardOption(const std::string& option, int& i, int argc, char** argv, Options& options) {
  if (option == "--scene") {
    const std::string scene = ValueOf(i, argc, argv);
    if (scene != "demo" && scene != "hard") throw UsageError("--scene: demo or hard");
    options.hard = scene == "hard";
  } else if (option == "--seed") {
    options.seed = Number(ValueOf(i, argc, argv), option);
    if (options.seed < 0) throw UsageError("--seed: 0 to 2147483647");
  } else if (option == "--fps") {
    options.overrides.fps = Number(ValueOf(i, argc, argv), option);
    if (*options.overrides.fps < 1 || *options.overrides.fps > 240)
      throw UsageError("--fps: 1 to 240");
  } else if (option == "--error-ms") {
    options.overrides.errorMs = Number(ValueOf(i, argc, argv), option);
    if (std::abs(*options.overrides.errorMs) > 3'600'000)
      throw UsageError("--error-ms: within an hour either way");
  } else if (option == "--still") {
    options.overrides.still = true;
  } else {
    return false;
  }
  return true;
}

// A hard scene needs its seed and takes none of the demo's own options, and the other way
// round; the sizes and length given apply to either.
void CheckSceneOptions(Options& options) {
  for (const std::string& option : options.given) {
    if (options.hard && kDemoOnly.contains(option))
      throw UsageError(option + " is for the demo, not --scene hard");
    if (!options.hard && kHardOnly.contains(option))
      throw UsageError(option + " is for --scene hard");
  }
  if (options.help || !options.hard) return;
  if (!options.given.contains("--seed")) throw UsageError("--scene hard needs --seed");
  if (options.given.contains("--seconds")) options.overrides.seconds = options.seconds;
  if (options.given.contains("--size")) {
    options.overrides.width = options.width;
    options.overrides.height = options.height;
  }
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  options.containers = ChooseContainers("avi");
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--help" || option == "-h") {
      options.help = true;
    } else if (option.empty() || option[0] != '-') {
      // A folder whose name starts with '-' is named as ./-name.
      if (!options.folder.empty()) throw UsageError("more than one FOLDER given");
      options.folder = option;
    } else if (option == "--sound") {
      options.withSound = true;
    } else if (option == "--containers") {
      options.containers = ChooseContainers(ValueOf(i, argc, argv));
    } else if (option == "--seconds") {
      options.seconds = Number(ValueOf(i, argc, argv), option);
      if (options.seconds < 1 || options.seconds > 3600) throw UsageError("--seconds: 1 to 3600");
    } else if (option == "--size") {
      ReadSize(ValueOf(i, argc, argv), options);
    } else if (option == "--objects") {
      options.objects = Number(ValueOf(i, argc, argv), option);
      if (options.objects < 1 || options.objects > 1000) throw UsageError("--objects: 1 to 1000");
    } else if (option == "--points-per-object") {
      options.pointsPerObject = Number(ValueOf(i, argc, argv), option);
      if (options.pointsPerObject < 3 || options.pointsPerObject > 100)
        throw UsageError("--points-per-object: 3 to 100");
    } else if (!ReadHardOption(option, i, argc, argv, options)) {
      throw UsageError("unknown option '" + option + "'");
    }
    if (option.starts_with("--")) options.given.insert(option);
  }
  if (!options.help && options.folder.empty()) throw UsageError("no folder given");
  CheckSceneOptions(options);
  return options;
}

// demo01.avi, demo02.asf, ...: the names differ only in their digits, so all share demo.log.
std::string VideoName(std::size_t index) {
  return std::string("demo") + (index < 9 ? "0" : "") + std::to_string(index + 1);
}

void WriteVideo(const DemoScene& scene, const fs::path& path, const Container& container,
                bool withSound) {
  VideoEncoder encoder(path.string(), container, scene.size(), withSound);
  std::vector<std::uint8_t> rgb;
  for (int frame = 0; frame < scene.size().frames; ++frame) {
    scene.Render(frame, rgb);
    encoder.Write(rgb);
  }
  encoder.Finish();
}

void WriteDemo(const Options& options) {
  fs::create_directories(options.folder);
  const DemoScene scene({options.width, options.height, 30, 30 * options.seconds, options.objects});
  const auto points = DemoPoints(scene, options.pointsPerObject);
  const auto trajectories = DemoTrajectories(scene);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < options.containers.size(); ++i) {
    const std::string name = VideoName(i);
    names.push_back(name);
    const fs::path video = options.folder / (name + "." + options.containers[i].extension);
    WriteVideo(scene, video, options.containers[i], options.withSound);
    ostrel::testing::WritePointFile(options.folder / (name + ".lpa"), points);
    ostrel::testing::WriteTrajectoryFile(options.folder / (name + ".traj"), trajectories);
    std::cout << video.string() << '\n';
  }
  ostrel::testing::WriteTimeLog(options.folder / "demo.log", DemoTimeLog(names));
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options options = ParseOptions(argc, argv);
    if (options.help) {
      std::cout << kUsage;
      return 0;
    }
    if (options.hard) {
      const HardPlan plan =
          DrawHardPlan(static_cast<std::uint32_t>(options.seed), options.overrides);
      std::cout << WriteHardFolder(options.folder, plan).string() << '\n';
    } else {
      WriteDemo(options);
    }
  } catch (const UsageError& error) {
    std::cerr << "make_demo_data: " << error.what() << "\n" << kUsage;
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "make_demo_data: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
