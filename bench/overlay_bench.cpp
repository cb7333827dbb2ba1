// One live redraw of a busy frame (200 points and 20 trajectories on 1280 x 720; 1,000 points
// and 100 trajectories on 1920 x 1080), each trajectory with a trail through 51 samples and
// its box. Alternating two frames makes every redraw take away a full overlay and draw a new
// one, with each trail a sample on or back, as playback moves it a few samples a redraw. And
// what applying the mask adds to painting one 1080p frame, and the redraw and blend that a
// rendered 720p frame costs, and that blend alone. And a tenth of a second of busy playback: a
// redraw and three frames shown. And the busy redraw with each drawing option changed.
#include <benchmark/benchmark.h>

#include <QPainter>

#include "bench/busy_scene.h"
#include "overlay/frame_overlay.h"
#include "overlay/live_overlay.h"
#include "overlay/overlay_mask.h"
#include "overlay/overlay_show.h"
#include "overlay/yuv_layer_blend.h"

namespace ostrel {
namespace {

// Arguments: points, trajectories, client width, client height.
void BM_RedrawOverlays(benchmark::State& state) {
  TrackStore store = BusyStore(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const int width = static_cast<int>(state.range(2));
  const int height = static_cast<int>(state.range(3));
  const VideoRect rect{0, 0, width, height};
  auto overlay = CreateOverlayResources(QSize(width, height));
  std::int32_t slot = 0;
  for (auto _ : state) {
    store.CurrentSlot = slot;
    RedrawOverlays(*overlay, {store, rect}, true);
    slot = (slot + 1) % kBusySlots;
    benchmark::DoNotOptimize(overlay->trajectorySpans.data());
  }
  // What one redraw leaves to be shown: point pixels, and trajectory pixels in spans.
  std::size_t pointPixels = 0;
  for (const PixelSpan& span : overlay->pointSpans)
    pointPixels += static_cast<std::size_t>(span.right - span.left + 1);
  std::size_t trajectoryPixels = 0;
  for (const ColourSpan& span : overlay->trajectorySpans)
    trajectoryPixels += static_cast<std::size_t>(span.right - span.left + 1);
  state.counters["point_px"] = static_cast<double>(pointPixels);
  state.counters["trajectory_px"] = static_cast<double>(trajectoryPixels);
  state.counters["trajectory_spans"] = static_cast<double>(overlay->trajectorySpans.size());
}
BENCHMARK(BM_RedrawOverlays)
    ->Args({200, 20, 1280, 720})
    ->Args({1000, 100, 1920, 1080})
    ->Unit(benchmark::kMicrosecond);

// The busy 1080p redraw of BM_RedrawOverlays with one drawing option changed from the usual:
// 0 id labels, 1 pens and discs four times as wide, 2 colours by id, 3 whole trails.
void BM_RedrawOverlaysWithOptions(benchmark::State& state) {
  TrackStore store = BusyStore(1000, 100);
  const VideoRect rect{0, 0, 1920, 1080};
  auto overlay = CreateOverlayResources(QSize(rect.width, rect.height));
  OverlayOptions options;
  switch (state.range(0)) {
    case 0: options.ids = true; break;
    case 1: options.lineScale = 4; break;
    case 2: options.colouring = OverlayColouring::ById; break;
    default: options.trailReach = kWholeTrail; break;
  }
  std::int32_t slot = 0;
  for (auto _ : state) {
    store.CurrentSlot = slot;
    RedrawOverlays(*overlay, {store, rect, options}, true);
    slot = (slot + 1) % kBusySlots;
    benchmark::DoNotOptimize(overlay->trajectorySpans.data());
  }
}
BENCHMARK(BM_RedrawOverlaysWithOptions)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMicrosecond);

// Playback forward: 1,000 points and 100 trajectories at 1920 x 1080 over 300 frames, three
// frames on at each redraw (30 fps video, the timer's ten redraws a second), back to the
// start after the last (a seek every hundred redraws). Argument: how far a trajectory moves
// from one sample to the next, in thousandths of the picture (the standard deviation of each
// step), from walking people at 4 to fast traffic at 40.
void BM_RedrawOverlaysForward(benchmark::State& state) {
  constexpr int kSlots = 300;
  constexpr int kFramesARedraw = 3;
  TrackStore store = BusyStore(1000, 100, kSlots, static_cast<double>(state.range(0)) / 1000.0);
  const QSize size(1920, 1080);
  auto overlay = CreateOverlayResources(size);
  std::int32_t slot = 0;
  for (auto _ : state) {
    store.CurrentSlot = slot;
    RedrawOverlays(*overlay, {store, VideoRect{0, 0, size.width(), size.height()}}, true);
    slot = (slot + kFramesARedraw) % kSlots;
    benchmark::DoNotOptimize(overlay->trajectorySpans.data());
  }
}
BENCHMARK(BM_RedrawOverlaysForward)
    ->Arg(4)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Unit(benchmark::kMicrosecond);

// The mask of a busy 1080p overlay applied over one frame, as the picture does at every paint:
// argument 0 combines the whole mask through a painter, 1 shows the overlay as the viewer
// does, its spans straight into the picture.
void BM_ApplyOverlayMask(benchmark::State& state) {
  TrackStore store = BusyStore(1000, 100);
  auto overlay = CreateOverlayResources(QSize(1920, 1080));
  store.CurrentSlot = 0;
  RedrawOverlays(*overlay, {store, VideoRect{0, 0, 1920, 1080}}, true);
  const QImage mask = Surface(*overlay);
  QImage picture(1920, 1080, QImage::Format_RGB32);
  picture.fill(Qt::darkGray);
  for (auto _ : state) {
    if (state.range(0) == 0) {
      ApplyOverlayMask(picture, mask, QPoint(0, 0));
    } else {
      QPainter painter(&picture);
      ShowOverlay(painter, picture.rect(), *overlay, QPoint(0, 0));
    }
    benchmark::DoNotOptimize(picture.constBits());
  }
}
BENCHMARK(BM_ApplyOverlayMask)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A tenth of a second of busy 1080p playback: the timer's redraw, then three frames painted,
// each in bands of 64 rows with the overlay shown after each band, as the video view paints.
void BM_PlaybackTenth(benchmark::State& state) {
  TrackStore store = BusyStore(1000, 100);
  const QSize size(1920, 1080);
  auto overlay = CreateOverlayResources(size);
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(Qt::darkGray);
  constexpr int kBandRows = 64;  // as the video view paints
  std::int32_t slot = 0;
  for (auto _ : state) {
    store.CurrentSlot = slot;
    RedrawOverlays(*overlay, {store, VideoRect{0, 0, size.width(), size.height()}}, true);
    slot = (slot + 1) % kBusySlots;
    for (int frame = 0; frame < 3; ++frame) {
      QPainter painter(&picture);
      for (int top = 0; top < size.height(); top += kBandRows) {
        ShowOverlay(painter, QRect(0, top, size.width(), std::min(kBandRows, size.height() - top)),
                    *overlay, QPoint(0, 0));
      }
    }
    benchmark::DoNotOptimize(picture.constBits());
  }
}
BENCHMARK(BM_PlaybackTenth)->Unit(benchmark::kMicrosecond);

// A decoded 1280 x 720 4:2:0 picture of mid grey, to draw into.
struct GreyPicture {
  std::vector<std::uint8_t> luma = std::vector<std::uint8_t>(1280 * 720, 90);
  std::vector<std::uint8_t> chroma = std::vector<std::uint8_t>(640 * 360 * 2, 128);
  YuvPicture view() {
    YuvPicture picture;
    picture.width = 1280;
    picture.height = 720;
    picture.y = {luma.data(), 1280, 1};
    picture.u = {chroma.data(), 640, 1};
    picture.v = {chroma.data() + 640 * 360, 640, 1};
    return picture;
  }
};

// A rendered frame's share of the live look: the redraw of a busy 720p overlay and its mask
// blended into a decoded picture, frames alternating as in playback.
void BM_RedrawAndBlendIntoYuv(benchmark::State& state) {
  TrackStore store = BusyStore(200, 20);
  FrameOverlay overlay(OverlayStyle::Live, QSize(1280, 720));
  GreyPicture picture;
  std::int32_t slot = 0;
  for (auto _ : state) {
    store.CurrentSlot = slot;
    overlay.Draw(picture.view(), store, true);
    slot = 1 - slot;
    benchmark::DoNotOptimize(picture.luma.data());
  }
}
BENCHMARK(BM_RedrawAndBlendIntoYuv)->Unit(benchmark::kMicrosecond);

// The blend of a busy 720p mask alone.
void BM_BlendIntoYuv(benchmark::State& state) {
  TrackStore store = BusyStore(200, 20);
  store.CurrentSlot = 0;
  auto overlay = CreateOverlayResources(QSize(1280, 720));
  RedrawOverlays(*overlay, {store, {0, 0, 1280, 720}}, true);
  const QImage mask = Surface(*overlay);
  GreyPicture picture;
  for (auto _ : state) {
    BlendLayerIntoYuv(mask, LayerBlend::Xor, picture.view());
    benchmark::DoNotOptimize(picture.luma.data());
  }
}
BENCHMARK(BM_BlendIntoYuv)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostrel

BENCHMARK_MAIN();
