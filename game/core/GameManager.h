#pragma once
#include <cstdint>
#include <memory>

namespace game {

// The audio settings of the whole run. Made on first use and kept until the application ends;
// never stored, so every start of the game begins with these values.
class GameManager {
public:
    static GameManager& Instance();

    float soundvalue = 0.5f;
    float musicvalue = 0.2f;
    bool isSoundMute = false;
    bool isMusicMute = false;
    std::int32_t currentLevel = 0;

    // The review prompt lives with the review manager; this entry point is kept for bound controls.
    void ReviewDialogueNativeFunc();

private:
    inline static std::unique_ptr<GameManager> instance_;
};

}  // namespace game
