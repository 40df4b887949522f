/*
 * Pairs a picture of a sushi type with its name, and offers the pair either alone at a chosen
 * width or as a clip whose frame number is the type.
 */
#include "restaurant/sushi_picture.h"

#include "kit/sushi_clips.h"
#include "restaurant/art.h"
#include "shared/sushi_types.h"

namespace game::eat {

namespace {
constexpr double kPictureUnits = 240;   // the width of a type's picture at scale 1
constexpr double kPictureHeight = 170;  // and its height
}  // namespace

rt::NodePtr sushiPictureArt(unsigned t, double w, double nameSize) {
    auto n = rt::make<rt::Container>();
    const double scale = w / kPictureUnits;
    auto pic = kit::SushiClips::picture(t, scale);
    pic->name = "instancePicture";
    n->addChild(pic);
    // The label hangs below the picture's half height: at w 400 and nameSize 56 the scale is about
    // 1.67, so y is 141.7 + 50.4, about 192.
    auto name = makeLabel(sushiName(t), 0, kPictureHeight * scale / 2 + nameSize * 0.9, w * 1.4, nameSize, 0x5A3A22);
    name->name = "instanceName";
    n->addChild(name);
    n->mouseEnabled = false;
    n->mouseChildren = false;
    return n;
}

SushiPicture::SushiPicture()
    : kit::StillClip([] {
          // Built when the first SushiPicture is constructed; later ones share it.
          static auto def = [] {
              auto d = std::make_shared<rt::ClipDef>();
              d->frames(kSushiTypes);
              for (unsigned t = 1; t <= kSushiTypes; ++t)
                  d->place("pic", factory([t] { return sushiPictureArt(t, 400, 56); }), int(t), int(t),
                           rt::Keyframe{int(t), 0, -30});
              return d;
          }();
          return def;
      }()) {
    mouseChildren = false;
}

}  // namespace game::eat
