/*
 * Holds one shared table of numeric ranges, keyed by type and field name. add() fills it, and
 * check() looks a field up through of() and tests JSON values against its range, ends included. A
 * field without an entry passes.
 */
#include "engine/content/FieldLimits.h"

#include "engine/content/ValueReader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {

FieldLimits& FieldLimits::instance() {
    static FieldLimits limits;
    return limits;
}

void FieldLimits::add(const std::string& type, const std::string& field, Range range) {
    // A second range for the same field replaces the first.
    ranges_.insert_or_assign({type, field}, range);
}

std::optional<FieldLimits::Range> FieldLimits::of(const std::string& type, const std::string& field) const {
    auto it = ranges_.find({type, field});
    if (it == ranges_.end()) return std::nullopt;
    return it->second;
}

bool FieldLimits::check(const std::string& type, const std::string& field, const nlohmann::json& value,
                        ValueReader& r) const {
    const std::optional<Range> range = of(type, field);
    if (!range) return true;
    const auto inRange = [&](const nlohmann::json& v) {
        if (!v.is_number()) return true;  // the field's own reading names a value of the wrong kind
        const double d = v.get<double>();
        if (d >= range->min && d <= range->max) return true;
        r.error(fmt::format("{} of {} is {:g}, outside {:g} to {:g}", field, type, d, range->min, range->max));
        return false;
    };
    if (!value.is_array()) return inRange(value);
    bool ok = true;
    // inRange() stands first so that && cannot skip it: with a range of 0 to 1, the list 2, 0.5, 3
    // reports both 2 and 3.
    for (const auto& v : value) ok = inRange(v) && ok;
    return ok;
}

}  // namespace engine
