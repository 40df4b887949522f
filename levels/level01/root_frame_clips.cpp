// The clips of level 01's root frames: the make pages clip and its transition, the tool
// cursor, the motion counter, the language art and the decoration.
#include <cmath>
#include <cstdlib>

#include "kit/look_table.h"
#include "kit/still_clip.h"
#include "kit/sushi_clips.h"
#include "levels/common/art.h"
#include "levels/common/clips.h"
#include "levels/common/effects.h"
#include "levels/common/page_parts.h"
#include "levels/common/placement.h"
#include "levels/level01/art01.h"
#include "levels/level01/level01.h"
#include "levels/level01/texts01.h"
#include "runtime/runtime.h"

namespace levels::l01 {

// ---------------------------------------------------------------- MakePagesClip

MakePagesClip::MakePagesClip(std::vector<levels::PageFactory> pages)
    : rt::Clip([&pages] {
          // Builds one frame per page, with the page's node placed on that frame alone, so moving
          // the clip by one frame swaps one page for the next. The definition is built while the
          // constructor runs, the only time `pages` is read by reference.
          auto d = std::make_shared<rt::ClipDef>();
          d->frames(kPages);
          for (int k = 1; k <= kPages; ++k) {
              // Frames count from 1 and the vector from 0. A list shorter than `kPages` leaves `f`
              // empty for the remaining frames: with three factories, frame 4 gets an empty one
              // and shows a plain clip, so the frame count and the scripts below still hold.
              levels::PageFactory f = k <= static_cast<int>(pages.size()) ? pages[k - 1] : levels::PageFactory();
              // Page 5 is a template page, laid out around the template levels' page origin.
              const double y = k == kBoardPage ? levels::kPageY - kGameY : 0;
              // `f` is captured by value because this lambda is kept in the definition, after the
              // loop variable is gone.
              d->place("p", [f]() -> rt::NodePtr { return f ? f() : rt::make<rt::Clip>(); }, k, k,
                       {k, 0, y, 1, 1, 0, 1});
          }
          return std::shared_ptr<const rt::ClipDef>(d);
      }()) {
    // It never plays by itself: every move is a one-frame step. (Stopped from the start, so
    // that no timeline tick can carry it past page 1 before the root's marker check runs.)
    stop();
    // Makes the script for a page's frame from three switches, which are copied into the returned
    // closure. `park` sends the tool cursor to its frame 2, which ends its drag. Without a root
    // the script does nothing.
    auto ad = [this](bool addAd, bool park, bool claw) {
        return [this, addAd, park, claw] {
            Level01Root* r = rootOf(*this);
            if (!r) return;
            if (addAd) r->dispatch("addAd");
            if (claw) r->okFlag = 1;
            if (park) {
                if (ToolCursor* c = r->toolCursor()) c->gotoAndStop(2);
            }
        };
    };
    // Page 1 has no script. Page 2 is the one that sets `okFlag`, and page 7 the one here that
    // leaves the tool cursor as it is.
    addFrameScript(2, ad(true, true, true));
    addFrameScript(3, ad(false, true, false));
    addFrameScript(4, ad(true, true, false));
    addFrameScript(5, ad(true, true, false));
    addFrameScript(6, ad(false, true, false));
    addFrameScript(7, ad(true, false, false));
}

// ---------------------------------------------------------------- PageTransition

PageTransition::PageTransition()
    : rt::Clip([] {
          // Static, so every transition shares one definition; nothing in it may depend on a
          // single instance.
          static auto d = [] {
              auto def = std::make_shared<rt::ClipDef>();
              def->frames(kFrames);
              // A band of light that sweeps across the page (below the captions) while the pages
              // change.
              def->place("sweep",
                         [] {
                             auto n = rt::make<rt::Node>();
                             n->graphics.beginFill(0xFFF8E0, 0.8);
                             // The band is centred on its own x. Its height is 1920 less its top,
                             // so it ends at y = 1920 wherever the captions put that top.
                             n->graphics.drawRect(-200, kGameY + kCaptionY + 60, 400, 1920 - (kGameY + kCaptionY + 60));
                             n->graphics.endFill();
                             n->mouseEnabled = false;
                             return n;
                         },
                         2, kFrames, {2, -300, 0, 1, 1, 0, 0.2});
              // The band starts at x = -300, spanning -500 to -100 and so wholly left of x = 0, is
              // brightest at 540 on frame 4, and has faded to nothing by 1400 on the last frame.
              def->key({4, 540, 0, 1, 1, 0, 0.8});
              def->key({kFrames, 1400, 0, 1, 1, 0, 0});
              return std::shared_ptr<const rt::ClipDef>(def);
          }();
          return d;
      }()) {
    mouseEnabled = false;
    mouseChildren = false;
    // Rests here until it is played from outside.
    addFrameScript(1, [this] { stop(); });
    // The page changes while the band is on its way to its brightest point on frame 4, so the swap
    // happens under the sweep.
    addFrameScript(3, [this] {
        Level01Root* r = rootOf(*this);
        if (!r) return;
        MakePagesClip* game = r->gameMc();
        // On the last page, or when there is no pages clip, the root itself moves on instead,
        // which leaves the make pages behind.
        if (game && game->currentFrame() < game->totalFrames()) game->nextFrame();
        else r->nextFrame();
    });
}

// ---------------------------------------------------------------- ToolCursor

ToolCursor::ToolCursor()
    : rt::Clip([] {
          // The tool picture is placed on frame 1 alone, so going to frame 2 takes it off the
          // screen as well as ending the drag.
          static auto d = [] {
              auto def = std::make_shared<rt::ClipDef>();
              def->frames(2);
              // Tool pictures: 2 the rinsing hand, 5 the knife, 6 and 7 the paddle leaning left and
              // right, 8 the smoothing hand, 9 the scissors; the others a hand.
              def->place(
                  "aa_mc",
                  [] {
                      auto c = rt::make<kit::StillClip>(art01::looks(kTools, [](int f) -> rt::NodePtr {
                          auto pic = art01::deco([f](rt::Graphics& g) {
                              switch (f) {
                                  case 5: art01::knife(g); break;
                                  case 6:
                                  case 7: art01::paddle(g, f == 6); break;
                                  case 9: art01::scissors(g); break;
                                  default: art01::hand(g); break;
                              }
                          });
                          // Tools 8 and 9 are drawn away from the pointer. The offset is set on
                          // the picture inside a holder, so the holder's own origin stays where
                          // the other tools have theirs.
                          if (f != 8 && f != 9) return pic;
                          auto holder = rt::make<rt::Container>();
                          holder->mouseEnabled = false;
                          holder->mouseChildren = false;
                          pic->x = kTapToolOffset.x;
                          pic->y = kTapToolOffset.y;
                          holder->addChild(pic);
                          return holder;
                      }));
                      c->mouseEnabled = false;
                      c->mouseChildren = false;
                      return c;
                  },
                  1, 1);
              return std::shared_ptr<const rt::ClipDef>(def);
          }();
          return d;
      }()) {
    levels::makeCursor(*this);
    addFrameScript(1, [this] {
        Level01Root* r = rootOf(*this);
        auto* pic = child<rt::Clip>("aa_mc");
        if (pic) {
            // `sbFlag` is read on entering frame 1, so a new tool number takes effect here when
            // the clip comes back to this frame. 0 means no tool: the picture is hidden, and frame
            // 1 stands in because there is no frame 0.
            int tool = r ? r->sbFlag : 0;
            pic->visible = tool != 0;
            levels::showFrame(*pic, tool == 0 ? 1 : tool);
        }
        levels::followPointer(*this);
        following_ = true;
        // While the host has the level parked the pointer is the player's elsewhere: the tool
        // stays where it was until the level shows again.
        if (!parkWatch_)
            parkWatch_ = rt::clock().addTick(this, [this] {
                // `following_` records whether the drag is on, so the drag is stopped or started
                // once per change and not on every tick. The tick lasts across repeated visits to
                // frame 1, and `parkWatch_` keeps a second one from being added.
                const bool shown = levels::parts::shownOnScreen(*this);
                if (following_ && !shown) {
                    stopDrag();
                    following_ = false;
                } else if (!following_ && shown && currentFrame() == 1) {
                    levels::followPointer(*this);
                    following_ = true;
                }
            });
    });
    addFrameScript(2, [this] {
        stop();
        stopDrag();
        // The watch ends along with the drag. Clearing its id is what lets frame 1 add a new one
        // the next time the tool is taken up.
        following_ = false;
        if (parkWatch_) rt::clock().cancel(parkWatch_);
        parkWatch_ = 0;
    });
}

// ---------------------------------------------------------------- MotionCounter

MotionCounter::MotionCounter()
    : rt::Clip([] {
          static auto d = [] {
              auto def = std::make_shared<rt::ClipDef>();
              // The frames are empty and serve as a timer: the pointer is sampled on frame 2 and
              // compared on frame 5, three frames later.
              def->frames(6);
              return std::shared_ptr<const rt::ClipDef>(def);
          }();
          return d;
      }()) {
    mouseEnabled = false;
    // Counting does not begin until the clip is sent past this frame from outside.
    addFrameScript(1, [this] { stop(); });
    addFrameScript(2, [this] {
        Level01Root* r = rootOf(*this);
        if (!r) return;
        rt::Point p = rootPointer(*r);
        r->oldX = static_cast<int>(p.x);
        r->oldY = static_cast<int>(p.y);
    });
    addFrameScript(5, [this] {
        Level01Root* r = rootOf(*this);
        if (!r) return;
        rt::Point p = rootPointer(*r);
        r->newX = static_cast<int>(p.x);
        r->newY = static_cast<int>(p.y);
        // Each axis is tested alone and must change by more than 10: from (100, 200), a move to
        // (111, 200) counts, but one to (110, 210) does not. A comparison adds at most 1, however
        // far the pointer went, so the total measures how long it kept moving, not the distance.
        if (std::abs(r->newX - r->oldX) > 10 || std::abs(r->newY - r->oldY) > 10) ++r->numCartoon;
        // Going back to frame 2 takes a fresh starting point, so each comparison covers its own
        // stretch of movement.
        gotoAndPlay(2);
    });
}

// ---------------------------------------------------------------- language art, decoration

SauceLabel::SauceLabel()
    : rt::Clip([] {
          // Both languages are built as frames, 1 English and 2 Chinese, so choosing one is only a
          // matter of the frame shown.
          static auto d = art01::looks(2, [](int f) -> rt::NodePtr {
              auto c = rt::make<rt::Container>();
              c->addChild(levels::art::label(f == 2 ? texts::kPickSauce.zh : texts::kPickSauce.en, 44, 0x6B3A1A));
              c->mouseChildren = false;
              return c;
          });
          return d;
      }()) {
    mouseEnabled = false;
    mouseChildren = false;
    addFrameScript(1, [this] {
        stop();
        // English stays up unless the language is Chinese.
        if (Language::chinese(Language::language(*this))) gotoAndStop(2);
    });
}

// Works like the sauce label, except that the root's `zyFlag` is used directly as the frame
// number, 1 for English and 2 for Chinese. With no root it shows English.
LanguageArtClip::LanguageArtClip()
    : rt::Clip([] {
          static auto d = art01::looks(2, [](int f) -> rt::NodePtr {
              auto c = rt::make<rt::Container>();
              c->addChild(levels::art::label(f == 2 ? texts::kSushi.zh : texts::kSushi.en, 52, 0x8B2E16));
              return c;
          });
          return d;
      }()) {
    mouseEnabled = false;
    mouseChildren = false;
    addFrameScript(1, [this] {
        Level01Root* r = rootOf(*this);
        levels::showFrame(*this, r ? r->zyFlag : 1);
    });
}

RedSpinner::RedSpinner()
    : rt::Clip([] {
          static auto d = [] {
              auto def = std::make_shared<rt::ClipDef>();
              def->frames(60);
              def->place("wheel",
                         [] {
                             auto n = rt::make<rt::Node>();
                             levels::art::star(n->graphics, 40, 16, 0xD03020, 6);
                             return n;
                         },
                         1, 60, {1, 0, 0, 1, 1, 0, 1});
              // Ends at 354 degrees, not 360: 59 steps of 6 degrees, and the return to frame 1 is
              // the sixtieth. Ending at 360 would show the same angle twice and make the wheel
              // hesitate on each turn.
              def->key({60, 0, 0, 1, 1, 354, 1});
              return std::shared_ptr<const rt::ClipDef>(def);
          }();
          return d;
      }()) {
    addFrameScript(1, [this] { levels::makeCursor(*this); });
}

}  // namespace levels::l01
