#include "track/point_file.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#include "track/companion_paths.h"
#include "track/memory_budget.h"
#include "track/opened_file.h"
#include "track/sample_memory.h"
#include "track/segment_frames.h"

namespace ostrel {
namespace {

static_assert(std::endian::native == std::endian::little,
              "points are copied as stored: the file's doubles are little-endian");

// A point file is a bare sequence of little-endian records:
//   int32 raw frame number (0 starts a new segment), int32 clock time in ms,
//   int16 point count n, then n pairs of IEEE-754 doubles (x, y).
constexpr std::size_t kPointBytes = 16;
constexpr std::size_t kReadChunkBytes = std::size_t{1} << 20;
constexpr std::uint64_t kMaxIndexable = static_cast<std::uint64_t>(INT32_MAX);
constexpr std::uint64_t kMaxPointsPerRecord = 32767;

struct PointRecordHeader {
  std::int32_t frame = 0;  // absolute, after segment renumbering
  std::int32_t clockMs = 0;
  std::int16_t pointCount = 0;
  std::size_t firstPoint = 0;
};

// Walks the records of a point file in order, numbering the frames absolutely: a raw frame
// number 0 starts a new segment after the frame of the record read just before it. How the
// reading ends goes into `report`.
//
// The file is read straight into the point array, each byte at its own offset, and each
// record's points are moved down over the headers before them while they are still in the
// cache: the points are copied once by the kernel and once more, nearby, instead of through a
// buffer into cold memory. The array holds at least as many bytes as the file.
class PointRecordReader {
 public:
  PointRecordReader(std::FILE* file, std::uint64_t fileBytes, PointArray& points,
                    PointFileReport& report)
      : file_(file),
        fileBytes_(fileBytes),
        bytes_(reinterpret_cast<unsigned char*>(points.data())),
        arrayBytes_(points.size() * kPointBytes),
        report_(report) {}

  // The next record, its points now in place; nothing at the end of the usable data.
  std::optional<PointRecordHeader> Next() {
    const std::uint64_t recordStart = next_;
    const std::size_t held = Hold(kHeaderBytes);
    if (held == 0) return Stop(PointFileEnd::Complete, recordStart);

    const auto raw = static_cast<std::int32_t>(Field(0, 4));
    if (raw < 0) return Stop(PointFileEnd::Damaged, recordStart, "negative frame number");
    const std::int64_t frame = segments_.Next(raw);
    if (frame > std::numeric_limits<std::int32_t>::max()) {
      return Stop(PointFileEnd::Damaged, recordStart, "frame number beyond 32 bits");
    }
    if (held <= 8) return Stop(PointFileEnd::CutShort, recordStart);
    const auto clock = static_cast<std::int32_t>(Field(4, 4));
    const auto pointCount = static_cast<std::int16_t>(Field(8, 2));
    if (pointCount < 0) return Stop(PointFileEnd::Damaged, recordStart, "negative point count");
    const std::size_t wanted = static_cast<std::size_t>(pointCount) * kPointBytes;
    const std::size_t delivered = Hold(held + wanted) - held;
    if (pointCount > 0 && delivered == 0) return Stop(PointFileEnd::CutShort, recordStart);
    if (cursor_ + wanted > arrayBytes_) {
      return Stop(PointFileEnd::Damaged, recordStart, "more points than the file holds");
    }

    // Bytes the file does not hold read as zero.
    std::memmove(bytes_ + cursor_, bytes_ + next_ + held, delivered);
    std::memset(bytes_ + cursor_ + delivered, 0, wanted - delivered);
    report_.lastPointsIncomplete = delivered < wanted || held < kHeaderBytes;
    next_ += held + delivered;
    const PointRecordHeader header{static_cast<std::int32_t>(frame), clock, pointCount,
                                   cursor_ / kPointBytes};
    cursor_ += wanted;
    return header;
  }

  std::size_t pointsRead() const { return cursor_ / kPointBytes; }

