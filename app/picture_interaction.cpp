#include "app/picture_interaction.h"

#include <QRect>
#include <QString>
#include <QWidget>
#include <string>
#include <utility>

#include "app/pick_popup.h"
#include "app/picture_mouse.h"
#include "app/video_view.h"
#include "overlay/overlay_pick.h"
#include "viewer/pick_details.h"

namespace ostrel {
namespace {

// Where the whole zoomed frame lies in the view; empty when it fits the view.
QRect PlaceInView(const PictureZoom& zoom) {
  if (!zoom.Zoomed()) return {};
  return QRect(zoom.shown.left - zoom.fit.left, zoom.shown.top - zoom.fit.top, zoom.shown.width,
               zoom.shown.height);
}

}  // namespace

PictureInteraction::PictureInteraction(PlaybackState& state, QWidget& clientArea, VideoView& view,
                                       const QWidget& controlBar, Hooks hooks)
    : state_(state),
      view_(view),
      controlBar_(controlBar),
      hooks_(std::move(hooks)),
      popup_(new PickPopup(clientArea, [this] { Follow(); })) {
  new PictureMouse(
      clientArea, view,
      {[this](QPoint at, int angleDelta) { ZoomAt(at, angleDelta); },
       [this](QPoint delta) { Pan(delta); }, [this] { Fit(); }, [this](QPoint at) { PickAt(at); }});
}

void PictureInteraction::ZoomAt(QPoint at, int angleDelta) {
  if (!hooks_.hasPicture()) return;
  const double factor = WheelZoomFactor(state_.zoom.factor, angleDelta);
  Show(ZoomAround(state_.zoom, factor, PixelPoint{at.x(), at.y()}));
}

void PictureInteraction::Pan(QPoint delta) {
  if (!hooks_.hasPicture()) return;
  Show(PanZoom(state_.zoom, delta.x(), delta.y()));
}

void PictureInteraction::Fit() {
  if (!hooks_.hasPicture()) return;
  Show(FitZoom(state_.zoom.fit));
}

void PictureInteraction::Reset(const VideoRect& fit) {
  popup_->hide();
  picked_.reset();
  state_.zoom = FitZoom(fit);
  state_.videoRect = fit;
  view_.SetPicturePlace(QRect());
}

void PictureInteraction::Show(const PictureZoom& zoom) {
  if (zoom == state_.zoom) return;
  // The note points at what was under the cursor before.
  popup_->hide();
  state_.zoom = zoom;
  state_.videoRect = zoom.shown;
  view_.SetPicturePlace(PlaceInView(zoom));
  // The bars show the overlay only around the fitted picture, and the view another part of it.
  view_.parentWidget()->update();
  hooks_.followShownFrame();
}

void PictureInteraction::PickAt(QPoint at) {
  // A click on the note's own frame leaves it open.
  if (popup_->isVisible() && popup_->geometry().contains(at)) return;
  popup_->hide();
  picked_.reset();
  if (!hooks_.hasPicture() || !state_.overlay) return;
  // Nothing of the overlay shows under the control bar, nor outside a zoomed picture.
  if (controlBar_.geometry().contains(at)) return;
  if (state_.zoom.Zoomed() && !view_.geometry().contains(at)) return;
  const OverlayOptions& options = state_.overlayOptions;
  const PickableLayers layers{options.points, options.boxes && state_.overlay->shown.inSync};
  const std::optional<OverlayPick> pick =
      PickOverlayAt(OverlayScene{state_.trackStore, state_.videoRect}, {at.x(), at.y()}, layers);
  if (!pick) return;
  const std::string details = PickDetailsText(state_.trackStore, *pick);
  if (details.empty()) return;
  const bool box = pick->kind == OverlayPick::Kind::Box;
  if (box) picked_ = pick->trajectory;
  popup_->ShowAt(QString::fromStdString(details), at, box);
}

void PictureInteraction::Follow() {
  if (!picked_) return;
  state_.overlayOptions.followed = picked_;
  hooks_.redrawOverlay();
}

}  // namespace ostrel
