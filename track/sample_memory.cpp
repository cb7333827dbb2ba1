#include "track/sample_memory.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>

#include "track/large_pages.h"

namespace ostrel {
namespace {

// Blocks double from the first size to the last, so that a small file takes little.
constexpr std::size_t kFirstBlock = std::size_t{2} << 20;
constexpr std::size_t kLastBlock = std::size_t{64} << 20;
// Left unused after each space, so that under AddressSanitizer a read past the end of an array
// meets poisoned bytes rather than the next array.
constexpr std::size_t kGap = alignof(std::max_align_t);

std::size_t RoundUp(std::size_t bytes, std::size_t unit) {
  if (bytes > static_cast<std::size_t>(-1) - unit) throw std::bad_alloc();
  return (bytes + unit - 1) / unit * unit;
}

}  // namespace

SampleMemory::~SampleMemory() {
  for (const Block& block : blocks_) ASAN_UNPOISON_MEMORY_REGION(block.start.get(), block.bytes);
}

std::size_t SampleMemory::MappedBytes() const {
  std::size_t bytes = 0;
  for (const Block& block : blocks_) bytes += block.bytes;
  return bytes;
}

void* SampleMemory::Allocate(std::size_t bytes) {
  const std::size_t taken = RoundUp(bytes, kGap) + kGap;
  if (taken > left_) AddBlock(taken);
  void* const start = next_;
  ASAN_UNPOISON_MEMORY_REGION(start, bytes);
  next_ += taken;
  left_ -= taken;
  return start;
}

void SampleMemory::AddBlock(std::size_t atLeast) {
  const std::size_t usual = blocks_.empty() ? kFirstBlock : std::min(2 * blocks_.back().bytes, kLastBlock);
  const std::size_t bytes = std::max(usual, atLeast);
  blocks_.reserve(blocks_.size() + 1);
  blocks_.push_back({std::make_unique_for_overwrite<std::byte[]>(bytes), bytes});
  next_ = blocks_.back().start.get();
  left_ = bytes;
  AskForLargePages(next_, bytes);
  ASAN_POISON_MEMORY_REGION(next_, bytes);
}

}  // namespace ostrel
