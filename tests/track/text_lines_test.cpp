/*
 * Checks how text is cut into line pieces in three ways: TextLineReader reading a file through a
 * buffer, TakeLinePiece and WholePiecesLength working on text in memory, and PieceChunkSource
 * handing a file out in chunks. A piece ends at a line feed, and a carriage return just before
 * that line feed is dropped. A longer line comes in pieces of at most 199 characters. The file
 * reader's pieces serve as the reference, and the other two ways must give the same pieces
 * whatever the buffer or chunk size and wherever a text is split.
 */
#include "track/text_lines.h"

#include <gtest/gtest.h>

#include "tests/support/point_file_writer.h"
#include "tests/support/temp_folder.h"
#include "track/opened_file.h"
#include "track/piece_chunks.h"

namespace ostrel {
namespace {

// Writes the content to a fresh temporary file and collects every piece the reader gives. The
// buffer is 64 KiB unless a test passes a smaller one, and every read must end without a failure.
std::vector<std::string> Pieces(const std::string& content, std::size_t bufferBytes = 1 << 16) {
  testing::TempFolder folder;
  const std::string path = folder.File("lines.txt");
  testing::WriteFileBytes(path, content);
  FileHandle file(std::fopen(path.c_str(), "rb"));
  TextLineReader reader(file.get(), bufferBytes);
  std::vector<std::string> pieces;
  std::string_view piece;
  while (reader.Next(piece)) pieces.emplace_back(piece);
  EXPECT_FALSE(reader.failed());
  return pieces;
}

// A piece holds at most 199 characters. With 198 characters, the line feed still fits the same
// piece. With 199, the line feed falls into the next piece, which is empty, so an extra "" appears
// before "y". A 450-character line gives pieces of 199, 199 and 52.
TEST(TextLineReader, EndsLinesAtLineFeedsAndCarriageReturnLineFeeds) {
  using Lines = std::vector<std::string>;
  const struct {
    const char* why;
    std::string content;
    Lines pieces;
  } cases[] = {
      {"empty file", "", {}},
      {"no final line end", "a\nb", {"a", "b"}},
      {"final line end", "a\nb\n", {"a", "b"}},
      {"blank lines", "\n\nx\n", {"", "", "x"}},
      {"carriage return line feed", "a b\r\nc\r\n", {"a b", "c"}},
      {"a lone carriage return stays", "a\rb\n", {"a\rb"}},
      {"198 characters and the line end fit one piece",
       std::string(198, 'x') + "\ny",
       {std::string(198, 'x'), "y"}},
      {"199 characters leave the line end to a piece of its own",
       std::string(199, 'x') + "\ny",
       {std::string(199, 'x'), "", "y"}},
      {"the same with a carriage return",
       std::string(199, 'x') + "\r\ny",
       {std::string(199, 'x'), "", "y"}},
      {"a long line comes in pieces",
       std::string(450, 'z') + "\n",
       {std::string(199, 'z'), std::string(199, 'z'), std::string(52, 'z')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Pieces(c.content), c.pieces);
  }
}

// Lines run from 0 to 429 characters (line * 7 % 430), so many are cut into pieces, and every
// third line ends in CR LF. Buffers of 1 and 403 bytes force refills inside lines and between a
// carriage return and its line feed.
TEST(TextLineReader, GivesTheSamePiecesWhateverItsBufferSize) {
  std::string content;
  for (int line = 0; line < 500; ++line) {
    content +=
        std::string(static_cast<std::size_t>(line * 7 % 430), static_cast<char>('a' + line % 26));
    content += line % 3 == 0 ? "\r\n" : "\n";
  }
  const std::vector<std::string> reference = Pieces(content, 1 << 20);
  EXPECT_EQ(Pieces(content, 1), reference);
  EXPECT_EQ(Pieces(content, 403), reference);
}

// Lines of many lengths around a piece's reach, with both line ends, and a tail without any.
std::string MixedLines() {
  // Lengths reach 619 characters (line * 13 % 620), so a line can need up to four pieces. The
  // 450-character tail without a line end gives pieces of 199, 199 and 52.
  std::string content;
  for (int line = 0; line < 300; ++line) {
    content +=
        std::string(static_cast<std::size_t>(line * 13 % 620), static_cast<char>('a' + line % 26));
    content += line % 4 == 0 ? "\r\n" : "\n";
  }
  return content + std::string(450, 'q');
}

// Loops until the view is empty, so TakeLinePiece must drop each piece it returns from the front
// of the view.
std::vector<std::string> PiecesOf(std::string_view text) {
  std::vector<std::string> pieces;
  while (!text.empty()) pieces.emplace_back(TakeLinePiece(text));
  return pieces;
}

// WholePiecesLength gives the length of a prefix whose pieces can no longer change. The pieces of
// that prefix, followed by the pieces of the rest of the full text, must equal the pieces of the
// full text. This is checked for cuts every 37 bytes.
TEST(LinePieces, SplittingWhereWholePiecesEndChangesNoPiece) {
  const std::string content = MixedLines();
  const std::vector<std::string> reference = Pieces(content);
  ASSERT_EQ(PiecesOf(content), reference);
  // A text without line feeds splits after full-length pieces only.
  const std::string unbroken(1000, 'u');
  for (const std::string& text : {content, unbroken}) {
    for (std::size_t cut = 0; cut < text.size(); cut += 37) {
      const std::string_view front = std::string_view(text).substr(0, cut);
      const std::size_t whole = WholePiecesLength(front);
      ASSERT_LE(whole, cut);
      std::vector<std::string> split = PiecesOf(front.substr(0, whole));
      for (std::string& piece : PiecesOf(std::string_view(text).substr(whole)))
        split.push_back(std::move(piece));
      ASSERT_EQ(split, PiecesOf(text)) << "cut at " << cut;
    }
  }
}

// Text up to just after the last line feed is settled. Without a line feed, only whole
// kLinePieceChars pieces are settled, and only once kLinePieceWindow bytes are in view. For
// "a\nbb\r\ncc" that gives the 6 bytes of "a\nbb\r\n".
TEST(LinePieces, WholePiecesEndAfterTheLastLineFeedOrAfterFullPieces) {
  const struct {
    const char* why;
    std::string text;
    std::size_t whole;
  } cases[] = {
      {"empty", "", 0},
      {"no line end yet", "frame=1 time=2", 0},
      {"after the last line feed", "a\nbb\r\ncc", 6},
      {"a piece's reach without a line feed holds one piece", std::string(kLinePieceWindow, 'x'),
       kLinePieceChars},
      {"one byte less decides nothing", std::string(kLinePieceWindow - 1, 'x'), 0},
      {"two pieces' reach", std::string(kLinePieceChars + kLinePieceWindow, 'x'),
       2 * kLinePieceChars},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(WholePiecesLength(c.text), c.whole);
  }
}

// Joining the chunks must restore the file byte for byte, and cutting each chunk on its own must
// give the reader's pieces. So a chunk has to end where a piece ends, even when chunkBytes is 1
// and smaller than any piece.
TEST(PieceChunkSource, ChunksGiveTheFilesPiecesWhateverTheirSize) {
  const std::string content = MixedLines();
  const std::vector<std::string> reference = Pieces(content);
  testing::TempFolder folder;
  const std::string path = folder.File("chunks.txt");
  testing::WriteFileBytes(path, content);
  for (const std::size_t chunkBytes :
       {std::size_t{1}, std::size_t{500}, std::size_t{4096}, std::size_t{1} << 20}) {
    SCOPED_TRACE(chunkBytes);
    FileHandle file(std::fopen(path.c_str(), "rb"));
    PieceChunkSource source(file.get(), chunkBytes);
    ChunkBytes chunk;
    std::string joined;
    std::vector<std::string> pieces;
    while (source.Next(chunk)) {
      const std::string_view text = chunk.view();
      joined += text;
      for (std::string& piece : PiecesOf(text)) pieces.push_back(std::move(piece));
    }
    EXPECT_FALSE(source.failed());
    EXPECT_EQ(joined, content);
    EXPECT_EQ(pieces, reference);
  }
}

}  // namespace
}  // namespace ostrel
