#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ostrel::testing {

// What a finished program left: its exit status (-1 when it did not exit) and its streams.
struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs a shell command line in `folder` (the current one when empty), keeping both streams.
ProgramRun RunCommandLine(const std::string& commandLine, const std::filesystem::path& folder = {});

// The lines of `text`, without their line ends.
std::vector<std::string> Lines(const std::string& text);

}  // namespace ostrel::testing
