#include "app/main_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QRegion>
#include <QWindow>
#include <filesystem>
#include <utility>

#include "app/alignment_prompt.h"
#include "app/app_icon.h"
#include "app/client_area.h"
#include "app/command_ids.h"
#include "app/control_bar.h"
#include "app/letterbox.h"
#include "app/picture_interaction.h"
#include "app/timeline_strip.h"
#include "app/trackbar.h"
#include "app/video_view.h"
#include "app/view_menu.h"
#include "app/window_keys.h"
#include "overlay/live_overlay.h"
#include "overlay/overlay_show.h"
#include "viewer/alignment_control.h"
#include "viewer/capture_control.h"
#include "viewer/frame_step.h"
#include "viewer/offset_controls.h"
#include "viewer/open_video.h"
#include "viewer/overlay_choices.h"
#include "viewer/playback_control.h"

namespace ostrel {
namespace {

const char* const kWindowTitle = "OstrelApp[Tovik]";
const char* const kAlignmentCaption = "Suggest alignment";

bool ShiftHeld(Qt::KeyboardModifiers modifiers) { return modifiers.testFlag(Qt::ShiftModifier); }

bool HasPicture(const PlaybackState& state) {
  return state.videoSize.width != 0 && state.videoSize.height != 0 && state.held.videoWindow;
}

// The viewer's own handlers: each runs its operation on the window's state, with the
// window as the operation's user interface.
class ViewerHandlers : public ShellHandlers {
 public:
  explicit ViewerHandlers(MainWindow& window) : window_(window), state_(window.state()) {}

  void ExitViewer() override { window_.close(); }
  void OpenVideo() override { ostrel::OpenVideo(state_, window_); }
  void StopPlayback() override { ostrel::StopPlayback(state_); }
  void StartPlayback() override { ostrel::StartPlayback(state_); }
  void RewindToStart() override { ostrel::RewindToStart(state_); }
  void StepOffset(OffsetTrigger trigger, bool shift) override {
    StepClockOffset(state_, window_, trigger, shift);
  }
  void ToggleGrabber() override { ostrel::ToggleGrabber(state_, window_); }
  void Capture() override { CaptureFrame(state_, window_); }
  void ToggleTimeAdjustment() override { ostrel::ToggleTimeAdjustment(state_, window_); }
  void ShowFrameTime() override { ostrel::ShowFrameTime(state_, window_); }
  void PlaybackTick() override { ostrel::PlaybackTick(state_, window_); }
  void SeekFromTrackbar() override { ostrel::SeekFromTrackbar(state_, window_); }
  void DrainGraphEvents() override { ostrel::DrainGraphEvents(state_, window_); }
  void FollowShownFrame() override { ostrel::FollowShownFrame(state_, window_); }
  void StepFrame(FrameStep step) override { StepOneFrame(state_, window_, step); }
  void TogglePlayback() override { ostrel::TogglePlayback(state_); }
  void ChangeSpeed(SpeedChange change) override { ostrel::ChangeSpeed(state_, window_, change); }
  void FitPicture() override { window_.FitPicture(); }
  void IgnoreCommand(int) override {}

 private:
  MainWindow& window_;
  PlaybackState& state_;
};

}  // namespace

MainWindow::MainWindow(std::unique_ptr<PlaybackGraph> firstGraph, MessageSink& messages,
                       const HandlerFactory& makeHandlers, FileChooser chooseFile)
    : state_(std::move(firstGraph)), messages_(messages), chooseFile_(std::move(chooseFile)) {
  setWindowTitle(QString::fromUtf8(kWindowTitle));
  setWindowIcon(AppIcon());
  ResetTrackStore(state_.trackStore);
  state_.overlay = CreateOverlayResources(QSize(kStartWidth, kStartHeight));
  handlers_ = makeHandlers ? makeHandlers(*this) : std::make_unique<ViewerHandlers>(*this);
  alignment_ = std::make_unique<AlignmentPrompt>(
      this, [this](const AlignmentRequest& request, std::int32_t shiftMs) {
        ApplyAlignment(request, shiftMs);
      });
  CreateMenu();
  CreateViewMenu();
  CreateAlignmentMenu();
  CreateAccelerators();
  CreateClientArea();
  CreateTimeline();
  playbackTimer_.setInterval(kPlaybackTimerMs);
  connect(&playbackTimer_, &QTimer::timeout, this, [this] { handlers_->PlaybackTick(); });
  // The arrows reach the clock, and the moving keys the video, wherever the focus is in the
  // window; the window itself holds the focus until a control is clicked.
  new WindowKeys(
      *this, [this](int key, bool shift) { DispatchKey(key, shift, *handlers_); },
      [this](MoveKey key) { DispatchMoveKey(key, *handlers_); });
  setFocusPolicy(Qt::StrongFocus);
  setFocus();
  setAcceptDrops(true);
  // The frame is added once the window is shown (FitStartSize).
  resize(kStartWidth, kStartHeight);
}

MainWindow::~MainWindow() = default;

void MainWindow::CreateMenu() {
  QMenu* file = menuBar()->addMenu(QString::fromUtf8("ファイル(&F)"));
  const std::pair<const char*, int> items[] = {{"Open AVI", kCommandOpenVideo},
                                               {"Exit", kCommandExit}};
  for (const auto& [text, id] : items) {
    QAction* action = file->addAction(QString::fromUtf8(text));
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id = id] { OnCommand(id); });
  }
}

