/*
 * Turns the described members of a component class into a TypeInfo whose closures read fields from
 * JSON, write them to JSON, copy them between two components and call methods. makeTypeInfo walks
 * the member lists at compile time and hands data members to addField and functions to addMethod,
 * which drop those with a field or parameter type that codable rejects. At run time the closures
 * use read, write or copyValue, which recurse through containers and records. Errors gather in a
 * ValueReader, whose push and pop must stay paired because they keep the pointer shown in
 * messages.
 */
#pragma once
// Reflection glue: builds a TypeInfo for a component class from its BOOST_DESCRIBE_CLASS list.
// Include this only in the .cpp files that register types; it pulls in nlohmann::json.
#include "engine/content/ReflectMore.h"
#include "engine/content/TypeInfo.h"
#include "engine/content/ValueCopier.h"
#include "engine/content/ValueReader.h"
#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/GameObject.h"

#include <boost/describe.hpp>
#include <boost/mp11.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace engine {

namespace reflect {

// These three traits let the compile-time branches below recognise a vector, an array or a Ref and
// name what it holds. The primary templates lack Element and Target, so a branch must test value
// before it uses them.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {
    using Element = T;
    static constexpr std::size_t size = N;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

// A type derived from Object is kept out even when it is described, so it is not codable by value
// and can only be reached through a Ref.
template <class T>
constexpr bool isDescribedRecord = boost::describe::has_describe_members<T>::value && !std::is_base_of_v<Object, T>;

// Decides at compile time whether a type can be a field, a method parameter or a written method
// result. Containers ask about their element: a vector of arrays of float goes vector, array,
// float and ends in true. A described record answers true without looking at its members, so a
// member of an unsupported type shows up later as the static_assert in read or write.
template <class T>
constexpr bool codable() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool> || std::is_arithmetic_v<U> || std::is_same_v<U, std::string>) return true;
    else if constexpr (std::is_enum_v<U>) return true;
    else if constexpr (std::is_same_v<U, glm::vec2> || std::is_same_v<U, glm::vec3> || std::is_same_v<U, glm::vec4> ||
                       std::is_same_v<U, glm::quat> || std::is_same_v<U, Color> || std::is_same_v<U, EventList>)
        return true;
    else if constexpr (IsVector<U>::value) return codable<typename IsVector<U>::Element>();
    else if constexpr (IsArray<U>::value) return codable<typename IsArray<U>::Element>();
    else if constexpr (IsRef<U>::value) return std::is_base_of_v<Object, typename IsRef<U>::Target>;
    else if constexpr (isDescribedRecord<U>) return true;
    else return false;
}

const char* jsonTypeName(const nlohmann::json& j);
bool readColor(const nlohmann::json& j, Color& out);
glm::quat quatFromJson(const nlohmann::json& j, bool& ok);
nlohmann::json quatToJson(const glm::quat& q);
void readEventList(const nlohmann::json& j, EventList& out, ValueReader& r);
nlohmann::json writeEventList(const EventList& e, const ValueWriter& w);

// Declared ahead because containers and records call read and write for their elements, and those
// call the record and reference helpers in turn. Argument-dependent lookup would not find them, as
// the argument types live outside this namespace.
template <class T>
bool read(const nlohmann::json& j, T& out, ValueReader& r);
template <class T>
nlohmann::json write(const T& v, const ValueWriter& w);

// Fills the first n components through out[i] and accepts only an array of exactly n numbers. It
// stops at the first bad element, so the components before it have already been overwritten by
// then.
template <class T>
bool readFloats(const nlohmann::json& j, T& out, int n, ValueReader& r) {
    if (!j.is_array() || static_cast<int>(j.size()) != n) {
        r.error("expected an array of " + std::to_string(n) + " numbers, found " + jsonTypeName(j));
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (!j[i].is_number()) {
            r.error("expected an array of " + std::to_string(n) + " numbers");
            return false;
        }
        double v = 0.0;
        if (!r.readReal(j[i], std::numeric_limits<float>::max(), v)) return false;
        out[i] = static_cast<float>(v);
    }
    return true;
}

