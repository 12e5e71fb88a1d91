// Searches by type keep their answer between changes of the scene; every kind of change must show
// at once, in the order a fresh walk of the scene gives. And an object's shape stamp, which the
// UI layout keeps its element list by, changes with its own subtree and nothing else.
#include "Fixture.h"

#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using probe::Recorder;

namespace {

// What a search must answer, found the slow way: every root's subtree walked afresh.
std::vector<const Recorder*> walked(bool includeInactive) {
    // Raw pointers make the later == a check of identity and of order at once.
    std::vector<const Recorder*> out;
    for (GameObject* root : Engine::current().roots())
        for (const auto& r : root->getComponentsInChildren<Recorder>(includeInactive)) out.push_back(r.get());
    return out;
}

// The same list taken from the search under test, whose answer may be a kept one.
std::vector<const Recorder*> searched(bool includeInactive) {
    std::vector<const Recorder*> out;
    for (const auto& r : GameObject::findObjectsOfType<Recorder>(includeInactive)) out.push_back(r.get());
    return out;
}

}  // namespace

// The changes run in order on one scene, each starting from what the last one left. By the end C
// and D sit under the inactive B and D has lost its Recorder, so destroying A leaves two: C's,
// which is inactive, and E's.
TEST_F(EngineTest, ASearchByTypeSeesEveryChangeOfTheSceneAtOnce) {
    auto a = GameObject::create("A");
    a->addComponent<Recorder>();
    auto b = GameObject::create("B");
    auto c = GameObject::create("C", &a->transform());
    c->addComponent<Recorder>();
    auto d = GameObject::create("D", &a->transform());
    // Filled by the first change and destroyed by a later one, so it must outlive both lambdas,
    // which capture it by reference.
    Ref<Recorder> onD;

    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"a component added", [&] { onD = d->addComponent<Recorder>(); }},
        {"a new object", [&] { GameObject::create("E")->addComponent<Recorder>(); }},
        {"a parent switched off", [&] { a->setActive(false); }},
        {"a parent switched on", [&] { a->setActive(true); }},
        {"children reordered", [&] { d->transform().setAsFirstSibling(); }},
        {"moved under another parent", [&] { c->transform().setParent(&b->transform()); }},
        {"moved under a parent that is off", [&] {
             b->setActive(false);
             d->transform().setParent(&b->transform());
         }},
        {"survives scene loads", [&] { Object::dontDestroyOnLoad(a); }},
        {"a component destroyed", [&] {
             // The frame belongs to the change: the destruction has to be carried out before the
             // two lists are compared.
             Object::destroy(onD);
             frames(1);
         }},
        {"an object destroyed", [&] {
             Object::destroy(a);
             frames(1);
         }},
    };
    for (const auto& [what, change] : changes) {
        // Asked before the change too, so a kept answer is there to go stale.
        (void)GameObject::findObjectsOfType<Recorder>(false);
        (void)GameObject::findObjectsOfType<Recorder>(true);
        (void)GameObject::findObjectOfType<Recorder>(false);
        change();
        // A change can affect one answer and not the other. Switching A off cuts the active list
        // from four Recorders to E's alone, while the list with inactive ones keeps all four.
        for (bool inactive : {false, true}) {
            EXPECT_EQ(searched(inactive), walked(inactive)) << what << (inactive ? ", inactive included" : "");
            const auto all = walked(inactive);
            // The single search must agree with the head of the full walk, and give null when the
            // walk finds nothing.
            EXPECT_EQ(GameObject::findObjectOfType<Recorder>(inactive).get(), all.empty() ? nullptr : all.front()) << what;
        }
    }
}

TEST_F(EngineTest, ASearchMadeWhileAnObjectWakesFindsItsTree) {
    auto parent = GameObject::create("Parent");
    parent->setActive(false);
    auto child = GameObject::create("Child", &parent->transform());
    child->addComponent<Recorder>();
    // Leaves an empty answer behind, which would be wrong as soon as the parent is switched on.
    EXPECT_TRUE(GameObject::findObjectsOfType<Recorder>().empty());
    parent->setActive(true);
    EXPECT_EQ(GameObject::findObjectsOfType<Recorder>().size(), 1u);
}

TEST_F(EngineTest, AnObjectsShapeChangesWithItsOwnSubtreeOnly) {
    auto canvas = GameObject::create("Canvas");
    auto panel = GameObject::create("Panel", &canvas->transform());
    auto label = GameObject::create("Label", &panel->transform());
    // A separate root, so changes below it must leave the stamp of Canvas alone.
    auto elsewhere = GameObject::create("Elsewhere");

    struct Case {
        std::string what;
        std::function<void()> change;
        bool reshapesCanvas;
    };
    // The order matters here too. The first case leaves Label off, so the second is a real change
    // and the third is not. Icon is added before the reordering, since Label would otherwise
    // already be the last child and nothing would move.
    const std::vector<Case> cases = {
        {"a leaf switched off", [&] { label->setActive(false); }, true},
        {"a leaf switched on", [&] { label->setActive(true); }, true},
        {"switched to the state it has", [&] { label->setActive(true); }, false},
        {"a component added deep down", [&] { label->addComponent<Recorder>(); }, true},
        {"a child added", [&] { GameObject::create("Icon", &panel->transform()); }, true},
        {"children reordered", [&] { label->transform().setAsLastSibling(); }, true},
        {"a leaf moved", [&] { label->transform().setLocalPosition({1, 2, 3}); }, false},
        {"another tree changed", [&] { GameObject::create("Other", &elsewhere->transform()); }, false},
        {"a child taken away", [&] { panel->transform().setParent(&elsewhere->transform()); }, true},
        {"a child brought in", [&] { panel->transform().setParent(&canvas->transform()); }, true},
        {"a child destroyed", [&] {
             Object::destroy(panel);
             frames(1);
         }, true},
    };
    for (const auto& c : cases) {
        // Taken afresh for each case, so a change is judged against the state just before it. The
        // stamp's value means nothing here; only whether it differs counts.
        const auto before = canvas->shape();
        c.change();
        EXPECT_EQ(canvas->shape() != before, c.reshapesCanvas) << c.what;
    }
}
