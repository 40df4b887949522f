#include "levels/common/plate_parts.h"

#include <algorithm>

#include "levels/common/page_parts.h"
#include "levels/common/sauce_page.h"

namespace levels::first {

rt::NodePtr plate(double width) {
    return parts::deco([width](rt::Graphics& g) { drawSaucePlate(g, width, 300); });
}

rt::NodePtr pointingHand() { return parts::tapHint(); }

// The zones of one cut along the vertical line at x: two (above and below) or three (with
// one in the middle), `reach` from the middle.
rt::NodePtr zonesAt(double x, int zones, double reach) {
    if (zones == 3) return parts::knifeCutZones(x, {-reach, 0, reach});
    return parts::knifeCutZones(x, {-reach, reach});
}

}  // namespace levels::first
