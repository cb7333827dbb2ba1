/*
 * Runs the align command: RunAlign parses the arguments, ReadRequest checks them into an
 * AlignRequest, and Align does the work. Align reads the camera log, starts the media services and
 * runs AlignVideo, redrawing progress on standard error. When a correction is found and --write
 * was given, it writes timeadj.log beside the video. It then prints the result as text or JSON and
 * returns the exit status. Every failure goes through Refuse, so --json-lines still gives one line
 * per video, and standard error is skipped when a message has already told it.
 */
#include "cli/align_command.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <filesystem>

#include "align/video_alignment.h"
#include "cli/cli_app.h"
#include "cli/command_line.h"
#include "cli/console_messages.h"
#include "clock/time_adjust_log.h"
#include "clock/time_log.h"
#include "video/media_services.h"

namespace ostrel::cli {
namespace {

constexpr const char* kDescription =
    "Suggests the clock correction that puts the tracking data of VIDEO on the motion of its "
    "picture. The video is decoded once at a small size; for every shift of the clock within "
    "--range, the points and boxes the viewer would show are compared with where the picture "
    "changes. The result is printed as the camera log's own TIMEADJ line, with the correction "
    "in ms and how sure the comparison is (0 to 1). The correction starts from the camera "
    "log's, as when the video is opened. Progress goes to standard error.\n"
    "\n"
    "The video is also judged in parts (about 30 s each, for a video of a minute or more): "
    "when their corrections drift apart by more than a frame over the video, the clocks run "
    "at different rates and the correction fits the middle of the video.\n"
    "\n"
    "Exit status: 0 when a correction was found, 1 when the video, its camera log or its "
    "tracking data could not be read, no correction stands out, or the best one lies at the "
    "end of the range searched (\"edge\": widen --range), 2 for a command line that was not "
    "understood.";

struct AlignOptions {
  // The default is given as text; the parser does not check the value, and ReadRequest rejects
  // anything outside 1 to kLongestAlignmentRangeMs.
  QCommandLineOption range{"range", "Search shifts up to MS ms either way (default 10000).", "MS",
                           QString::number(kDefaultAlignmentRangeMs)};
  QCommandLineOption json{"json", "Print the result as one JSON object."};
  QCommandLineOption jsonLines{
      "json-lines",
      "Print the result as one JSON object on a single line, to collect many videos' results "
      "one line each."};
  QCommandLineOption write{
      "write",
      "Write the correction found to timeadj.log in the video's folder, as the viewer does."};
};

// ReadRequest sets json whenever oneLine is set, so code that prints JSON tests only json and
// checks oneLine just for the format.
struct AlignRequest {
  std::string video;
  std::int32_t rangeMs = kDefaultAlignmentRangeMs;
  bool json = false;
  bool oneLine = false;
  bool write = false;
};

// On failure it returns nullopt with `problem` filled for the usage error. Exactly one video is
// accepted. "--range 0" and "--range 5s" both fail, the latter because toLongLong rejects the
// suffix.
std::optional<AlignRequest> ReadRequest(const QCommandLineParser& parser,
                                        const AlignOptions& options, std::string& problem) {
  const QStringList videos = parser.positionalArguments();
  if (videos.size() != 1) {
    problem = videos.isEmpty() ? "no video given" : "only one video can be aligned at a time";
    return std::nullopt;
  }
  AlignRequest request;
  request.video = VideoPathArgument(videos.first());
  bool number = false;
  const long long range = parser.value(options.range).toLongLong(&number);
  if (!number || range <= 0 || range > kLongestAlignmentRangeMs) {
    problem = "--range takes a whole number of ms from 1 to " +
              std::to_string(kLongestAlignmentRangeMs) + ".";
    return std::nullopt;
  }
  request.rangeMs = static_cast<std::int32_t>(range);
  request.oneLine = parser.isSet(options.jsonLines);
  // --json-lines implies JSON output, so the two flags never need to be given together.
  request.json = request.oneLine || parser.isSet(options.json);
  request.write = parser.isSet(options.write);
  return request;
}

// "align  42%" redrawn on a terminal; elsewhere a line for every tenth done.
class AlignProgress {
 public:
  AlignProgress(std::ostream& err, bool terminal) : err_(err), terminal_(terminal) {}
  void Show(const DecodeProgress& progress) {
    // A zero or negative duration would divide by zero or give a meaningless percent, so nothing
    // is shown.
    if (progress.duration <= 0) return;
    // Integer percent, clamped to 0..100: a position of 3 out of a duration of 7 gives 300 / 7 =
    // 42.
    const int percent = static_cast<int>(
        std::clamp<ReferenceTime>(progress.position * 100 / progress.duration, 0, 100));
    // On a terminal the line is overwritten in place, and only when the percent changes.
    if (terminal_ && percent != shown_) {
      err_ << "\ralign " << percent << "%" << std::flush;
      drawn_ = true;
    } else if (!terminal_ && percent / 10 > shown_ / 10) {
      err_ << "align " << percent << "%\n";
    }
    shown_ = percent;
  }
  void Finish() {
    // Carriage return followed by the ANSI erase-to-end-of-line sequence wipes the progress text,
    // and only if some was drawn.
    if (drawn_) err_ << "\r\033[K" << std::flush;
  }

