/*
 * Runs "ostrel-cli inspect". It parses VIDEO and the --at and --json options, checks that exactly
 * one video was named and that every --at value is a whole number, then passes the absolute video
 * path and the clock times to InspectVideo. Messages raised while reading go to standard error
 * through ConsoleMessages and are also kept, so the JSON report can include them; the text report
 * is written without them. The exit status tells whether the camera log, point file and trajectory
 * file were all read.
 */
#include "cli/inspect_command.h"

#include <QCommandLineParser>
#include <optional>
#include <vector>

#include "cli/cli_app.h"
#include "cli/command_line.h"
#include "cli/console_messages.h"
#include "cli/inspection.h"
#include "cli/inspection_format.h"

namespace ostrel::cli {
namespace {

constexpr const char* kDescription =
    "Reports what the companion files of VIDEO hold, read exactly as opening the video in "
    "the viewer reads them: their paths and which exist; the startMs and adjustMs that the "
    "camera log gives; the point file's records, frames, clock range, missing frames and any "
    "place where the clock does not grow with the frame; the trajectories by kind and the "
    "sample lines skipped. Messages the viewer would show in a box go to standard error as "
    "'ostrel-cli inspect: caption: text'.\n"
    "\n"
    "Exit status: 0 when every companion file was read, 1 when one could not be, 2 for a "
    "command line that was not understood.";

// Keeps the values in the order given, duplicates included, so "--at 1500 --at -20" asks for two
// frames; no --at gives an empty list and no frame reports. The first value that is not a 32-bit
// whole number, such as "1.5", stops the run.
std::optional<std::vector<ClockMs>> ClockTimes(const QStringList& values, std::ostream& err) {
  std::vector<ClockMs> times;
  for (const QString& value : values) {
    bool ok = false;
    const int time = value.toInt(&ok);
    if (!ok) {
      err << ErrorPrefix("inspect")
          << "--at takes a clock time in whole milliseconds (a 32-bit integer), not '"
          << value.toStdString() << "'.\n";
      return std::nullopt;
    }
    times.push_back(time);
  }
  return times;
}

}  // namespace

int RunInspect(const QStringList& arguments, std::ostream& out, std::ostream& err) {
  QCommandLineParser parser;
  parser.setApplicationDescription(kDescription);
  parser.addPositionalArgument("VIDEO", "The video whose .lpa, .traj and camera .log are read.",
                               "inspect VIDEO");
  const QCommandLineOption at("at",
                              "Also report the frame the viewer shows at clock time MS (whole "
                              "milliseconds on the recording clock; may be given many times): "
                              "its number, clock, points and trajectory samples.",
                              "MS");
  const QCommandLineOption json("json", "Print the report as one JSON object instead of text.");
  parser.addOption(at);
  parser.addOption(json);
  const QCommandLineOption help = parser.addHelpOption();

  // A status comes back only when --help was shown or the arguments could not be parsed.
  if (const std::optional<int> settled =
          ParseCommandLine(parser, help, "inspect", arguments, out, err)) {
    return *settled;
  }
  const QStringList videos = parser.positionalArguments();
  // No VIDEO, or more than one, is a usage error.
  if (videos.size() != 1)
    return CommandUsageError("inspect", "inspect takes exactly one VIDEO.", err);
  const std::optional<std::vector<ClockMs>> times = ClockTimes(parser.values(at), err);
  // The reason has already been written to standard error by ClockTimes.
  if (!times) return kExitUsage;

  // Every message line starts with "ostrel-cli inspect: ".
  ConsoleMessages messages(err, ErrorPrefix("inspect"));
  const Inspection inspection = InspectVideo(VideoPathArgument(videos.first()), *times, messages);
  if (parser.isSet(json)) {
    WriteInspectionJson(inspection, messages.shown(), out);
  } else {
    WriteInspectionText(inspection, out);
  }
  // The report is printed even when a companion file failed; only the status shows the failure.
  return inspection.everythingRead() ? kExitSuccess : kExitCompanionFailed;
}

}  // namespace ostrel::cli
