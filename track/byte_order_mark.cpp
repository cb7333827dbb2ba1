/*
 * Reads the first three bytes and keeps the position past them only when they form a UTF-8 mark.
 * Otherwise it clears the stream's flags and seeks back to the start.
 */
#include "track/byte_order_mark.h"

#include <array>
#include <cstddef>

namespace ostrel {

bool SkipByteOrderMark(std::FILE* file) {
  constexpr std::array<unsigned char, 3> kMark = {0xEF, 0xBB, 0xBF};
  std::array<unsigned char, 3> start{};
  const std::size_t got = std::fread(start.data(), 1, start.size(), file);
  if (got == start.size() && start == kMark) return true;
  std::clearerr(file);
  return std::fseek(file, 0, SEEK_SET) == 0;
}

}  // namespace ostrel