// An enum with described enumerators is read by name only; one without is read as an integer
// within the range of int, with no check that an enumerator has that value.
template <class E>
bool readEnum(const nlohmann::json& j, E& out, ValueReader& r) {
    if constexpr (boost::describe::has_describe_enumerators<E>::value) {
        if (!j.is_string()) {
            r.error(std::string("expected an enumeration name, found ") + jsonTypeName(j));
            return false;
        }
        const std::string name = j.get<std::string>();
        bool found = false;
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto D) {
            if (!found && name == D.name) {
                out = D.value;
                found = true;
            }
        });
        if (!found) r.error("unknown enumeration value \"" + name + "\"");
        return found;
    } else {
        long long v = 0;
        if (!r.readInteger(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v)) return false;
        out = static_cast<E>(v);
        return true;
    }
}

template <class E>
nlohmann::json writeEnum(E v) {
    if constexpr (boost::describe::has_describe_enumerators<E>::value) {
        // The number is the fallback for a value that no enumerator has. readEnum refuses a number
        // for a described enum, and copyValue relies on that to report such a value. Where two
        // enumerators share a value the later name wins: with A = 1 and B = 1, the value 1 is
        // written as "B" and still reads back as 1.
        nlohmann::json out = static_cast<long long>(v);
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto D) {
            if (v == D.value) out = D.name;
        });
        return out;
    } else {
        return static_cast<long long>(v);
    }
}

template <class T>
bool readRecord(const nlohmann::json& j, T& out, ValueReader& r);
template <class T>
nlohmann::json writeRecord(const T& v, const ValueWriter& w);

// Null clears the reference and counts as success. Anything else goes to the resolver for the
// target's kind, and out takes its result even when that is empty. An empty result returns false
// without an error of its own here, so a message has to come from the resolver.
template <class T>
bool readRef(const nlohmann::json& j, Ref<T>& out, ValueReader& r) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if constexpr (std::is_base_of_v<Asset, T>) {
        if (!j.is_string()) {
            r.error(std::string("expected an asset name, found ") + jsonTypeName(j));
            return false;
        }
        out = r.resolveAsset(typeid(T), j.get<std::string>()).template as<T>();
        return static_cast<bool>(out);
    } else if constexpr (std::is_same_v<T, GameObject>) {
        out = r.resolveObject(j);
        return static_cast<bool>(out);
    } else if constexpr (std::is_base_of_v<Component, T>) {
        out = r.resolveComponent(j, [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; }).template as<T>();
        return static_cast<bool>(out);
    } else {
        r.error("unsupported reference type");
        return false;
    }
}

template <class T>
nlohmann::json writeRef(const Ref<T>& v, const ValueWriter& w) {
    T* p = v.get();
    if (!p) return nullptr;
    if constexpr (std::is_base_of_v<Asset, T>) return w.asset(p);
    else if constexpr (std::is_same_v<T, GameObject>) return w.object(p);
    else if constexpr (std::is_base_of_v<Component, T>) return w.component(p);
    else return nullptr;
}

// A list of exactly as many values as the array holds.
template <class T, std::size_t N>
bool readFixedList(const nlohmann::json& j, std::array<T, N>& out, ValueReader& r) {
    if (!j.is_array() || j.size() != N) {
        r.error("expected a list of " + std::to_string(N) + " values, found " + jsonTypeName(j));
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < N; ++i) {
        r.push(std::to_string(i));
        // read stands before && ok so that it runs even after an earlier element failed; one pass
        // then reports the errors of all elements.
        ok = read(j[i], out[i], r) && ok;
        r.pop();
    }
    return ok;
}

