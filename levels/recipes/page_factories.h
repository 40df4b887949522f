#pragma once
#include <type_traits>

#include "levels/common/recipe.h"

// How a recipe names the factory of one of its pages: the page's make function, with the
// level's settings for it where the page takes any.

namespace levels {

inline PageFactory page(rt::NodePtr (*make)()) {
    return [make] { return make(); };
}

template <class Settings>
PageFactory page(rt::NodePtr (*make)(Settings), std::type_identity_t<Settings> settings) {
    return [make, settings] { return make(settings); };
}

}  // namespace levels
