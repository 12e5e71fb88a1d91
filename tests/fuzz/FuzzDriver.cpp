// The seeded mutator that drives the fuzz targets (which keep libFuzzer's entry points): runs every
// corpus file, then mutations of them, through LLVMFuzzerTestOneInput under the sanitizers. An
// input that crashes or runs past the time limit is written out and ends the run.
//
//   fuzz_<target> [--runs N] [--seed S] [--timeout SECONDS] [--out DIR] CORPUS_DIR...
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// main calls this once, before it reads the corpus, and ignores the value it returns.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

// A runs value of zero or less leaves only the corpus files to run. The timeout is in whole
// seconds and covers one input, and 0 sets no limit, since alarm(0) only cancels.
struct Settings {
    long runs = 1000;
    std::uint64_t seed = 1;
    unsigned timeout = 10;
    fs::path out = ".";
    std::vector<fs::path> corpus;
};

// The input being tried, written out when it hangs or crashes (from a signal handler or the
// sanitizer's last call, so only plain system calls).
char g_hangFile[4096];
// Both paths are formatted by main before the handlers are installed, because building a path
// allocates memory and a signal handler must not.
char g_crashFile[4096];
// Points at the string run was given and is null between inputs. It does not own the text, so that
// string must outlive the call.
const Bytes* g_current = nullptr;

void writeCurrent(const char* file, const char* what) {
    static const char prefix[] = "fuzz: ";
    // sizeof counts the closing zero, so 7 - 1 writes just the six visible characters.
    ssize_t ignored = ::write(STDERR_FILENO, prefix, sizeof prefix - 1);
    ignored = ::write(STDERR_FILENO, what, std::strlen(what));
    ignored = ::write(STDERR_FILENO, file, std::strlen(file));
    ignored = ::write(STDERR_FILENO, "\n", 1);
    const int fd = ::open(file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0 && g_current) ignored = ::write(fd, g_current->data(), g_current->size());
    if (fd >= 0) ::close(fd);
    (void)ignored;
}

void onAlarm(int) {
    writeCurrent(g_hangFile, "an input ran past the time limit; it is written to ");
    // _Exit skips exit handlers and destructors, which could not run reliably from a signal that
    // interrupted arbitrary code. A folder that a target removes with atexit therefore stays
    // behind after a hang.
    std::_Exit(70);
}

void onDeath() { writeCurrent(g_crashFile, "the input that failed is written to "); }

void onAbort(int) {
    onDeath();
    // With the default action back in place, the second abort ends the process with the usual
    // abort status instead of entering this handler again.
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

// Returns false for an unknown option, for a known one that comes last without its value, and when
// no corpus folder is named. An option takes the next argument whatever it looks like, so "--out
// --seed" writes to a folder called "--seed".
bool parse(int argc, char** argv, Settings& s) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--runs" && hasValue) s.runs = std::atol(argv[++i]);
        else if (a == "--seed" && hasValue) s.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--timeout" && hasValue) s.timeout = static_cast<unsigned>(std::atoi(argv[++i]));
        else if (a == "--out" && hasValue) s.out = argv[++i];
        else if (!a.empty() && a[0] == '-') return false;
        else s.corpus.emplace_back(a);
    }
    return !s.corpus.empty();
}

std::vector<Bytes> readCorpus(const std::vector<fs::path>& dirs) {
    std::vector<fs::path> files;
    for (const auto& dir : dirs) {
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            if (e.is_regular_file()) files.push_back(e.path());
        }
    }
    // Directory iteration has no fixed order, and the mutator picks entries by index. Sorting by
    // path lets the same seed and files give the same inputs again, in whatever order the folders
    // were named.
    std::sort(files.begin(), files.end());
    std::vector<Bytes> out;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        out.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return out;
}

// Pieces that make JSON interesting: nesting, the limits of numbers, text that is not a name.
const char* const kTokens[] = {"[", "]", "{", "}", "\"", ",", ":", "null", "true", "-", "0", "1e30", "1e400",
                               "-1", "2147483648", "18446744073709551615", "-2147483649", "0.5", "\"\\u0000\"",
                               "[[[[[[[[", "{\"ref\":\"/\"}", "\"../\"", "\"prefab\":", "\"children\":[",
                               "\"fields\":{", "\"index\":", "\"path\":", "\"component\":", "\"value\":", "NaN"};

using json = nlohmann::json;

// Values a changed JSON value takes: the edges of the number types, names the game knows, nesting.
const char* const kNumbers[] = {"0", "-1", "1e30", "-1e30", "3.5e38", "1e300", "2147483647", "2147483648",
                                "-2147483649", "4294967296", "18446744073709551615", "-9223372036854775808",
                                "0.5", "1e-30", "100000000"};
const char* const kStrings[] = {"", "/", "../../etc", "Prefabs/PlayerBike", "Prefabs/BikeCamera", "Rigidbody",
                                "BoxCollider", "WheelCollider", "BikeControl", "Transform", "Level", "GameObject",
                                "sprite", "material", "Circle", "/PlayerBike", "/PlayerBike/MainBody", "x%s%n", "$SELF"};
