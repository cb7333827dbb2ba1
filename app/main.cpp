#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/allocator_arenas.h"
#include "app/command_line.h"
#include "app/message_boxes.h"
#include "app/viewer_startup.h"
#include "video/media_graph.h"
#include "video/media_services.h"

namespace {

int Finish(const ostrel::EarlyExit& exit) {
  std::cout << exit.out << std::flush;
  std::cerr << exit.err << std::flush;
  return exit.exitCode;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Answered before Qt looks for a display: they need none, and Qt would abort without one.
  if (const auto early =
          ostrel::AnswerBeforeDisplay(std::vector<std::string>(argv, argv + argc),
                                      [](const char* name) { return std::getenv(name); })) {
    return Finish(*early);
  }
  ostrel::UseOneAllocatorArena();
  // The control bar is a native child window; the widgets beside it stay ordinary ones.
  QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
  // Qt takes its own options (-platform, -display, ...) out; what is left is the viewer's.
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ostrel"));
  std::vector<std::string> args;
  for (const QString& arg : QApplication::arguments())
    args.push_back(arg.toLocal8Bit().toStdString());
  const ostrel::VideoArgument video = ostrel::ReadVideoArgument(args);
  std::cerr << video.ignored << std::flush;
  ostrel::MessageBoxes messages;
  return ostrel::RunViewer(app, {ostrel::InitializeMediaServices, ostrel::CreateMediaGraph},
                           messages, video.video);
}