template <class T>
bool read(const nlohmann::json& j, T& out, ValueReader& r) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
        if (!j.is_boolean()) {
            r.error(std::string("expected a boolean, found ") + jsonTypeName(j));
            return false;
        }
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<U>) {
        long long v = 0;
        // The value travels as a long long, which cannot hold the upper half of an unsigned 64-bit
        // range, so the upper limit comes from clampedMax and not from numeric_limits.
        if (!r.readInteger(j, std::numeric_limits<U>::min(), ValueReader::clampedMax<U>(), v)) return false;
        out = static_cast<U>(v);
        return true;
    } else if constexpr (std::is_floating_point_v<U>) {
        double v = 0.0;
        if (!r.readReal(j, std::numeric_limits<U>::max(), v)) return false;
        out = static_cast<U>(v);
        return true;
    } else if constexpr (std::is_same_v<U, std::string>) {
        if (!j.is_string()) {
            r.error(std::string("expected a string, found ") + jsonTypeName(j));
            return false;
        }
        out = j.get<std::string>();
        return true;
    } else if constexpr (std::is_enum_v<U>) {
        return readEnum(j, out, r);
    } else if constexpr (std::is_same_v<U, glm::vec2>) {
        return readFloats(j, out, 2, r);
    } else if constexpr (std::is_same_v<U, glm::vec3>) {
        return readFloats(j, out, 3, r);
    } else if constexpr (std::is_same_v<U, glm::vec4>) {
        return readFloats(j, out, 4, r);
    } else if constexpr (std::is_same_v<U, glm::quat>) {
        bool ok = false;
        out = quatFromJson(j, ok);
        if (!ok) r.error("expected Euler angles [x, y, z] or a quaternion [x, y, z, w]");
        return ok;
    } else if constexpr (std::is_same_v<U, Color>) {
        if (readColor(j, out)) return true;
        r.error("expected a colour: [r, g, b], [r, g, b, a] or \"#rrggbb\"");
        return false;
    } else if constexpr (std::is_same_v<U, EventList>) {
        readEventList(j, out, r);
        return true;
    } else if constexpr (IsVector<U>::value) {
        if (!j.is_array()) {
            r.error(std::string("expected a list, found ") + jsonTypeName(j));
            return false;
        }
        // Clearing before the resize gives fresh elements. Resizing alone would keep old ones, and
        // readRecord leaves a member as it was when its key is absent, so old values would show
        // through.
        out.clear();
        out.resize(j.size());
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i) {
            r.push(std::to_string(i));
            ok = read(j[i], out[i], r) && ok;
            r.pop();
        }
        return ok;
    } else if constexpr (IsArray<U>::value) {
        return readFixedList(j, out, r);
    } else if constexpr (IsRef<U>::value) {
        return readRef(j, out, r);
    } else if constexpr (isDescribedRecord<U>) {
        return readRecord(j, out, r);
    } else {
        // The condition depends on U, so it fires only when read is instantiated for a type that
        // no branch above takes. A type added to codable needs a branch here, in write and in
        // copyValue.
        static_assert(sizeof(U) == 0, "type cannot be read from content");
    }
}

template <class T>
nlohmann::json write(const T& v, const ValueWriter& w) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool> || std::is_arithmetic_v<U> || std::is_same_v<U, std::string>) {
        return v;
    } else if constexpr (std::is_enum_v<U>) {
        return writeEnum(v);
    } else if constexpr (std::is_same_v<U, glm::vec2>) {
        return nlohmann::json::array({v.x, v.y});
    } else if constexpr (std::is_same_v<U, glm::vec3>) {
        return nlohmann::json::array({v.x, v.y, v.z});
    } else if constexpr (std::is_same_v<U, glm::vec4>) {
        return nlohmann::json::array({v.x, v.y, v.z, v.w});
    } else if constexpr (std::is_same_v<U, glm::quat>) {
        return quatToJson(v);
    } else if constexpr (std::is_same_v<U, Color>) {
        return nlohmann::json::array({v.r, v.g, v.b, v.a});
    } else if constexpr (std::is_same_v<U, EventList>) {
        return writeEventList(v, w);
    } else if constexpr (IsVector<U>::value || IsArray<U>::value) {
        // Starting from array() keeps an empty container a list; a default json would be null,
        // which the list branches of read refuse.
        nlohmann::json out = nlohmann::json::array();
        for (const auto& e : v) out.push_back(write(e, w));
        return out;
    } else if constexpr (IsRef<U>::value) {
        return writeRef(v, w);
    } else if constexpr (isDescribedRecord<U>) {
        return writeRecord(v, w);
    } else {
        static_assert(sizeof(U) == 0, "type cannot be written");
    }
}

