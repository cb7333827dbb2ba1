#pragma once

#include <QPoint>
#include <cstdint>
#include <functional>
#include <optional>

#include "viewer/picture_zoom.h"
#include "viewer/playback_state.h"

class QWidget;

namespace ostrel {

class PickPopup;
class VideoView;

// What the mouse and the "0" key do to the picture: the wheel zooms it around the cursor, a
// drag pans it, a double click or "0" fits it again, and a click tells what box or point lies
// there, offering to follow a box's trajectory. It keeps the state's zoom and videoRect and
// the picture's view in step; the main window owns it and tells it of every new layout.
class PictureInteraction {
 public:
  struct Hooks {
    // Whether a video's picture is shown; without one nothing here acts.
    std::function<bool()> hasPicture;
    // The overlay brought up to the frame shown, through the current videoRect.
    std::function<void()> followShownFrame;
    // The overlay drawn again for the frame it shows, after a change of what it draws.
    std::function<void()> redrawOverlay;
  };

  // `clientArea` holds `view` and `controlBar`; the note and the mouse handling are made here,
  // owned by the client area and the view.
  PictureInteraction(PlaybackState& state, QWidget& clientArea, VideoView& view,
                     const QWidget& controlBar, Hooks hooks);

  // The picture zoomed by a turn of the wheel of `angleDelta` eighths of a degree, around the
  // picture pixel at `at` (client area), which stays where it is.
  void ZoomAt(QPoint at, int angleDelta);
  // The zoomed picture moved by `delta` pixels, as far as it still fills its place.
  void Pan(QPoint delta);
  // The whole picture fitted into its place again.
  void Fit();
  // Tells what box or point of the current frame lies at `at` (client area); where there is
  // none, the last note closes.
  void PickAt(QPoint at);

  // The picture was laid out anew at `fit` (a new size, a new video), or is about to go: it
  // is shown whole, and the note, which told of the old layout or data, closes.
  void Reset(const VideoRect& fit);

  PickPopup& popup() { return *popup_; }

 private:
  void Show(const PictureZoom& zoom);
  void Follow();

  PlaybackState& state_;
  VideoView& view_;
  const QWidget& controlBar_;
  Hooks hooks_;
  PickPopup* popup_;
  // The trajectory (its index in the store) the open note offers to follow.
  std::optional<std::int32_t> picked_;
};

}  // namespace ostrel
