// Pictures for the end-to-end tests, compared pixel by pixel.
//   window_picture shot WINDOW_ID FILE.ppm   saves the window's pixels
//   window_picture differ A B [X Y W H]      prints how many pixels of A and B differ (in the
//                                            rectangle, when given)
// A and B are binary PPMs or uncompressed 24-bit bottom-up BMPs of the same size. Exit 0 on
// success, 1 when a picture cannot be read or taken, 2 on wrong usage.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "window_screenshot.h"

namespace {

using ostrel::testing::Rgb;

// A decoded picture in top-to-bottom, row-major order whichever format it came from, so two
// pictures of one size compare pixel by pixel.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // rows top to bottom

  // No bounds check is made: callers keep x below width and y below height, and pixel (x, y) sits
  // at y * width + x.
  const Rgb& At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

std::optional<std::string> ReadBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

// Reads four bytes as an unsigned little-endian number by shifting in the highest byte first;
// bytes 16 00 00 00 give 22.
std::uint32_t Little32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

std::optional<Picture> FromBmp(const std::string& bytes) {
  // Needs the 54 bytes of file and info headers. The four bytes at 28 hold the two-byte bit count,
  // which must be 24, and the first half of the compression field, which must be zero.
  if (bytes.size() < 54 || Little32(bytes, 28) >> 16 != 0 || (Little32(bytes, 28) & 0xffff) != 24)
    return std::nullopt;
  Picture picture{static_cast<int>(Little32(bytes, 18)), static_cast<int>(Little32(bytes, 22)), {}};
  const std::size_t offset = Little32(bytes, 10);
  // Each BMP row is padded to a multiple of four bytes: a width of 5 gives 15 bytes of pixels and
  // a stride of 16.
  const std::size_t stride = (static_cast<std::size_t>(picture.width) * 3 + 3) / 4 * 4;
  // A top-down BMP stores a negative height, which the int cast keeps negative, so it is turned
  // away here along with files too short for every row.
  if (picture.width <= 0 || picture.height <= 0 ||
      bytes.size() < offset + stride * static_cast<std::size_t>(picture.height))
    return std::nullopt;
  for (int y = 0; y < picture.height; ++y) {
    // Rows are stored bottom-up, so picture row y comes from stored row height - 1 - y; each pixel
    // is stored blue, green, red and is put back as red, green, blue.
    const std::size_t row = offset + stride * static_cast<std::size_t>(picture.height - 1 - y);
    for (int x = 0; x < picture.width; ++x) {
      const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data() + row + x * 3);
      picture.pixels.push_back({p[2], p[1], p[0]});
    }
  }
  return picture;
}

std::optional<Picture> FromPpm(const std::string& bytes) {
  std::istringstream in(bytes);
  std::string magic;
  int maxValue = 0;
  Picture picture;
  in >> magic >> picture.width >> picture.height >> maxValue;
  // Skips the single whitespace byte after the maximum value, so the pixel data starts at the next
  // byte.
  in.get();
  const auto start = static_cast<std::size_t>(in.tellg());
  const std::size_t count =
      static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
  if (magic != "P6" || maxValue != 255 || picture.width <= 0 || picture.height <= 0 ||
      bytes.size() < start + count * 3)
    return std::nullopt;
  for (std::size_t i = 0; i < count; ++i) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data() + start + i * 3);
    picture.pixels.push_back({p[0], p[1], p[2]});
  }
  return picture;
}

std::optional<Picture> ReadPicture(const char* path) {
  const std::optional<std::string> bytes = ReadBytes(path);
  if (!bytes) return std::nullopt;
  // Only a leading BM picks the BMP reader; anything else goes to the PPM reader, which rejects
  // whatever does not start with P6.
  return bytes->rfind("BM", 0) == 0 ? FromBmp(*bytes) : FromPpm(*bytes);
}

int Shot(const char* windowId, const char* path) {
  ostrel::testing::Screenshot shot;
  // strtoul with base 0 takes the window id in decimal or with a 0x prefix.
  if (!TakeScreenshot(static_cast<xcb_window_t>(std::strtoul(windowId, nullptr, 0)), shot)) {
    std::fprintf(stderr, "window_picture: cannot read the window's pixels\n");
    return 1;
  }
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << shot.width << ' ' << shot.height << "\n255\n";
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x)
      for (int channel : shot.At(x, y)) out.put(static_cast<char>(channel));
  return out ? 0 : 1;
}

// argv starts at the first picture path; argc is 2 without a rectangle and 6 with one.
int Differ(char* argv[], int argc) {
  const std::optional<Picture> a = ReadPicture(argv[0]);
  const std::optional<Picture> b = ReadPicture(argv[1]);
  if (!a || !b || a->width != b->width || a->height != b->height) {
    std::fprintf(stderr, "window_picture: %s and %s are not two pictures of one size\n", argv[0],
                 argv[1]);
    return 1;
  }
  int left = 0, top = 0, width = a->width, height = a->height;
  if (argc == 6) {
    left = std::atoi(argv[2]);
    top = std::atoi(argv[3]);
    width = std::atoi(argv[4]);
    height = std::atoi(argv[5]);
  }
  long differing = 0;
  // The rectangle is clipped to the picture: left -10 and width 30 on a 16-pixel-wide picture
  // checks x from 0 to 15.
  for (int y = std::max(top, 0); y < std::min(top + height, a->height); ++y)
    for (int x = std::max(left, 0); x < std::min(left + width, a->width); ++x)
      differing += a->At(x, y) != b->At(x, y) ? 1 : 0;
  std::printf("%ld\n", differing);
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc == 4 && std::strcmp(argv[1], "shot") == 0) return Shot(argv[2], argv[3]);
  // Four arguments are differ and two paths, and eight add the rectangle's four numbers.
  if ((argc == 4 || argc == 8) && std::strcmp(argv[1], "differ") == 0)
    return Differ(argv + 2, argc - 2);
  std::fprintf(stderr,
               "usage: window_picture shot WINDOW_ID FILE.ppm\n"
               "       window_picture differ A B [X Y W H]\n");
  return 2;
}