// Walks the keys of the JSON object, not the members of T, so a member without a key keeps the
// value it had. A key that matches no member is an error, yet the walk goes on to report the rest.
template <class T>
bool readRecord(const nlohmann::json& j, T& out, ValueReader& r) {
    if (!j.is_object()) {
        r.error(std::string("expected an object, found ") + jsonTypeName(j));
        return false;
    }
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>>(
            [&](auto D) {
                if (known || it.key() != D.name) return;
                known = true;
                r.push(it.key());
                ok = read(it.value(), out.*D.pointer, r) && ok;
                r.pop();
            });
        if (!known) {
            r.push(it.key());
            r.error("unknown field \"" + it.key() + "\"");
            r.pop();
            ok = false;
        }
    }
    return ok;
}

template <class T>
nlohmann::json writeRecord(const T& v, const ValueWriter& w) {
    nlohmann::json out = nlohmann::json::object();
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>>(
        [&](auto D) { out[D.name] = write(v.*D.pointer, w); });
    return out;
}

template <class T>
using PublicMembers = boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;

// Values that copy by assignment: content writes them and reads them back unchanged.
template <class T>
constexpr bool copiesByAssignment() {
    using U = std::remove_cvref_t<T>;
    // Containers follow their element, so a vector of arrays of float is assigned whole. Enums,
    // references, event lists and described records are not on the list, and copyValue has
    // separate branches for them.
    if constexpr (IsVector<U>::value) return copiesByAssignment<typename IsVector<U>::Element>();
    else if constexpr (IsArray<U>::value) return copiesByAssignment<typename IsArray<U>::Element>();
    else
        return std::is_integral_v<U> || std::is_same_v<U, float> || std::is_same_v<U, double> ||
               std::is_same_v<U, std::string> || std::is_same_v<U, glm::vec2> || std::is_same_v<U, glm::vec3> ||
               std::is_same_v<U, glm::vec4> || std::is_same_v<U, glm::quat> || std::is_same_v<U, Color>;
}

template <class T>
constexpr bool copiesSilently();
template <class T, class D>
struct MemberCopiesSilently
    : std::bool_constant<copiesSilently<std::remove_cvref_t<decltype(std::declval<const T&>().*D::pointer)>>()> {};

// Values whose copy can never be refused, so it needs no JSON pointer for a message.
template <class T>
constexpr bool copiesSilently() {
    using U = std::remove_cvref_t<T>;
    // Answers false for each kind whose copy can add an error: a described enum, which may hold a
    // value without a name, an event list, and a reference to an asset or a component. A container
    // follows its element, and a record is silent only when all its members are.
    if constexpr (copiesByAssignment<U>()) return true;
    else if constexpr (std::is_enum_v<U>) return !boost::describe::has_describe_enumerators<U>::value;
    else if constexpr (std::is_same_v<U, EventList>) return false;
    else if constexpr (IsVector<U>::value) return copiesSilently<typename IsVector<U>::Element>();
    else if constexpr (IsArray<U>::value) return copiesSilently<typename IsArray<U>::Element>();
    else if constexpr (IsRef<U>::value)
        return !std::is_base_of_v<Asset, typename IsRef<U>::Target> && !std::is_base_of_v<Component, typename IsRef<U>::Target>;
    else if constexpr (isDescribedRecord<U>)
        return boost::mp11::mp_all_of_q<PublicMembers<U>, boost::mp11::mp_bind_front<MemberCopiesSilently, U>>::value;
    else return true;
}

