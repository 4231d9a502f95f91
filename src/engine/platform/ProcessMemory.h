#pragma once
#include <cstddef>

namespace engine {

/// The program's resident set size (the memory it holds in RAM), in bytes; 0 where the system does
/// not tell (it is read from /proc/self/statm).
std::size_t ResidentSetBytes();

}  // namespace engine
