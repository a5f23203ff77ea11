// Painters of the built-in sprites (internal to the UI module).
#pragma once

#include "engine/ui/sprite_painter.h"

namespace engine::art {

// Painters do not choose their image size: the table in builtin_sprites.cpp does, and it stores
// them as function pointers, so they must all keep this signature.
void Panel(SpritePainter& p);
void PanelOutline(SpritePainter& p);
void PanelShadow(SpritePainter& p);
void Button(SpritePainter& p);
void Pill(SpritePainter& p);
void Circle(SpritePainter& p);
void Ring(SpritePainter& p);
void Glow(SpritePainter& p);
void Star(SpritePainter& p);
void StarFlat(SpritePainter& p);
void Coin(SpritePainter& p);
void Pin(SpritePainter& p);
// The faces start from one shared head in builtin_faces.cpp and differ in eyes and mouth.
void FaceHappy(SpritePainter& p);
void FaceGreat(SpritePainter& p);
void FaceOk(SpritePainter& p);
void FaceSad(SpritePainter& p);
void IconPlay(SpritePainter& p);
void IconVideo(SpritePainter& p);
void IconShop(SpritePainter& p);
void IconCheck(SpritePainter& p);
void IconLock(SpritePainter& p);
void IconArrow(SpritePainter& p);
void IconHand(SpritePainter& p);
void IconGear(SpritePainter& p);
void IconClose(SpritePainter& p);

}  // namespace engine::art
