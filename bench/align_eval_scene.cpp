/*
 * Builds one hard demo scene from a seed with the make_demo_data program, reads its truth.json,
 * then runs the command-line tool's align on the scene's video with JSON output and parses what it
 * prints. Run starts each program, waits for it without a time limit and times it. A failed scene
 * build or unreadable truth throws, but a failed alignment is only recorded in the answer.
 * SceneResult's checks then compare the answer with the truth, and each check needs Found() to be
 * true before it reads adjustMs.
 */
#include "bench/align_eval_scene.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

struct ProgramRun {
  int status = -1;
  QByteArray out;
  QByteArray err;
  double seconds = 0.0;
};

// Waits with no time limit. If the program cannot start or finish, status stays -1, seconds stays
// 0 and err holds Qt's error string instead of the program's output.
ProgramRun Run(const QString& program, const QStringList& arguments) {
  QElapsedTimer timer;
  timer.start();
  QProcess process;
  process.start(program, arguments);
  ProgramRun run;
  if (!process.waitForStarted(-1) || !process.waitForFinished(-1)) {
    run.err = process.errorString().toUtf8();
    return run;
  }
  // A crashed program reports -1 whatever exit code it left, so a crash is never taken for a clean
  // exit with code 0.
  run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = process.readAllStandardOutput();
  run.err = process.readAllStandardError();
  run.seconds = static_cast<double>(timer.elapsed()) / 1000.0;
  return run;
}

// A missing file throws. Unparsable JSON gives a null document whose object is empty, so ReadTruth
// then throws for the missing frame rate.
QJsonObject ReadJsonFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error("cannot read " + path.toStdString());
  return QJsonDocument::fromJson(file.readAll()).object();
}

SceneTruth ReadTruth(const QJsonObject& json) {
  SceneTruth truth;
  truth.width = json.value("width").toInt();
  truth.height = json.value("height").toInt();
  truth.fps = json.value("fps").toInt();
  truth.seconds = json.value("seconds").toInt();
  truth.codec = json.value("codec").toString();
  truth.trackerEvery = json.value("trackerEvery").toInt();
  truth.featuresPerObject = json.value("featuresPerObject").toInt();
  truth.movingObjects = json.value("movingObjects").toInt();
  truth.driftMsPerMinute = json.value("driftMsPerMinute").toDouble();
  truth.adjustMs = json.value("adjustMs").toDouble();
  truth.adjustMsAtStart = json.value("adjustMsAtStart").toDouble();
  truth.adjustMsAtEnd = json.value("adjustMsAtEnd").toDouble();
  truth.still = json.value("still").toBool();
  truth.inRange = json.value("inRange").toBool();
  // FrameMs divides by fps, so a truth with zero or negative fps is refused here.
  if (truth.fps <= 0) throw std::runtime_error("truth.json gives no frame rate");
  return truth;
}

// The last line of a program's standard error, which says why it gave up.
QString LastLine(const QByteArray& text) {
  // Skipping empty parts keeps a trailing newline from making the last line blank.
  const QStringList lines = QString::fromUtf8(text).split('\n', Qt::SkipEmptyParts);
  return lines.isEmpty() ? QString() : lines.last();
}

AlignAnswer ReadAnswer(const ProgramRun& run) {
  AlignAnswer answer;
  answer.exitStatus = run.status;
  const QJsonObject json = QJsonDocument::fromJson(run.out).object();
  answer.verdict = json.value("verdict").toString("failed");
  // adjustMs stays empty unless the JSON holds a number, and that keeps Found() false.
  if (json.value("adjustMs").isDouble()) answer.adjustMs = json.value("adjustMs").toDouble();
  answer.confidence = json.value("confidence").toDouble();
  answer.stepMs = json.value("stepMs").toInt();
  if (json.value("driftMsPerMinute").isDouble())
    answer.driftMsPerMinute = json.value("driftMsPerMinute").toDouble();
  // Covers a failed start or a crash as well, because both leave status at -1.
  if (run.status != 0) answer.problem = LastLine(run.err);
  return answer;
}

}  // namespace

// A still scene counts as Still whatever inRange says.
SceneKind KindOf(const SceneTruth& truth) {
  if (truth.still) return SceneKind::Still;
  return truth.inRange ? SceneKind::MotionInside : SceneKind::Outside;
}

bool SceneResult::WithinOneFrame() const { return Found() && std::abs(ErrorMs()) <= FrameMs(); }

// For example, a start of 100 ms, an end of 140 ms and 25 fps give a 40 ms frame, so any found
// correction from 60 to 180 ms passes.
bool SceneResult::WithinSpan() const {
  if (!Found()) return false;
  const double low = std::min(truth.adjustMsAtStart, truth.adjustMsAtEnd) - FrameMs();
  const double high = std::max(truth.adjustMsAtStart, truth.adjustMsAtEnd) + FrameMs();
  return *answer.adjustMs >= low && *answer.adjustMs <= high;
}

// Outside and Still scenes count as right only when alignment found nothing.
bool SceneResult::Right() const {
  return KindOf(truth) == SceneKind::MotionInside ? WithinOneFrame() : !Found();
}

SceneResult RunScene(const ScenePrograms& programs, unsigned seed, const QString& folder) {
  SceneResult result;
  result.seed = seed;
  const ProgramRun make =
      Run(programs.makeDemoData, {folder, "--scene", "hard", "--seed", QString::number(seed)});
  if (make.status != 0)
    throw std::runtime_error("make_demo_data failed for seed " + std::to_string(seed) + ": " +
                             LastLine(make.err).toStdString());
  // Only set once the build has succeeded, since a failure throws above.
  result.makeSeconds = make.seconds;
  const QJsonObject truth = ReadJsonFile(folder + "/truth.json");
  result.truth = ReadTruth(truth);
  const ProgramRun align =
      Run(programs.cli, {"align", folder + "/" + truth.value("video").toString(), "--json"});
  result.alignSeconds = align.seconds;
  result.answer = ReadAnswer(align);
  return result;
}
