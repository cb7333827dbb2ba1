#pragma once

#include <memory>

#include "tests/support/temp_folder.h"

namespace ostrel::testing {

// A folder of its own holding the demo data set as make_demo_data writes it, the videos
// `seconds` long and with a sound track when `sound`; null when the program failed.
std::unique_ptr<TempFolder> MakeDemoFolder(int seconds, bool sound);

}  // namespace ostrel::testing
