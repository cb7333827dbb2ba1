// Reads arbitrary bytes as the grabbed frame "1.bmp" that an annotated snapshot reads back,
// and checks that a picture is either refused with one message or annotated into a complete
// file of the size its headers call for, the same bytes every time.
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "overlay/annotated_snapshot.h"
#include "overlay/bitmap_headers.h"
#include "overlay/overlay_pens.h"
#include "tests/support/point_file_writer.h"
#include "tests/support/recording_messages.h"
#include "tests/support/temp_folder.h"
#include "tests/support/trajectory_file_writer.h"
#include "track/frame_lookup.h"
#include "track/track_data.h"

namespace {

using ostrel::fuzzing::Require;

// Frame 1 of a clip holds points at the picture's corners and centre and a trajectory whose
// trail and box cross the whole picture, so that every fuzzed picture gets drawn into.
ostrel::TrackStore MakeStore() {
  using namespace ostrel::testing;
  static const TempFolder folder;
  WritePointFile(folder.File("clip.lpa"), {{0, 1000, {{0.0, 0.0}, {0.5, 0.5}}},
                                           {1, 1040, {{1.0, 1.0}, {0.0, 1.0}, {0.99, 0.01}}}});
  TrajectoryRecord record{3, 0, 1.5, 0.5, 0.9, {}};
  record.samples.push_back({0, 1000, {{{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}}}, 1, 0});
  record.samples.push_back({1, 1040, {{{0.2, 0.9}, {0.8, 0.9}, {0.8, 0.1}, {0.2, 0.1}}}, 1, 0});
  WriteTrajectoryFile(folder.File("clip.traj"), {record});
  ostrel::TrackStore store;
  DiscardMessages messages;
  ostrel::LoadTrackData(store, folder.File("clip.avi"), messages);
  ostrel::FindFrameForTime(store, 1040);
  return store;
}

// One annotation of `image` shown in `rect`; checks what it gives.
std::optional<std::vector<std::uint8_t>> Annotate(std::span<const std::uint8_t> image,
                                                  const ostrel::TrackStore& store,
                                                  ostrel::VideoRect rect) {
  ostrel::testing::RecordingMessages messages;
  const ostrel::OverlayScene scene{store, rect};
  auto snapshot =
      ostrel::AnnotateCapturedFrame(image, scene, ostrel::MakeOverlayPens(), "1.bmp", messages);
  Require(snapshot ? messages.shown.empty() : messages.shown.size() == 1);
  if (!snapshot) return snapshot;
  Require(snapshot->size() >= ostrel::kBitmapPixelOffset);
  Require(
      std::equal(image.begin(), image.begin() + ostrel::kBitmapFileHeaderBytes, snapshot->begin()));
  const auto info = ostrel::DecodeBitmapInfoHeader(
      std::span<const std::uint8_t>(*snapshot)
          .subspan<ostrel::kBitmapFileHeaderBytes, ostrel::kBitmapInfoHeaderBytes>());
  Require(info.biBitCount == 24 && info.biWidth > 0 && info.biHeight > 0);
  Require(ostrel::BitmapImageSize(info) == info.biSizeImage);
  Require(snapshot->size() == ostrel::kBitmapPixelOffset + info.biSizeImage);
  return snapshot;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ostrel::TrackStore store = MakeStore();
  const std::span<const std::uint8_t> image(data, size);
  // As a capture does it: the picture shown at the size the grabber reported, which a file
  // replaced in between need not match, so a fixed size is tried as well.
  const auto first = Annotate(image, store, {0, 0, 64, 48});
  if (!first) return 0;
  const auto info = ostrel::DecodeBitmapInfoHeader(
      image.subspan<ostrel::kBitmapFileHeaderBytes, ostrel::kBitmapInfoHeaderBytes>());
  Require(Annotate(image, store, {0, 0, 64, 48}) == first);
  const auto own = Annotate(image, store, {0, 0, info.biWidth, info.biHeight});
  Require(own.has_value());
  return 0;
}
