#include "track/large_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace ostrel {

void AskForLargePages(void* start, std::size_t bytes) {
  // The large page of x86-64 and of most 64-bit ARM systems.
  constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
  const auto begin = reinterpret_cast<std::uintptr_t>(start);
  const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t end = (begin + bytes) & ~(kLargePage - 1);
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

}  // namespace ostrel
