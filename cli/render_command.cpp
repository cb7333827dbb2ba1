/*
 * Implements the render subcommand. It parses the command line into a RenderRequest and loads the
 * clock offset and tracking data as opening the video would. It then runs a RenderPipeline whose
 * frame callback draws the overlay with TrackOverlayPainter. The output is written to a
 * PartialOutput's temporary path and committed only after a complete run that wrote at least one
 * frame. An InterruptWatch is polled from the progress callback so a signal stops the pipeline,
 * and RunRender then ends the process by that signal.
 */
#include "cli/render_command.h"

#include "cli/cli_app.h"
#include "cli/command_line.h"
#include "cli/console_messages.h"
#include "cli/interrupt_watch.h"
#include "cli/render_progress.h"
#include "cli/render_request.h"
#include "clock/time_log.h"
#include "clock/wrapping_math.h"
#include "track/track_data.h"
#include "video/media_services.h"
#include "video/partial_output.h"
#include "video/render_pipeline.h"
#include "video/track_overlay_painter.h"

namespace ostrel::cli {
namespace {

constexpr const char* kDescription =
    "Writes VIDEO again with the tracking data drawn into every frame, without sound, into "
    "the container that the extension of FILE names. Each frame's playback position gives "
    "its time on the recording clock and the tracking frame shown with it, as in the viewer; "
    "the clock offset comes from the camera log, as when the video is opened, plus --offset. "
    "Progress goes to standard error. The file is written under a temporary name beside "
    "FILE and takes its name only when complete: a failed or interrupted render (Ctrl+C, "
    "SIGTERM) leaves no partial file, and an earlier FILE as it was.\n"
    "\n"
    "Exit status: 0 when the file was written, 1 when the video, its camera log or the "
    "output could not be read or written, 2 for a command line that was not understood.";

// Prints the reason after the video name and returns the exit status used for read and write
// failures.
int Failed(const RenderRequest& request, const std::string& why, std::ostream& err) {
  err << ErrorPrefix("render") << request.video << ": " << why << '\n';
  return kExitCompanionFailed;
}

// The clock offset an Open would set, with the tracking data it would load.
bool PrepareTracks(const RenderRequest& request, TrackStore& store, ClockOffset& offset,
                   MessageSink& messages) {
  // A camera log that cannot be read stops the render. Problems with the tracking data reach only
  // the messages, and the render goes on.
  if (!ReadTimeLog(offset, request.video, messages)) return false;
  // WrappingAdd is used so that --offset added to the log's start time wraps rather than
  // overflowing.
  offset.startMs = WrappingAdd(offset.startMs, request.offsetMs);
  LoadTrackData(store, request.video, messages);
  return true;
}

// The elements' messages name the file they write, which is the temporary one; the user
// knows it by the name asked for.
std::string NamingTheOutput(std::string text, const PartialOutput& output,
                            const RenderRequest& request) {
  const std::string temporary = output.WritePath().string();
  if (temporary == request.output) return text;
  // The search resumes after the inserted name, so a requested name that contains the temporary
  // one is not rewritten again.
  for (std::size_t at = text.find(temporary); at != std::string::npos;
       at = text.find(temporary, at + request.output.size())) {
    text.replace(at, temporary.size(), request.output);
  }
  return text;
}

// Writes the render under a temporary name that becomes the output's only when complete;
// a failure or an interruption (seen a few times a second) removes it again.
int Render(const RenderRequest& request, std::ostream& out, std::ostream& err, bool errIsTerminal,
           InterruptWatch& interrupts) {
  ConsoleMessages messages(err, ErrorPrefix("render"));
  TrackStore store;
  ClockOffset offset;
  if (!PrepareTracks(request, store, offset, messages)) return kExitCompanionFailed;
  if (!InitializeMediaServices()) return Failed(request, "the media services could not start", err);
  TrackOverlayPainter painter(store, offset, request.style, request.drawing);
  std::string error;
  // Made before the pipeline, which writes to this object's temporary path; nothing reaches
  // request.output until Commit.
  PartialOutput output(request.output);
  const auto pipeline = RenderPipeline::Create(
      request.video, output.WritePath().string(), request.encoding, request.range,
      [&painter](const YuvPicture& picture, ReferenceTime position) { painter(picture, position); },
      error);
  if (!pipeline) return Failed(request, error, err);
  RenderProgressLine line(err, errIsTerminal, request.range);
  RenderProgress last;
  const bool written = pipeline->Run(
      [&](const RenderProgress& progress) {
        last = progress;
        line.Show(progress);
        // The callback answers false once a signal has been caught; this is how an interruption
        // reaches the run while it is in progress.
        return !interrupts.Caught();
      },
      error);
  // The interruption is checked before the pipeline's error, so an interrupted run reports nothing
  // here and returns without committing; RunRender prints the interruption.
  if (interrupts.Caught()) return kExitCompanionFailed;
  if (!written) return Failed(request, NamingTheOutput(error, output, request), err);
  // A run that wrote no frame, e.g. with --from past the video's end, is refused rather than
  // committed as an empty file.
  if (last.frames == 0) return Failed(request, "no frame lies in the range asked for", err);
  if (!output.Commit(error)) return Failed(request, error, err);
  // The final progress line is drawn only after Commit succeeded, and the written path then goes
  // to standard output on its own line.
  line.Finish(last);
  out << request.output << '\n';
  return kExitSuccess;
}

}  // namespace

int RunRender(const QStringList& arguments, std::ostream& out, std::ostream& err,
              bool errIsTerminal) {
  QCommandLineParser parser;
  parser.setApplicationDescription(kDescription);
  parser.addPositionalArgument("VIDEO", "The video to draw the tracking data into.",
                               "render VIDEO");
  const RenderOptions options;
  parser.addOptions({options.output, options.from, options.to, options.offset, options.style});
  parser.addOptions(options.drawing.all());
  const QCommandLineOption help = parser.addHelpOption();

  if (const std::optional<int> settled =
          ParseCommandLine(parser, help, "render", arguments, out, err)) {
    return *settled;
  }
  std::string problem;
  const std::optional<RenderRequest> request = ReadRenderRequest(parser, options, problem);
  if (!request) return CommandUsageError("render", problem, err);
  // Made after the command line is settled and before Render starts the media services or the
  // pipeline, so usage errors never involve the watch.
  InterruptWatch interrupts;
  const int status = Render(*request, out, err, errIsTerminal, interrupts);
  if (const std::optional<int> signal = interrupts.Caught()) {
    // The terminal's line ends before the message, not in the middle of the progress line.
    err << (errIsTerminal ? "\n" : "") << ErrorPrefix("render") << "interrupted; "
        << request->output << " was not written\n";
    // Never returns: the process ends by the same signal it caught.
    InterruptWatch::EndBy(*signal);
  }
  return status;
}

}  // namespace ostrel::cli