const char* const kKeys[] = {"prefab", "children", "overrides", "components", "fields", "type", "index", "path",
                             "component", "ref", "kind", "parts", "value", "element", "args", "name", "tag",
                             "layer", "active", "transform", "enabled", "method", "argument", "target"};

// Every random choice comes from one seeded generator, so adding, removing or reordering a pick
// changes all the inputs that follow for a given seed. The corpus is held by reference: it must
// outlive the mutator and must not be empty, because next indexes it without a check.
class Mutator {
public:
    Mutator(std::uint64_t seed, const std::vector<Bytes>& corpus) : rng_(seed), corpus_(corpus) {}

    // Half the time a change of the JSON in the input (values, keys, nesting), else of its bytes.
    Bytes next() {
        Bytes b = corpus_[pick(corpus_.size())];
        const int edits = 1 + static_cast<int>(pick(4));
        for (int i = 0; i < edits; ++i) {
            // editJson returns false when it finds no value to change, and the round then becomes
            // a byte edit. Later rounds work on the result of earlier ones, so a byte edit can
            // break the JSON for the rounds after it.
            if (pick(2) == 0 && editJson(b)) continue;
            edit(b);
        }
        return b;
    }

private:
    // Gives 0 to n - 1. For n of 0 the upper bound would wrap round to the largest size_t, so 0 is
    // returned instead; a caller that indexes with the result must rule out an empty container
    // itself.
    std::size_t pick(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

    // The input is JSON after its first line (content) or one JSON value a line (commands): one of
    // those values is changed and written back on one line.
    bool editJson(Bytes& b) {
        std::vector<std::pair<std::size_t, std::size_t>> lines;  // start, length
        // The test is <= so that an empty input still yields one empty line and the list is never
        // empty. For "ab\n" the entries are (0, 2) and (3, 0).
        for (std::size_t at = 0; at <= b.size();) {
            const std::size_t end = std::min(b.find('\n', at), b.size());
            lines.emplace_back(at, end - at);
            at = end + 1;
        }
        // For "sprite\n{}" this is 7, the start of the JSON. With a single line it is the end of
        // the input; parsing nothing fails, and the line itself is tried below.
        const std::size_t afterFirst = lines.size() > 1 ? lines[1].first : b.size();
        json whole = json::parse(b.begin() + static_cast<std::ptrdiff_t>(afterFirst), b.end(), nullptr, false);
        if (!whole.is_discarded()) {
            mutateTree(whole);
            b = b.substr(0, afterFirst) + whole.dump();
            return true;
        }
        // Three or more lines holding one value each end up here, since the parse above accepts
        // only a single value. A picked line that is not JSON leaves the input as it was.
        const auto [start, length] = lines[pick(lines.size())];
        json line = json::parse(b.substr(start, length), nullptr, false);
        if (line.is_discarded()) return false;
        mutateTree(line);
        b.replace(start, length, line.dump());
        return true;
    }

    void mutateTree(json& root) {
        std::vector<json*> nodes{&root};
        // Walks the tree breadth first, the list serving as its own queue. The limit is tested
        // between containers, so one wide array can still carry the list past 4096. The pointers
        // hold only while the tree is unchanged, which is why both picks come before any edit.
        for (std::size_t i = 0; i < nodes.size() && nodes.size() < 4096; ++i) {
            if (!nodes[i]->is_structured()) continue;
            for (auto& child : *nodes[i]) nodes.push_back(&child);
        }
        json& node = *nodes[pick(nodes.size())];
        // A copy, because the edit may overwrite this value or place it inside itself, as when
        // both picks are the root.
        const json other = *nodes[pick(nodes.size())];
        switch (pick(8)) {
            // This parse throws on bad input, so each entry of kNumbers must be a JSON number that
            // fits a double; "1e400" could not be added there. Parsing the text keeps whole
            // numbers as integers and the rest as floating point.
            case 0: node = json::parse(kNumbers[pick(std::size(kNumbers))]); break;
            case 1: node = kStrings[pick(std::size(kStrings))]; break;
            // The chained picks give null half the time, true a quarter, and an empty array or
            // object an eighth each.
            case 2: node = pick(2) ? json(nullptr) : pick(2) ? json(true) : pick(2) ? json::array() : json::object(); break;
            case 3:
                if (node.is_object()) node[kKeys[pick(std::size(kKeys))]] = other;
                else node = other;
                break;
            case 4:
                // The empty checks are needed because pick(0) returns 0, which would hand erase
                // the end iterator.
                if (node.is_object() && !node.empty()) node.erase(std::next(node.begin(), static_cast<std::ptrdiff_t>(pick(node.size()))));
                else if (node.is_array() && !node.empty()) node.erase(node.begin() + static_cast<std::ptrdiff_t>(pick(node.size())));
                break;
            case 5:
                if (node.is_array()) {
                    for (std::size_t n = 1 + pick(64); n > 0; --n) node.push_back(other);
                }
                break;
            case 6: {  // nested lists or child objects, past the limits or just within them
                json nested = other;
                const bool objects = pick(2) == 0;
                for (std::size_t n = 1 + pick(200); n > 0; --n) {
                    // The object form adds two levels a step, an object and its list, so 200 steps
                    // nest 400 deep; the array form adds one.
                    nested = objects ? json{{"children", json::array({std::move(nested)})}} : json::array({std::move(nested)});
                }
                node = std::move(nested);
                break;
            }
            default: {
                json wrapped = json::object();
                // The node is copied under the key before it is overwritten, so 5 can become
                // {"ref":5}.
                wrapped[kKeys[pick(std::size(kKeys))]] = node;
                node = std::move(wrapped);
            }
        }
    }

    void edit(Bytes& b) {
        // Runs from 0 to the size inclusive, so an insertion can also land at the very end or in
        // an empty input.
        const std::size_t at = pick(b.size() + 1);
        switch (pick(7)) {
            case 0:
                if (!b.empty()) b[pick(b.size())] ^= static_cast<char>(1u << pick(8));
                break;
            case 1:
                // Removes at most 16 bytes. With 10 bytes and at 8, the count is 1 to 3 and erase
                // stops at the end of the string; at 10 nothing is removed.
                if (!b.empty()) b.erase(at, 1 + pick(std::min<std::size_t>(16, b.size() - std::min(at, b.size()) + 1)));
                break;
            case 2: b.insert(at, kTokens[pick(std::size(kTokens))]); break;
            case 3: b.insert(at, 1, static_cast<char>(pick(256))); break;
            case 4: {  // a piece of another corpus entry
                const Bytes& other = corpus_[pick(corpus_.size())];
                const std::size_t from = pick(other.size() + 1);
                b.insert(at, other.substr(from, pick(64) + 1));
                break;
            }
            case 5: {  // a piece of the input repeated
                const std::size_t from = pick(b.size() + 1);
                // Copied out first, since each insertion moves the bytes of the input. A count of
                // 0 leaves the input unchanged.
                const Bytes piece = b.substr(from, pick(32) + 1);
                for (std::size_t n = pick(8); n > 0; --n) b.insert(at, piece);
                break;
            }
            default: {  // a number replaced by another
                const std::size_t digit = b.find_first_of("0123456789", at);
                if (digit == Bytes::npos) break;
                const std::size_t end = b.find_first_not_of("0123456789.eE+-", digit);
                // Only the run from the first digit on is replaced, so a minus before it stays: in
                // "-12.5," the "12.5" goes and "1e30" gives "-1e30,". The pick is by position in
                // kTokens, starting at "0" at index 10, so a token added before that one shifts
                // the range.
                b.replace(digit, (end == Bytes::npos ? b.size() : end) - digit, kTokens[10 + pick(9)]);
            }
        }
    }

    std::mt19937_64 rng_;
    const std::vector<Bytes>& corpus_;
};

void run(const Bytes& input, unsigned timeout) {
    // Set before the alarm starts, so the handler has an input to write whenever it fires. The
    // alarm is cancelled after the call, which keeps the time spent mutating out of the limit.
    g_current = &input;
    ::alarm(timeout);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    ::alarm(0);
    g_current = nullptr;
}

}  // namespace

