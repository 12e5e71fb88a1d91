/*
 * Reads the process's memory use from Linux: /proc for the present figure, getrusage for the peak.
 */
#include "app/ProcessMemory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace app {

double ProcessMemory::residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    // The first two fields count pages, total then resident: 25600 resident pages of 4096 bytes
    // give 100 MB.
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double ProcessMemory::peakMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return std::max(static_cast<double>(usage.ru_maxrss) / 1024.0, residentMb());  // kilobytes on Linux
}

}  // namespace app