 private:
  std::ostream& err_;
  bool terminal_;
  int shown_ = 0;
  bool drawn_ = false;
};

// Three decimals for printing, so 0.87654 becomes 0.877.
double Rounded(double value) { return std::round(value * 1000.0) / 1000.0; }

QJsonValue FoundAdjust(const AlignmentOutcome& outcome, const AlignmentSuggestion& s) {
  // A correction is reported only for a Found verdict; every other verdict gives JSON null.
  return s.verdict == AlignmentVerdict::Found ? QJsonValue(outcome.AdjustMsOf(s)) : QJsonValue();
}

QJsonArray Segments(const AlignmentOutcome& outcome) {
  QJsonArray segments;
  for (const AlignmentPart& part : outcome.parts) {
    segments.append(QJsonObject{{"fromMs", static_cast<qint64>(part.fromMs)},
                                {"toMs", static_cast<qint64>(part.toMs)},
                                {"adjustMs", FoundAdjust(outcome, part.suggestion)},
                                {"confidence", Rounded(part.suggestion.confidence)}});
  }
  return segments;
}

// Scores to four significant digits: the curve's shape, not its last bits.
QJsonArray Curve(const AlignmentOutcome& outcome) {
  QJsonArray curve;
  // Bounded by both lengths, so shifts and scores of unequal size give only as many [shift, score]
  // pairs as the shorter one.
  for (std::size_t i = 0; i < outcome.shifts.size() && i < outcome.scores.size(); ++i) {
    // Four significant digits through text: 0.123456 becomes 0.1235.
    const double score = QString::number(outcome.scores[i], 'g', 4).toDouble();
    curve.append(QJsonArray{outcome.shifts[i], score});
  }
  return curve;
}

void PrintJson(const AlignRequest& request, const AlignmentOutcome& outcome, bool written,
               std::ostream& out) {
  const AlignmentSuggestion& s = outcome.suggestion;
  const bool found = s.verdict == AlignmentVerdict::Found;
  // The lobe's bounds are printed for Found, Edge and Ambiguous; for any other verdict the field
  // is null.
  const bool lobe = s.verdict == AlignmentVerdict::Found || s.verdict == AlignmentVerdict::Edge ||
                    s.verdict == AlignmentVerdict::Ambiguous;
  QJsonObject object{
      {"video", QString::fromStdString(request.video)},
      {"verdict", QString::fromUtf8(VerdictName(s.verdict).data())},
      {"adjustMs", FoundAdjust(outcome, s)},
      {"shiftMs", found ? QJsonValue(s.shiftMs) : QJsonValue()},
      {"logAdjustMs", outcome.offset.adjustMs},
      {"confidence", Rounded(s.confidence)},
      {"peakZ", Rounded(s.peakZ)},
      {"runnerUp", Rounded(s.runnerUp)},
      {"lobeMs", lobe ? QJsonValue(QJsonArray{s.lobeFromMs, s.lobeToMs}) : QJsonValue()},
      {"rangeMs", request.rangeMs},
      {"stepMs", outcome.stepMs},
      {"frames", static_cast<qint64>(outcome.frames)},
      {"segments", Segments(outcome)},
      {"driftMsPerMinute",
       outcome.driftMsPerMinute ? QJsonValue(Rounded(*outcome.driftMsPerMinute)) : QJsonValue()},
      {"curve", Curve(outcome)},
      {"written", written},
  };
  // Compact JSON has no line break of its own, so one is added below to end each video's line.
  const auto format = request.oneLine ? QJsonDocument::Compact : QJsonDocument::Indented;
  out << QJsonDocument(object).toJson(format).toStdString();
  if (request.oneLine) out << '\n';
}

void PrintText(const AlignmentOutcome& outcome, std::ostream& out) {
  const AlignmentSuggestion& s = outcome.suggestion;
  if (s.verdict == AlignmentVerdict::Found) {
    // The line comes out as the camera log would hold it. Trailing CR and LF are stripped so it is
    // followed by exactly one newline.
    std::string line = FormatTimeAdjustLog(ClockOffset{0, outcome.SuggestedAdjustMs()});
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    out << line << '\n'
        << "correction: " << outcome.SuggestedAdjustMs() << " ms (" << (s.shiftMs >= 0 ? "+" : "")
        << s.shiftMs << " ms from the camera log's " << outcome.offset.adjustMs << " ms)\n";
  }
  out << "confidence: " << Rounded(s.confidence) << " (" << VerdictText(s.verdict) << ")\n";
  if (outcome.DriftMatters()) out << "note: " << DriftText(*outcome.driftMsPerMinute) << '\n';
}

// What to do when no correction came out within the range searched.
std::string WidenAdvice(const AlignRequest& request, AlignmentVerdict verdict) {
  // Only these two verdicts can be cured by a wider search; every other verdict gets no advice.
  if (verdict != AlignmentVerdict::Edge && verdict != AlignmentVerdict::Ambiguous) return "";
  return "; if the camera log may be more than " + std::to_string(request.rangeMs) +
         " ms off, search a wider range with --range";
}

int Fail(const AlignRequest& request, const std::string& why, std::ostream& err) {
  err << ErrorPrefix("align") << request.video << ": " << why << '\n';
  return kExitCompanionFailed;
}

// With --json-lines every video gives one line, those that could not be aligned too, so that
// the results of an archive can be matched with its list of videos.
void PrintErrorLine(const AlignRequest& request, const std::string& why, std::ostream& out) {
  // Without --json-lines the error goes to standard error only, through Fail.
  if (!request.oneLine) return;
  const QJsonObject object{{"video", QString::fromStdString(request.video)},
                           {"verdict", "error"},
                           {"error", QString::fromStdString(why)}};
  out << QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString() << '\n';
}

// A video that could not be analysed: told on standard error (unless a message has told it
// already) and, for --json-lines, as a line of its own.
int Refuse(const AlignRequest& request, const std::string& why, bool told, std::ostream& out,
           std::ostream& err) {
  PrintErrorLine(request, why, out);
  // `told` means a message has already reported the problem on standard error, so it is not
  // repeated there; the exit status is the same either way.
  if (told) return kExitCompanionFailed;
  return Fail(request, why, err);
}

int Align(const AlignRequest& request, std::ostream& out, std::ostream& err, bool errIsTerminal) {
  ConsoleMessages messages(err, ErrorPrefix("align"));
  ClockOffset offset;
  TimeLogReport report;
  // ReadTimeLog reports its own failure through `messages`, hence told = true.
  if (!ReadTimeLog(offset, request.video, messages, &report))
    return Refuse(request, "the camera log could not be read", true, out, err);
  // A log that was read but has no line for this video gets the log's path in the error.
  if (!report.videoLine)
    return Refuse(request, "the camera log " + report.logPath + " has no line for the video", false,
                  out, err);
  if (!InitializeMediaServices())
    return Refuse(request, "the media services could not start", false, out, err);
  AlignProgress progress(err, errIsTerminal);
  std::string error;
  const std::optional<AlignmentOutcome> outcome = AlignVideo(
      {request.video, offset, request.rangeMs},
      [&progress](const DecodeProgress& p) {
        progress.Show(p);
        return true;
      },
      messages, error);
  progress.Finish();
  // AlignVideo fills `error` when it gives no outcome; that text becomes the refusal.
  if (!outcome) return Refuse(request, error, false, out, err);
  const bool found = outcome->suggestion.verdict == AlignmentVerdict::Found;
  bool written = false;
  // Writing happens only for a Found verdict with --write. A failed write stops before any result
  // is printed, and WriteTimeAdjustLog's messages have already told why.
  if (found && request.write) {
    const std::string folder = std::filesystem::path(request.video).parent_path().string();
    written = WriteTimeAdjustLog(ClockOffset{0, outcome->SuggestedAdjustMs()}, folder, messages);
    if (!written) return Refuse(request, "timeadj.log could not be written", true, out, err);
  }
  if (request.json) {
    PrintJson(request, *outcome, written, out);
  } else {
    PrintText(*outcome, out);
  }
  // When no correction is found the outcome is still printed in full, then the command fails with
  // the verdict and, for Edge or Ambiguous, advice to widen --range.
  if (!found)
    return Fail(request,
                std::string("no correction found: ") +
                    std::string(VerdictText(outcome->suggestion.verdict)) +
                    WidenAdvice(request, outcome->suggestion.verdict),
                err);
  return kExitSuccess;
}

}  // namespace

int RunAlign(const QStringList& arguments, std::ostream& out, std::ostream& err,
             bool errIsTerminal) {
  QCommandLineParser parser;
  parser.setApplicationDescription(kDescription);
  parser.addPositionalArgument("VIDEO", "The video whose clock to align.", "align VIDEO");
  const AlignOptions options;
  parser.addOptions({options.range, options.json, options.jsonLines, options.write});
  const QCommandLineOption help = parser.addHelpOption();
  // A value here means the parser has already dealt with --help or a malformed command line, and
  // that value is the exit status.
  if (const std::optional<int> settled =
          ParseCommandLine(parser, help, "align", arguments, out, err)) {
    return *settled;
  }
  std::string problem;
  const std::optional<AlignRequest> request = ReadRequest(parser, options, problem);
  // Problems ReadRequest finds in valid-looking arguments are reported as usage errors, the same
  // way as unparsable ones.
  if (!request) return CommandUsageError("align", problem, err);
  return Align(*request, out, err, errIsTerminal);
}

}  // namespace ostrel::cli
