#pragma once
#include <nlohmann/json_fwd.hpp>

// The JSON value of the runtime's records and native-extension calls. Declared here only:
// it is complete in <nlohmann/json.hpp>, which runtime/store.h includes.
namespace rt {

using Json = nlohmann::json;

}  // namespace rt
