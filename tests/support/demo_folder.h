#pragma once

#include <memory>
#include <string>

#include "tests/support/temp_folder.h"

namespace ostrel::testing {

// A folder of its own holding the demo data set as the demo generator `program` writes it
// with `options` (its videos' length, sound); null when the program failed.
std::unique_ptr<TempFolder> MakeDemoFolder(const std::string& program, const std::string& options);

}  // namespace ostrel::testing
