/*
 * Tests an address against a list of schemes and a set of forbidden characters before handing it
 * to SDL; with the browser switched off, an accepted address still counts as opened.
 */
#include "engine/platform/ExternalUrl.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

constexpr std::size_t kMaxLength = 2048;
constexpr std::string_view kSchemes[] = {"https://", "http://", "mailto:"};

std::atomic<bool> g_systemBrowser{false};

}  // namespace

bool ExternalUrl::acceptable(std::string_view url) {
    if (url.empty() || url.size() > kMaxLength) return false;
    const bool knownScheme = std::any_of(std::begin(kSchemes), std::end(kSchemes), [&](std::string_view s) {
        return url.size() > s.size() && url.substr(0, s.size()) == s;
    });
    if (!knownScheme) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative and would count as below 0x20; the
        // cast lets UTF-8 text pass.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F || c == '"' || c == '\'' || c == '\\';
    });
}

bool ExternalUrl::open(const std::string& url) {
    if (!acceptable(url)) {
        logError("Refusing to open the address {:?}: only plain http, https and mailto addresses are opened", url);
        return false;
    }
    if (!g_systemBrowser) {
        logInfo("Opening external address {} (no browser without a window)", url);
        return true;
    }
    logInfo("Opening external address {}", url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        logError("The system could not open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

void ExternalUrl::setSystemBrowserEnabled(bool enabled) { g_systemBrowser = enabled; }

}  // namespace engine
