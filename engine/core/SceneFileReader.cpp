#include "engine/core/SceneFileReader.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace engine {

SceneFileReader::SceneFileReader(std::string file, std::shared_ptr<AsyncOperation> operation)
    : file_(std::move(file)), operation_(std::move(operation)), worker_([this] { run(); }) {}

SceneFileReader::~SceneFileReader() {
    if (worker_.joinable()) worker_.join();
}

void SceneFileReader::run() {
    std::ifstream in(file_, std::ios::binary | std::ios::ate);
    if (!in) {
        logError("Cannot read scene file {}", file_);
        finished_ = true;
        return;
    }
    const auto size = static_cast<std::size_t>(in.tellg());
    in.seekg(0);
    std::string text(size, '\0');
    constexpr std::size_t kChunk = 64 * 1024;
    for (std::size_t at = 0; at < size; at += kChunk) {
        in.read(text.data() + at, static_cast<std::streamsize>(std::min(kChunk, size - at)));
        operation_->progress_ = 0.6f * static_cast<float>(at + kChunk > size ? size : at + kChunk) / static_cast<float>(size);
    }
    try {
        doc_ = std::make_unique<nlohmann::json>(nlohmann::json::parse(text));
    } catch (const nlohmann::json::exception& e) {
        logError("Scene file {} is not valid JSON: {}", file_, e.what());
    }
    operation_->progress_ = 0.9f;
    finished_ = true;
}

std::unique_ptr<nlohmann::json> SceneFileReader::take() {
    if (worker_.joinable()) worker_.join();
    return std::move(doc_);
}

}  // namespace engine
