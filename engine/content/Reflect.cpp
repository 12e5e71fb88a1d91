/*
 * Converts colours, rotations and event call lists between JSON and engine values. The colour and
 * rotation readers signal bad input through a bool and leave the report to their caller, while the
 * event list reader reports through the ValueReader, whose push and pop calls keep track of where
 * in the content it is. Event lists are checked against the TypeRegistry as they are read, and the
 * writers emit forms that the readers here accept.
 */
#include "engine/content/Reflect.h"

#include "engine/math/Rotation.h"

#include <cstdlib>

namespace engine::reflect {

// The phrases carry their article so they fit straight into a message such as "expected a list of
// event calls, found a string".
const char* jsonTypeName(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::boolean: return "a boolean";
        // The JSON library stores a parsed 5 as unsigned and -5 as signed, so both kinds share one
        // phrase.
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "an integer";
        case nlohmann::json::value_t::number_float: return "a number";
        default: return "something else";
    }
}

// On failure `out` keeps its old value, since it is assigned only after the whole input has
// passed.
bool readColor(const nlohmann::json& j, Color& out) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        // strtol would quietly stop at a bad character, so the digits are checked before any are
        // converted.
        for (std::size_t i = 1; i < s.size(); ++i)
            if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
        // "#FF8000" gives 255/255 = 1, 128/255 ≈ 0.502 and 0, with alpha 1 because there are no
        // eighth and ninth characters.
        auto byte = [&](std::size_t at) { return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f; };
        out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
        return true;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
    for (const auto& v : j)
        if (!v.is_number()) return false;
    // List components are taken as written, without the division by 255 that hex pairs get.
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
    return true;
}

// Three numbers are Euler angles, four are a quaternion as x, y, z, w; anything else returns the
// identity with `ok` false.
glm::quat quatFromJson(const nlohmann::json& j, bool& ok) {
    ok = false;
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return glm::quat(1, 0, 0, 0);
    for (const auto& v : j)
        if (!v.is_number()) return glm::quat(1, 0, 0, 0);
    ok = true;
    if (j.size() == 3) return Rotation::euler(glm::vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>()));
    // The constructor takes w first, so [0, 0, 0, 1] becomes the identity.
    return glm::quat(j[3].get<float>(), j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
}

nlohmann::json quatToJson(const glm::quat& q) { return nlohmann::json::array({q.x, q.y, q.z, q.w}); }

// The old entries go first, so input that is not a list leaves `out` empty.
void readEventList(const nlohmann::json& j, EventList& out, ValueReader& r) {
    out.entries.clear();
    if (!j.is_array()) {
        r.error(std::string("expected a list of event calls, found ") + jsonTypeName(j));
        return;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        // Each push needs its pop on every way out of the iteration, including the `continue`
        // below, or later errors would be reported at the wrong place.
        r.push(std::to_string(i));
        const auto& e = j[i];
        EventEntry entry;
        if (!e.is_object() || !e.contains("target") || !e.contains("method") || !e["method"].is_string() ||
            (e.contains("component") && !e["component"].is_string())) {
            r.error("an event call needs \"target\", \"method\" and usually \"component\"");
            r.pop();
            continue;
        }
        // An unknown key is reported but does not drop the entry.
        for (auto it = e.begin(); it != e.end(); ++it) {
            if (it.key() != "target" && it.key() != "component" && it.key() != "method" && it.key() != "argument") {
                r.push(it.key());
                r.error("unknown key \"" + it.key() + "\" in an event call");
                r.pop();
            }
        }
        r.push("target");
        entry.target = r.resolveObject(e["target"]);
        r.pop();
        entry.component = e.value("component", std::string("GameObject"));
        entry.method = e["method"].get<std::string>();
        if (e.contains("argument")) {
            const auto& a = e["argument"];
            if (a.is_boolean()) entry.argument = a.get<bool>();
            else if (a.is_number()) entry.argument = a.get<double>();
            else if (a.is_string()) entry.argument = a.get<std::string>();
            else {
                r.push("argument");
                r.error("an event argument is a boolean, a number or a string");
                r.pop();
            }
        }
        // A failed lookup here is only reported; the entry is still added.
        if (entry.component != "GameObject") {
            const TypeInfo* info = TypeRegistry::instance().byName(entry.component);
            if (!info) r.error("unknown component type \"" + entry.component + "\"");
            else if (!info->method(entry.method)) r.error(entry.component + " has no operation \"" + entry.method + "\"");
        }
        out.entries.push_back(std::move(entry));
        r.pop();
    }
}

nlohmann::json writeEventList(const EventList& e, const ValueWriter& w) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& entry : e.entries) {
        nlohmann::json j = {{"target", w.object(entry.target.get())}, {"component", entry.component}, {"method", entry.method}};
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // An entry without an argument gets no "argument" key, which the reader accepts as
                // absent.
                if constexpr (!std::is_same_v<V, std::monostate>) j["argument"] = v;
            },
            entry.argument);
        out.push_back(std::move(j));
    }
    return out;
}

}  // namespace engine::reflect
