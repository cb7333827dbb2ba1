#include "video/partial_output.h"

#include <unistd.h>

namespace ostrel {
namespace {

namespace fs = std::filesystem;

// The file a path finally names, through any symbolic links.
fs::path FollowLinks(const fs::path& path) {
  std::error_code error;
  if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
  const fs::path resolved = fs::weakly_canonical(path, error);
  return error ? path : resolved;
}

// Devices, pipes and sockets take what is written as it comes; they cannot be replaced.
bool IsSpecialFile(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  return fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status);
}

}  // namespace

PartialOutput::PartialOutput(const fs::path& path) : target_(FollowLinks(path)) {
  if (IsSpecialFile(target_)) {
    writePath_ = target_;
    done_ = true;
    return;
  }
  writePath_ = target_.parent_path() /
               ("." + target_.filename().string() + "." + std::to_string(getpid()) + ".part");
}

PartialOutput::~PartialOutput() {
  if (done_) return;
  std::error_code error;
  if (fs::is_regular_file(fs::symlink_status(writePath_, error))) fs::remove(writePath_, error);
}

bool PartialOutput::Commit(std::string& error) {
  if (done_) return true;
  std::error_code failure;
  fs::rename(writePath_, target_, failure);
  if (failure) {
    error = "cannot rename the finished file to " + target_.string() + ": " + failure.message();
    return false;
  }
  done_ = true;
  return true;
}

}  // namespace ostrel
