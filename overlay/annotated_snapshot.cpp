/*
 * Turns the grabbed frame file "1.bmp" of a target folder into a numbered, annotated snapshot. The
 * chain reads the whole file, checks its headers, converts it to a QImage, draws the overlay,
 * stores the picture back into the frame and re-encodes the bytes. Each failing step shows its
 * message through the sink, naming the path, and ends the chain with nothing.
 * WriteNumberedSnapshot is reached only after every earlier step succeeded.
 */
#include "overlay/annotated_snapshot.h"

#include "overlay/capture_messages.h"
#include "overlay/captured_frame.h"
#include "overlay/file_bytes.h"
#include "overlay/snapshot_drawing.h"

namespace ostrel {
namespace {

// The check fills frame.info from the image's headers before any bytes are copied. An incomplete
// or unsupported image shows its own message and yields no frame.
std::optional<CapturedFrame> CheckedFrame(std::span<const std::uint8_t> image,
                                          const std::string& path, MessageSink& messages) {
  CapturedFrame frame;
  switch (CheckCapturedFrame(image, frame.info)) {
    case CapturedFrameProblem::None: break;
    case CapturedFrameProblem::Incomplete:
      messages.Show(CaptureIncompleteMessage(path));
      return std::nullopt;
    case CapturedFrameProblem::Unsupported:
      messages.Show(CaptureUnsupportedMessage(path));
      return std::nullopt;
  }
  frame.image.assign(image.begin(), image.end());
  return frame;
}

// Keeps the frame's own file header bytes, re-encodes the info header from frame.info, then takes
// biSizeImage pixel bytes starting at kBitmapPixelOffset. Any bytes past those in the image are
// dropped.
std::vector<std::uint8_t> SnapshotBytes(const CapturedFrame& frame) {
  const auto info = EncodeBitmapInfoHeader(frame.info);
  std::vector<std::uint8_t> bytes(frame.image.begin(),
                                  frame.image.begin() + kBitmapFileHeaderBytes);
  bytes.insert(bytes.end(), info.begin(), info.end());
  const auto pixels = frame.image.begin() + kBitmapPixelOffset;
  bytes.insert(bytes.end(), pixels, pixels + frame.info.biSizeImage);
  return bytes;
}

}  // namespace

std::filesystem::path CapturePath(const std::filesystem::path& folder) { return folder / "1.bmp"; }

// pathForMessages only names the file in messages; the bytes come from `image`.
std::optional<std::vector<std::uint8_t>> AnnotateCapturedFrame(std::span<const std::uint8_t> image,
                                                               const OverlayScene& scene,
                                                               const OverlayPens& pens,
                                                               const std::string& pathForMessages,
                                                               MessageSink& messages) {
  std::optional<CapturedFrame> frame = CheckedFrame(image, pathForMessages, messages);
  if (!frame) return std::nullopt;
  QImage picture = PictureFromCapturedFrame(*frame);
  // A null QImage means the checked frame could not be converted; it is reported as not read.
  if (picture.isNull()) {
    messages.Show(CaptureNotReadMessage(pathForMessages));
    return std::nullopt;
  }
  DrawSnapshotOverlay(picture, scene, pens);
  StorePictureInCapturedFrame(picture, *frame);
  return SnapshotBytes(*frame);
}

bool WriteAnnotatedSnapshot(const OverlayScene& scene, const OverlayPens& pens,
                            SnapshotTarget& target) {
  const std::filesystem::path capture = CapturePath(target.folder);
  const auto image = ReadWholeFile(capture);
  // A file that cannot be read is reported under the full capture path.
  if (!image) {
    target.messages.Show(CaptureNotReadMessage(capture.string()));
    return false;
  }
  const auto snapshot =
      AnnotateCapturedFrame(*image, scene, pens, capture.string(), target.messages);
  if (!snapshot) return false;
  return WriteNumberedSnapshot(target.folder, *snapshot, target.counter, target.messages);
}

}  // namespace ostrel
