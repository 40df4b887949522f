#pragma once
#include <cstdint>
#include <string>

#include "kit/sauce_table.h"
#include "runtime/graphics.h"
#include "runtime/node.h"

// The drawings of the four customers: who they are (hair, clothes, skin) and how their faces
// look idle and in each reaction. A customer is drawn in the space of the customer clip
// `role`: origin at the counter's far edge under the customer's middle, y up negative; the
// counter's edge rail covers the bottom of the body. The head is a circle of kHeadRadius
// round (0, kHeadY) for every customer, so the faces, the flushes of the reactions and the
// word bubbles fit each of them; a face is drawn round the head's centre.
namespace game::eat {

inline constexpr double kHeadY = -500, kHeadRadius = 120;

// The faces: idle, and the reaction to each sauce (the sauce table names the face of each).
using Mood = kit::Mood;

// Customer c (1-4) without a face: torso and clothes (node "torso") and head with hair and
// ears (node "head"); takes no input.
rt::NodePtr makeCustomerBody(int c);

// The face of customer c in a mood, round the head's centre: eyes, brows, mouth, cheeks, and
// what the customer wears on the face (glasses, moustache).
void drawFace(rt::Graphics& g, int c, Mood mood);

// The flush of a reaction over the face (red for chili, green for wasabi), round the head's
// centre, under the face's features.
void drawFlush(rt::Graphics& g, uint32_t rgb);

// The word bubble of a reaction: a white cloud round (0, 0) with a tail to the right, toward
// the head, and the word in the mood's colour; takes no input. A reaction stands it at
// (kWordBubbleX, kWordBubbleY) from the head's centre, left of the head and clear of every
// customer's hair.
rt::NodePtr makeWordBubble(const std::string& word, uint32_t rgb);
inline constexpr double kWordBubbleX = -350, kWordBubbleY = -40;

}  // namespace game::eat