void MainWindow::CreateViewMenu() {
  viewMenu_ = menuBar()->addMenu("&View");
  AddOverlayChoices(
      *viewMenu_, [this] { return state_.overlayOptions; },
      [this](const OverlayOptions& options) { ChooseOverlayOptions(state_, *this, options); });
}

void MainWindow::CreateAlignmentMenu() {
  QMenu* alignment = menuBar()->addMenu("&Alignment");
  QAction* suggest = alignment->addAction(QString::fromUtf8("&Suggest alignment…"));
  connect(suggest, &QAction::triggered, this, &MainWindow::SuggestAlignment);
}

void MainWindow::SuggestAlignment() {
  const std::optional<AlignmentRequest> request = AlignmentRequestFor(state_);
  if (!request) {
    messages_.Show(
        {"Open a video first: the alignment compares its picture with its tracking "
         "data.",
         kAlignmentCaption, MessageOwner::MainWindow});
    return;
  }
  alignment_->Start(*request);
}

void MainWindow::ApplyAlignment(const AlignmentRequest& request, std::int32_t shiftMs) {
  if (state_.videoPath != request.video || !state_.held.graphSeeking) {
    messages_.Show(
        {"Another video was opened while the alignment was worked out; the "
         "suggestion is not applied.",
         kAlignmentCaption, MessageOwner::MainWindow});
    return;
  }
  // The correction goes the way of "<" and ">", which act only while the box is ticked.
  if (!TimeAdjustChecked()) {
    Button(kControlTimeAdjust)->setChecked(true);
    handlers_->ToggleTimeAdjustment();
  }
  ApplyAlignmentShift(state_, *this, shiftMs);
}

void MainWindow::CreateAccelerators() {
  auto* accelerator = new QAction(this);
  accelerator->setData(kCommandAccelerator);
  accelerator->setShortcuts(
      {QKeySequence(Qt::ALT | Qt::Key_Question), QKeySequence(Qt::ALT | Qt::Key_Slash)});
  accelerator->setShortcutContext(Qt::WindowShortcut);
  connect(accelerator, &QAction::triggered, this, [this] { OnCommand(kCommandAccelerator); });
  addAction(accelerator);
}

void MainWindow::CreateClientArea() {
  auto* client = new ClientArea(this);
  setCentralWidget(client);
  client->installEventFilter(this);
  const OverlayPainter paintOverlay = [this](QPainter& painter, const QRect& area, QPoint origin) {
    PaintOverlay(painter, area, origin);
  };
  // Around a zoomed picture the bars show none of the overlay: what lies there is outside
  // the part of the picture on screen.
  client->SetOverlayPainter([this](QPainter& painter, const QRect& area, QPoint origin) {
    if (!state_.zoom.Zoomed()) PaintOverlay(painter, area, origin);
  });
  videoView_ = new VideoView(client);
  videoView_->SetOverlayPainter(paintOverlay);
  controlBar_ = new ControlBar(client);
  // Narrower than the bar was laid out, its controls would fall off its right edge; lower
  // than the bar, the bar off the top.
  client->setMinimumSize(controlBar_->size());
  // Nothing on the bar can act before a video plays.
  controlBar_->setEnabled(false);
  connect(controlBar_, &ControlBar::command, this, &MainWindow::OnCommand);
  connect(controlBar_, &ControlBar::trackbarEnded, this, [this] { handlers_->SeekFromTrackbar(); });
  picture_ = std::make_unique<PictureInteraction>(
      state_, *client, *videoView_, *controlBar_,
      PictureInteraction::Hooks{[this] { return HasPicture(state_); },
                                [this] { handlers_->FollowShownFrame(); },
                                [this] { RedrawShownOverlay(); }});
}

void MainWindow::FitPicture() { picture_->Fit(); }

