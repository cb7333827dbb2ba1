/*
 * Hands out a text file in chunks that each end at the end of a whole line piece: the bytes after
 * that point go into carry_ and open the next chunk. Once the file runs out, the last chunk keeps
 * everything that is left.
 */
#include "track/piece_chunks.h"

#include <algorithm>

#include "track/text_lines.h"

namespace ostrel {

// Never less than two piece windows, so that a full chunk is longer than a piece's reach.
PieceChunkSource::PieceChunkSource(std::FILE* file, std::size_t chunkBytes)
    : file_(file), chunkBytes_(std::max(chunkBytes, 2 * kLinePieceWindow)) {}

bool PieceChunkSource::Next(ChunkBytes& chunk) {
  auto& bytes = chunk.bytes_;
  bytes.assign(carry_.begin(), carry_.end());
  carry_.clear();
  std::size_t size = bytes.size();
  // Leaves room for at least one window of new bytes even when the carry alone fills chunkBytes_.
  bytes.resize(std::max(size + kLinePieceWindow, chunkBytes_));
  while (!atEnd_ && size < bytes.size()) {
    const std::size_t got = std::fread(bytes.data() + size, 1, bytes.size() - size, file_);
    size += got;
    if (got == 0) {
      atEnd_ = true;
      failed_ = std::ferror(file_) != 0;
    }
  }
  bytes.resize(size);
  // The final chunk keeps any unfinished piece; with no bytes left, false ends the reading.
  if (atEnd_) return size > 0;
  // A full chunk always holds a whole piece, since it is longer than a piece's reach.
  const auto whole = static_cast<std::ptrdiff_t>(WholePiecesLength(chunk.view()));
  carry_.assign(bytes.begin() + whole, bytes.end());
  bytes.resize(static_cast<std::size_t>(whole));
  return true;
}

}  // namespace ostrel
