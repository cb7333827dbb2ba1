#include "track/trajectory_file.h"

#include <algorithm>
#include <array>
#include <future>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <variant>

#include "track/byte_order_mark.h"
#include "track/companion_paths.h"
#include "track/opened_file.h"
#include "track/piece_chunks.h"
#include "track/point_file.h"
#include "track/segment_frames.h"
#include "track/text_lines.h"
#include "track/trajectory_index.h"
#include "track/trajectory_lines.h"

namespace ostrel {
namespace {

constexpr std::size_t kMaxEntries = static_cast<std::size_t>(INT32_MAX);

// Makes room for one more entry. Entries are indexed with 32 bits, so an array never grows
// past INT32_MAX of them.
template <typename T, typename A>
bool MakeRoom(std::vector<T, A>& array, MemoryBudget& budget) {
  const std::size_t capacity = array.capacity();
  if (array.size() < capacity) return true;
  if (capacity >= kMaxEntries) return false;
  const std::size_t grown = std::min(GrownCapacity(capacity), kMaxEntries);
  if (!budget.Take(static_cast<std::uint64_t>(grown - capacity) * sizeof(T))) return false;
  try {
    array.reserve(grown);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

// Replaces `target` with an array of exactly the samples of `source`, in `memory`.
bool CopySamples(const std::vector<TrajectorySample>& source, SampleArray& target,
                 const std::shared_ptr<SampleMemory>& memory, MemoryBudget& budget) {
  if (!budget.Take(static_cast<std::uint64_t>(source.size()) * sizeof(TrajectorySample)))
    return false;
  try {
    target = SampleArray(source.begin(), source.end(), SampleAllocator<TrajectorySample>(memory));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void ShowTrajectoryMemoryFailure(MessageSink& messages) {
  messages.Show({std::string(kTrajectoryMemoryText), std::string(kErrorCaption)});
}

// A reload must start like a first load: no list, and no frame showing a trajectory.
void ClearTrajectoryIndex(TrackStore& store) {
  std::vector<FrameTrajectoryList>().swap(store.frameTrajectoryList);
  std::fill(store.frameTrajectoryIndex.begin(), store.frameTrajectoryIndex.end(),
            FrameTrajectoryIndex{});
}

// The state of one pass over the lines of a trajectory file.
class TrajectoryFileReading {
 public:
  TrajectoryFileReading(TrackStore& store, MessageSink& messages, MemoryBudget& budget,
                        TrajectoryFileReport& report)
      : store_(store),
        messages_(messages),
        budget_(budget),
        report_(report),
        firstFrame_(store.firstFrame),
        endFrame_(std::int64_t{store.firstFrame} + std::max(store.slotCount, 0)) {}

  // Puts the lines read from `text`, in which `lineEnds` lines end, into the store. False
  // when the table or a sample array could not grow (the message is shown).
  bool Apply(std::string_view text, const std::vector<TrajectoryLineRead>& lines,
             std::size_t lineEnds) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::uint64_t outOfRangeBefore = report_.samplesOutOfRange;
      const bool taken = std::visit([this](const auto& read) { return Take(read); }, lines[i]);
      if (!taken) return false;
      // Only the first such line is looked for, so a sound file costs no second pass.
      if (outOfRangeBefore == 0 && report_.samplesOutOfRange == 1)
        report_.firstOutOfRangeLine = linesBefore_ + LinesBeforeRead(text, i) + 1;
    }
    linesBefore_ += lineEnds;
    return true;
  }

  bool FinishFile() { return FinaliseCurrent(); }
  std::uint64_t storedSamples() const { return report_.samplesStored; }

 private:
  bool Take(const HeaderLine& read) {
    if (!FinaliseCurrent()) return false;
    ++report_.headerLines;
    if (!read.complete) ++report_.malformedHeaderLines;
    header_ = read.header;
    current_ = AddTrajectory(store_, header_, messages_, budget_);
    return current_ >= 0;
  }

  bool Take(const SampleLine& read) {
    ++report_.sampleLines;
    // Every sample line moves the segment numbering, stored or not, so that a following raw
    // frame 0 continues from it.
    const std::int64_t frame = frames_.Next(read.rawFrame);
    // A sample before any header has no trajectory to join: it is passed over.
    if (current_ < 0) {
      ++report_.samplesBeforeFirstHeader;
      return true;
    }
    if (!read.complete) {
      ++report_.malformedSampleLines;
      return true;
    }
    // Frames past 32 bits lie outside every range, since the range itself fits in 32 bits.
    if (frame < firstFrame_ || frame >= endFrame_) {
      ++report_.samplesOutOfRange;
      return true;
    }
    if (!MakeRoom(pending_, budget_)) return FailSamples();
    TrajectorySample& sample = pending_.emplace_back(read.values);
    sample.trajectoryId = header_.id;
    sample.frame = static_cast<std::int32_t>(frame);
    header_.score += sample.score;
    return true;
  }

  // Gives the trajectory its samples in an array of their exact size, and its final header:
  // a kind-0 trajectory is judged by its mean score; the others keep the total.
  bool FinaliseCurrent() {
    if (current_ < 0 || pending_.empty()) return true;
    Trajectory& trajectory = store_.trajectories[static_cast<std::size_t>(current_)];
    if (!CopySamples(pending_, trajectory.samples, memory_, budget_)) return FailSamples();
    if (header_.kind == 0) {
      header_.score /= static_cast<double>(pending_.size());
      if (header_.score > 3.0) header_.kind = 1;
    }
    trajectory.header = header_;
    report_.samplesStored += pending_.size();
    pending_.clear();
    return true;
  }

  // The current trajectory keeps no samples.
  bool FailSamples() {
    ShowTrajectoryMemoryFailure(messages_);
    std::vector<TrajectorySample>().swap(pending_);
    return false;
  }

  TrackStore& store_;
  MessageSink& messages_;
  MemoryBudget& budget_;
  TrajectoryFileReport& report_;
  const std::int64_t firstFrame_;
  const std::int64_t endFrame_;  // one past the last frame of the point file
  SegmentFrames frames_;
  std::uint64_t linesBefore_ = 0;  // of the file, in the chunks applied so far
  TrajectoryHeader header_;
  std::int32_t current_ = -1;
  // The current trajectory's samples, collected where growing is cheap and copied once the
  // trajectory is complete: the stored arrays then take no more than their samples.
  std::vector<TrajectorySample> pending_;
  // Where the trajectories of this load keep their samples.
  const std::shared_ptr<SampleMemory> memory_ = std::make_shared<SampleMemory>();
};

// Chunks in hand at once: while the calling thread puts the lines of one into the store, the
// lines of the others are read, each on a thread of its own, so that two cores stay busy.
constexpr std::size_t kChunksInFlight = 3;

struct TrajectoryChunk {
  ChunkBytes bytes;
  std::vector<TrajectoryLineRead> lines;
  std::size_t lineEnds = 0;
  std::future<void> read;  // last, so that it is waited for before the chunk goes
};

// Fills `chunk` with the file's next chunk and starts reading its lines, on a thread of its own
// when `ahead` and a thread is to be had, else when they are asked for; leaves the chunk without
// a read when the file has no more.
void StartChunk(PieceChunkSource& source, TrajectoryChunk& chunk, bool ahead) {
  chunk.read = {};
  if (!source.Next(chunk.bytes)) return;
  const auto read = [&chunk] {
    ReadTrajectoryLines(chunk.bytes.view(), chunk.lines);
    chunk.lineEnds = CountLineEnds(chunk.bytes.view());
  };
  if (ahead) {
    try {
      chunk.read = std::async(std::launch::async, read);
      return;
    } catch (const std::system_error&) {
    }
  }
  chunk.read = std::async(std::launch::deferred, read);
}

// Reads every line; false when the table or a sample array could not grow. The calling thread
// reads the chunks and puts their lines into the store in file order.
bool ReadAllLines(const OpenedFile& file, std::size_t chunkBytes, TrajectoryFileReading& reading,
                  TrajectoryFileReport& report) {
  PieceChunkSource source(file.handle.get(), chunkBytes);
  // A file of one chunk has nothing to share between threads.
  const bool ahead = std::thread::hardware_concurrency() > 1 && file.size > chunkBytes;
  std::array<TrajectoryChunk, kChunksInFlight> chunks;
  for (TrajectoryChunk& chunk : chunks) StartChunk(source, chunk, ahead);
  for (std::size_t next = 0; chunks[next].read.valid(); next = (next + 1) % chunks.size()) {
    TrajectoryChunk& chunk = chunks[next];
    chunk.read.get();
    if (!reading.Apply(chunk.bytes.view(), chunk.lines, chunk.lineEnds)) return false;
    StartChunk(source, chunk, ahead);
  }
  // A read error ends the file where it happened; what was read before it is kept.
  report.readError = source.failed();
  return reading.FinishFile();
}

// A file that gives the overlay nothing to draw is most likely cut, or not the tracker's file
// for this video; the video still plays, so the user is warned rather than stopped.
void WarnOfNothingToDraw(const TrajectoryFileReport& report, MessageSink& messages) {
  if (report.headerLines > 0 && report.samplesStored > 0) return;
  std::string text = report.headerLines == 0
                         ? "The trajectory file " + report.path + " holds no trajectory."
                         : "None of the " + std::to_string(report.headerLines) +
                               " trajectories of " + report.path +
                               " has a sample in the frames of the point file.";
  messages.Show({std::move(text), std::string(kWarningCaption)});
}

// Samples whose frame lies outside the point file are passed over by rule; a file with many
// of them was most likely numbered in another way (every trajectory from raw frame 0, say),
// and the user would otherwise just miss its trajectories. A few at the ends are usual. A point
// file without a record has no frames to be outside of: its own warning has told the user.
void WarnOfSamplesOutsideTheFrames(const TrackStore& store, const TrajectoryFileReport& report,
                                   MessageSink& messages) {
  if (report.samplesStored == 0) return;  // the warning of nothing to draw says it all
  if (store.pointFrames.empty()) return;
  if (report.samplesOutOfRange * kOutOfRangeWarningRatio <= report.sampleLines) return;
  messages.Show({std::to_string(report.samplesOutOfRange) + " of the " +
                     std::to_string(report.sampleLines) + " sample lines of " + report.path +
                     " lie outside the frames of the point file and are not drawn (the first "
                     "is line " +
                     std::to_string(report.firstOutOfRangeLine) +
                     "). A raw frame 0 starts a new segment numbered on from the line before it.",
                 std::string(kWarningCaption)});
}

bool FailLoad(MessageSink& messages, std::string_view text, const std::string& caption) {
  messages.Show({std::string(text), caption});
  return false;
}

}  // namespace

std::int32_t AddTrajectory(TrackStore& store, const TrajectoryHeader& header, MessageSink& messages,
                           MemoryBudget& budget) {
  std::vector<Trajectory>& table = store.trajectories;
  // Entries are created only when every entry has samples, and each trajectory gets its
  // samples before the next header is read, so only the last entry can be without samples.
  // Looking at that one alone finds the same entry as a search from the front, without
  // making a file of many trajectories quadratic to load.
  if (!table.empty() && table.back().samples.empty()) {
    return static_cast<std::int32_t>(table.size() - 1);
  }
  if (!MakeRoom(table, budget)) {
    ShowTrajectoryMemoryFailure(messages);
    FreeTrajectories(store);
    return -1;
  }
  table.push_back(Trajectory{{}, header});
  return static_cast<std::int32_t>(table.size() - 1);
}

bool LoadTrajectoryFile(TrackStore& store, std::string_view videoPath, MessageSink& messages,
                        const TrajectoryFileLimits& limits, TrajectoryFileReport* report) {
  TrajectoryFileReport unreported;
  TrajectoryFileReport& facts = report ? *report : unreported;
  facts = {};
  FreeTrajectories(store);
  ClearTrajectoryIndex(store);

  const std::optional<std::string> path =
      VideoCompanionPath(videoPath, kTrajectoryFileSuffix, messages);
  if (!path) return false;
  facts.path = *path;
  OpenedFile file;
  if (!OpenForReading(path->c_str(), file) || !SkipByteOrderMark(file.handle.get()))
    return FailLoad(messages, kFileOpenFailedText, *path);

  MemoryBudget budget(limits.memoryBudgetBytes);
  TrajectoryFileReading reading(store, messages, budget, facts);
  bool read = false;
  try {
    read = ReadAllLines(file, limits.chunkBytes, reading, facts);
  } catch (const std::bad_alloc&) {
    // The working buffers could not be had: nothing beyond them was lost.
    ShowTrajectoryMemoryFailure(messages);
  }
  file.handle.reset();
  if (!read) return FailLoad(messages, kLoadTrajectoriesFailedText, *path);

  const std::uint64_t stored = reading.storedSamples();
  if (stored > kMaxEntries ||
      !AllocateArray(store.frameTrajectoryList, stored, FrameTrajectoryList{}, budget)) {
    return FailLoad(messages, kTrajectoryListMemoryText, std::string(kErrorCaption));
  }
  facts.cappedSlots = BuildFrameTrajectoryIndex(store, messages, budget);
  WarnOfNothingToDraw(facts, messages);
  WarnOfSamplesOutsideTheFrames(store, facts, messages);
  return true;
}

}  // namespace ostrel
