/*
 * Turns lines of JSON into actions on the running game and writes a JSON line back for each
 * command. run() takes a line from nextLine(), and handle() parses it, looks up its "cmd" in
 * handlers_ and sends back the object the handler returns, with "ok" added. Helpers and handlers
 * report trouble by throwing, and handle() turns that into an answer with "ok" false, so a bad
 * command does not end the session. "get", "set" and "call" reach components by name through the
 * type registry, except that "get" and "set" treat Transform apart.
 */
#include "app/AutomationConsole.h"

#include "app/Application.h"
#include "engine/content/FieldLimits.h"
#include "engine/content/TypeInfo.h"
#include "engine/content/ValueReader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "engine/prefs/PreferenceStore.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <iostream>
#include <istream>
#include <limits>
#include <ostream>

namespace app {
namespace {

using json = nlohmann::json;

// Copying or printing a value walks it recursively, so a deeper command could overflow the stack.
constexpr int kMaxDepth = 64;

// The callback runs while the text is being parsed, so the throw comes before a deep value has
// been built. It leaves json::parse as a CommandError, and the answer carries its text without the
// "malformed command" prefix.
json parseCommand(const std::string& line) {
    return json::parse(line, [](int depth, json::parse_event_t, json&) {
        if (depth > kMaxDepth) throw CommandError("the command nests deeper than " + std::to_string(kMaxDepth) + " levels");
        return true;
    });
}

// The key is tested first because operator[] on a const object requires it to exist. A key holding
// null passes, which "axis" uses to tell null from a missing value. The result refers into cmd and
// must not outlive it.
const json& need(const json& cmd, const char* key) {
    if (!cmd.contains(key)) throw CommandError(std::string("missing \"") + key + "\"");
    return cmd[key];
}

std::string needString(const json& cmd, const char* key) {
    const json& v = need(cmd, key);
    if (!v.is_string()) throw CommandError(std::string("\"") + key + "\" must be a string");
    return v.get<std::string>();
}

// A stored integer is 32 bits; a larger number is refused rather than cut down to another value.
int storedInt(const json& v) {
    // Signed and unsigned numbers are each compared in their own type. 4294967297 cut to 32 bits
    // would become 1, and 18446744073709551615 read as a signed number would become -1 and pass
    // the test.
    const bool fits = v.is_number_unsigned() ? v.get<unsigned long long>() <= std::numeric_limits<int>::max()
                                             : v.get<long long>() >= std::numeric_limits<int>::min() &&
                                                   v.get<long long>() <= std::numeric_limits<int>::max();
    if (!fits) throw CommandError(v.dump() + " does not fit a 32-bit int");
    return v.get<int>();
}

// A path without an object is an error for the commands that need one; "active" calls find()
// itself because there it is a normal answer.
engine::GameObject& objectAt(const json& cmd) {
    const std::string path = needString(cmd, "path");
    auto go = engine::GameObject::find(path);
    if (!go) throw CommandError("no object at " + path);
    return *go;
}

// "index" counts only live components of the named type. With components A, B, A, type A and index
// 1 give the third one. A destroyed component is passed over before the counting, and an index
// that is negative or too large ends in the error below.
engine::Component& componentOf(engine::GameObject& go, const json& cmd) {
    const std::string type = needString(cmd, "component");
    const int index = cmd.value("index", 0);
    int seen = 0;
    for (const auto& c : go.components()) {
        if (c->destroyed()) continue;
        const engine::TypeInfo* info = engine::TypeRegistry::instance().of(*c);
        if (!info || info->name != type) continue;
        if (seen++ == index) return *c;
    }
    throw CommandError("no component " + type + " (index " + std::to_string(index) + ") on " + go.path());
}

json vec(glm::vec3 v) { return json::array({v.x, v.y, v.z}); }

// A pose the physics could not take (past a float's range) is refused here.
glm::vec3 toVec(const json& v) {
    if (!v.is_array() || v.size() != 3) throw CommandError("expected [x, y, z]");
    // The test looks at the float, not at the JSON number: 1e39 is finite as a double but lies
    // beyond a float's range of about 3.4e38.
    for (const auto& e : v)
        if (!e.is_number() || !std::isfinite(e.get<float>())) throw CommandError("expected [x, y, z] of finite numbers");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// Takes the same five names as transformSet(), so a pose that was read can be written back under
// the same name.
json transformGet(engine::Transform& t, const std::string& field) {
    if (field == "position") return vec(t.position());
    if (field == "eulerAngles") return vec(t.eulerAngles());
    if (field == "localPosition") return vec(t.localPosition());
    if (field == "localEulerAngles") return vec(t.localEulerAngles());
    if (field == "localScale") return vec(t.localScale());
    throw CommandError("Transform has no field " + field);
}

// toVec() throws before the setter is called, so a bad value leaves the pose as it was.
void transformSet(engine::Transform& t, const std::string& field, const json& v) {
    if (field == "position") t.setPosition(toVec(v));
    else if (field == "eulerAngles") t.setEulerAngles(toVec(v));
    else if (field == "localPosition") t.setLocalPosition(toVec(v));
    else if (field == "localEulerAngles") t.setLocalEulerAngles(toVec(v));
    else if (field == "localScale") t.setLocalScale(toVec(v));
    else throw CommandError("Transform has no field " + field);
}

// A component of an unregistered type fails here like one without the field. After this returns,
// callers may therefore use the registry's entry for the component without testing it for null.
const engine::FieldInfo& fieldOf(engine::Component& c, const std::string& name) {
    const engine::TypeInfo* info = engine::TypeRegistry::instance().of(c);
    const engine::FieldInfo* f = info ? info->field(name) : nullptr;
    if (!f) throw CommandError((info ? info->name : std::string("component")) + " has no field " + name);
    return *f;
}

// Stops at an inactive object, since nothing beneath it can be active in the hierarchy. Paths are
// added depth first, a parent before its children.
void collectActive(engine::GameObject& go, const std::function<bool(engine::GameObject&)>& match, json& out) {
    if (!go.activeInHierarchy()) return;
    if (match(go)) out.push_back(go.path());
    for (engine::Transform* c : go.transform().children()) collectActive(c->gameObject(), match, out);
}

json prefsJson(const engine::PreferenceStore& store) {
    // Starts as an object so that a store without values gives {} and not null.
    json out = json::object();
    for (const auto& [key, value] : store.values()) {
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // The type is written beside the value under the names "prefs_set" accepts, so an
                // entry can be sent back as it was read.
                const char* type = std::is_same_v<V, int> ? "int" : std::is_same_v<V, float> ? "float" : "string";
                out[key] = {{"type", type}, {"value", v}};
            },
            value);
    }
    return out;
}

}  // namespace

