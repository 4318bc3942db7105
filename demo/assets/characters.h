#pragma once
// The two characters of the demo, drawn from layered shapes: Mina (long plum hair, sailor
// uniform) and Sota (short dark hair, blazer), each with four expressions. 400 x 560 pixels,
// transparent around the figure.

#include "paint_canvas.h"

enum class Person { kMina, kSota };
enum class Expression { kNormal, kSmile, kSurprise, kSad };

constexpr int kCharacterWidth = 400;
constexpr int kCharacterHeight = 560;

Canvas PaintCharacter(Person person, Expression expression);