template <class T>
void copyValue(const T& from, T& to, ValueCopier& c);

template <class T>
void copyMember(const T& from, T& to, ValueCopier& c, std::string_view key) {
    if constexpr (copiesSilently<T>()) {
        copyValue(from, to, c);
    } else {
        c.reader().push(std::string(key));
        copyValue(from, to, c);
        c.reader().pop();
    }
}

// Members in name order, the order content keeps an object's keys in and so reads them back in.
template <class T>
void copyRecord(const T& from, T& to, ValueCopier& c) {
    using Members = PublicMembers<T>;
    constexpr std::size_t count = boost::mp11::mp_size<Members>::value;
    if constexpr (count > 0) {
        // Worked out once for each T and kept. Each entry pairs a name with its place in Members:
        // members declared as speed, accel, mass give accel 1, mass 2, speed 0. The views stay
        // valid because the names are the static strings of the descriptors.
        static const auto order = [] {
            std::array<std::pair<std::string_view, std::size_t>, count> names{};
            std::size_t i = 0;
            boost::mp11::mp_for_each<Members>([&](auto D) {
                names[i] = {D.name, i};
                ++i;
            });
            std::stable_sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            return names;
        }();
        for (const auto& [name, index] : order) {
            boost::mp11::mp_with_index<count>(index, [&](auto I) {
                using D = boost::mp11::mp_at<Members, decltype(I)>;
                copyMember(from.*D::pointer, to.*D::pointer, c, name);
            });
        }
    }
}

template <class T>
void copyRef(const Ref<T>& from, Ref<T>& to, ValueCopier& c) {
    T* p = from.get();
    if (!p) {
        to.reset();
    } else if constexpr (std::is_base_of_v<Asset, T>) {
        to = c.reader().resolveAsset(typeid(T), p->name).template as<T>();
    } else if constexpr (std::is_same_v<T, GameObject>) {
        to = c.object(*p);
    } else if constexpr (std::is_base_of_v<Component, T>) {
        // A component is found in two steps: first the object the copier gives for its owner, then
        // the component on that object by registered type name and by cast to T. With no such
        // object the reference ends up empty.
        const Ref<GameObject> go = c.object(p->gameObject());
        const TypeInfo* info = TypeRegistry::instance().of(*p);
        to = go ? c.reader()
                      .componentOf(*go, info ? info->name : std::string(),
                                   [](Component& x) { return dynamic_cast<T*>(&x) != nullptr; })
                      .template as<T>()
                : Ref<T>{};
    } else {
        to.reset();
    }
}

// from and to must be two different objects, because a vector target is cleared before the source
// is read. Results and messages follow those of a write and a read, but JSON is used only for
// event lists and for enums whose value has no described name.
template <class T>
void copyValue(const T& from, T& to, ValueCopier& c) {
    using U = std::remove_cvref_t<T>;
    if constexpr (copiesByAssignment<U>()) {
        to = from;
    } else if constexpr (std::is_floating_point_v<U>) {
        // float and double were assigned above, so this serves long double; the detour drops the
        // extra precision that JSON would not carry.
        to = static_cast<U>(static_cast<double>(from));  // content numbers are doubles
    } else if constexpr (std::is_enum_v<U>) {
        bool named = false;
        if constexpr (boost::describe::has_describe_enumerators<U>::value)
            boost::mp11::mp_for_each<boost::describe::describe_enumerators<U>>([&](auto D) { named = named || from == D.value; });
        if (named) to = from;
        else readEnum(writeEnum(from), to, c.reader());
    } else if constexpr (std::is_same_v<U, EventList>) {
        readEventList(writeEventList(from, c.writer()), to, c.reader());
    } else if constexpr (IsVector<U>::value || IsArray<U>::value) {
        if constexpr (IsVector<U>::value) {
            to.clear();
            to.resize(from.size());
        }
        for (std::size_t i = 0; i < from.size(); ++i) {
            if constexpr (copiesSilently<typename U::value_type>()) {
                copyValue(from[i], to[i], c);
            } else {
                c.reader().push(std::to_string(i));
                copyValue(from[i], to[i], c);
                c.reader().pop();
            }
        }
    } else if constexpr (IsRef<U>::value) {
        copyRef(from, to, c);
    } else if constexpr (isDescribedRecord<U>) {
        copyRecord(from, to, c);
    } else {
        static_assert(sizeof(U) == 0, "type cannot be copied");
    }
}

