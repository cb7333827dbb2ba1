#include "track/sample_memory.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

#include <cstdint>

namespace ostrel {
namespace {

// Blocks start on the boundary of a large page of x86-64 and of most 64-bit ARM systems.
constexpr std::size_t kLargePage = std::size_t{2} << 20;
// Left unused after each space, so that under AddressSanitizer a read past the end of an array
// meets poisoned bytes rather than the next array.
constexpr std::size_t kGap = alignof(std::max_align_t);

std::size_t RoundUp(std::size_t bytes, std::size_t unit) {
  if (bytes > static_cast<std::size_t>(-1) - unit) throw std::bad_alloc();
  return (bytes + unit - 1) / unit * unit;
}

}  // namespace

void AskForLargePages(void* start, std::size_t bytes) {
  const auto begin = reinterpret_cast<std::uintptr_t>(start);
  const std::uintptr_t first = RoundUp(begin, kLargePage);
  const std::uintptr_t end = (begin + bytes) / kLargePage * kLargePage;
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

SampleMemory::~SampleMemory() {
  for (const Block& block : blocks_) {
    ASAN_UNPOISON_MEMORY_REGION(block.start, block.bytes);
    munmap(block.start, block.bytes);
  }
}

void* SampleMemory::Allocate(std::size_t bytes) {
  const std::size_t taken = RoundUp(bytes, kGap) + kGap;
  if (taken > left_) MapBlock(taken);
  void* const start = next_;
  ASAN_UNPOISON_MEMORY_REGION(start, bytes);
  next_ += taken;
  left_ -= taken;
  return start;
}

void SampleMemory::MapBlock(std::size_t atLeast) {
  const std::size_t bytes = RoundUp(atLeast, kLargePage);
  // One large page more than the block, so that the block can start on a boundary.
  const std::size_t span = bytes + kLargePage;
  blocks_.reserve(blocks_.size() + 1);
  void* const mapped =
      mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  blocks_.push_back({mapped, span});
  const std::uintptr_t aligned = RoundUp(reinterpret_cast<std::uintptr_t>(mapped), kLargePage);
  next_ = reinterpret_cast<std::byte*>(aligned);
  left_ = bytes;
  AskForLargePages(next_, bytes);
  ASAN_POISON_MEMORY_REGION(next_, bytes);
}

}  // namespace ostrel
