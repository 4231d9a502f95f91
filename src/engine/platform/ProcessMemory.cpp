/*
 * Takes the second page count from statm and multiplies it by the system's page size to get bytes.
 */
#include "engine/platform/ProcessMemory.h"

#include <unistd.h>

#include <fstream>

namespace engine {

std::size_t ResidentSetBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t totalPages = 0, residentPages = 0;
    if (!(statm >> totalPages >> residentPages)) return 0;
    return residentPages * std::size_t(::sysconf(_SC_PAGESIZE));
}

}  // namespace engine
