#pragma once

#include <QMainWindow>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "align/video_alignment.h"
#include "app/open_file_dialog.h"
#include "app/shell_dispatch.h"
#include "track/message_sink.h"
#include "viewer/outside_video.h"
#include "viewer/playback_state.h"
#include "viewer/playback_ui.h"

class QAbstractButton;
class QMenu;

namespace ostrel {

class AlignmentPrompt;
class ControlBar;
class TimelineStrip;
class PickPopup;
class PictureInteraction;
class VideoView;

// The viewer's one window: the menu, the client area with the picture and the control bar
// docked on its bottom edge, and the dispatch of every command, key, timer tick, slider
// end and graph notification to its handler. It owns the viewer's state, and is the user
// interface the viewer's operations work through.
class MainWindow : public QMainWindow, public PlaybackUi {
  Q_OBJECT

 public:
  using HandlerFactory = std::function<std::unique_ptr<ShellHandlers>(MainWindow&)>;

  static constexpr int kStartWidth = 800;
  static constexpr int kStartHeight = 600;
  static constexpr int kPlaybackTimerMs = 100;

  // `makeHandlers` chooses what the dispatch reaches: the viewer's operations on this
  // window unless a caller (a test) supplies others. `chooseFile` asks for the video of
  // each Open: the desktop's open dialog unless a caller supplies another.
  MainWindow(std::unique_ptr<PlaybackGraph> firstGraph, MessageSink& messages,
             const HandlerFactory& makeHandlers = {},
             FileChooser chooseFile = ChooseVideoWithDialog);
  ~MainWindow() override;

  PlaybackState& state() { return state_; }
  const PlaybackState& state() const { return state_; }
  ControlBar& controlBar() { return *controlBar_; }
  VideoView& videoView() { return *videoView_; }
  QWidget& clientArea() { return *centralWidget(); }
  QTimer& playbackTimer() { return playbackTimer_; }
  AlignmentPrompt& alignmentPrompt() { return *alignment_; }
  // The "View" menu, after the file menu: what the overlay draws and what else is shown.
  QMenu& viewMenu() { return *viewMenu_; }
  // The strip under the picture, shown by "View" → "Timeline".
  TimelineStrip& timelineStrip() { return *timeline_; }
  // What a click on the picture found.
  PickPopup& pickPopup();
  // A zoomed picture fitted into its place again.
  void FitPicture();

  // A command by id, with Shift as held for the input being handled.
  void OnCommand(int id);
  // Opens `path` as "Open AVI" does when the user chooses it, or tells why it cannot.
  void OpenVideoAt(const std::string& path, OutsideVideoSource source);
  // "Suggest alignment…": analyses the open video in the background and offers the result.
  void SuggestAlignment();

  // PlaybackUi: the message boxes, the open dialog, the control bar, the playback timer,
  // the picture and the overlay.
  MessageSink& Messages() override { return messages_; }
  std::optional<std::string> ChooseVideoFile(const std::string& folder) override;
  bool ControlBarEnabled() override;
  void SetControlBarEnabled(bool enabled) override;
  bool GrabberChecked() override;
  void SetGrabberChecked(bool checked) override;
  bool CaptureEnabled() override;
  void SetCaptureEnabled(bool enabled) override;
  bool TimeAdjustChecked() override;
  void SetTimeAdjustChecked(bool checked) override;
  void SetOffsetButtonsEnabled(bool enabled) override;
  int TrackbarPosition() override;
  void SetTrackbarPosition(int percent) override;
  void StartPlaybackTimer() override { playbackTimer_.start(); }
  void AttachVideoWindow(PlaybackGraph& graph) override;
  void PlaceVideoWindow(const VideoRect& place) override;
  void DetachVideoWindow() override;
  void ConnectGraphEvents(PlaybackGraph& graph) override;
  ClientSize ClientAreaSize() override;
  int ControlBarHeight() override;
  // The work of a size change, for the client area's current size: the bar is docked and,
  // while a video's picture is shown, the picture letterboxed. Also run after an Open has
  // set the video's size.
  void Relayout() override;
  // Takes the last overlay away, draws the current frame's over the picture and repaints
  // what shows it.
  void RefreshOverlay(bool inSync) override;
  // In the title, after the program's name.
  void ShowSpeed(const std::string& text) override;

 public slots:
  // The media graph has events waiting.
  void OnGraphNotify();

 signals:
  // The window has closed and let go of everything it held; the viewer ends on this.
  void viewerEnded();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void CreateMenu();
  void CreateViewMenu();
  void CreateAlignmentMenu();
  void ApplyAlignment(const AlignmentRequest& request, std::int32_t shiftMs);
  void CreateAccelerators();
  void CreateClientArea();
  void CreateTimeline();
  // Makes the window's outer size, frame included, the start size, once the frame is known.
  void FitStartSize();
  void DockControlBar(int clientWidth, int clientHeight);
  void LetterboxPicture(int clientWidth, int clientHeight);
  // Exclusive-ors the overlay's mask over a picture at `origin` in the client area.
  void PaintOverlay(QPainter& painter, const QRect& area, QPoint origin) const;
  // The overlay drawn afresh for the frame it shows, as it was drawn (in or out of sync).
  void RedrawShownOverlay();
  QAbstractButton* Button(int id) const;
  void ReleaseViewer();

  PlaybackState state_;
  MessageSink& messages_;
  FileChooser chooseFile_;
  // The answer of the one Open under way that was handed its file (OpenVideoAt).
  std::optional<std::string> givenFile_;
  ControlBar* controlBar_ = nullptr;
  QMenu* viewMenu_ = nullptr;
  VideoView* videoView_ = nullptr;
  TimelineStrip* timeline_ = nullptr;
  std::unique_ptr<PictureInteraction> picture_;
  QTimer playbackTimer_;
  std::unique_ptr<ShellHandlers> handlers_;
  QMetaObject::Connection shownFrameConnection_;  // the open video's frames to the overlay
  std::unique_ptr<AlignmentPrompt> alignment_;
  bool released_ = false;
  bool startSizeFitted_ = false;
};

}  // namespace ostrel
