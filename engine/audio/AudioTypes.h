#pragma once

namespace engine {

// Makes the audio components known to content by their class names.
void registerAudioTypes();

}  // namespace engine
