#pragma once

// Internal to the script-host hook variants: boxes the reference outputs of a
// hook, calls the script operation with the boxes and copies every box back
// into its reference whatever the answer.

#include "VelkInterfaces/plugin/BoxedValues.h"

#include <tuple>
#include <type_traits>
#include <utility>

namespace BoxedForwarding {

// The box kind of each reference type; a box is filled from the value and
// its value assigned back.
template <typename T>
struct BoxOf;
template <>
struct BoxOf<bool> { using type = objbool; };
template <>
struct BoxOf<int> { using type = objint; };
template <>
struct BoxOf<double> { using type = objreal; };
template <>
struct BoxOf<QString> { using type = objstring; };

template <typename T>
struct Boxing
{
    using Box = typename BoxOf<T>::type;
    static void back(T& ref, const Box& box) { ref = box.value; }
};

// The unit travels as a pointer: boxed from the value behind it and written
// back through it; a null pointer has nothing to read or write.
template <>
struct Boxing<UnitOfMeasure*>
{
    using Box = objUnitOfMeasure;
    static void back(UnitOfMeasure*& ref, const Box& box)
    {
        if (ref)
            *ref = box.value;
    }
};

template <typename Call, typename... T>
auto viaBoxes(Call&& call, T&... refs)
{
    std::tuple<typename Boxing<T>::Box...> boxes(refs...);
    const auto copyBack = [&] {
        std::apply([&](auto&... box) { (Boxing<T>::back(refs, box), ...); }, boxes);
    };
    if constexpr (std::is_void_v<decltype(std::apply(call, boxes))>) {
        std::apply(std::forward<Call>(call), boxes);
        copyBack();
    } else {
        const auto answer = std::apply(std::forward<Call>(call), boxes);
        copyBack();
        return answer;
    }
}

} // namespace BoxedForwarding
