#pragma once

#include <filesystem>
#include <string>

namespace ostrel {

// An output file written under a temporary name beside it (".NAME.PID.part" in the same
// folder, so that the final rename stays within one file system) and moved onto its name
// by Commit() once complete. Until then a file of that name is left as it was, and unless
// Commit() succeeds the temporary is removed when this goes: a failed or interrupted write
// leaves nothing torn behind. A symbolic link is followed, so the file it points to is the
// one replaced. Something that is not a regular file (a device such as /dev/null, a pipe)
// is written in place, and never removed.
class PartialOutput {
 public:
  explicit PartialOutput(const std::filesystem::path& path);
  ~PartialOutput();
  PartialOutput(const PartialOutput&) = delete;
  PartialOutput& operator=(const PartialOutput&) = delete;

  // Where the writer is to write.
  const std::filesystem::path& WritePath() const { return writePath_; }

  // Gives the written file its name; false, with the reason in `error`, when it cannot.
  bool Commit(std::string& error);

 private:
  std::filesystem::path target_;
  std::filesystem::path writePath_;
  bool done_ = false;
};

}  // namespace ostrel