PickPopup& MainWindow::pickPopup() { return picture_->popup(); }

void MainWindow::RedrawShownOverlay() {
  if (state_.overlay) RefreshOverlay(state_.overlay->shown.inSync);
}

void MainWindow::CreateTimeline() {
  timeline_ = new TimelineStrip(
      state_, [this](ReferenceTime target) { SeekToPosition(state_, *this, target); },
      centralWidget());
  // The picture makes room for the strip or takes it back, and the overlay follows it there.
  AddTimelineItem(*viewMenu_, *timeline_, [this] {
    Relayout();
    if (HasPicture(state_)) handlers_->FollowShownFrame();
  });
  // While the picture holds still, the ticks still bring a new clock offset or load.
  connect(&playbackTimer_, &QTimer::timeout, timeline_, &TimelineStrip::Follow);
}

void MainWindow::OnCommand(int id) {
  DispatchCommand(id, ShiftHeld(QGuiApplication::keyboardModifiers()), *handlers_);
}

void MainWindow::OnGraphNotify() { handlers_->DrainGraphEvents(); }

bool MainWindow::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::WindowActivate: FitStartSize(); break;
    default: break;
  }
  return QMainWindow::event(event);
}

void MainWindow::FitStartSize() {
  if (startSizeFitted_ || !windowHandle()) return;
  // The desktop tells the frame's width only once it has framed the window, on some
  // desktops well after the window was shown.
  const QMargins frame = windowHandle()->frameMargins();
  if (frame.isNull()) return;
  startSizeFitted_ = true;
  // Whoever resized the window first keeps the size they chose.
  if (size() != QSize(kStartWidth, kStartHeight)) return;
  resize(kStartWidth - frame.left() - frame.right(), kStartHeight - frame.top() - frame.bottom());
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  DispatchKey(event->key(), ShiftHeld(event->modifiers()), *handlers_);
  event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == centralWidget() && event->type() == QEvent::Resize) {
    // The remembered overlay was drawn for the old size: it is dropped, and the shown frame's
    // drawn afresh at the new one, so that a still picture does not stand bare.
    if (state_.overlay) ResizeOverlay(*state_.overlay, centralWidget()->size());
    Relayout();
    if (HasPicture(state_)) handlers_->FollowShownFrame();
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::Relayout() {
  const QSize client = centralWidget()->size();
  DockControlBar(client.width(), client.height());
  if (!timeline_->isHidden())
    timeline_->Dock(client.width(), client.height() - controlBar_->height());
  if (HasPicture(state_)) LetterboxPicture(client.width(), client.height());
}

void MainWindow::RefreshOverlay(bool inSync) {
  if (!state_.overlay) return;
  RedrawOverlays(*state_.overlay,
                 OverlayScene{state_.trackStore, state_.videoRect, state_.overlayOptions,
                              LongestTrailStepSquared(state_.zoom.factor)},
                 inSync);
  // The letterbox bars and the picture both show the mask. The bars repaint now; the picture
  // with its next frame, or on its own when none comes.
  QRegion bars(centralWidget()->rect());
  if (videoView_->isVisible()) bars -= videoView_->geometry();
  centralWidget()->update(bars);
  videoView_->OverlayChanged();
}

void MainWindow::ShowSpeed(const std::string& text) {
  QString title = QString::fromUtf8(kWindowTitle);
  if (!text.empty()) title += QString::fromUtf8(" — ") + QString::fromStdString(text);
  setWindowTitle(title);
}

void MainWindow::PaintOverlay(QPainter& painter, const QRect& area, QPoint origin) const {
  if (state_.overlay) ShowOverlay(painter, area, *state_.overlay, origin);
}

std::optional<std::string> MainWindow::ChooseVideoFile(const std::string& folder) {
  if (givenFile_) return std::exchange(givenFile_, std::nullopt);
  return chooseFile_ ? chooseFile_(folder) : std::nullopt;
}

void MainWindow::OpenVideoAt(const std::string& path, OutsideVideoSource source) {
  if (const std::optional<std::string> refusal = RefuseOutsideVideo(path, source)) {
    messages_.Show({*refusal, std::string(kOutsideVideoCaption), MessageOwner::MainWindow});
    return;
  }
  // The working folder becomes the file's own, wherever the viewer was started.
  givenFile_ = std::filesystem::absolute(path).lexically_normal().string();
  handlers_->OpenVideo();
  // A handler that never asked leaves no answer behind for the next dialog.
  givenFile_.reset();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Every list of URLs is taken, so that the drop can say why it is refused.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  event->acceptProposedAction();
  const char* refusal = nullptr;
  if (urls.size() != 1) {
    refusal = "Drop one video file at a time.";
  } else if (!urls.front().isLocalFile()) {
    refusal = "Only a video file on this computer can be opened.";
  }
  if (refusal) {
    messages_.Show({refusal, std::string(kOutsideVideoCaption), MessageOwner::MainWindow});
    return;
  }
  OpenVideoAt(QFile::encodeName(urls.front().toLocalFile()).toStdString(),
              OutsideVideoSource::Drop);
}

QAbstractButton* MainWindow::Button(int id) const {
  return qobject_cast<QAbstractButton*>(controlBar_->control(id));
}

bool MainWindow::ControlBarEnabled() { return controlBar_->isEnabledTo(centralWidget()); }

void MainWindow::SetControlBarEnabled(bool enabled) { controlBar_->setEnabled(enabled); }

bool MainWindow::GrabberChecked() { return Button(kControlGrabber)->isChecked(); }

void MainWindow::SetGrabberChecked(bool checked) { Button(kControlGrabber)->setChecked(checked); }

bool MainWindow::CaptureEnabled() { return Button(kControlCapture)->isEnabledTo(controlBar_); }

void MainWindow::SetCaptureEnabled(bool enabled) { Button(kControlCapture)->setEnabled(enabled); }

bool MainWindow::TimeAdjustChecked() { return Button(kControlTimeAdjust)->isChecked(); }

void MainWindow::SetTimeAdjustChecked(bool checked) {
  Button(kControlTimeAdjust)->setChecked(checked);
}

void MainWindow::SetOffsetButtonsEnabled(bool enabled) {
  Button(kControlOffsetEarlier)->setEnabled(enabled);
  Button(kControlOffsetLater)->setEnabled(enabled);
}

int MainWindow::TrackbarPosition() { return controlBar_->trackbar()->value(); }

void MainWindow::SetTrackbarPosition(int percent) { controlBar_->trackbar()->setValue(percent); }

void MainWindow::AttachVideoWindow(PlaybackGraph& graph) {
  videoView_->SetGraph(&graph);
  // After the view's own connection: the view has taken the frame when the overlay follows it.
  disconnect(shownFrameConnection_);
  shownFrameConnection_ = connect(&graph, &PlaybackGraph::frameReady, this, [this] {
    handlers_->FollowShownFrame();
    timeline_->Follow();
  });
}

void MainWindow::PlaceVideoWindow(const VideoRect& place) {
  videoView_->setGeometry(place.left, place.top, place.width, place.height);
}

void MainWindow::DetachVideoWindow() {
  disconnect(shownFrameConnection_);
  videoView_->SetGraph(nullptr);
  // The next picture starts fitted, and nothing is told about tracking data on its way out.
  picture_->Reset(state_.zoom.fit);
}

void MainWindow::ConnectGraphEvents(PlaybackGraph& graph) {
  connect(&graph, &PlaybackGraph::graphNotify, this, &MainWindow::OnGraphNotify);
}

ClientSize MainWindow::ClientAreaSize() {
  const QSize size = centralWidget()->size();
  return ClientSize{size.width(), size.height()};
}

int MainWindow::ControlBarHeight() { return controlBar_->height(); }

void MainWindow::DockControlBar(int clientWidth, int clientHeight) {
  const int barHeight = controlBar_->height();
  controlBar_->setGeometry(0, clientHeight - barHeight, clientWidth, barHeight);
}

void MainWindow::LetterboxPicture(int clientWidth, int clientHeight) {
  const VideoRect picture =
      LetterboxVideo(clientWidth, clientHeight, controlBar_->height() + timeline_->TakenHeight(),
                     state_.videoSize);
  // A new size or a new video shows the whole picture again.
  picture_->Reset(picture);
  videoView_->setGeometry(picture.left, picture.top, picture.width, picture.height);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  ReleaseViewer();
  event->accept();
}

void MainWindow::ReleaseViewer() {
  if (released_) return;
  released_ = true;
  // Stopped first, so that no tick runs on anything half released.
  playbackTimer_.stop();
  // The picture is hidden and cut from its graph before the graph goes, and an open
  // video's graph stops and goes before the tracking data it is shown with. The graph made
  // at start-up, never opened, is let go only after the event loop has ended.
  if (state_.held.videoWindow) DetachVideoWindow();
  if (state_.held.frameGrabber) {
    state_.graph->Stop();
    state_.graph.reset();
  }
  state_.held = GraphReferences{};
  state_.GrabberFormat.reset();
  FreeTrackStore(state_.trackStore);
  DeleteOverlayResources(state_.overlay);
  emit viewerEnded();
}

}  // namespace ostrel
