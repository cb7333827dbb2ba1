/*
 * Decides what happens before Qt starts. Help, version and the refusal to run without a display
 * come back as an EarlyExit for the caller to print and exit with; nothing here writes to the
 * streams. Options are looked for among every argument after the program's name. ReadVideoArgument
 * takes only a lone non-option argument as the video and otherwise lists everything it ignores.
 */
#include "app/command_line.h"

#include <algorithm>

namespace ostrel {
namespace {

constexpr const char* kUsage =
    "Usage: ostrel [VIDEO]\n"
    "Plays a camera's video with the tracker's output drawn over it.\n"
    "\n"
    "  VIDEO          a video to open at start, as File > Open AVI would\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n"
    "\n"
    "Qt's own options (-platform, -display, ...) are taken as well.\n";

bool Has(const std::vector<std::string>& args, std::initializer_list<const char*> names) {
  // Skips args[0], the program's name, yet stays inside the vector when args is empty.
  return std::any_of(args.begin() + std::min<std::size_t>(1, args.size()), args.end(),
                     [&names](const std::string& arg) {
                       return std::find(names.begin(), names.end(), arg) != names.end();
                     });
}

bool IsSet(const EnvironmentReader& environment, const char* name) {
  const char* value = environment(name);
  // An empty value counts as unset, the same as a missing one.
  return value != nullptr && *value != '\0';
}

bool HasDisplay(const std::vector<std::string>& args, const EnvironmentReader& environment) {
  // A platform chosen outright (offscreen for tests, say) needs no server found here.
  if (IsSet(environment, "QT_QPA_PLATFORM") || Has(args, {"-platform", "--platform"})) {
    return true;
  }
  return IsSet(environment, "DISPLAY") || IsSet(environment, "WAYLAND_DISPLAY");
}

}  // namespace

std::optional<EarlyExit> AnswerBeforeDisplay(const std::vector<std::string>& args,
                                             const EnvironmentReader& environment) {
  // Help is checked before version, and both before the display: "--help --version" prints the
  // usage and exits with 0.
  if (Has(args, {"-h", "--help"})) return EarlyExit{0, kUsage, {}};
  if (Has(args, {"--version"})) return EarlyExit{0, "ostrel " OSTREL_VERSION "\n", {}};
  if (!HasDisplay(args, environment)) {
    return EarlyExit{1,
                     {},
                     "ostrel: no display to open the window on (set DISPLAY or "
                     "WAYLAND_DISPLAY, or run it in a desktop session)\n"};
  }
  return std::nullopt;
}

VideoArgument ReadVideoArgument(const std::vector<std::string>& args) {
  if (args.size() < 2) return {};
  const std::string& first = args[1];
  // Only something longer than one character that starts with '-' counts as an option, so a lone
  // "-" is taken as a video name. "clip.avi" opens; "-x" or two names open nothing.
  if (args.size() == 2 && !(first.size() > 1 && first.front() == '-')) return {first, {}};
  std::string ignored = "ostrel: ignoring the arguments";
  // Lists every argument after the program's name, e.g. "ostrel: ignoring the arguments a.avi
  // b.avi (usage: ostrel [VIDEO])".
  for (std::size_t i = 1; i < args.size(); ++i) ignored += " " + args[i];
  return {std::nullopt, ignored + " (usage: ostrel [VIDEO])\n"};
}

}  // namespace ostrel