AutomationConsole::AutomationConsole(Application& app) : app_(app) { addCoreCommands(); }

// Adding a name that exists replaces its handler. The constructor adds the core commands first, so
// a later add() can take the place of one of them.
void AutomationConsole::add(const std::string& name, Handler handler) { handlers_[name] = std::move(handler); }

std::string AutomationConsole::handle(const std::string& line) {
    json answer;
    try {
        json cmd = parseCommand(line);
        if (!cmd.is_object() || !cmd.contains("cmd") || !cmd["cmd"].is_string())
            throw CommandError("a command is an object with \"cmd\"");
        auto it = handlers_.find(cmd["cmd"].get<std::string>());
        if (it == handlers_.end()) throw CommandError("unknown command \"" + cmd["cmd"].get<std::string>() + "\"");
        answer = it->second(cmd);
        // A handler may return something other than an object. Setting "ok" on a list would throw,
        // so such a result is dropped and the answer holds "ok" alone.
        if (!answer.is_object()) answer = json::object();
        answer["ok"] = true;
    } catch (const json::exception& e) {
        // json::exception is itself a std::exception, so this branch has to stand before the
        // general one. It also takes type errors raised inside a handler, such as a text given for
        // "index".
        answer = {{"ok", false}, {"error", std::string("malformed command: ") + e.what()}};
    } catch (const std::exception& e) {
        answer = {{"ok", false}, {"error", e.what()}};
    }
    // Texts in an answer may hold bytes that are not valid UTF-8. By default dump() would throw on
    // them, here outside the try block; replace writes a substitute character instead. The indent
    // of -1 keeps the answer on one line.
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

int AutomationConsole::run(std::istream& in, std::ostream& out) {
    std::string line;
    // Both quit flags are tested before reading, so no further line is waited for once the game is
    // to end. Failed commands do not change the exit code.
    while (!quit_ && !app_.engine().quitRequested() && nextLine(in, line)) {
        // Blank lines get no answer, and neither does a lone \r left by a Windows line ending.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // Flushed after each answer, because the sender may be waiting for it before it writes the
        // next command.
        out << handle(line) << '\n' << std::flush;
    }
    return 0;
}

// With a window, the wait for the next command keeps the window answering.
bool AutomationConsole::nextLine(std::istream& in, std::string& line) {
    // A blocking read will do when there is no window to serve. The loop below reads the
    // descriptor directly and keeps its own buffer in pending_, so it must not be mixed with reads
    // through std::cin.
    if (!app_.window() || &in != &std::cin) return static_cast<bool>(std::getline(in, line));
    for (;;) {
        // Lines already read are handed out before more input is waited for. If one read brings
        // "a\nb\nc", this call returns a, the next returns b, and c stays in pending_ until its
        // newline or the end of the input.
        const auto newline = pending_.find('\n');
        if (newline != std::string::npos) {
            line = pending_.substr(0, newline);
            pending_.erase(0, newline + 1);
            return true;
        }
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        // Waits at most 16 ms, so the window is served about sixty times a second while no command
        // comes. A wait interrupted by a signal (EINTR) is not an error and goes on to the pump.
        const int ready = ::poll(&fd, 1, 16);
        if (ready < 0 && errno != EINTR) return false;
        if (ready > 0) {
            char buffer[4096];
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0) {
                // At the end of the input a last line without a newline is still handed out. The
                // call after that finds pending_ empty and ends the session.
                if (pending_.empty()) return false;
                line = std::move(pending_);
                pending_.clear();
                return true;
            }
            pending_.append(buffer, static_cast<std::size_t>(n));
        }
        app_.pumpWindow();
        // Closing the window ends the wait, even if no command ever comes.
        if (app_.engine().quitRequested()) return false;
    }
}

