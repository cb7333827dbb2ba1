// Alignment of real demo videos, decoded by GStreamer: camera logs whose start was moved by
// known amounts are put right within a frame, also with poor detections; a still picture
// gives no guess; and ostrel-cli align prints, writes and refuses as it says.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "align/video_alignment.h"
#include "clock/time_adjust_log.h"
#include "clock/time_log.h"
#include "tests/support/demo_folder.h"
#include "tests/support/point_file_writer.h"
#include "tests/support/recording_messages.h"
#include "tests/support/temp_folder.h"
#include "tests/support/time_log_writer.h"
#include "tools/demo/demo_tracks.h"
#include "video/media_services.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;

constexpr int kDemoSeconds = 20;
constexpr std::int32_t kDemoFrameMs = 33;  // the demo's 30 frames a second, as the step

struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

ProgramRun RunProgram(const std::string& command, const fs::path& scratch) {
  const fs::path out = scratch / "run.out";
  const fs::path err = scratch / "run.err";
  const int status =
      std::system((command + " > '" + out.string() + "' 2> '" + err.string() + "'").c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(out), ReadText(err)};
}

// "demo01 10:00:00:000" with the start moved by `movedMs` (less than a minute either way).
void WriteMovedLog(const fs::path& folder, const std::string& video, std::int32_t movedMs) {
  const std::int64_t start = demo::kDemoStartMs + movedMs;
  testing::WriteTimeLog(
      folder / "demo.log",
      {testing::CorrectionLine{'+', {0, 0, 0, 0}},
       testing::VideoLine{
           video, {start / 3'600'000, start / 60'000 % 60, start / 1000 % 60, start % 1000}}});
}

class AlignVideoTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(InitializeMediaServices());
    demo_ = testing::MakeDemoFolder(MAKE_DEMO_DATA_PATH,
                                    "--containers all --seconds " + std::to_string(kDemoSeconds));
    ASSERT_NE(demo_, nullptr);
  }
  static void TearDownTestSuite() { demo_.reset(); }

  // A copy of the demo folder that a case may change.
  fs::path CopyOfDemo() {
    const fs::path copy = folder_.path() / "demo";
    fs::copy(demo_->path(), copy, fs::copy_options::recursive);
    return copy;
  }

  static std::optional<AlignmentOutcome> Align(const fs::path& folder, std::string& error,
                                               const std::string& name = "demo01.avi") {
    const std::string video = (folder / name).string();
    ClockOffset offset;
    testing::RecordingMessages messages;
    EXPECT_TRUE(ReadTimeLog(offset, video, messages));
    return AlignVideo({video, offset, kDefaultAlignmentRangeMs}, nullptr, messages, error);
  }

  static std::unique_ptr<testing::TempFolder> demo_;
  testing::TempFolder folder_;
};
std::unique_ptr<testing::TempFolder> AlignVideoTest::demo_;

TEST_F(AlignVideoTest, PutsAMovedLogStartRightWithinAFrame) {
  for (const std::int32_t moved : {300, -2500, 8000}) {
    SCOPED_TRACE(moved);
    testing::TempFolder scratch;
    const fs::path folder = scratch.path() / "demo";
    fs::copy(demo_->path(), folder, fs::copy_options::recursive);
    WriteMovedLog(folder, "demo01", moved);
    std::string error;
    const std::optional<AlignmentOutcome> outcome = Align(folder, error);
    ASSERT_TRUE(outcome) << error;
    EXPECT_EQ(outcome->suggestion.verdict, AlignmentVerdict::Found);
    EXPECT_EQ(outcome->stepMs, kDemoFrameMs);
    // Moving the start later by `moved` needs a correction of -moved to undo it.
    EXPECT_NEAR(outcome->suggestion.shiftMs, -moved, kDemoFrameMs);
    EXPECT_NEAR(outcome->SuggestedAdjustMs(), -moved, kDemoFrameMs);
    EXPECT_GE(outcome->suggestion.confidence, 0.5);
    EXPECT_GT(outcome->frames, kDemoSeconds * 30 - 5);
  }
}

// Containers stamp their first frame differently (an MPEG programme stream half a second in,
// ASF a frame or two in); the analysis must place every frame where playback shows it, so an
// unchanged log needs no correction on any of them.
TEST_F(AlignVideoTest, EveryContainerPlacesItsFramesWherePlaybackShowsThem) {
  const std::unique_ptr<testing::TempFolder> containers =
      testing::MakeDemoFolder(MAKE_DEMO_DATA_PATH, "--containers all --seconds 10");
  ASSERT_NE(containers, nullptr);
  for (const char* name : {"demo01.avi", "demo02.asf", "demo03.wmv", "demo04.mpg", "demo05.mov"}) {
    SCOPED_TRACE(name);
    std::string error;
    const std::optional<AlignmentOutcome> outcome = Align(containers->path(), error, name);
    ASSERT_TRUE(outcome) << error;
    EXPECT_EQ(outcome->suggestion.verdict, AlignmentVerdict::Found);
    EXPECT_NEAR(outcome->SuggestedAdjustMs(), 0, outcome->stepMs);
  }
}

// The demo's detections with 30 % of them lost and false ones added, one for every ten kept,
// at random places; the trajectory file is gone, so the points alone must tell.
void DegradeDetections(const fs::path& folder) {
  const demo::DemoScene scene({640, 480, 30, kDemoSeconds * 30});
  std::vector<testing::PointRecord> records = demo::DemoPoints(scene);
  std::mt19937 random(20261212);
  std::uniform_real_distribution<double> unit(0.05, 0.95);
  std::bernoulli_distribution lost(0.3);
  std::bernoulli_distribution falseOne(0.1);
  for (testing::PointRecord& record : records) {
    std::vector<TrackPoint> kept;
    for (const TrackPoint& point : record.points) {
      if (!lost(random)) kept.push_back(point);
      if (falseOne(random)) kept.push_back({unit(random), unit(random)});
    }
    record.points = kept;
  }
  testing::WritePointFile(folder / "demo01.lpa", records);
  fs::remove(folder / "demo01.traj");
}

TEST_F(AlignVideoTest, PoorDetectionsStillFindTheShift) {
  const fs::path folder = CopyOfDemo();
  DegradeDetections(folder);
  WriteMovedLog(folder, "demo01", -2500);
  std::string error;
  const std::optional<AlignmentOutcome> outcome = Align(folder, error);
  ASSERT_TRUE(outcome) << error;
  EXPECT_EQ(outcome->suggestion.verdict, AlignmentVerdict::Found);
  EXPECT_NEAR(outcome->suggestion.shiftMs, 2500, kDemoFrameMs);
}

// A grey picture that never changes, five seconds of it, under the demo's tracking data.
void WriteStillVideo(const fs::path& path) {
  const std::string command =
      "gst-launch-1.0 -q videotestsrc pattern=solid-color foreground-color=0xff606060 "
      "num-buffers=150 ! video/x-raw,width=320,height=240,framerate=30/1 ! videoconvert ! "
      "jpegenc ! avimux ! filesink location='" +
      path.string() + "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
}

TEST_F(AlignVideoTest, AStillPictureGivesNoGuess) {
  const fs::path folder = CopyOfDemo();
  WriteStillVideo(folder / "demo01.avi");
  std::string error;
  const std::optional<AlignmentOutcome> outcome = Align(folder, error);
  ASSERT_TRUE(outcome) << error;
  EXPECT_EQ(outcome->suggestion.verdict, AlignmentVerdict::NoMotion);
  EXPECT_EQ(outcome->suggestion.confidence, 0.0);
  EXPECT_EQ(outcome->suggestion.shiftMs, 0);
}

TEST_F(AlignVideoTest, ACancelEndsTheDecodingEarly) {
  int asked = 0;
  testing::RecordingMessages messages;
  std::string error;
  const std::string video = demo_->File("demo01.avi");
  const std::optional<AlignmentOutcome> outcome = AlignVideo(
      {video, {}, kDefaultAlignmentRangeMs},
      [&asked](const DecodeProgress&) { return ++asked < 2; }, messages, error);
  ASSERT_TRUE(outcome) << error;
  EXPECT_TRUE(outcome->cancelled);
  EXPECT_EQ(asked, 2);
  EXPECT_LT(outcome->frames, kDemoSeconds * 30 - 5);
}

std::string Cli(const fs::path& folder, const std::string& arguments) {
  return "cd '" + folder.string() + "' && " + OSTREL_CLI_PATH + " align " + arguments;
}

TEST_F(AlignVideoTest, CliPrintsTheLogLineAndWritesTimeAdjustLogOnRequest) {
  const fs::path folder = CopyOfDemo();
  WriteMovedLog(folder, "demo01", 1500);

  const ProgramRun text = RunProgram(Cli(folder, "demo01.avi"), folder_.path());
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out.rfind("TIMEADJ\t-\t0:0:1:", 0), 0u) << text.out;
  EXPECT_NE(text.out.find("confidence: "), std::string::npos);
  EXPECT_FALSE(fs::exists(folder / "timeadj.log"));

  const ProgramRun json =
      RunProgram(Cli(folder, "demo01.avi --json --write --range 3000"), folder_.path());
  ASSERT_EQ(json.status, 0) << json.err;
  const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
  const int adjustMs = object.value("adjustMs").toInt(1);
  EXPECT_NEAR(adjustMs, -1500, kDemoFrameMs);
  EXPECT_EQ(object.value("shiftMs").toInt(1), adjustMs);  // the demo log corrects nothing
  EXPECT_GE(object.value("confidence").toDouble(), 0.5);
  EXPECT_EQ(object.value("rangeMs").toInt(), 3000);
  EXPECT_TRUE(object.value("written").toBool());
  // The evidence: a score for every shift tried, the peak's lobe around the answer, and the
  // parts of a 20-s video (one) with the same answer; no drift from a single part.
  const QJsonArray curve = object.value("curve").toArray();
  EXPECT_EQ(curve.size(), 2 * (3000 / kDemoFrameMs) + 1);
  EXPECT_EQ(curve.first().toArray().at(0).toInt(), -(3000 / kDemoFrameMs) * kDemoFrameMs);
  const QJsonArray lobe = object.value("lobeMs").toArray();
  ASSERT_EQ(lobe.size(), 2);
  EXPECT_LT(lobe.at(0).toInt(), adjustMs);
  EXPECT_GT(lobe.at(1).toInt(), adjustMs);
  const QJsonArray segments = object.value("segments").toArray();
  ASSERT_EQ(segments.size(), 1);
  EXPECT_EQ(segments.at(0).toObject().value("fromMs").toInt(-1), 0);
  EXPECT_EQ(segments.at(0).toObject().value("toMs").toInt(), kDemoSeconds * 1000);
  EXPECT_EQ(segments.at(0).toObject().value("adjustMs").toInt(1), adjustMs);
  EXPECT_TRUE(object.value("driftMsPerMinute").isNull());
  EXPECT_EQ(ReadText(folder / "timeadj.log"), FormatTimeAdjustLog(ClockOffset{0, adjustMs}));
}

// A log further off than the range searched must never give an answer at the range's end:
// exit 1, with the advice to widen the range, and the one-line JSON that scripts collect.
TEST_F(AlignVideoTest, CliNeverAnswersFromTheEdgeOfTheRange) {
  const fs::path folder = CopyOfDemo();
  struct Case {
    std::int32_t movedMs;
    const char* range;
    const char* verdicts;  // the verdicts that are right here
  };
  for (const Case c : {Case{4000, "--range 3800", "edge"}, Case{10150, "", "edge ambiguous"},
                       Case{-3700, "--range 3000", "edge ambiguous"}}) {
    SCOPED_TRACE(c.movedMs);
    WriteMovedLog(folder, "demo01", c.movedMs);
    const ProgramRun run = RunProgram(
        Cli(folder, std::string("demo01.avi --json-lines --write ") + c.range), folder_.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("search a wider range with --range"), std::string::npos) << run.err;
    ASSERT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    const std::string verdict = object.value("verdict").toString().toStdString();
    EXPECT_NE(std::string(c.verdicts).find(verdict), std::string::npos) << verdict;
    EXPECT_TRUE(object.value("adjustMs").isNull());
    EXPECT_FALSE(fs::exists(folder / "timeadj.log"));
  }
}

TEST_F(AlignVideoTest, CliRefusesWhatItCannotAlignAndWritesNothing) {
  const fs::path folder = CopyOfDemo();
  fs::copy_file(folder / "demo01.avi", folder / "nolog01.avi");
  fs::copy_file(folder / "demo01.avi", folder / "bare01.avi");
  testing::WriteTimeLog(folder / "nolog.log", {testing::VideoLine{"other01", {10, 0, 0, 0}}});
  testing::WriteTimeLog(folder / "bare.log", {testing::VideoLine{"bare01", {10, 0, 0, 0}}});
  const std::string shortVideo =
      "gst-launch-1.0 -q videotestsrc num-buffers=10 ! video/x-raw,width=320,height=240,"
      "framerate=30/1 ! videoconvert ! jpegenc ! avimux ! filesink location='" +
      (folder / "short01.avi").string() + "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(shortVideo.c_str()), 0);
  fs::copy_file(folder / "demo01.lpa", folder / "short01.lpa");
  testing::WriteTimeLog(folder / "short.log", {testing::VideoLine{"short01", {10, 0, 0, 0}}});

  struct Case {
    const char* arguments;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {"missing01.avi --write", 1, "Failed in open LOG file."},
      {"nolog01.avi --write", 1, "has no line for the video"},
      {"bare01.avi --write", 1, "no tracking data"},
      {"short01.avi --write", 1, "shorter than a second"},
      {"demo01.avi --range 0 --write", 2, "--range"},
      {"demo01.avi --range -5 --write", 2, "--range"},
      {"demo01.avi --range soon --write", 2, "--range"},
      {"--write", 2, "no video given"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ProgramRun run = RunProgram(Cli(folder, c.arguments), folder_.path());
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_FALSE(fs::exists(folder / "timeadj.log"));
  }
}

}  // namespace
}  // namespace ostrel
