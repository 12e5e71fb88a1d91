#pragma once

namespace app {

// What the game process holds in memory, as the demo's table and the benchmarks report it.
class ProcessMemory {
public:
    // Resident now, in MB; 0 where the system does not say.
    static double residentMb();
    // The most resident so far, in MB. The system updates its own mark lazily, so it can lag what
    // is resident now: the larger of the two.
    static double peakMb();
};

}  // namespace app
