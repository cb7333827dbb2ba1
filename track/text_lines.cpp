#include "track/text_lines.h"

#include <algorithm>
#include <cstring>

namespace ostrel {

std::string_view TakeLinePiece(std::string_view& text) {
  const char* const start = text.data();
  const std::size_t window = std::min(text.size(), kLinePieceWindow);
  const auto* newline = static_cast<const char*>(std::memchr(start, '\n', window));
  std::size_t taken = std::min(text.size(), kLinePieceChars);
  std::size_t length = taken;
  if (newline) {
    std::size_t lineLength = static_cast<std::size_t>(newline - start);
    const std::size_t consumed = lineLength + 1;
    if (lineLength > 0 && start[lineLength - 1] == '\r') --lineLength;  // "\r\n" is one line end
    // The line end counts as one character of the piece, as in the fixed chunk it came in.
    if (lineLength + 1 <= kLinePieceChars) {
      taken = consumed;
      length = lineLength;
    }
  }
  text.remove_prefix(taken);
  return {start, length};
}

std::size_t WholePiecesLength(std::string_view text) {
  // Every line feed ends a piece: within a piece's reach it either closes the line or, when the
  // line is too long, is left as the end of a piece of its own.
  const std::size_t lastNewline = text.rfind('\n');
  if (lastNewline != std::string_view::npos) return lastNewline + 1;
  // Without one, each piece takes kLinePieceChars bytes, known once its window is all here.
  if (text.size() < kLinePieceWindow) return 0;
  return (text.size() - kLinePieceWindow) / kLinePieceChars * kLinePieceChars + kLinePieceChars;
}

std::size_t CountLineEnds(std::string_view text) {
  std::size_t ends = 0;
  while (!text.empty()) {
    if (TakeLinePiece(text).size() != kLinePieceChars) ++ends;
  }
  return ends;
}

bool TextLineReader::Next(std::string_view& piece) {
  // Each chunk ends where a piece ends, and the last one where the file ends.
  while (rest_.empty()) {
    if (!chunks_.Next(chunk_)) return false;
    rest_ = chunk_.view();
  }
  piece = TakeLinePiece(rest_);
  return true;
}

}  // namespace ostrel
