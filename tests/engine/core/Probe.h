/*
 * Recorder turns engine callbacks into journal text and counts calls made by name, while Kinds
 * carries fields of many types for content to fill. Boost.Describe exposes just the members listed
 * in its macros, so a new field or method must be added to the list before reflection can find it.
 */
#pragma once
// Small components that record what the engine calls on them, shared by the core tests.
#include "engine/core/Component.h"
#include "engine/core/Color.h"
#include "engine/core/EventList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <boost/describe.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace probe {

// Every callback appends "<name>.<callback>" to one shared journal.
std::vector<std::string>& journal();

class Recorder : public engine::Behaviour {
public:
    // Tests that set no label see this default in the journal, as in "r.awake".
    std::string label = "r";
    int hits = 0;
    float speed = 1.5f;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Recorder> peer;
    std::vector<int> numbers;

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

    void Hit() { ++hits; }
    // Takes an argument, where Hit takes none, so calls by name can be tried both ways.
    void AddHits(int n) { hits += n; }
    int Twice(int n) { return 2 * n; }
    void Fail() { throw std::runtime_error("boom"); }

    BOOST_DESCRIBE_CLASS(Recorder, (engine::Behaviour), (label, hits, speed, target, peer, numbers, Hit, AddHits, Twice, Fail), (), ())

private:
    // The label is read at the time of the call, so entries written before a relabelling keep the
    // old name: "r.awake" may be followed by "a.start".
    void note(const char* what) { journal().push_back(label + "." + what); }
};

enum class Mode { Simple, Touch, Tilt };
BOOST_DESCRIBE_ENUM(Mode, Simple, Touch, Tilt)

struct Setting {
    float power = 1;
    int gears = 5;
};
BOOST_DESCRIBE_STRUCT(Setting, (), (power, gears))

// Every kind of field the content can bind.
class Kinds : public engine::Behaviour {
public:
    bool flag = false;
    int count = 0;
    float amount = 0;
    std::string text;
    Mode mode = Mode::Simple;
    glm::vec3 offset{0.0f};
    engine::Color tint;
    Setting setting;
    std::vector<Setting> settings;
    engine::Ref<engine::GameObject> other;
    engine::Ref<Recorder> recorder;
    engine::EventList onPress;

    BOOST_DESCRIBE_CLASS(Kinds, (engine::Behaviour),
                         (flag, count, amount, text, mode, offset, tint, setting, settings, other, recorder, onPress), (), ())
};

// The fixture calls this for each test, so registering the same types again in one process has to
// work.
void registerProbes();

}  // namespace probe
