// ostrel-cli align on short hard scenes of make_demo_data --scene hard, each pinned by its
// seed, length, size and camera log error: a truth within the range is found within a frame,
// a truth beyond the range and a still picture give no correction (exit status 1).
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>

#include "tests/cli/program_run.h"
#include "tests/support/demo_folder.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;

enum class Expected { FoundWithinAFrame, NothingFound };

struct HardCase {
  const char* name;
  const char* options;   // after --scene hard: the seed and what is pinned
  const char* category;  // what truth.json must say the scene is
  Expected expected;
};

// Seconds and sizes are pinned small, so that each scene takes a few seconds to make.
const HardCase kCases[] = {
    // H.264, five cars, the tracker on every frame.
    {"InsideH264", "--seed 100 --seconds 12 --size 640x480 --error-ms 3500", "inside",
     Expected::FoundWithinAFrame},
    // The camera log is 16 s off, beyond the 10 s searched.
    {"OutsideTheRange", "--seed 122 --seconds 12 --size 640x480 --error-ms 16000", "outside",
     Expected::NothingFound},
    // Parked cars, sensor noise and steps of the exposure, but nothing that moves.
    {"StillPicture", "--seed 118 --seconds 12 --size 640x480 --still", "still",
     Expected::NothingFound},
};

// A failure names the case and its options rather than dumping its bytes.
void PrintTo(const HardCase& c, std::ostream* out) { *out << c.name << " (" << c.options << ")"; }

QJsonObject ReadJson(const fs::path& path) {
  QFile file(QString::fromStdString(path.string()));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).object();
}

class HardSceneTest : public ::testing::TestWithParam<HardCase> {};

TEST_P(HardSceneTest, AlignsAsItsTruthSays) {
  const HardCase& c = GetParam();
  const auto folder =
      testing::MakeDemoFolder(MAKE_DEMO_DATA_PATH, std::string("--scene hard ") + c.options);
  ASSERT_NE(folder, nullptr);
  const QJsonObject truth = ReadJson(folder->path() / "truth.json");
  ASSERT_EQ(truth.value("category").toString().toStdString(), c.category);
  const std::string video = folder->File(truth.value("video").toString().toStdString());

  const testing::ProgramRun run =
      testing::RunCommandLine(std::string(OSTREL_CLI_PATH) + " align '" + video + "' --json");
  const QJsonObject answer = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
  const std::string verdict = answer.value("verdict").toString().toStdString();
  if (c.expected == Expected::FoundWithinAFrame) {
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(verdict, "found") << run.out;
    const double frameMs = 1000.0 / truth.value("fps").toDouble();
    EXPECT_NEAR(answer.value("adjustMs").toDouble(), truth.value("adjustMs").toDouble(), frameMs)
        << run.out;
  } else {
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_FALSE(verdict.empty()) << run.err;  // an answer, not a failure to read the video
    EXPECT_NE(verdict, "found") << run.out;
    EXPECT_TRUE(answer.value("adjustMs").isNull()) << run.out;
  }
}

// Each case is named after its table entry, so that a failure says which kind of scene.
std::string CaseName(const ::testing::TestParamInfo<HardCase>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(HardScenes, HardSceneTest, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
}  // namespace ostrel
