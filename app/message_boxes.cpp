#include "app/message_boxes.h"

#include <QMessageBox>

namespace ostrel {

MessageBoxes::~MessageBoxes() {
  // A box parented to a window that is already gone has gone with it.
  for (auto& [caption, box] : modeless_) delete box.data();
}

QWidget* MessageBoxes::OwnerOf(const UserMessage& message) const {
  return message.owner == MessageOwner::MainWindow ? mainWindow_.data() : nullptr;
}

void MessageBoxes::Show(const UserMessage& message) {
  if (message.modeless) {
    ShowModeless(message);
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(message.caption),
                  QString::fromStdString(message.text), QMessageBox::Ok, OwnerOf(message));
  box.exec();
}

void MessageBoxes::ShowModeless(const UserMessage& message) {
  QPointer<QMessageBox>& box = modeless_[message.caption];
  if (!box) {
    box = new QMessageBox(QMessageBox::NoIcon, QString::fromStdString(message.caption), QString(),
                          QMessageBox::Ok, OwnerOf(message));
    // A message box is modal unless told otherwise.
    box->setWindowModality(Qt::NonModal);
  }
  box->setText(QString::fromStdString(message.text));
  box->show();
  box->raise();
  box->activateWindow();
}

void MessageBoxes::CloseModeless() {
  for (auto& [caption, box] : modeless_) {
    if (box) box->hide();
  }
}

}  // namespace ostrel
