#pragma once
// The two characters of the demo, drawn from layered shapes: Mina (long plum hair, sailor
// uniform) and Sota (short dark hair, blazer), each with four expressions. Designed on a
// 400 x 560 grid and painted at 85 %: 340 x 476 pixels, transparent around the figure.

#include "paint_canvas.h"

enum class Person { kMina, kSota };
enum class Expression { kNormal, kSmile, kSurprise, kSad };

constexpr int kCharacterWidth = 340;
constexpr int kCharacterHeight = 476;

Canvas PaintCharacter(Person person, Expression expression);
