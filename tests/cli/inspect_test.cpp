/*
 * Runs the inspect command of ostrel-cli on the fixture's sample folder and checks its report on
 * the time log, the point file, the trajectory file and the frame found for each --at position, as
 * text and as JSON. Some tests first remove a file or rewrite the log, to show that each part is
 * read and reported on its own. A command line that cannot be parsed exits with status 2 and
 * writes nothing to standard output. RunCommand, out, err, Video, LogPath and folder come from
 * InspectFixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>

#include "tests/cli/inspect_fixture.h"

namespace ostrel {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class InspectTest : public ::testing::Test, public testing::InspectFixture {
 protected:
  // The fixture's one sample outside the point file's frames is one in two: more than the
  // share that passes without a word.
  std::string OutOfRangeWarning() const {
    return "1 of the 2 sample lines of " + folder.File("cam07_012.traj") +
           " lie outside the frames of the point file and are not drawn (the first is line 3). "
           "A raw frame 0 starts a new segment numbered on from the line before it.";
  }

  // Adds --json and checks both the exit status and that standard output parses; the arguments are
  // taken by value, so the caller's list is left as it was. On a parse error, or a top level that
  // is not an object, the result is an empty object, so the later lookups fail rather than crash.
  QJsonObject RunJson(QStringList arguments, int expectedStatus) {
    arguments.append("--json");
    EXPECT_EQ(RunCommand(arguments), expectedStatus) << err.str();
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(out.str()), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << out.str();
    return document.object();
  }
};

// The warning about the skipped sample line goes to standard error, and the exit status is still
// 0.
TEST_F(InspectTest, ReportsWhatAnOpenWouldReadAsText) {
  ASSERT_EQ(
      RunCommand({"inspect", QString::fromStdString(Video()), "--at", "35890560", "--at", "-5"}), 0)
      << err.str();
  EXPECT_EQ(err.str(), "ostrel-cli inspect: Warning: " + OutOfRangeWarning() + "\n");
  const std::string text = out.str();
  EXPECT_THAT(text, HasSubstr(LogPath() + "  present"));
  EXPECT_THAT(text, HasSubstr("the video's line is line 2"));
  EXPECT_THAT(text, HasSubstr("startMs 35890540, adjustMs -1500"));
  EXPECT_THAT(text, HasSubstr("4 records, 4 points"));
  EXPECT_THAT(text, HasSubstr("frames 0 to 5, 2 without a record"));
  EXPECT_THAT(text, HasSubstr("clock 35890540 to 35890700 ms"));
  EXPECT_THAT(text, HasSubstr("does not grow with the frame at 1 place(s)"));
  // The clock steps back once: frame 2 reads 35890560 ms, which is below frame 1's 35890580 ms.
  EXPECT_THAT(text, HasSubstr("frame 2 (35890560 ms) after frame 1 (35890580 ms)"));
  EXPECT_THAT(text, HasSubstr("kind 1: 1 trajectories, 1 samples"));
  EXPECT_THAT(text, HasSubstr("skipped: 1 sample line(s) outside the point file's frames"));
  // The clock stepping back makes the search weigh slots 0 and 1 and take the later.
  EXPECT_THAT(
      text,
      HasSubstr("35890560 ms: frame 1 (slot 1) at 35890580 ms, 1 points, 1 trajectory samples"));
  // A position before the first frame's clock finds no frame and is still reported, not refused.
  EXPECT_THAT(text, HasSubstr("-5 ms: no frame"));
}

TEST_F(InspectTest, GivesTheSameFactsAsJson) {
  const QJsonObject report =
      RunJson({"inspect", QString::fromStdString(Video()), "--at", "35890700"}, 0);
  EXPECT_TRUE(report["everythingRead"].toBool());
  EXPECT_EQ(report["timeLog"]["startMs"].toInt(), 35890540);
  EXPECT_EQ(report["timeLog"]["adjustMs"].toInt(), -1500);
  EXPECT_EQ(report["pointFile"]["records"].toInt(), 4);
  EXPECT_EQ(report["pointFile"]["framesWithoutRecord"].toInt(), 2);
  // The JSON lists the same single clock step as the text report, at frame 2.
  EXPECT_EQ(report["pointFile"]["clockSteps"][0]["frame"].toInt(), 2);
  EXPECT_EQ(report["trajectoryFile"]["kinds"][1]["samples"].toInt(), 1);
  EXPECT_EQ(report["trajectoryFile"]["samplesOutOfRange"].toInt(), 1);
  // 35890700 ms is the end of the clock range, so it finds frame 5, the last one.
  const QJsonObject frame = report["frames"][0].toObject();
  EXPECT_EQ(frame["frame"].toInt(), 5);
  EXPECT_EQ(frame["points"].toInt(), 1);
  const QJsonArray messages = report["messages"].toArray();
  // The warning is the only message here, because the log is present and readable.
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0]["caption"].toString().toStdString(), "Warning");
  EXPECT_EQ(messages[0]["text"].toString().toStdString(), OutOfRangeWarning());
}

// Removing the log makes the status 1, yet the point file is still read. The log's error comes
// before the warning on standard error.
TEST_F(InspectTest, AMissingLogIsReportedAndTheRestStillRead) {
  std::filesystem::remove(LogPath());
  const QJsonObject report = RunJson({"inspect", QString::fromStdString(Video())}, 1);
  EXPECT_EQ(err.str(), "ostrel-cli inspect: " + LogPath() +
                           ": Failed in open LOG file.\nostrel-cli inspect: Warning: " +
                           OutOfRangeWarning() + "\n");
  EXPECT_FALSE(report["timeLog"]["read"].toBool());
  // The third companion entry is the one expected to be missing once the log is removed.
  EXPECT_FALSE(report["companions"][2]["exists"].toBool());
  EXPECT_EQ(report["pointFile"]["records"].toInt(), 4);
  EXPECT_EQ(report["messages"][0]["caption"].toString().toStdString(), LogPath());
}

TEST_F(InspectTest, ALogWithoutTheVideosLineLeavesStartMsAsBefore) {
  // The correction line's fields {0, 0, 2, 0} give adjustMs 2000. The only video line is for
  // cam07_013, so this video gets no start and keeps startMs 0.
  testing::WriteTimeLog(LogPath(), {testing::CorrectionLine{'+', {0, 0, 2, 0}},
                                    testing::VideoLine{"cam07_013", {10, 0, 0, 0}}});
  ASSERT_EQ(RunCommand({"inspect", QString::fromStdString(Video())}), 0);
  EXPECT_THAT(out.str(), HasSubstr("no line for this video"));
  EXPECT_THAT(out.str(), HasSubstr("startMs 0, adjustMs 2000"));
}

// Without the point file the trajectories cannot be read, since their frames are those of the
// point file. The run exits with status 1.
TEST_F(InspectTest, AMissingPointFileLeavesTheTrajectoriesUnread) {
  std::filesystem::remove(folder.File("cam07_012.lpa"));
  ASSERT_EQ(RunCommand({"inspect", QString::fromStdString(Video())}), 1);
  EXPECT_EQ(err.str(),
            "ostrel-cli inspect: " + folder.File("cam07_012.lpa") + ": File open failed.\n");
  EXPECT_THAT(out.str(), HasSubstr("not read: its frames are those of the point file"));
}

TEST_F(InspectTest, RefusesCommandLinesItDoesNotUnderstand) {
  // The cases are no command, no video, two videos, a non-numeric --at, an --at too large to
  // accept, an unknown option and an unknown command.
  const QStringList cases[] = {
      {},
      {"inspect"},
      {"inspect", "a.avi", "b.avi"},
      {"inspect", "a.avi", "--at", "soon"},
      {"inspect", "a.avi", "--at", "99999999999"},
      {"inspect", "a.avi", "--frobnicate"},
      {"render", "a.avi"},
  };
  for (const QStringList& arguments : cases) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    EXPECT_EQ(RunCommand(arguments), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_THAT(err.str(), Not(::testing::IsEmpty()));
  }
}

// Both the command's own help and the top-level help must exit 0 and name the options.
TEST_F(InspectTest, HelpExplainsEveryOption) {
  ASSERT_EQ(RunCommand({"inspect", "--help"}), 0);
  for (const char* option : {"--at <MS>", "--json", "VIDEO", "Exit status"}) {
    EXPECT_THAT(out.str(), HasSubstr(option));
  }
  ASSERT_EQ(RunCommand({"--help"}), 0);
  EXPECT_THAT(out.str(), HasSubstr("inspect VIDEO"));
}

}  // namespace
}  // namespace ostrel
