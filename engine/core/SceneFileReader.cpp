/*
 * Reads a scene file in chunks and parses it, on a worker thread started by the constructor or on
 * the caller's through the static read. The worker stores its result before it raises the finished
 * flag, and take joins the thread before moving the result out, so it may be called early but
 * yields the result only once.
 */
#include "engine/core/SceneFileReader.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace engine {

// worker_ is declared last in the class, so every member the thread uses is built before it
// starts.
SceneFileReader::SceneFileReader(std::string file, std::shared_ptr<AsyncOperation> operation,
                                 std::shared_ptr<const std::string> known)
    : file_(std::move(file)), operation_(std::move(operation)), known_(std::move(known)), worker_([this] {
          read_ = read(file_, known_, operation_.get());
          finished_ = true;
      }) {}

// The worker uses this object's members, and destroying a std::thread that is still joinable would
// terminate the program.
SceneFileReader::~SceneFileReader() {
    if (worker_.joinable()) worker_.join();
}

SceneFileReader::Read SceneFileReader::take() {
    if (worker_.joinable()) worker_.join();
    return std::move(read_);
}

SceneFileReader::Read SceneFileReader::read(const std::string& file, const std::shared_ptr<const std::string>& known,
                                            AsyncOperation* progress) {
    Read result;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        logError("Cannot read scene file {}", file);
        return result;
    }
    // The file was opened at its end, so the read position is its size.
    const auto size = static_cast<std::size_t>(in.tellg());
    in.seekg(0);
    auto text = std::make_shared<std::string>(size, '\0');
    constexpr std::size_t kChunk = 64 * 1024;
    // Reading fills the first 0.6 of the progress: a 128 KiB file reports 0.3, then 0.6. An empty
    // file skips the loop, and with it the division by size.
    for (std::size_t at = 0; at < size; at += kChunk) {
        in.read(text->data() + at, static_cast<std::streamsize>(std::min(kChunk, size - at)));
        if (progress) progress->progress_ = 0.6f * static_cast<float>(std::min(at + kChunk, size)) / static_cast<float>(size);
    }
    if (known && *known == *text) {
        result.text = known;
    } else if ((result.doc = parse(*text, file))) {
        result.text = std::move(text);
    }
    if (progress) progress->progress_ = 0.9f;
    return result;
}

std::unique_ptr<nlohmann::json> SceneFileReader::parse(const std::string& text, const std::string& file) {
    try {
        return std::make_unique<nlohmann::json>(nlohmann::json::parse(text));
    } catch (const nlohmann::json::exception& e) {
        logError("Scene file {} is not valid JSON: {}", file, e.what());
        return nullptr;
    }
}

}  // namespace engine