// Exits with 2 for bad arguments or an empty corpus, 70 from the alarm handler after a hang, and 0
// when every input has finished.
int main(int argc, char** argv) {
    Settings s;
    if (!parse(argc, argv, s)) {
        std::cerr << "usage: " << argv[0] << " [--runs N] [--seed S] [--timeout SECONDS] [--out DIR] CORPUS_DIR...\n";
        return 2;
    }
    // Runs before the signal handlers are installed, so a target that aborts during its setup ends
    // in a plain abort and writes no input file.
    LLVMFuzzerInitialize(&argc, &argv);
    const std::vector<Bytes> corpus = readCorpus(s.corpus);
    if (corpus.empty()) {
        std::cerr << "fuzz: the corpus is empty\n";
        return 2;
    }
    // The seed is part of the name, so runs with different seeds can share a folder, while a
    // repeat with the same seed overwrites its earlier file.
    std::snprintf(g_hangFile, sizeof g_hangFile, "%s", (s.out / ("hang-seed" + std::to_string(s.seed))).c_str());
    std::snprintf(g_crashFile, sizeof g_crashFile, "%s", (s.out / ("crash-seed" + std::to_string(s.seed))).c_str());
    std::signal(SIGALRM, onAlarm);
    std::signal(SIGABRT, onAbort);
#if defined(__SANITIZE_ADDRESS__)
    // A release build has no sanitizer to report through; the abort handler still writes the input.
    __sanitizer_set_death_callback(onDeath);
#endif
    for (const Bytes& input : corpus) run(input, s.timeout);
    Mutator mutator(s.seed, corpus);
    // The string next returns lives until run is done, which is as long as g_current points to it.
    for (long i = 0; i < s.runs; ++i) run(mutator.next(), s.timeout);
    std::cout << "fuzz: " << corpus.size() << " corpus inputs and " << s.runs << " mutations (seed " << s.seed
              << "), no crash or hang\n";
    return 0;
}
