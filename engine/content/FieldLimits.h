#pragma once
#include <nlohmann/json_fwd.hpp>

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace engine {

class ValueReader;

// The ranges some fields' content must keep to beyond what their type holds: sizes, masses, rates
// and counts that the game cannot use outside them. Each subsystem names its own when it
// registers its types; content outside them is an error of the file.
class FieldLimits {
public:
    struct Range {
        double min;
        double max;
    };

    static FieldLimits& instance();

    void add(const std::string& type, const std::string& field, Range range);
    std::optional<Range> of(const std::string& type, const std::string& field) const;
    // A number, or each number of a list of them, of `type`'s `field` checked against its range;
    // false (with the error reported to `r`) when one is outside.
    bool check(const std::string& type, const std::string& field, const nlohmann::json& value, ValueReader& r) const;

private:
    std::map<std::pair<std::string, std::string>, Range> ranges_;
};

}  // namespace engine
