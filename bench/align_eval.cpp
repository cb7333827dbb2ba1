// Measures ostrel-cli align on hard scenes with a known answer: makes the scenes of
// consecutive seeds with make_demo_data --scene hard, aligns each video as a user would
// (ostrel-cli align VIDEO --json), compares the answer with the scene's truth.json, prints
// a row per scene and then a summary: the verdicts by kind of scene, the errors of the
// answers found, and how well the confidence tells a right answer.
//
//   align_eval FIRST_SEED COUNT [--work DIR] [--keep]
//
// A row's columns: the seed; the picture, frame rate, seconds and codec; how often the
// tracker ran (ev), its points per object (feat) and the moving objects (obj); the kind of
// scene and its true drift (ms a minute); the right correction at the middle of the video;
// the verdict, the correction found and its error, the confidence and the drift measured;
// the seconds taken to make the scene and to align it. WRONG marks a wrong answer.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include <exception>

#include "bench/align_eval_report.h"

namespace {

constexpr const char* kUsage =
    "usage: align_eval FIRST_SEED COUNT [--work DIR] [--keep]\n"
    "  makes COUNT hard scenes from seeds FIRST_SEED on in DIR (default a folder in /tmp),\n"
    "  aligns each with ostrel-cli align and compares with its truth.json; --keep keeps the\n"
    "  scenes' folders\n";

struct EvalOptions {
  unsigned firstSeed = 0;
  unsigned count = 0;
  QString work = QDir::tempPath() + "/ostrel-align-eval";
  bool keep = false;
};

bool ParseOptions(const QStringList& arguments, EvalOptions& options) {
  QStringList positional;
  for (int i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == "--keep") {
      options.keep = true;
    } else if (arguments[i] == "--work" && i + 1 < arguments.size()) {
      options.work = arguments[++i];
    } else if (arguments[i].startsWith("-")) {
      return false;
    } else {
      positional << arguments[i];
    }
  }
  bool first = false;
  bool count = false;
  if (positional.size() != 2) return false;
  options.firstSeed = positional[0].toUInt(&first);
  options.count = positional[1].toUInt(&count);
  return first && count && options.count > 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  EvalOptions options;
  if (!ParseOptions(QCoreApplication::arguments(), options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const ScenePrograms programs{MAKE_DEMO_DATA_PATH, OSTREL_CLI_PATH};
  QElapsedTimer wall;
  wall.start();
  std::vector<SceneResult> results;
  PrintRowHeader(stdout);
  try {
    for (unsigned seed = options.firstSeed; seed < options.firstSeed + options.count; ++seed) {
      const QString folder = options.work + "/seed" + QString::number(seed);
      QDir(folder).removeRecursively();
      results.push_back(RunScene(programs, seed, folder));
      PrintRow(results.back(), stdout);
      if (!options.keep) QDir(folder).removeRecursively();
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "align_eval: %s\n", error.what());
    return 1;
  }
  PrintSummary(results, static_cast<double>(wall.elapsed()) / 1000.0, stdout);
  return 0;
}
