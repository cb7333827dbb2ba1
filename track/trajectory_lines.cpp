#include "track/trajectory_lines.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "track/decimal_text.h"
#include "track/text_lines.h"
#include "track/text_tokens.h"

namespace ostrel {
namespace {

constexpr std::string_view kHeaderKeyword = "trajectory";
constexpr std::string_view kSampleKeyword = "frame=";
constexpr std::string_view kTrajectoryDelimiters = " ,\t\n";

constexpr std::size_t kHeaderTokens = 6;
constexpr std::size_t kSampleTokens = 12;
// Characters at the start of each sample token that are passed over unread ("frame=",
// "time=", "x1=", ... "score=", "breakflg="); only their lengths are fixed.
constexpr std::array<std::size_t, kSampleTokens> kSampleTokenPrefixes = {6, 5, 3, 3, 3, 3,
                                                                         3, 3, 3, 3, 6, 9};

// One look-up per character: sample lines are walked a character at a time, and files hold
// millions of them.
constexpr std::array<bool, 256> DelimiterTable() {
  std::array<bool, 256> table{};
  for (const char c : kTrajectoryDelimiters) table[static_cast<unsigned char>(c)] = true;
  return table;
}
constexpr std::array<bool, 256> kIsDelimiter = DelimiterTable();

bool IsDelimiter(char c) { return kIsDelimiter[static_cast<unsigned char>(c)]; }

// Walks the tokens of a line once, reading each value where its token's prefix ends.
class TokenCursor {
 public:
  TokenCursor(std::string_view line, SampleLineReaders readers)
      : at_(line.data()),
        end_(line.data() + line.size()),
        quick_(readers == SampleLineReaders::Quickest) {}

  // Passes the delimiters before the next token and then `prefix` characters of it; false when
  // the line has no further token or the token is shorter than `prefix`.
  bool EnterToken(std::size_t prefix) {
    while (at_ < end_ && IsDelimiter(*at_)) ++at_;
    if (at_ == end_) return false;
    for (std::size_t i = 0; i < prefix; ++i, ++at_) {
      if (at_ == end_ || IsDelimiter(*at_)) return false;
    }
    return true;
  }

  // The number at the cursor, which then moves to the end of its token. The plain reader
  // takes the numbers it can read exactly, the general reader all others.
  std::int32_t Int() { return Read<std::int32_t>(ReadPlainInt, ReadDecimalInt); }
  double Real() { return Read<double>(ReadPlainReal, ReadDecimalReal); }

 private:
  template <typename T>
  T Read(std::size_t (*plain)(std::string_view, T&), T (*general)(std::string_view)) {
    T value{};
    const std::size_t used = quick_ ? plain({at_, static_cast<std::size_t>(end_ - at_)}, value) : 0;
    if (used == 0) return general(RestOfToken());
    at_ += used;
    RestOfToken();
    return value;
  }

  // The token's characters from here on; the cursor moves to its end.
  std::string_view RestOfToken() {
    const char* const start = at_;
    while (at_ < end_ && !IsDelimiter(*at_)) ++at_;
    return {start, static_cast<std::size_t>(at_ - start)};
  }