 private:
  static constexpr std::size_t kHeaderBytes = 10;

  // Reads on until `count` unread bytes are in the array or the file has no more; gives how
  // many there are, at most `count`.
  std::size_t Hold(std::size_t count) {
    while (read_ - next_ < count && read_ < fileBytes_ && !failed_) {
      const std::size_t want = static_cast<std::size_t>(
          std::min<std::uint64_t>({kReadChunkBytes, fileBytes_ - read_, arrayBytes_ - read_}));
      const std::size_t got = std::fread(bytes_ + read_, 1, want, file_);
      read_ += got;
      failed_ = got < want && std::ferror(file_) != 0;
      // A file that shrank while it was read ends where its bytes end.
      if (got == 0) fileBytes_ = read_;
    }
    return static_cast<std::size_t>(std::min<std::uint64_t>(count, read_ - next_));
  }

  // A little-endian field of the record at `next_`; bytes the file does not hold read as 0.
  std::uint32_t Field(std::size_t at, std::size_t size) const {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size && next_ + at + i < read_; ++i) {
      value |= static_cast<std::uint32_t>(bytes_[next_ + at + i]) << (8 * i);
    }
    return value;
  }

  std::nullopt_t Stop(PointFileEnd end, std::uint64_t recordStart, std::string damage = {}) {
    report_.end = failed_ ? PointFileEnd::ReadError : end;
    report_.endOffset = recordStart;
    report_.damage = std::move(damage);
    return std::nullopt;
  }

  std::FILE* file_;
  std::uint64_t fileBytes_;
  unsigned char* bytes_;
  std::size_t arrayBytes_;
  PointFileReport& report_;
  SegmentFrames segments_;
  std::size_t cursor_ = 0;  // where the next record's points go
  std::size_t next_ = 0;    // the file offset, and array offset, of the next record
  std::size_t read_ = 0;    // the bytes of the file read so far
  bool failed_ = false;
};

// Smallest and largest absolute frame of the records taken; -1 and 0 while there is none,
// which gives an empty file its two record-less slots.
struct FrameRange {
  std::int64_t first = -1;
  std::int64_t last = 0;

