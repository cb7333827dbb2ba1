#include "app/pick_popup.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace ostrel {
namespace {

// Clear of the cursor, so that the note does not hide what was clicked.
constexpr int kCursorGap = 12;

}  // namespace

PickPopup::PickPopup(QWidget& clientArea, std::function<void()> follow)
    : QFrame(&clientArea), text_(new QLabel(this)), follow_(new QPushButton("Follow", this)) {
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::ToolTipBase);
  text_->setForegroundRole(QPalette::ToolTipText);
  text_->setTextFormat(Qt::PlainText);
  // The keys stay with the window: Space must keep playing and stopping the video.
  follow_->setFocusPolicy(Qt::NoFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->addWidget(text_);
  layout->addWidget(follow_, 0, Qt::AlignLeft);
  connect(follow_, &QPushButton::clicked, this, [this, follow = std::move(follow)] {
    hide();
    follow();
  });
  hide();
}

void PickPopup::ShowAt(const QString& text, QPoint at, bool canFollow) {
  text_->setText(text);
  follow_->setVisible(canFollow);
  adjustSize();
  const QSize area = parentWidget()->size();
  const int left = std::max(0, std::min(at.x() + kCursorGap, area.width() - width()));
  const int top = std::max(0, std::min(at.y() + kCursorGap, area.height() - height()));
  move(left, top);
  show();
  raise();
}

}  // namespace ostrel
