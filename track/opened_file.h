#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

namespace ostrel {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Opens a file for binary reading and takes its size; nothing on failure (including for
// things that are not regular, seekable files).
struct OpenedFile {
  FileHandle handle;
  std::uint64_t size = 0;
};
bool OpenForReading(const char* path, OpenedFile& opened);

}  // namespace ostrel
