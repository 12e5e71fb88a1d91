/*
 * Keeps a bounded log whose entries keep their numbers when older ones are dropped, so a reader's
 * mark stays usable.
 */
#include "engine/audio/AudioLog.h"

#include <algorithm>

namespace engine {

void AudioLog::record(AudioLogEntry entry) {
    entries_.push_back(std::move(entry));
    if (entries_.size() <= kKept) return;
    entries_.pop_front();
    ++first_;
}

AudioLog::Page AudioLog::since(std::size_t mark) const {
    Page page;
    page.next = nextMark();
    // With first_ at 5, mark 3 starts at index 0 and mark 7 at index 2; a mark past the end gives
    // no entries.
    const std::size_t from = std::max(mark, first_) - first_;
    for (std::size_t i = from; i < entries_.size(); ++i) page.entries.push_back(entries_[i]);
    return page;
}

}  // namespace engine
