#pragma once

#include <cstddef>

namespace ostrel {

// Asks the system to back the whole large pages inside [start, start + bytes) with large pages
// when they are first written. A large file's arrays take a hundred megabytes or more; each of
// their small pages costs the kernel a fault as it is first written, and on a virtual machine
// those faults can take longer than the rest of a load. A large page takes one fault for 512
// small ones. Only a wish: without large pages the memory works the same.
void AskForLargePages(void* start, std::size_t bytes);

}  // namespace ostrel
