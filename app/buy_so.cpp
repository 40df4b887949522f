/*
 * Keeps one sushi type number in a local store, with a range check on the way in and another on
 * the way out, so that a caller gets a usable type whatever the store holds.
 */
#include "app/buy_so.h"

#include <string>

#include "app/store_names.h"
#include "runtime/runtime.h"
#include "runtime/store.h"
#include "shared/sushi_types.h"

namespace game {

void BuySo::saveCurrentSushiType(unsigned type) {
    if (!validSushiType(type)) {
        rt::debug("BuySo: sushi type " + std::to_string(type) + " is not 1..11, not saved");
        return;
    }
    auto store = rt::services().stores->getLocal(kBuySuccStore);
    store->set(kSushiTypeField, type);
    store->flush();
}

unsigned BuySo::getCurrentSushiType() {
    auto store = rt::services().stores->getLocal(kBuySuccStore);
    rt::Json v = store->get(kSushiTypeField);
    if (v.is_null()) return 1;
    if (!v.is_number()) {
        rt::debug("BuySo: saved sushi type is not a number, reading 1");
        return 1;
    }
    double d = v.get<double>();
    // The range test runs first, so NaN and huge values never reach the integer cast; 2.5 casts to
    // 2, differs from it and reads as 1.
    if (!(d >= 1 && d <= kSushiTypes) || d != static_cast<double>(static_cast<long long>(d))) {
        if (d != 0) rt::debug("BuySo: saved sushi type " + rt::Trace::num(d) + " is not 1..11, reading 1");
        return 1;
    }
    return static_cast<unsigned>(d);
}

}  // namespace game
