/*
 * Prints the benchmark's per-scene rows and its closing summary. Each summary section uses
 * `OfKind` to pick the results of one kind of scene, or all of them. It then counts with the
 * result's own tests: `Found`, `WithinOneFrame`, `Right` and `WithinSpan`. The verdict columns
 * follow a fixed order, and any verdict outside that list is counted as "failed".
 */
#include "bench/align_eval_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

// Fixes the order of the per-kind rows. Each table adds an "all" row after them.
constexpr std::array<SceneKind, 3> kKinds = {SceneKind::MotionInside, SceneKind::Outside,
                                             SceneKind::Still};
// The verdict columns in print order. "failed" also stands for any verdict not listed here.
constexpr std::array<const char*, 6> kVerdicts = {"found",     "ambiguous",     "edge",
                                                  "no-motion", "no-detections", "failed"};

const char* KindName(SceneKind kind) {
  switch (kind) {
    case SceneKind::MotionInside: return "inside";
    case SceneKind::Outside: return "outside";
    case SceneKind::Still: return "still";
  }
  // Reached only for a value outside the three enumerators.
  return "";
}

const char* KindTitle(SceneKind kind) {
  switch (kind) {
    case SceneKind::MotionInside: return "motion, truth inside";
    case SceneKind::Outside: return "truth outside range";
    case SceneKind::Still: return "still picture";
  }
  return "";
}