template <class F>
struct MemberFn;
// Args drops const and references, so makeMethod can hold each argument as a value of its own:
// parameters of const std::string& and int give a tuple of std::string and int, with arity 2.
template <class C, class R, class... A>
struct MemberFn<R (C::*)(A...)> {
    using Result = R;
    using Args = std::tuple<std::remove_cvref_t<A>...>;
    static constexpr int arity = sizeof...(A);
};
template <class C, class R, class... A>
struct MemberFn<R (C::*)(A...) const> : MemberFn<R (C::*)(A...)> {};

template <class Tuple, std::size_t... I>
constexpr bool allCodable(std::index_sequence<I...>) {
    return (codable<std::tuple_element_t<I, Tuple>>() && ...);
}

// Wraps a member function in a closure that reads the JSON arguments into local values, calls it
// and writes the result. The name is captured as a bare pointer, so it must outlive the
// MethodInfo; the descriptors pass static strings.
template <class T, class P>
MethodInfo makeMethod(const char* name, P pointer) {
    using Fn = MemberFn<P>;
    MethodInfo m;
    m.name = name;
    m.arity = Fn::arity;
    m.call = [pointer, name](Component& c, const nlohmann::json& args, ValueReader& r) -> nlohmann::json {
        typename Fn::Args values{};
        bool ok = true;
        std::size_t i = 0;
        // The comma fold runs left to right, with i as the position, and after the first failure
        // nothing more is read. For two parameters, a single argument fails here at 1 < 1, while
        // three arguments pass this line and are caught by the size test below.
        std::apply([&](auto&... v) { ((ok = ok && i < args.size() && read(args[i], v, r), ++i), ...); }, values);
        if (!ok || args.size() != static_cast<std::size_t>(Fn::arity)) {
            // The general message is added only when the reader holds no error yet, so it does not
            // follow a more exact one.
            if (!r.failed()) r.error(std::string("wrong arguments for ") + name);
            return nullptr;
        }
        // An unchecked cast: the caller must pass a component whose class is T or derived from it.
        // The closures in addField ask the same.
        T& self = static_cast<T&>(c);
        if constexpr (std::is_void_v<typename Fn::Result>) {
            std::apply([&](auto&... v) { (self.*pointer)(v...); }, values);
            return nullptr;
        } else if constexpr (codable<typename Fn::Result>()) {
            ValueWriter w;
            return std::apply([&](auto&... v) { return write((self.*pointer)(v...), w); }, values);
        } else {
            std::apply([&](auto&... v) { (void)(self.*pointer)(v...); }, values);
            return nullptr;
        }
    };
    return m;
}

