// The shapes cut into the stencils: block capitals, digits and a few icons, each as strokes in a
// unit box (x right, y up), and the layout of a word or an icon into a rectangle of the sign.
#pragma once

#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/paint/paint_mask.h"

namespace game::sign {

using Strokes = std::vector<std::vector<engine::Vec2>>;

// False for a character or an icon the stencil cutter has no shape for.
bool GlyphStrokes(char c, Strokes& out);
bool IconStrokes(const std::string& name, Strokes& out);
bool KnownText(const std::string& text);  // every character has a shape (spaces allowed)
const std::vector<std::string>& IconNames();

// Draws text or icon (one of them set) into area of the mask, strokes weight x the area's height
// wide, in uv units; aspect is the sign's width over its height, so letters keep their shape.
void DrawStencilShape(engine::PaintMask& mask, const std::string& text, const std::string& icon, engine::UvRect area,
                      float weight, float aspect);

}  // namespace game::sign
