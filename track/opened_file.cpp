#include "track/opened_file.h"

#include <filesystem>
#include <system_error>

namespace ostrel {

static_assert(sizeof(long) >= 8, "file offsets beyond 2 GiB are taken through long");

bool OpenForReading(const char* path, OpenedFile& opened) {
  // Directories and pipes would open but read nothing, or block: only plain files count.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  FileHandle file(std::fopen(path, "rb"));
  if (!file) return false;
  if (std::fseek(file.get(), 0, SEEK_END) != 0) return false;
  const long size = std::ftell(file.get());
  if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return false;
  // Every reader reads into memory of its own; a stdio buffer would only copy twice.
  std::setvbuf(file.get(), nullptr, _IONBF, 0);
  opened.handle = std::move(file);
  opened.size = static_cast<std::uint64_t>(size);
  return true;
}

}  // namespace ostrel
