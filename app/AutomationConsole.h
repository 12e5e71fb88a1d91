#pragma once
#include <nlohmann/json.hpp>

#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>

namespace app {

class Application;

// A command that cannot be carried out; the console answers {"ok": false, "error": what()}.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads one JSON command a line and answers each with exactly one JSON line. Frames advance only
// when a command says so.
class AutomationConsole {
public:
    using Handler = std::function<nlohmann::json(const nlohmann::json& command)>;

    explicit AutomationConsole(Application& app);

    void add(const std::string& name, Handler handler);
    // One line in, one answer out (without the newline).
    std::string handle(const std::string& line);
    // Until "quit" or the end of the input. Returns the exit code.
    int run(std::istream& in, std::ostream& out);
    bool quitRequested() const { return quit_; }

private:
    void addCoreCommands();
    bool nextLine(std::istream& in, std::string& line);

    Application& app_;
    std::map<std::string, Handler> handlers_;
    bool quit_ = false;
    std::string pending_;  // standard input read but not yet a whole line
};

}  // namespace app
