#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

namespace engine {

enum class FitMode { Unconstrained, PreferredSize };
BOOST_DESCRIBE_ENUM(FitMode, Unconstrained, PreferredSize)

// Sizes its element to what it holds: a layout group's children or a text's lines. A scroll view's
// content carries one so that the list grows with its entries.
class ContentSizeFitter : public Behaviour {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void fit();

    BOOST_DESCRIBE_CLASS(ContentSizeFitter, (Behaviour), (horizontalFit, verticalFit), (), ())
};

}  // namespace engine
