#pragma once
#include <filesystem>

namespace engine {
class Engine;
}

namespace app {

// Validates every scene and prefab under the content folder, printing each error found.
class ContentCheck {
public:
    explicit ContentCheck(engine::Engine& engine) : engine_(engine) {}
    // The number of errors.
    int run();
    int filesChecked() const { return files_; }
    // One file, as run() checks it; the number of errors.
    int checkScene(const std::filesystem::path& file);
    int checkResource(const std::filesystem::path& file);

private:

    engine::Engine& engine_;
    int files_ = 0;
};

}  // namespace app
