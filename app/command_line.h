#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ostrel {

// What the program prints and the code it ends with, when it ends before its window.
struct EarlyExit {
  int exitCode = 0;
  std::string out;  // for stdout
  std::string err;  // for stderr
};

// Reads an environment variable; null when it is not set.
using EnvironmentReader = std::function<const char*(const char* name)>;

// The answers that need no display: --help and --version, and the refusal to start without a
// display Qt could open a window on (rather than Qt's own abort). Nothing when the viewer
// goes on to create its application. `args` are the program's, its name first.
std::optional<EarlyExit> AnswerBeforeDisplay(const std::vector<std::string>& args,
                                             const EnvironmentReader& environment);

// The video named on the command line, from the arguments Qt left over (its own options taken
// out), the program's name first: the one argument there is, when it is not an option.
// Anything else is ignored as the viewer always has, so that a launcher passing more does not
// keep it from starting; `ignored` then says so in one line for stderr.
struct VideoArgument {
  std::optional<std::string> video;
  std::string ignored;
};
VideoArgument ReadVideoArgument(const std::vector<std::string>& args);

}  // namespace ostrel
