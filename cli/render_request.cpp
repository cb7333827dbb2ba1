/*
 * Turns the parsed render command line into a RenderRequest, checking in a fixed order. It wants
 * one VIDEO and an output with a known extension that is neither the video nor a folder. Then it
 * reads the range, the offset, the style and the drawing options. The first failure fills problem
 * and returns nothing, so only one complaint is given at a time.
 */
#include "cli/render_request.h"

#include <filesystem>

#include "cli/command_line.h"
#include "video/playback_clock.h"

namespace ostrel::cli {
namespace {

// Returns nullopt_t, so `return Refuse(...)` works in any function that returns an optional.
std::nullopt_t Refuse(std::string& problem, const char* text) {
  problem = text;
  return std::nullopt;
}

// The largest millisecond count whose product with kReferenceUnitsPerMs still fits in int64, so
// the multiplication in ReadPosition cannot overflow.
constexpr std::int64_t kLongestMs = INT64_MAX / kReferenceUnitsPerMs;

// A position option in whole milliseconds, 0 or more; nothing when it is not one.
std::optional<ReferenceTime> ReadPosition(const QCommandLineParser& parser,
                                          const QCommandLineOption& option) {
  bool ok = false;
  const qlonglong ms = parser.value(option).toLongLong(&ok);
  // Non-numbers, negatives and values past kLongestMs are rejected alike; the caller words one
  // message for all three.
  if (!ok || ms < 0 || ms > kLongestMs) return std::nullopt;
  return ms * kReferenceUnitsPerMs;
}

std::optional<OverlayStyle> ReadStyle(const QString& name) {
  if (name == "live") return OverlayStyle::Live;
  if (name == "snapshot") return OverlayStyle::Snapshot;
  return std::nullopt;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  // The error_code form reports a path that does not exist yet as false instead of throwing, so a
  // new output file passes this check.
  return std::filesystem::equivalent(a, b, error);
}

// The range the options name; nothing, with `problem` set, when they name none.
std::optional<RenderRange> ReadRange(const QCommandLineParser& parser, const RenderOptions& options,
                                     std::string& problem) {
  RenderRange range;
  if (parser.isSet(options.from)) {
    const auto from = ReadPosition(parser, options.from);
    if (!from)
      return Refuse(problem, "--from takes a playback position in whole milliseconds, 0 or more.");
    range.from = *from;
  }
  if (parser.isSet(options.to)) {
    range.to = ReadPosition(parser, options.to);
    if (!range.to)
      return Refuse(problem, "--to takes a playback position in whole milliseconds, 0 or more.");
    // The comparison uses range.from after --from was applied, so --from 500 --to 500 is refused
    // because the range would hold no frame.
    if (*range.to <= range.from) return Refuse(problem, "--to must lie after --from.");
  }
  return range;
}

}  // namespace

RenderOptions::RenderOptions() {
  output.setDescription(output.description().replace(
      "{EXTENSIONS}", QString::fromStdString(KnownOutputExtensions())));
}

std::optional<RenderRequest> ReadRenderRequest(const QCommandLineParser& parser,
                                               const RenderOptions& options, std::string& problem) {
  const QStringList videos = parser.positionalArguments();
  if (videos.size() != 1) return Refuse(problem, "render takes exactly one VIDEO.");
  RenderRequest request;
  request.video = VideoPathArgument(videos.first());
  request.output = parser.value(options.output).toStdString();
  if (request.output.empty()) return Refuse(problem, "--output FILE is required.");
  const auto encoding = EncodingForOutput(request.output);
  if (!encoding) {
    problem = "--output: no container is known for this extension; use one of " +
              KnownOutputExtensions() + ".";
    return std::nullopt;
  }
  request.encoding = *encoding;
  if (SameFile(request.video, request.output))
    return Refuse(problem, "--output must not be the VIDEO itself.");
  // Said now rather than after a whole render that could not take the folder's name.
  std::error_code error;
  // A failed check, such as for a path that does not exist yet, counts as not a folder.
  if (std::filesystem::is_directory(request.output, error))
    return Refuse(problem, "--output names a folder; give a file name.");
  const auto range = ReadRange(parser, options, problem);
  if (!range) return std::nullopt;
  request.range = *range;
  bool offsetOk = true;
  // offsetOk stays true when --offset is absent, which leaves offsetMs at 0; toInt refuses values
  // outside 32 bits.
  if (parser.isSet(options.offset))
    request.offsetMs = parser.value(options.offset).toInt(&offsetOk);
  if (!offsetOk) return Refuse(problem, "--offset takes whole milliseconds (a 32-bit integer).");
  // The style is read even when the option is unset. An unset option yields no style, so only a
  // set but unknown name is an error, and an unset one keeps Live.
  const auto style = ReadStyle(parser.value(options.style));
  if (parser.isSet(options.style) && !style)
    return Refuse(problem, "--style takes live or snapshot.");
  if (style) request.style = *style;
  const auto drawing = ReadDrawingOptions(parser, options.drawing, problem);
  if (!drawing) return std::nullopt;
  request.drawing = *drawing;
  return request;
}

}  // namespace ostrel::cli
