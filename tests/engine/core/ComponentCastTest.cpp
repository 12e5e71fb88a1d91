/*
 * Checks that finding components by type gives the same answers as a dynamic_cast, both through
 * getComponent and getComponents and through componentAs directly. Each lookup is made in two
 * rounds, so that remembered answers are tested as well as fresh ones. A small class family covers
 * bases, siblings and a second base, and a generated set of classes goes beyond what can be
 * remembered.
 */
#include "Fixture.h"

#include "engine/core/ComponentCast.h"

#include <array>
#include <memory>
#include <utility>

using namespace engine;

namespace {

// Not a component itself, so reaching it from a Component pointer means crossing to the other base
// of Car.
struct Sound {
    virtual ~Sound() = default;
};
class Vehicle : public Behaviour {};
// Sound is the second base, so its part lies at another address than the component; a lookup has
// to adjust the pointer and not merely confirm the type.
class Car : public Vehicle, public Sound {};
class Van final : public Car {};
class Sign : public Behaviour {};

// Many classes, more than a type's table of answers holds; every third one is a Vehicle.
template <int N>
class Numbered : public std::conditional_t<N % 3 == 0, Vehicle, Behaviour> {};

template <int... N>
std::array<std::shared_ptr<Component>, sizeof...(N)> numbered(std::integer_sequence<int, N...>) {
    return {std::make_shared<Numbered<N>>()...};
}

}  // namespace

TEST_F(EngineTest, ALookUpByTypeAnswersAsATypeTestDoes) {
    auto go = GameObject::create("Street");
    auto sign = go->addComponent<Sign>();
    auto van = go->addComponent<Van>();
    auto car = go->addComponent<Car>();
    // Asked twice: the second answer comes from what the first one kept.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(go->getComponent<Sign>().get(), sign.get());
        // The van was added before the car, so the first match for Vehicle and for Car is the van.
        EXPECT_EQ(go->getComponent<Vehicle>().get(), van.get());
        EXPECT_EQ(go->getComponent<Car>().get(), van.get());
        EXPECT_EQ(go->getComponent<Van>().get(), van.get());
        EXPECT_EQ(componentAs<Sound>(van.get()), static_cast<Sound*>(van.get()));
        EXPECT_EQ(componentAs<Sound>(sign.get()), nullptr);
        EXPECT_EQ(go->getComponents<Car>().size(), 2u);
        EXPECT_EQ(go->getComponents<Car>().back().get(), car.get());
        EXPECT_EQ(componentAs<Van>(car.get()), nullptr);
        EXPECT_EQ(componentAs<Vehicle>(sign.get()), nullptr);
        EXPECT_EQ(componentAs<Vehicle>(nullptr), nullptr);
    }
}

TEST_F(EngineTest, ALookUpByTypeStaysRightWithMoreClassesThanItKeepsAnswersFor) {
    // Classes 0 to 89, of which 30 are Vehicles.
    const auto all = numbered(std::make_integer_sequence<int, 90>{});
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            Component* c = all[i].get();
            // The remainder says what the answer should be and dynamic_cast supplies the exact
            // pointer.
            EXPECT_EQ(componentAs<Vehicle>(c), i % 3 == 0 ? dynamic_cast<Vehicle*>(c) : nullptr) << i;
            EXPECT_EQ(componentAs<Sign>(c), nullptr) << i;
            EXPECT_EQ(componentAs<Behaviour>(c), dynamic_cast<Behaviour*>(c)) << i;
            EXPECT_EQ(componentAs<Car>(c), nullptr) << i;
        }
    }
}
