#pragma once

#include <cstdio>
#include <vector>

#include "bench/align_eval_scene.h"

// The evaluation's printout: a row per scene as it is done, then the summary of them all.
void PrintRowHeader(std::FILE* out);
void PrintRow(const SceneResult& result, std::FILE* out);
void PrintSummary(const std::vector<SceneResult>& results, double wallSeconds, std::FILE* out);
