#pragma once

#include <array>
#include <cstddef>
#include <cstdio>

namespace ostrel {

// Editors on Windows often begin a UTF-8 text file with a byte-order mark. It is no part of
// the first line, so a text reader passes over it: moves `file` (at its start) past the three
// bytes when they are there, and back to the start otherwise. False only when the file
// cannot be moved back.
inline bool SkipByteOrderMark(std::FILE* file) {
  constexpr std::array<unsigned char, 3> kMark = {0xEF, 0xBB, 0xBF};
  std::array<unsigned char, 3> start{};
  const std::size_t got = std::fread(start.data(), 1, start.size(), file);
  if (got == start.size() && start == kMark) return true;
  std::clearerr(file);
  return std::fseek(file, 0, SEEK_SET) == 0;
}

}  // namespace ostrel