  void Add(std::int64_t frame) {
    if (first == -1) {
      first = last = frame;
    } else {
      first = std::min(first, frame);
      last = std::max(last, frame);
    }
  }
  std::int64_t slotCount() const { return last - first + 1; }
};

// One pass over the file, straight into the store. The point array is reserved for the most
// the file can hold (every byte a point, plus a last record claiming more than is left); the
// pages of its unused tail are never touched, so they cost address space but no memory.
// False when the memory cannot be had.
bool ReadRecords(const OpenedFile& file, TrackStore& store, FrameRange& range,
                 PointFileReport& report) {
  MemoryBudget addressSpace;
  if (!AllocateArray(store.points, file.size / kPointBytes + kMaxPointsPerRecord, addressSpace)) {
    return false;
  }
  AskForLargePages(store.points.data(), store.points.size() * sizeof(TrackPoint));
  PointRecordReader reader(file.handle.get(), file.size, store.points, report);
  try {
    while (const std::optional<PointRecordHeader> header = reader.Next()) {
      if (store.pointFrames.size() >= kMaxIndexable) return false;
      store.pointFrames.push_back({header->frame, header->clockMs, header->pointCount,
                                   static_cast<std::int32_t>(header->firstPoint)});
      range.Add(header->frame);
    }
    // Give back a tail worth a copy; a small one stays reserved and never becomes resident.
    const std::size_t kept = reader.pointsRead();
    store.points.resize(kept);
    if (store.points.capacity() - kept > kept / 8 + kMaxPointsPerRecord) {
      store.points.shrink_to_fit();
    }
    store.pointFrames.shrink_to_fit();
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Every record is named by the slot of its frame; a later record of the same frame wins.
void IndexRecords(TrackStore& store, std::int64_t firstFrame) {
  for (std::size_t j = 0; j < store.pointFrames.size(); ++j) {
    const auto slot = static_cast<std::size_t>(store.pointFrames[j].frame - firstFrame);
    store.frameIndex[slot] = static_cast<std::int32_t>(j);
  }
}

void DropPointData(TrackStore& store) {
  std::vector<PointFrame>().swap(store.pointFrames);
  PointArray().swap(store.points);
  FreeFrameIndexes(store);
}

bool Fail(TrackStore& store, MessageSink& messages, std::string_view text, std::string caption) {
  DropPointData(store);
  messages.Show({std::string(text), std::move(caption)});
  return false;
}

// Point data stays usable up to a damaged record or the cut that ended the file early; the
// user is told where, and how much was taken.
void ReportEarlyEnd(const PointFileReport& report, std::uint64_t records, MessageSink& messages) {
  const std::string file = "The point file " + report.path;
  const std::string at = std::to_string(report.endOffset);
  const std::string loaded = " The " + std::to_string(records) + " records before it were loaded.";
  std::string text;
  switch (report.end) {
    case PointFileEnd::Damaged:
      text = file + " is damaged at byte " + at + " (" + report.damage + ")." + loaded;
      break;
    case PointFileEnd::ReadError:
      text = file + " could not be read past byte " + at + "." + loaded;
      break;
    case PointFileEnd::CutShort:
      text = file + " is cut short at byte " + std::to_string(report.fileBytes) +
             ", inside the record at byte " + at + ", which was dropped." + loaded;
      break;
    case PointFileEnd::Complete:
      if (!report.lastPointsIncomplete) return;
      text = file + " is cut short at byte " + std::to_string(report.fileBytes) +
             ", inside its last record; what is missing of it reads as 0.";
      break;
  }
  messages.Show({std::move(text), std::string(kWarningCaption)});
}

}  // namespace

bool LoadPointFile(TrackStore& store, std::string_view videoPath, MessageSink& messages,
                   const PointFileLimits& limits, PointFileReport* report) {
  DropPointData(store);
  const std::optional<std::string> path = VideoCompanionPath(videoPath, kPointFileSuffix, messages);
  if (!path) return false;

  OpenedFile file;
  if (!OpenForReading(path->c_str(), file))
    return Fail(store, messages, kFileOpenFailedText, *path);
  PointFileReport facts;
  facts.path = *path;
  facts.fileBytes = file.size;
  FrameRange range;
  const bool read = ReadRecords(file, store, range, facts);
  if (report) *report = facts;

  // The budget is held against the arrays the store keeps.
  MemoryBudget budget(limits.memoryBudgetBytes);
  if (!read || !budget.Take(store.pointFrames.size() * sizeof(PointFrame)) ||
      !budget.Take(store.points.size() * sizeof(TrackPoint))) {
    return Fail(store, messages, kTooBigPointFileText, *path);
  }
  const std::int64_t slotCount = range.slotCount();
  if (slotCount > std::min<std::int64_t>(limits.maxSlotCount, INT32_MAX) ||
      !AllocateArray(store.frameIndex, static_cast<std::uint64_t>(slotCount), std::int32_t{-1},
                     budget)) {
    return Fail(store, messages, kFrameIndexMemoryText, std::string(kErrorCaption));
  }
  if (!AllocateArray(store.frameTrajectoryIndex, static_cast<std::uint64_t>(slotCount),
                     FrameTrajectoryIndex{}, budget)) {
    return Fail(store, messages, kTrajectoryIndexMemoryText, std::string(kErrorCaption));
  }
  IndexRecords(store, range.first);

  store.firstFrame = static_cast<std::int32_t>(range.first);
  store.slotCount = static_cast<std::int32_t>(slotCount);
  store.CurrentSlot = -1;
  ReportEarlyEnd(facts, store.pointFrames.size(), messages);
  return true;
}

}  // namespace ostrel
