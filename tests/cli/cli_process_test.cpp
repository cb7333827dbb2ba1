// The installed program itself: its entry point, exit statuses and streams.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/inspect_fixture.h"
#include "tests/cli/program_run.h"

namespace ostrel {
namespace {

struct ProcessResult {
  int status = -1;
  std::string out;
};

// Runs ostrel-cli with `arguments` (already quoted for the shell), standard error discarded,
// in `folder` when one is given.
ProcessResult RunProgram(const std::string& arguments, const std::string& folder = "") {
  const std::string in = folder.empty() ? "" : "cd '" + folder + "' && ";
  const std::string command = in + std::string(OSTREL_CLI_PATH) + " " + arguments + " 2>/dev/null";
  ProcessResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> chunk{};
  std::size_t got = 0;
  while ((got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
    result.out.append(chunk.data(), got);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// A video named from its own folder, as a user in that folder types it, finds its
// companion files there.
TEST(CliProgram, ABareVideoNameIsFoundInTheWorkingDirectory) {
  testing::InspectFixture fixture;
  const std::string folder = std::filesystem::path(fixture.Video()).parent_path().string();
  const std::string name = std::filesystem::path(fixture.Video()).filename().string();
  const ProcessResult result = RunProgram("inspect '" + name + "'", folder);
  EXPECT_EQ(result.status, 0);
  EXPECT_THAT(result.out, ::testing::HasSubstr("startMs 35890540"));
}

TEST(CliProgram, ExitsWithTheStatusOfWhatItFound) {
  testing::InspectFixture fixture;
  const std::string video = "'" + fixture.Video() + "'";
  EXPECT_EQ(RunProgram("inspect " + video + " --at 35890540").status, 0);
  EXPECT_THAT(RunProgram("inspect " + video).out, ::testing::HasSubstr("startMs 35890540"));
  EXPECT_EQ(RunProgram("inspect '" + fixture.folder.File("other.avi") + "'").status, 1);
  EXPECT_EQ(RunProgram("inspect").status, 2);
  EXPECT_EQ(RunProgram("--help").status, 0);
}

// Every line the program writes to its error stream names the program and the command, so
// that a message in a script's log says where it came from.
TEST(CliProgram, EveryErrorLineNamesTheCommand) {
  testing::InspectFixture fixture;
  const std::string video = "'" + fixture.Video() + "'";
  const std::string missing = "'" + fixture.folder.File("other.avi") + "'";
  const std::string output = "'" + fixture.folder.File("out.mkv") + "'";
  struct Case {
    std::string arguments;
    int status;
    std::string prefix;
  };
  const std::vector<Case> cases = {
      {"", 2, "ostrel-cli: "},
      {"frobnicate", 2, "ostrel-cli: "},
      {"--bogus", 2, "ostrel-cli: "},
      {"inspect", 2, "ostrel-cli inspect: "},
      {"inspect " + video + " --at ten", 2, "ostrel-cli inspect: "},
      {"inspect " + video + " --bogus", 2, "ostrel-cli inspect: "},
      {"inspect " + missing, 1, "ostrel-cli inspect: "},
      {"snapshot " + video, 2, "ostrel-cli snapshot: "},
      {"snapshot " + missing + " --position 0", 1, "ostrel-cli snapshot: "},
      {"snapshot " + video + " --position 0", 1, "ostrel-cli snapshot: "},  // no video file
      {"render " + video, 2, "ostrel-cli render: "},
      {"render " + video + " --output x.webm", 2, "ostrel-cli render: "},
      {"render " + missing + " --output " + output, 1, "ostrel-cli render: "},
      {"render " + video + " --output " + output, 1, "ostrel-cli render: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const testing::ProgramRun run = testing::RunCommandLine(OSTREL_CLI_PATH + (" " + c.arguments));
    EXPECT_EQ(run.status, c.status);
    const std::vector<std::string> lines = testing::Lines(run.err);
    EXPECT_FALSE(lines.empty());
    for (const std::string& line : lines) EXPECT_THAT(line, ::testing::StartsWith(c.prefix));
  }
}

// Each help fits a terminal of 80 columns, and its paragraphs are broken between words: the
// text reads the same as written once the line breaks are taken out.
TEST(CliProgram, HelpTextsFitEightyColumnsBrokenBetweenWords) {
  struct Case {
    const char* command;
    const char* sentence;
  };
  const Case cases[] = {
      {"",
       "report what the video's point file, trajectory file and camera log hold, and which "
       "frame the viewer shows for given clock times"},
      {"inspect",
       "the point file's records, frames, clock range, missing frames and any place "
       "where the clock does not grow with the frame;"},
      {"snapshot",
       "The clock offset comes from the camera log, as when the video is opened, "
       "plus --offset."},
      {"render",
       "Each frame's playback position gives its time on the recording clock and the "
       "tracking frame shown with it, as in the viewer;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const testing::ProgramRun run =
        testing::RunCommandLine(OSTREL_CLI_PATH + (" " + std::string(c.command)) + " --help");
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = testing::Lines(run.out);
    ASSERT_GT(lines.size(), 5u);
    EXPECT_THAT(lines.front(), ::testing::StartsWith("Usage: ostrel-cli "));
    std::string flowing;
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), 80u) << line;
      const std::size_t text = line.find_first_not_of(' ');
      if (text == std::string::npos) continue;
      flowing += (flowing.empty() ? "" : " ") + line.substr(text);
    }
    EXPECT_THAT(flowing, ::testing::HasSubstr(c.sentence));
  }
}

}  // namespace
}  // namespace ostrel
