#pragma once
#include <string>
#include <string_view>

namespace engine {

// Opens an address outside the game (store page, privacy policy) in the system browser. Headless
// runs only log it. The address goes to the opener as one argument, never through a shell.
class ExternalUrl {
public:
    // False when the address is refused or the system could not open it (both logged).
    static bool open(const std::string& url);
    // The window host turns the system browser on while it runs.
    static void setSystemBrowserEnabled(bool enabled);

    // http, https or mailto, without blanks or control characters, and not too long.
    static bool acceptable(std::string_view url);
};

}  // namespace engine
