#pragma once

#include <QObject>
#include <QPoint>
#include <functional>
#include <optional>

class QWidget;
class QMouseEvent;

namespace ostrel {

// The mouse on the picture: the wheel zooms around the cursor, dragging with the left button
// moves the zoomed picture, a double click fits it again, and a click (pressed and released
// without a drag) asks what lies there. On the client area around the picture only the click
// counts. Positions are in the client area's pixels.
class PictureMouse : public QObject {
 public:
  struct Handlers {
    std::function<void(QPoint at, int angleDelta)> zoom;
    std::function<void(QPoint delta)> pan;
    std::function<void()> fit;
    std::function<void(QPoint at)> click;
  };

  PictureMouse(QWidget& clientArea, QWidget& picture, Handlers handlers);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPoint InClientArea(const QObject* watched, const QMouseEvent& event) const;
  bool OnPicture(QEvent& event);
  bool OnClientArea(QEvent& event);
  // A press or release of the left button; a release ends a click unless the press began a drag.
  void OnButton(const QMouseEvent& mouse, const QObject* watched);

  QWidget& clientArea_;
  QWidget& picture_;
  Handlers handlers_;
  // Where the left button went down, in the client area, until it comes up again.
  std::optional<QPoint> pressedAt_;
  QPoint lastAt_;
  bool dragging_ = false;
};

}  // namespace ostrel
