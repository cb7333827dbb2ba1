/*
 * Runs the demo data program on a new temporary folder with the length and sound flags, its
 * standard output discarded. The folder is returned only when the program exits with status 0.
 */
#include "tests/cli/demo_folder.h"

#include <cstdlib>
#include <string>

namespace ostrel::testing {

std::unique_ptr<TempFolder> MakeDemoFolder(int seconds, bool sound) {
  auto folder = std::make_unique<TempFolder>();
  const std::string command = std::string(MAKE_DEMO_DATA_PATH) + " '" + folder->path().string() +
                              "' --seconds " + std::to_string(seconds) + (sound ? " --sound" : "") +
                              " > /dev/null";
  if (std::system(command.c_str()) != 0) return nullptr;
  return folder;
}

}  // namespace ostrel::testing