  const char* at_;
  const char* const end_;
  const bool quick_;
};

// The centre of a sample's box.
TrackPoint BoxCentre(const TrackPoint (&corners)[4]) {
  return {(corners[0].x + corners[1].x + corners[2].x + corners[3].x) * 0.25,
          (corners[0].y + corners[1].y + corners[2].y + corners[3].y) * 0.25};
}

// Where the real values of a sample line go, in the order of the line: each corner's x and y,
// then the score.
double& RealValue(TrajectorySample& sample, std::size_t i) {
  constexpr std::size_t kCornerValues = 2 * std::size(TrajectorySample{}.corners);
  if (i >= kCornerValues) return sample.score;
  TrackPoint& corner = sample.corners[i / 2];
  return i % 2 == 0 ? corner.x : corner.y;
}

// Reads tokens 2 to 12 of a sample line into `sample`, the cursor standing after the frame
// number; false when one is missing or short.
bool ReadSampleValues(TokenCursor& cursor, TrajectorySample& sample) {
  if (!cursor.EnterToken(kSampleTokenPrefixes[1])) return false;
  sample.clockMs = cursor.Int();
  constexpr std::size_t kReals = kSampleTokens - 3;
  for (std::size_t i = 0; i < kReals; ++i) {
    if (!cursor.EnterToken(kSampleTokenPrefixes[2 + i])) return false;
    RealValue(sample, i) = cursor.Real();
  }
  if (!cursor.EnterToken(kSampleTokenPrefixes[kSampleTokens - 1])) return false;
  sample.breakFlag = cursor.Int() != 0 ? 1 : 0;
  sample.centre = BoxCentre(sample.corners);
  return true;
}

// Reads into a line already in place in the chunk's list: a sample is too large to be built
// aside and copied in at each of millions of lines.
void ReadSampleLineInto(std::string_view line, SampleLine& result, SampleLineReaders readers) {
  TokenCursor cursor(line, readers);
  if (!cursor.EnterToken(kSampleTokenPrefixes[0])) return;
  result.rawFrame = cursor.Int();
  result.complete = ReadSampleValues(cursor, result.values);
}

// 0 when param1 is not above 1, else 2 when param2 is above 1, else 1.
std::int32_t TrajectoryKind(double param1, double param2) {
  if (!(param1 > 1.0)) return 0;
  return param2 > 1.0 ? 2 : 1;
}

// Missing values read as 0: a short header still starts a trajectory of its own, so that its
// samples never join the one before it.
HeaderLine ReadHeaderLine(std::string_view line) {
  TextTokens split(line);
  // Absent tokens are empty views, which read as 0.
  std::array<std::string_view, kHeaderTokens> tokens;
  for (std::string_view& token : tokens) token = split.Next(kTrajectoryDelimiters);
  HeaderLine result;
  result.complete = !tokens.back().empty();
  TrajectoryHeader& header = result.header;
  header.id = ReadDecimalInt(tokens[1]);
  // tokens[2] holds a number the tracker writes and nothing uses.
  header.param1 = ReadDecimalReal(tokens[3]);
  header.param2 = ReadDecimalReal(tokens[4]);
  header.param3 = ReadDecimalReal(tokens[5]);
  header.kind = TrajectoryKind(header.param1, header.param2);
  return result;
}

// A line is told by its first characters, whatever their case; other lines leave nothing.
bool IsHeaderLine(std::string_view piece) { return StartsWithNoCase(piece, kHeaderKeyword); }
bool IsSampleLine(std::string_view piece) { return StartsWithNoCase(piece, kSampleKeyword); }

}  // namespace

SampleLine ReadSampleLine(std::string_view line) {
  SampleLine result;
  ReadSampleLineInto(line, result, SampleLineReaders::Quickest);
  return result;
}

void ReadTrajectoryLines(std::string_view text, std::vector<TrajectoryLineRead>& lines,
                         SampleLineReaders readers) {
  lines.clear();
  while (!text.empty()) {
    const std::string_view piece = TakeLinePiece(text);
    if (IsHeaderLine(piece)) {
      lines.emplace_back(ReadHeaderLine(piece));
    } else if (IsSampleLine(piece)) {
      ReadSampleLineInto(
          piece, std::get<SampleLine>(lines.emplace_back(std::in_place_type<SampleLine>)), readers);
    }
  }
}

std::size_t LinesBeforeRead(std::string_view text, std::size_t readIndex) {
  std::size_t ended = 0;
  std::size_t reads = 0;
  while (!text.empty()) {
    const std::string_view piece = TakeLinePiece(text);
    if (IsHeaderLine(piece) || IsSampleLine(piece)) {
      if (reads == readIndex) return ended;
      ++reads;
    }
    if (piece.size() != kLinePieceChars) ++ended;
  }
  return ended;
}

}  // namespace ostrel