// A 32-character buffer; `snprintf` cuts off anything longer.
std::string Number(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A verdict the table knows, or "failed" for anything else (a crash, an unreadable output).
const char* VerdictColumn(const AlignAnswer& answer) {
  // Only an exact match of the answer's verdict counts.
  for (const char* verdict : kVerdicts) {
    if (answer.verdict == verdict) return verdict;
  }
  return "failed";
}

// An empty `kind` chooses every result. The pointers point into `results` and stay valid only
// while that vector is left unchanged.
std::vector<const SceneResult*> OfKind(const std::vector<SceneResult>& results,
                                       std::optional<SceneKind> kind) {
  std::vector<const SceneResult*> chosen;
  for (const SceneResult& result : results) {
    if (!kind || KindOf(result.truth) == *kind) chosen.push_back(&result);
  }
  return chosen;
}

void PrintVerdictLine(const char* title, const std::vector<const SceneResult*>& scenes,
                      std::FILE* out) {
  std::fprintf(out, "%-22s %6zu", title, scenes.size());
  for (const char* verdict : kVerdicts) {
    const auto count = std::count_if(scenes.begin(), scenes.end(), [&](const SceneResult* s) {
      return std::string(VerdictColumn(s->answer)) == verdict;
    });
    // The width is at least 5, or the verdict's own length: "found" gets 5, "no-detections" gets
    // 13. This matches the header that `PrintVerdicts` prints.
    std::fprintf(out, " %*ld",
                 static_cast<int>(std::max<std::size_t>(5, std::string(verdict).size())),
                 static_cast<long>(count));
  }
  // The last column counts answers that `Right` accepts, across every verdict.
  const auto right =
      std::count_if(scenes.begin(), scenes.end(), [](const SceneResult* s) { return s->Right(); });
  std::fprintf(out, " %6ld\n", static_cast<long>(right));
}

void PrintVerdicts(const std::vector<SceneResult>& results, std::FILE* out) {
  std::fprintf(out, "%-22s %6s", "scenes", "count");
  for (const char* verdict : kVerdicts)
    std::fprintf(out, " %*s",
                 static_cast<int>(std::max<std::size_t>(5, std::string(verdict).size())), verdict);
  std::fprintf(out, " %6s\n", "right");
  for (const SceneKind kind : kKinds) PrintVerdictLine(KindTitle(kind), OfKind(results, kind), out);
  PrintVerdictLine("all", OfKind(results, std::nullopt), out);
  std::fprintf(out,
               "(right: found within one frame where the truth is inside the range; nothing "
               "found elsewhere)\n");
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  // Sorts its own copy. An odd count takes the middle value; an even count averages the two middle
  // ones, so {1, 3, 5, 9} gives 4. Callers pass it only non-empty vectors.
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void PrintErrors(const std::vector<SceneResult>& results, std::FILE* out) {
  std::fprintf(out, "\nfound answers          count  median|err|  largest|err|  >1 frame off\n");
  // Three kind rows and then an empty optional, which `OfKind` treats as all results and which is
  // titled "all".
  for (const std::optional<SceneKind> kind :
       {std::optional(SceneKind::MotionInside), std::optional(SceneKind::Outside),
        std::optional(SceneKind::Still), std::optional<SceneKind>()}) {
    std::vector<double> errors;
    long off = 0;
    for (const SceneResult* s : OfKind(results, kind)) {
      // Only found answers enter the counts, with their error taken as an absolute value.
      if (!s->Found()) continue;
      errors.push_back(std::abs(s->ErrorMs()));
      if (!s->WithinOneFrame()) ++off;
    }
    const char* title = kind ? KindTitle(*kind) : "all";
    if (errors.empty()) {
      // A kind with no found answers prints zeros and dashes instead of a median.
      std::fprintf(out, "%-22s %5d %12s %13s %13d\n", title, 0, "-", "-", 0);
      continue;
    }
    std::fprintf(out, "%-22s %5zu %9.0f ms %10.0f ms %13ld\n", title, errors.size(), Median(errors),
                 *std::max_element(errors.begin(), errors.end()), off);
  }
}

void PrintShareFound(const std::vector<SceneResult>& results, std::FILE* out) {
  const std::vector<const SceneResult*> inside = OfKind(results, SceneKind::MotionInside);
  const auto found =
      std::count_if(inside.begin(), inside.end(), [](const SceneResult* s) { return s->Found(); });
  const auto right = std::count_if(inside.begin(), inside.end(),
                                   [](const SceneResult* s) { return s->WithinOneFrame(); });
  // Dividing by at least 1 keeps the percentages at 0 when no scene has motion with the truth
  // inside.
  const double total = std::max<double>(1.0, static_cast<double>(inside.size()));
  std::fprintf(out,
               "\nmotion, truth inside: found %ld of %zu (%.0f %%), found within one frame %ld "
               "(%.0f %%)\n",
               static_cast<long>(found), inside.size(), 100.0 * static_cast<double>(found) / total,
               static_cast<long>(right), 100.0 * static_cast<double>(right) / total);
}

// Whether a found answer's confidence says how far to trust it: by band, how many found
// answers were within one frame of the truth.
void PrintCalibration(const std::vector<SceneResult>& results, std::FILE* out) {
  std::fprintf(out, "\ncalibration of found answers\nconfidence    found  within one frame\n");
  for (int band = 0; band < 10; ++band) {
    long found = 0;
    long right = 0;
    for (const SceneResult& s : results) {
      if (!s.Found()) continue;
      // The band is the tenth the confidence falls in, kept within 0 to 9. For example, 0.87 gives
      // band 8, while 1.0 gives 10 and is clamped to band 9.
      const int of = std::clamp(static_cast<int>(std::floor(s.answer.confidence * 10.0)), 0, 9);
      if (of != band) continue;
      ++found;
      if (s.WithinOneFrame()) ++right;
    }
    // Bands with no found answers print no line.
    if (found == 0) continue;
    std::fprintf(out, "%.1f-%.1f %9ld %9ld (%3.0f %%)\n", band / 10.0, (band + 1) / 10.0, found,
                 right, 100.0 * static_cast<double>(right) / static_cast<double>(found));
  }
}

// The drift the alignment measured against the truth's, on the scenes that drift and on
// those that do not (where any drift measured is an error).
void PrintDriftLine(const char* title, const std::vector<const SceneResult*>& scenes,
                    std::FILE* out) {
  std::vector<double> errors;
  for (const SceneResult* s : scenes) {
    // Only answers that measured a drift count; their number fills the "measured" column.
    if (s->answer.driftMsPerMinute)
      errors.push_back(std::abs(*s->answer.driftMsPerMinute - s->truth.driftMsPerMinute));
  }
  std::fprintf(out, "%-22s %6zu %8zu", title, scenes.size(), errors.size());
  if (errors.empty()) {
    std::fprintf(out, " %12s %13s\n", "-", "-");
    return;
  }
  std::fprintf(out, " %5.0f ms/min %6.0f ms/min\n", Median(errors),
               *std::max_element(errors.begin(), errors.end()));
}

void PrintDrift(const std::vector<SceneResult>& results, std::FILE* out) {
  std::vector<const SceneResult*> drifting;
  std::vector<const SceneResult*> steady;
  for (const SceneResult* s : OfKind(results, SceneKind::MotionInside))
    (s->truth.driftMsPerMinute != 0.0 ? drifting : steady).push_back(s);
  std::fprintf(out, "\ndrift measured (motion, truth inside)\n%-22s %6s %8s %12s %13s\n", "scenes",
               "count", "measured", "median|err|", "largest|err|");
  PrintDriftLine("drifting", drifting, out);
  PrintDriftLine("steady", steady, out);
  // Counts over the drifting scenes only, one test at a time.
  const auto count = [&](auto&& test) {
    return static_cast<long>(std::count_if(drifting.begin(), drifting.end(), test));
  };
  std::fprintf(out,
               "drifting scenes: %ld found, %ld within one frame of the middle's correction, %ld "
               "within one frame of the span of the right corrections along the video\n",
               count([](const SceneResult* s) { return s->Found(); }),
               count([](const SceneResult* s) { return s->WithinOneFrame(); }),
               count([](const SceneResult* s) { return s->WithinSpan(); }));
}

void PrintTimes(const std::vector<SceneResult>& results, double wallSeconds, std::FILE* out) {
  double make = 0.0;
  double align = 0.0;
  double slowestMake = 0.0;
  double slowestAlign = 0.0;
  for (const SceneResult& s : results) {
    make += s.makeSeconds;
    align += s.alignSeconds;
    slowestMake = std::max(slowestMake, s.makeSeconds);
    slowestAlign = std::max(slowestAlign, s.alignSeconds);
  }
  // At least 1, so an empty run prints zero averages and avoids dividing by zero.
  const double n = std::max<double>(1.0, static_cast<double>(results.size()));
  std::fprintf(out,
               "\ntime: making a scene %.1f s on average (slowest %.1f s), aligning it %.1f s "
               "(slowest %.1f s); the whole run %.1f min\n",
               make / n, slowestMake, align / n, slowestAlign, wallSeconds / 60.0);
}

}  // namespace

void PrintRowHeader(std::FILE* out) {
  std::fprintf(out,
               "%6s %9s %3s %3s %-18s %2s %4s %3s %-7s %5s %8s  %-13s %8s %7s %5s %6s %5s %5s\n",
               "seed", "size", "fps", "s", "codec", "ev", "feat", "obj", "kind", "drift", "truthMs",
               "verdict", "adjustMs", "errMs", "conf", "drift?", "gen", "align");
}

void PrintRow(const SceneResult& s, std::FILE* out) {
  const SceneTruth& t = s.truth;
  const std::string size = std::to_string(t.width) + "x" + std::to_string(t.height);
  // The correction and its error print only for found answers, and "-" otherwise.
  const std::string adjust = s.Found() ? Number("%.0f", *s.answer.adjustMs) : "-";
  const std::string error = s.Found() ? Number("%+.0f", s.ErrorMs()) : "-";
  const std::string drift =
      s.answer.driftMsPerMinute ? Number("%+.0f", *s.answer.driftMsPerMinute) : "-";
  // The row ends with "WRONG" when `Right` fails. If the answer has a problem, two spaces follow,
  // and the problem text itself prints only for a "failed" verdict.
  std::fprintf(out,
               "%6u %9s %3d %3d %-18s %2d %4d %3d %-7s %5.0f %8.0f  %-13s %8s %7s %5.2f %6s "
               "%5.1f %5.1f %s%s%s\n",
               s.seed, size.c_str(), t.fps, t.seconds, t.codec.toStdString().c_str(),
               t.trackerEvery, t.featuresPerObject, t.movingObjects, KindName(KindOf(t)),
               t.driftMsPerMinute, t.adjustMs, s.answer.verdict.toStdString().c_str(),
               adjust.c_str(), error.c_str(), s.answer.confidence, drift.c_str(), s.makeSeconds,
               s.alignSeconds, s.Right() ? "" : "WRONG", s.answer.problem.isEmpty() ? "" : "  ",
               s.answer.verdict == "failed" ? s.answer.problem.toStdString().c_str() : "");
  // Flushed so that each row appears as soon as its scene is done.
  std::fflush(out);
}

// Sections print in this order: verdicts, errors, share found, calibration, drift, times.
void PrintSummary(const std::vector<SceneResult>& results, double wallSeconds, std::FILE* out) {
  std::fprintf(out, "\n");
  PrintVerdicts(results, out);
  PrintErrors(results, out);
  PrintShareFound(results, out);
  PrintCalibration(results, out);
  PrintDrift(results, out);
  PrintTimes(results, wallSeconds, out);
  std::fflush(out);
}
