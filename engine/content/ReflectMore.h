#pragma once
// Public members past the 52 that BOOST_DESCRIBE_CLASS takes in one list. After the class, in its
// namespace, describe the rest in numbered groups of up to 64 names:
//
//     BOOST_DESCRIBE_CLASS(BikeControl, (Singleton<BikeControl>), (currentFuel, ...), (), ())
//     KS_DESCRIBE_MORE(BikeControl, 1, steer2, curTorque, wheels, SetWheelComponent)
//     KS_DESCRIBE_MORE(BikeControl, 2, ...)
//
// makeTypeInfo reads groups 1, 2, ... until one is missing, after the described members and with
// those of described bases, so fields and operations alike reach content and the console.
#include <boost/preprocessor/punctuation/comma_if.hpp>
#include <boost/preprocessor/seq/for_each_i.hpp>
#include <boost/preprocessor/stringize.hpp>
#include <boost/preprocessor/variadic/to_seq.hpp>

#include <tuple>
#include <type_traits>

namespace engine::reflect {

template <class P>
struct MoreMember {
    const char* name;
    P pointer;
};

template <class P>
constexpr MoreMember<P> moreMember(const char* name, P pointer) {
    return {name, pointer};
}

template <int N>
using MoreGroup = std::integral_constant<int, N>;

}  // namespace engine::reflect

#define KS_DESCRIBE_MORE_ENTRY(r, C, i, m) BOOST_PP_COMMA_IF(i)::engine::reflect::moreMember(BOOST_PP_STRINGIZE(m), &C::m)

#define KS_DESCRIBE_MORE(C, group, ...)                                                                            \
    [[maybe_unused]] inline auto ksDescribedMore(C**, ::engine::reflect::MoreGroup<group>) {                        \
        return std::make_tuple(BOOST_PP_SEQ_FOR_EACH_I(KS_DESCRIBE_MORE_ENTRY, C, BOOST_PP_VARIADIC_TO_SEQ(__VA_ARGS__))); \
    }
