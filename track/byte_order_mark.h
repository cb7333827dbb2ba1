#pragma once

#include <cstdio>

namespace ostrel {

// Editors on Windows often begin a UTF-8 text file with a byte-order mark. It is no part of
// the first line, so a text reader passes over it: moves `file` (at its start) past the three
// bytes when they are there, and back to the start otherwise. False only when the file
// cannot be moved back.
bool SkipByteOrderMark(std::FILE* file);

}  // namespace ostrel
