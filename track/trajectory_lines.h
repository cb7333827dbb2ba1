#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "track/track_store.h"

namespace ostrel {

// The line forms of the trajectory file (".traj"): a header line ("trajectory <id> ...") starts
// a trajectory, the sample lines below it ("frame=<n> time=<ms> x1=... breakflg=<0|1>") give
// its box, score and break flag in one frame each. A line matches by its first characters,
// whatever their case.

struct HeaderLine {
  TrajectoryHeader header;  // id, params and kind; score 0
  bool complete = false;    // false when the line has fewer than six tokens
};

struct SampleLine {
  std::int32_t rawFrame = 0;  // per segment; always read, since the line starts with "frame="
  // False when the line has fewer than twelve tokens or a token is shorter than the
  // characters it must skip; a token exactly as long reads as 0.
  bool complete = false;
  TrajectorySample values;  // clock, corners, centre, score and break flag, when complete
};

// Reads a sample line in one pass, never looking outside it.
SampleLine ReadSampleLine(std::string_view line);

// A header or sample line as read, before it joins the store.
using TrajectoryLineRead = std::variant<HeaderLine, SampleLine>;

// Which readers take the numbers of sample lines: the plain reader where it can, or the general
// reader alone. Both give the same lines, bit for bit; the second is there to compare them.
enum class SampleLineReaders { Quickest, GeneralOnly };

// Reads the header and sample lines of `text`, which ends where a line piece ends, in file
// order into `lines` (replacing what it held); other lines leave nothing.
void ReadTrajectoryLines(std::string_view text, std::vector<TrajectoryLineRead>& lines,
                         SampleLineReaders readers = SampleLineReaders::Quickest);

// How many lines of `text` end before its `readIndex`-th header or sample line (counted from
// 0 as ReadTrajectoryLines lists them) begins; its line number is one more.
std::size_t LinesBeforeRead(std::string_view text, std::size_t readIndex);

}  // namespace ostrel
