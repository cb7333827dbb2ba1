/*
 * Runs a shell command line with std::system, sending standard output and standard error into
 * files in a temporary folder, then reads both back. Lines splits text for line-by-line checks.
 */
#include "tests/cli/program_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/temp_folder.h"

namespace ostrel::testing {
namespace {

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

ProgramRun RunCommandLine(const std::string& commandLine, const std::filesystem::path& folder) {
  const TempFolder streams;
  // With a folder given, the command runs after a cd into it.
  const std::string in = folder.empty() ? "" : "cd '" + folder.string() + "' && ";
  const std::string command =
      in + commandLine + " > '" + streams.File("out") + "' 2> '" + streams.File("err") + "'";
  const int status = std::system(command.c_str());
  // A command stopped by a signal has not exited, so its status is -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(streams.path() / "out"),
          ReadText(streams.path() / "err")};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops each line end, and it keeps a last line that has no line end. Empty text gives
  // no lines.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace ostrel::testing
