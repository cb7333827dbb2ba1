/*
 * Runs the demo generator through the shell on a new temporary folder; a nonzero exit status drops
 * the folder and yields null.
 */
#include "tests/support/demo_folder.h"

#include <cstdlib>

namespace ostrel::testing {

std::unique_ptr<TempFolder> MakeDemoFolder(const std::string& program, const std::string& options) {
  auto folder = std::make_unique<TempFolder>();
  const std::string command =
      program + " '" + folder->path().string() + "' " + options + " > /dev/null";
  if (std::system(command.c_str()) != 0) return nullptr;
  return folder;
}

}  // namespace ostrel::testing
