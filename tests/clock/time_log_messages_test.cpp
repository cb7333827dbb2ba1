// What the user is told when a video has no camera log to read, and that nothing changes then.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "clock/time_log.h"
#include "tests/support/recording_messages.h"
#include "tests/support/temp_folder.h"
#include "tests/support/time_log_writer.h"

namespace ostrel {
namespace {

// Both fields are nonzero, so any change a failed read made would show.
constexpr ClockOffset kBefore{111, 22};

struct FailureCase {
  std::string videoPath;
  UserMessage message;
  std::string logPath;  // in the report
};

// The first five cases fail on the name itself, so the report's path stays empty. The last three
// name a log that cannot be opened: one missing, one whose upper case follows the video's name,
// and one that is a folder.
TEST(TimeLogMessages, AVideoWithoutALogCannotBeOpened) {
  const testing::TempFolder folder;
  // Logs of neighbouring names must not stand in for the missing one.
  testing::WriteTimeLog(folder.path() / "cam07.log",
                        {testing::VideoLine{"cam07_012", {1, 0, 0, 0}}});
  testing::WriteTimeLog(folder.path() / "cam07_012.log",
                        {testing::VideoLine{"cam07_012", {1, 0, 0, 0}}});
  // This folder has the name looked for with cam08_001.avi but cannot be opened as a log.
  std::filesystem::create_directory(folder.path() / "cam08_.log");
  const std::string missingLog = folder.File("cam07_.log");
  const std::string directoryLog = folder.File("cam08_.log");

  const FailureCase cases[] = {
      {"cam07_012.avi", {"Invalid filename.", "cam07_012.avi"}, ""},
      {"", {"Invalid filename.", ""}, ""},
      // The stem must keep two characters; the caption is the name, digits and all.
      {"/rec/c12.avi", {"Invalid filename.", "c12"}, ""},
      {"/rec/7.avi", {"Invalid filename.", "7"}, ""},
      {"/rec/", {"Invalid filename.", ""}, ""},
      {folder.File("cam07_012.avi"), {"Failed in open LOG file.", missingLog}, missingLog},
      {folder.File("CAM07_012.avi"),
       {"Failed in open LOG file.", folder.File("CAM07_.log")},
       folder.File("CAM07_.log")},
      {folder.File("cam08_001.avi"), {"Failed in open LOG file.", directoryLog}, directoryLog},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.videoPath);
    testing::RecordingMessages messages;
    ClockOffset offset = kBefore;
    TimeLogReport report;
    // The stale value shows the reader overwrites the report's path even when it fails, with an
    // empty string for an invalid name.
    report.logPath = "stale";
    EXPECT_FALSE(ReadTimeLog(offset, c.videoPath, messages, &report));
    // A failed read leaves the offset as it was.
    EXPECT_EQ(offset, kBefore);
    EXPECT_EQ(messages.shown, std::vector<UserMessage>{c.message});
    EXPECT_EQ(messages.shown.at(0).owner, MessageOwner::None);
    EXPECT_EQ(report.logPath, c.logPath);
  }
}

TEST(TimeLogMessages, TheLogPathFollowsTheSeparatorGiven) {
  testing::RecordingMessages messages;
  ClockOffset offset;
  TimeLogReport report;
  // The separator argument joins the folder and the log name. No such path exists here, so the
  // open fails and the report shows the path built with backslashes.
  EXPECT_FALSE(ReadTimeLog(offset, R"(C:\rec\cam07_012.avi)", messages, &report, '\\'));
  EXPECT_EQ(report.logPath, R"(C:\rec\cam07_.log)");
  EXPECT_EQ(messages.shown,
            (std::vector<UserMessage>{{"Failed in open LOG file.", R"(C:\rec\cam07_.log)"}}));
}

// The garbage line is passed over without a message. Reading stops at the first unknown sign, so
// the second adds no warning. The read still returns true and leaves the offset untouched.
TEST(TimeLogMessages, OnlyTheUnknownSignIsReportedWhileReading) {
  const testing::TempFolder folder;
  testing::WriteTimeLog(folder.path() / "cam07_.log",
                        {testing::RawLine{"garbage \x01\x7f\xff line"},
                         testing::RawLine{"TIMEADJ x"}, testing::RawLine{"TIMEADJ y"}});
  testing::RecordingMessages messages;
  ClockOffset offset = kBefore;
  EXPECT_TRUE(ReadTimeLog(offset, folder.File("cam07_012.avi"), messages));
  EXPECT_EQ(offset, kBefore);
  ASSERT_EQ(messages.shown, (std::vector<UserMessage>{{"Unknown TIMEADJ", "Warning"}}));
  EXPECT_EQ(messages.shown[0].owner, MessageOwner::None);
}

}  // namespace
}  // namespace ostrel