void AutomationConsole::addCoreCommands() {
    // The handlers keep a reference to the application, and "quit" keeps this, so both must
    // outlive them. A copy of the console would carry a "quit" that still sets the flag of the
    // first one.
    auto& app = app_;
    add("frames", [&app](const json& c) {
        const json& n = need(c, "n");
        // The type is tested before the value is read, so 2.5 is refused instead of being cut down
        // to 2.
        if (!n.is_number_integer() || n.get<long>() < 0) throw CommandError("\"n\" must be a whole number >= 0");
        app.advanceFrames(n.get<long>());
        // The clock is read after the frames have run, so the answer shows how far the game really
        // came if a quit request cut the run short.
        return json{{"frame", app.engine().clock().frameCount}, {"time", app.engine().clock().time}};
    });
    add("seconds", [&app](const json& c) {
        const json& s = need(c, "s");
        if (!s.is_number() || s.get<double>() < 0) throw CommandError("\"s\" must be a number >= 0");
        app.advanceSeconds(s.get<double>());
        return json{{"frame", app.engine().clock().frameCount}, {"time", app.engine().clock().time}};
    });
    add("scene", [&app](const json&) {
        const auto& e = app.engine();
        return json{{"index", e.activeScene().buildIndex}, {"name", e.activeScene().name},
                    {"frame", e.clock().frameCount}, {"time", e.clock().time},
                    {"unscaledTime", e.clock().unscaledTime}, {"timeScale", e.clock().timeScale},
                    {"loading", e.loading()}};
    });
    add("active", [](const json& c) {
        auto go = engine::GameObject::find(needString(c, "path"));
        // No object at the path is an answer here and not an error, so a script can ask about an
        // object that has yet to appear.
        if (!go) return json{{"exists", false}, {"activeSelf", false}, {"activeInHierarchy", false}};
        return json{{"exists", true}, {"activeSelf", go->activeSelf()}, {"activeInHierarchy", go->activeInHierarchy()}};
    });
    add("find", [&app](const json& c) {
        json paths = json::array();
        std::function<bool(engine::GameObject&)> match;
        // With both "tag" and "component" given, the tag decides and the component is not looked
        // at.
        if (c.contains("tag")) {
            const std::string tag = needString(c, "tag");
            // The tag is captured by copy because match is called after this block's string is
            // gone.
            match = [tag](engine::GameObject& go) { return go.tag == tag; };
        } else {
            const std::string type = needString(c, "component");
            // A misspelt type is an error; an empty list would look like a scene that has no such
            // component.
            if (!engine::TypeRegistry::instance().byName(type)) throw CommandError("unknown component type " + type);
            match = [type](engine::GameObject& go) {
                for (const auto& comp : go.components()) {
                    const engine::TypeInfo* info = engine::TypeRegistry::instance().of(*comp);
                    if (info && info->name == type && !comp->destroyed()) return true;
                }
                return false;
            };
        }
        for (engine::GameObject* root : app.engine().roots()) collectActive(*root, match, paths);
        return json{{"paths", paths}};
    });
    add("get", [](const json& c) {
        engine::GameObject& go = objectAt(c);
        const std::string field = needString(c, "field");
        // Transform is answered before componentOf() is called, so its fields come from
        // transformGet() and "index" plays no part.
        if (needString(c, "component") == "Transform") return json{{"value", transformGet(go.transform(), field)}};
        engine::Component& comp = componentOf(go, c);
        engine::ValueWriter w;
        json value = fieldOf(comp, field).get(comp, w);
        if (c.contains("element")) {
            const json& i = c["element"];
            // The integer test comes before the reads that depend on it, and the bound keeps the
            // index inside the list: with three entries, 0 to 2 are accepted and 3 is refused.
            if (!value.is_array() || !i.is_number_integer() || i.get<long>() < 0 || i.get<std::size_t>() >= value.size())
                throw CommandError("no element " + i.dump() + " in " + field);
            value = value[i.get<std::size_t>()];
        }
        return json{{"value", value}};
    });
    add("set", [](const json& c) {
        engine::GameObject& go = objectAt(c);
        const std::string field = needString(c, "field");
        const json& value = need(c, "value");
        if (needString(c, "component") == "Transform") {
            transformSet(go.transform(), field, value);
            return json::object();
        }
        engine::Component& comp = componentOf(go, c);
        const engine::FieldInfo& f = fieldOf(comp, field);
        json v = value;
        // One element is set by reading the whole list, replacing the entry and writing the list
        // back, so the limits are checked on the complete value. With [1, 2, 3], element 1 and
        // value 9, the field is given [1, 9, 3].
        if (c.contains("element")) {
            engine::ValueWriter w;
            json list = f.get(comp, w);
            const json& i = c["element"];
            if (!list.is_array() || !i.is_number_integer() || i.get<long>() < 0 || i.get<std::size_t>() >= list.size())
                throw CommandError("no element " + i.dump() + " in " + field);
            list[i.get<std::size_t>()] = value;
            v = list;
        }
        engine::LiveValueReader r;
        r.file = "automation";
        // The ranges content keeps to hold here too: a collider of 1e30 breaks the physics either way.
        if (engine::FieldLimits::instance().check(engine::TypeRegistry::instance().of(comp)->name, field, v, r)) {
            f.set(comp, v, r);
        }
        // The limit check and set() share this reader, so an objection from either ends up here
        // and the first one is reported. When the check refuses, set() is not called.
        if (r.failed()) throw CommandError(field + ": " + r.errors().front().message);
        return json::object();
    });
    add("call", [&app](const json& c) {
        engine::GameObject& go = objectAt(c);
        engine::Component& comp = componentOf(go, c);
        const std::string method = needString(c, "method");
        const engine::TypeInfo* info = engine::TypeRegistry::instance().of(comp);
        const engine::MethodInfo* m = info ? info->method(method) : nullptr;
        if (!m) throw CommandError(info->name + " has no operation " + method);
        // Leaving "args" out means an empty list, which suits a method without arguments.
        json args = c.value("args", json::array());
        if (!args.is_array()) throw CommandError("\"args\" must be a list");
        // The count is checked before the call, so the method is not entered with too few or too
        // many arguments.
        if (static_cast<int>(args.size()) != m->arity)
            throw CommandError(method + " takes " + std::to_string(m->arity) + " argument(s)");
        engine::LiveValueReader r;
        r.file = "automation";
        json result;
        bool failed = false;
        std::string failure;
        // An exception is held back until the reader has been looked at. An argument that could
        // not be read is the command's error and is reported as that; only a throw with readable
        // arguments goes to reportFailure() as a failure of the game.
        try {
            result = m->call(comp, args, r);
        } catch (const std::exception& e) {
            failed = true;
            failure = e.what();
        }
        if (r.failed()) throw CommandError(method + ": " + r.errors().front().message);
        if (failed) {
            app.engine().reportFailure(&comp, method.c_str(), failure.c_str());
            throw CommandError(method + " failed: " + failure);
        }
        return json{{"value", result}};
    });
    add("prefs", [&app](const json&) { return json{{"prefs", prefsJson(app.engine().prefs())}}; });
    add("prefs_set", [&app](const json& c) {
        const std::string key = needString(c, "key");
        const std::string type = needString(c, "type");
        const json& v = need(c, "value");
        auto& store = app.engine().prefs();
        // Name and value must fit together. A whole number is accepted for a float, but a fraction
        // is refused for an int. "delete" needs a "value" as well, because need() has run by then,
        // but its content is not looked at, so null will do.
        if (type == "int" && v.is_number_integer()) store.setInt(key, storedInt(v));
        else if (type == "float" && v.is_number()) store.setFloat(key, v.get<float>());
        else if (type == "string" && v.is_string()) store.setString(key, v.get<std::string>());
        else if (type == "delete") store.deleteKey(key);
        else throw CommandError("\"type\" is int, float, string or delete, with a value of that type");
        return json::object();
    });
    add("log", [](const json& c) {
        // Without "since" the lines are asked for from mark 0. The "next" of one answer can be
        // given as "since" in the following command.
        const std::size_t since = c.value("since", std::size_t{0});
        json lines = json::array();
        for (const auto& l : engine::Log::linesSince(since))
            lines.push_back({{"level", engine::logLevelName(l.level)}, {"text", l.text}});
        return json{{"lines", lines}, {"next", engine::Log::nextMark()}};
    });
    add("key", [&app](const json& c) {
        const std::string key = needString(c, "key");
        const std::string state = needString(c, "state");
        auto& in = app.engine().input();
        if (state == "down") in.setKey(key, true);
        else if (state == "up") in.setKey(key, false);
        else if (state == "tap") {
            // Press and release both reach the input before another frame runs, since no frame
            // passes inside this command.
            in.setKey(key, true);
            in.setKey(key, false);
        } else
            throw CommandError("\"state\" is down, up or tap");
        return json::object();
    });
    add("axis", [&app](const json& c) {
        const std::string name = needString(c, "name");
        const json& v = need(c, "value");
        if (v.is_null()) app.engine().input().setAxisTarget(name, std::nullopt);
        else if (v.is_number()) app.engine().input().setAxisTarget(name, v.get<float>());
        else throw CommandError("\"value\" is a number from -1 to 1, or null to give the axis back to the keys");
        return json::object();
    });
    add("quit", [this](const json&) {
        // Only sets the flag. run() reads it after this answer has been written, so "quit" is
        // answered too.
        quit_ = true;
        return json::object();
    });
}

}  // namespace app
