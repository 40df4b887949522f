#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "kit/cut_item.h"
#include "kit/ex_event.h"
#include "runtime/event.h"
#include "runtime/node.h"
#include "runtime/services.h"

namespace kit {

// Holds the cuttable pieces of one cutting step and cuts all of them with one swipe. A cut
// piece's view leaves its container; its halves go on top of that container's children and
// take its place in the list, so later swipes (not the same one) cut the halves.
//
// Events: "Cutter" (an ExEvent whose data is {"action": "validCut"} as rt::Json), once per
// swipe that cut at least one piece, sent before doCut returns.
class ExCutterController : public rt::EventDispatcher {
public:
    static constexpr const char* CUTTER = "Cutter";
    static constexpr const char* VALID_CUT = "validCut";

    // Each container becomes a held piece through CutItem::parseItem, in the order given.
    ExCutterController() = default;
    explicit ExCutterController(std::initializer_list<std::shared_ptr<rt::Container>> views);
    explicit ExCutterController(const std::vector<std::shared_ptr<rt::Container>>& views);

    void setFxId(const std::string& id) { fxId_ = id; }
    const std::string& fxId() const { return fxId_; }

    void addItem(CutItemPtr item);
    // Cuts every held piece along the line from p1 to p2, both in stage coordinates.
    void doCut(rt::Point p1, rt::Point p2);
    // Drops the held pieces; later calls do nothing (and say so in the debug log).
    void destroy();

    const std::vector<CutItemPtr>& items() const { return items_; }
    bool destroyed() const { return destroyed_; }

private:
    std::vector<CutItemPtr> items_;
    std::string fxId_ = "fx_cut";
    bool destroyed_ = false;
};

}  // namespace kit
