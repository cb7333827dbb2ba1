/*
 * Dispatches the ostrel-cli command line. A top-level QCommandLineParser handles --help and
 * --version and takes the first positional word as the command. The remaining words, with the
 * program name put back in front, go to that command's Run function, which parses them with its
 * own parser. Every path returns one of the ExitStatus values.
 */
#include "cli/cli_app.h"

#include <unistd.h>

#include <QCommandLineParser>
#include <iostream>

#include "cli/align_command.h"
#include "cli/command_line.h"
#include "cli/inspect_command.h"
#include "cli/render_command.h"
#include "cli/snapshot_command.h"

namespace ostrel::cli {
namespace {

constexpr const char* kOverview =
    "Reads the tracking data beside a video the way the Ostrel viewer does.\n"
    "\n"
    "Commands:\n"
    "  inspect VIDEO   report what the video's point file, trajectory file and camera log "
    "hold, and which frame the viewer shows for given clock times\n"
    "  snapshot VIDEO  write the frame at a playback position plain (1.bmp) and with the "
    "tracking data drawn in (N.bmp), as the viewer's Capture does\n"
    "  render VIDEO    write the video again with the tracking data drawn into every frame\n"
    "  align VIDEO     suggest the clock correction that puts the tracking data on the "
    "motion of the picture\n"
    "\n"
    "Run 'ostrel-cli COMMAND --help' for the options of a command.";

}  // namespace

int RunCli(const QStringList& arguments, std::ostream& out, std::ostream& err) {
  QCommandLineParser parser;
  parser.setApplicationDescription(kOverview);
  parser.addPositionalArgument("command", "The command to run: inspect, snapshot, render or align.",
                               "COMMAND [options]");
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  // Without this, an option after the command word, as in "render x.avi --json", would be rejected
  // here as unknown instead of reaching the command's own parser.
  parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);

  if (!parser.parse(arguments)) {
    err << ErrorPrefix("") << parser.errorText().toStdString() << " (see 'ostrel-cli --help')\n";
    return kExitUsage;
  }
  const QStringList rest = parser.positionalArguments();
  // The overview is printed only when no command follows; in "ostrel-cli inspect --help" the
  // --help comes after the command word, so it stays positional and reaches the inspect parser.
  if (rest.isEmpty() && parser.isSet(help)) {
    out << HelpText(parser);
    return kExitSuccess;
  }
  // When both --help and --version are given with no command, the help is printed, because its
  // check comes first.
  if (parser.isSet(version)) {
    out << "ostrel-cli " << OSTREL_VERSION << '\n';
    return kExitSuccess;
  }
  if (rest.isEmpty()) {
    err << ErrorPrefix("") << "no command given (see 'ostrel-cli --help')\n";
    return kExitUsage;
  }
  // For example, ["ostrel-cli", "inspect", "a.avi", "--json"] gives rest ["inspect", "a.avi",
  // "--json"] and command arguments ["ostrel-cli", "a.avi", "--json"]; an empty argument list
  // falls back to the name "ostrel-cli".
  QStringList commandArguments = rest.mid(1);
  commandArguments.prepend(arguments.value(0, "ostrel-cli"));
  if (rest.first() == "inspect") return RunInspect(commandArguments, out, err);
  if (rest.first() == "snapshot") return RunSnapshot(commandArguments, out, err);
  // Redrawing a progress line in place only makes sense on a terminal.
  const bool terminal = &err == &std::cerr && isatty(STDERR_FILENO) != 0;
  if (rest.first() == "render") return RunRender(commandArguments, out, err, terminal);
  if (rest.first() == "align") return RunAlign(commandArguments, out, err, terminal);
  // A command word that matches none of the four names is a usage error.
  err << ErrorPrefix("") << "unknown command '" << rest.first().toStdString()
      << "' (see 'ostrel-cli --help')\n";
  return kExitUsage;
}

}  // namespace ostrel::cli
