/*
 * Asks the user for one existing file with the desktop's open dialog, starting in `folder` with
 * the video filter chosen. Gives back the chosen path, or nothing when the dialog is cancelled or
 * returns no file.
 */
#include "app/open_file_dialog.h"

#include <QFileDialog>
#include <QStringList>

#include "viewer/open_video.h"

namespace ostrel {
namespace {

// The length is passed along because a string_view need not end in a null character.
QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

std::optional<std::string> ChooseVideoWithDialog(const std::string& folder) {
  QFileDialog dialog(nullptr, FromView(kOpenDialogTitle), QString::fromStdString(folder));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilters(QStringList{FromView(kVideoFilesFilter), FromView(kAllFilesFilter)});
  dialog.selectNameFilter(FromView(kVideoFilesFilter));
  dialog.setDefaultSuffix(QStringLiteral("avi"));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  // An accepted dialog with no file selected also gives no answer.
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.first().toStdString();
}

}  // namespace ostrel