template <class T, class P>
void addField(TypeInfo& info, const char* name, P pointer) {
    using F = std::remove_cvref_t<decltype(std::declval<T&>().*pointer)>;
    // A member of any other type is left out without a message, so a class may describe members
    // that content cannot hold.
    if constexpr (codable<F>()) {
        FieldInfo f;
        f.name = name;
        f.get = [pointer](const Component& c, ValueWriter& w) { return write(static_cast<const T&>(c).*pointer, w); };
        f.set = [pointer](Component& c, const nlohmann::json& j, ValueReader& r) { read(j, static_cast<T&>(c).*pointer, r); };
        f.copy = [pointer, name](const Component& from, Component& to, ValueCopier& c) {
            copyMember(static_cast<const T&>(from).*pointer, static_cast<T&>(to).*pointer, c, name);
        };
        info.fields.push_back(std::move(f));
    }
}

template <class T, class P>
void addMethod(TypeInfo& info, const char* name, P pointer) {
    using Fn = MemberFn<std::remove_cv_t<P>>;
    if constexpr (allCodable<typename Fn::Args>(std::make_index_sequence<Fn::arity>{}))
        info.methods.push_back(makeMethod<T>(name, pointer));
}

template <class T, class P>
void addMember(TypeInfo& info, const char* name, P pointer) {
    if constexpr (std::is_member_function_pointer_v<P>) addMethod<T>(info, name, pointer);
    else addField<T>(info, name, pointer);
}

// KS_DESCRIBE_MORE groups 1, 2, ... of class C, for component class T (C itself or a class
// derived from it).
template <class T, class C, int N = 1>
void addMoreGroups(TypeInfo& info) {
    // ksDescribedMore is picked by its C** argument. A pointer to a derived pointer does not
    // convert to a pointer to a base pointer, so a class does not pick up its base's groups here,
    // and addMoreMembers can visit the bases itself without listing them twice. The recursion ends
    // at the first absent number: with groups 1 and 3, only group 1 is read.
    if constexpr (requires { ksDescribedMore(static_cast<C**>(nullptr), MoreGroup<N>{}); }) {
        std::apply([&](auto... m) { (addMember<T>(info, m.name, m.pointer), ...); },
                   ksDescribedMore(static_cast<C**>(nullptr), MoreGroup<N>{}));
        addMoreGroups<T, C, N + 1>(info);
    }
}

// The groups of C's described bases first, then C's own.
template <class T, class C>
void addMoreMembers(TypeInfo& info) {
    if constexpr (boost::describe::has_describe_bases<C>::value)
        boost::mp11::mp_for_each<boost::describe::describe_bases<C, boost::describe::mod_public>>([&](auto B) {
            addMoreMembers<T, typename decltype(B)::type>(info);
        });
    addMoreGroups<T, C>(info);
}

}  // namespace reflect

// The TypeInfo of component class T under `name`: its described public fields and operations,
// those of KS_DESCRIBE_MORE included.
template <class T>
TypeInfo makeTypeInfo(const char* name) {
    namespace bd = boost::describe;
    TypeInfo info;
    info.name = name;
    info.type = typeid(T);
    // create stays empty for an abstract class or one without a default constructor; the scene
    // builder tests it and refuses to add such a type from content.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
    if constexpr (requires(const T& t, ValueReader& r) { t.checkContent(r); })
        info.check = [](const Component& c, ValueReader& r) { static_cast<const T&>(c).checkContent(r); };
    if constexpr (bd::has_describe_members<T>::value) {
        boost::mp11::mp_for_each<bd::describe_members<T, bd::mod_public | bd::mod_inherited>>(
            [&](auto D) { reflect::addField<T>(info, D.name, D.pointer); });
        boost::mp11::mp_for_each<bd::describe_members<T, bd::mod_public | bd::mod_inherited | bd::mod_function>>(
            [&](auto D) { reflect::addMethod<T>(info, D.name, D.pointer); });
    }
    reflect::addMoreMembers<T, T>(info);
    return info;
}

}  // namespace engine

// Registers component class T (unqualified name in scope) with the registry under its own name.
#define KS_REGISTER(registry, T) (registry).add(::engine::makeTypeInfo<T>(#T))
