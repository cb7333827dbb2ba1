/*
 * Builds the command line, reads the frame of one video at a playback position and writes it twice
 * into a folder: plain, and with the tracking data drawn over it. RunSnapshot lets
 * ParseCommandLine settle help and malformed input first. ReadRequest then checks the values, and
 * WriteSnapshot does the work in order: camera log and track data, frame grab, folder, bitmaps.
 * Any failure after parsing returns kExitCompanionFailed; a request that cannot be read goes to
 * CommandUsageError.
 */
#include "cli/snapshot_command.h"

#include <QCommandLineParser>
#include <filesystem>
#include <optional>

#include "cli/cli_app.h"
#include "cli/command_line.h"
#include "cli/console_messages.h"
#include "cli/drawing_options.h"
#include "cli/frame_at_position.h"
#include "clock/time_log.h"
#include "clock/wrapping_math.h"
#include "overlay/annotated_snapshot.h"
#include "overlay/frame_capture.h"
#include "overlay/overlay_pens.h"
#include "track/frame_lookup.h"
#include "track/track_data.h"
#include "video/playback_clock.h"

namespace ostrel::cli {
namespace {

constexpr const char* kDescription =
    "Writes the frame of VIDEO at playback position MS as the viewer's Capture does: the plain "
    "frame to 1.bmp and the frame with the tracking data drawn in (points, trails, boxes) to "
    "the next free N.bmp (2.bmp, 3.bmp, ...; existing files are never overwritten), and prints "
    "their paths. The clock offset comes from the camera log, as when the video is opened, "
    "plus --offset. Points are judged visible against the picture at its native size.\n"
    "\n"
    "Exit status: 0 when both files were written, 1 when the video, its camera log or a file "
    "could not be read or written, 2 for a command line that was not understood.";

// Everything WriteSnapshot needs, checked by ReadRequest before any file is touched.
struct SnapshotRequest {
  std::string video;
  std::int64_t positionMs = 0;
  std::int32_t offsetMs = 0;
  std::filesystem::path folder;
  OverlayOptions drawing;
};

struct SnapshotOptions {
  QCommandLineOption position{"position", "The playback position of the frame, in milliseconds.",
                              "MS"};
  QCommandLineOption offset{"offset",
                            "Milliseconds added to the video's start time from the camera log, "
                            "as the arrow keys add them in the viewer (default 0).",
                            "MS"};
  QCommandLineOption folder{"output-dir",
                            "Where 1.bmp and N.bmp go (default: the video's folder); a missing "
                            "folder is made.",
                            "DIR"};
  DrawingOptions drawing;
};

// The request the command line makes, or nothing with `problem` saying what is wrong.
std::optional<SnapshotRequest> ReadRequest(const QCommandLineParser& parser,
                                           const SnapshotOptions& options, std::string& problem) {
  const QStringList videos = parser.positionalArguments();
  SnapshotRequest request;
  bool positionOk = false;
  // A missing --offset is accepted and leaves offsetMs at 0, while a missing --position gives an
  // empty value that fails toLongLong, so --position is in effect required.
  bool offsetOk = true;
  request.positionMs = parser.value(options.position).toLongLong(&positionOk);
  if (parser.isSet(options.offset))
    request.offsetMs = parser.value(options.offset).toInt(&offsetOk);
  // Checked in this order, so only the first problem found is reported.
  if (videos.size() != 1) {
    problem = "snapshot takes exactly one VIDEO.";
  } else if (!positionOk || request.positionMs < 0 ||
             request.positionMs > INT64_MAX / kReferenceUnitsPerMs) {
    problem = "--position takes a playback position in whole milliseconds, 0 or more.";
  } else if (!offsetOk) {
    problem = "--offset takes whole milliseconds (a 32-bit integer).";
  } else if (const auto drawing = ReadDrawingOptions(parser, options.drawing, problem); !drawing) {
    return std::nullopt;
  } else {
    request.drawing = *drawing;
    request.video = VideoPathArgument(videos.first());
    // Without --output-dir the files go beside the video.
    request.folder = parser.isSet(options.folder)
                         ? std::filesystem::path(parser.value(options.folder).toStdString())
                         : std::filesystem::path(request.video).parent_path();
    return request;
  }
  // Reached from the three branches that set `problem`.
  return std::nullopt;
}

// The frame of the tracking data that a capture at this position would annotate.
bool PrepareScene(const SnapshotRequest& request, TrackStore& store, ReferenceTime position,
                  MessageSink& messages) {
  // A fresh offset, both fields 0, so a log without a line for this video leaves startMs at 0
  // before --offset is added.
  ClockOffset offset;
  if (!ReadTimeLog(offset, request.video, messages)) return false;
  // The extra milliseconds wrap in 32 bits, as the viewer's offset steps do.
  offset.startMs = WrappingAdd(offset.startMs, request.offsetMs);
  LoadTrackData(store, request.video, messages);
  // Selects the store's current frame from the video time that the position and offset give; the
  // overlay draws this frame.
  FindFrameForTime(store, PositionToVideoTime(position, offset));
  return true;
}

// The folder the captures go to, made with its parents when missing; false, with the reason
// told, when it cannot be.
bool MakeFolder(const std::filesystem::path& folder, std::ostream& err) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // create_directories reports no error for a folder that already exists, and none for a plain
  // file of that name either; is_directory catches the latter, which leaves `error` clear and
  // takes the second message.
  if (!error && std::filesystem::is_directory(folder, error)) return true;
  err << ErrorPrefix("snapshot") << "cannot create the folder " << folder.string() << ": "
      << (error ? error.message() : "a file of that name is in the way") << '\n';
  return false;
}

int WriteSnapshot(const SnapshotRequest& request, std::ostream& out, std::ostream& err) {
  ConsoleMessages messages(err, ErrorPrefix("snapshot"));
  // Cannot overflow: ReadRequest capped positionMs at INT64_MAX / kReferenceUnitsPerMs.
  const ReferenceTime position = request.positionMs * kReferenceUnitsPerMs;
  TrackStore store;
  if (!PrepareScene(request, store, position, messages)) return kExitCompanionFailed;
  std::string error;
  const std::optional<GrabbedFrame> frame = GrabFrameAt(request.video, position, error);
  if (!frame) {
    err << ErrorPrefix("snapshot") << request.video << ": " << error << '\n';
    return kExitCompanionFailed;
  }
  // Only now, so that a video that cannot be read leaves no empty folder behind.
  if (!MakeFolder(request.folder, err)) return kExitCompanionFailed;
  // The overlay area is the grabbed picture at its native size, taken from its bitmap header, so
  // visibility of points is judged against that size.
  const OverlayScene scene{
      store, {0, 0, frame->header.biWidth, frame->header.biHeight}, request.drawing};
  SnapshotCounter counter;
  SnapshotTarget target{request.folder, counter, messages};
  if (!WriteCaptureBitmaps(frame->header, frame->pixels, scene, MakeOverlayPens(), target))
    return kExitCompanionFailed;
  // The annotated file's path is rebuilt from the counter as one below its value after the write.
  out << CapturePath(request.folder).string() << '\n'
      << SnapshotPath(request.folder, counter.next - 1).string() << '\n';
  return kExitSuccess;
}

}  // namespace

int RunSnapshot(const QStringList& arguments, std::ostream& out, std::ostream& err) {
  QCommandLineParser parser;
  parser.setApplicationDescription(kDescription);
  parser.addPositionalArgument("VIDEO", "The video to take the frame from.", "snapshot VIDEO");
  // Kept alive past parsing: ReadRequest looks values up through these same option objects.
  const SnapshotOptions options;
  parser.addOptions({options.position, options.offset, options.folder});
  parser.addOptions(options.drawing.all());
  const QCommandLineOption help = parser.addHelpOption();

  // An exit code here means parsing already finished the run, for help or a command line it
  // rejected; otherwise the request is read.
  if (const std::optional<int> settled =
          ParseCommandLine(parser, help, "snapshot", arguments, out, err)) {
    return *settled;
  }
  std::string problem;
  const std::optional<SnapshotRequest> request = ReadRequest(parser, options, problem);
  if (!request) return CommandUsageError("snapshot", problem, err);
  return WriteSnapshot(*request, out, err);
}

}  // namespace ostrel::cli
