#pragma once
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace engine {

// One thing a source was told to do: "play" (its clip, from the start), "oneshot" or "stop".
struct AudioLogEntry {
    std::string source;  // the object's path
    std::string clip;    // the clip's name, empty when it had none
    std::string kind;

    bool operator==(const AudioLogEntry&) const = default;
};

// What the sources were told to play and stop, numbered from the start so the automation console
// can read what happened since a mark. The oldest entries go once there are many.
class AudioLog {
public:
    struct Page {
        std::vector<AudioLogEntry> entries;
        std::size_t next = 0;  // the mark to ask from next time
    };

    void record(AudioLogEntry entry);
    // The entries from number `mark` on (those still kept).
    Page since(std::size_t mark) const;
    std::size_t nextMark() const { return first_ + entries_.size(); }

private:
    static constexpr std::size_t kKept = 10000;

    std::deque<AudioLogEntry> entries_;
    std::size_t first_ = 0;  // the number of entries_.front()
};

}  // namespace engine
