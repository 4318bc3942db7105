// demo_paint: draws every picture of the demo game into a folder, and the frames of its image
// set into another (kimageset makes the set of them).
//   demo_paint OUT_DIR FRAMES_DIR
// The pictures are the same on every run; nothing here reads outside data.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "backgrounds.h"
#include "characters.h"
#include "icon.h"
#include "interface.h"
#include "meteor.h"
#include "rules.h"

namespace {

// Pairs a file name, relative to OUT_DIR, with the function that paints it. Storing the function
// instead of a Canvas delays painting until the write loop calls it, so the table itself holds no
// pixels.
struct Picture {
    const char* mName;
    std::function<Canvas()> mPaint;
};

// Gives the expression part of a character's file name. The return after the switch answers for a
// value without a case, so a new expression also needs a case here, or its picture would be
// written over the normal one.
const char* ExpressionName(Expression expression) {
    switch (expression) {
        case Expression::kNormal: return "normal";
        case Expression::kSmile: return "smile";
        case Expression::kSurprise: return "surprise";
        case Expression::kSad: return "sad";
    }
    return "normal";
}

// Creates the missing folders first, taken from the folder part of the name: "ch/mina_smile.png"
// needs OUT_DIR/ch. Folders that already exist are no error, so a rerun works. With the error_code
// overload a failure is reported and returned as false instead of thrown.
bool WritePicture(const std::filesystem::path& folder, const std::string& name, const Canvas& canvas) {
    std::filesystem::path path = folder / name;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec || !WritePng(canvas, path.string())) {
        std::fprintf(stderr, "demo_paint: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The program name counts as an argument, so two folders make three. Exit code 2 marks wrong
    // usage, while 1 means that a picture could not be written.
    if (argc != 3) {
        std::fprintf(stderr, "usage: demo_paint OUT_DIR FRAMES_DIR\n");
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::filesystem::path frames = argv[2];
    // Painters that take no arguments are listed directly; the others are wrapped in lambdas that
    // fix their size or state. The clear button pictures have the sizes of the painted ones,
    // 300x64 and 170x44, so a change to one size belongs in both places.
    const Picture pictures[] = {
        {"bg/title.png", PaintTitleBackground},
        {"bg/rooftop.png", PaintRooftop},
        {"bg/library.png", PaintLibrary},
        {"bg/station.png", PaintStation},
        {"bg/hill.png", PaintHill},
        {"bg/black.png", PaintBlack},
        {"ui/window.png", PaintMessageWindow},
        {"ui/name_plate.png", PaintNamePlate},
        {"ui/marker.png", PaintClickMarker},
        {"ui/button_normal.png", [] { return PaintButton(300, 64, ButtonState::kNormal); }},
        {"ui/button_hover.png", [] { return PaintButton(300, 64, ButtonState::kHover); }},
        {"ui/button_pressed.png", [] { return PaintButton(300, 64, ButtonState::kPressed); }},
        {"ui/button_disabled.png", [] { return PaintButton(300, 64, ButtonState::kDisabled); }},
        {"ui/small_normal.png", [] { return PaintButton(170, 44, ButtonState::kNormal); }},
        {"ui/small_hover.png", [] { return PaintButton(170, 44, ButtonState::kHover); }},
        {"ui/small_pressed.png", [] { return PaintButton(170, 44, ButtonState::kPressed); }},
        {"ui/small_disabled.png", [] { return PaintButton(170, 44, ButtonState::kDisabled); }},
        {"ui/choice_normal.png", [] { return PaintChoice(ButtonState::kNormal); }},
        {"ui/choice_hover.png", [] { return PaintChoice(ButtonState::kHover); }},
        {"ui/choice_pressed.png", [] { return PaintChoice(ButtonState::kPressed); }},
        {"ui/choice_disabled.png", [] { return PaintChoice(ButtonState::kDisabled); }},
        {"ui/menu_panel.png", PaintMenuPanel},
        {"ui/slot_normal.png", [] { return PaintSlotFrame(ButtonState::kNormal); }},
        {"ui/slot_hover.png", [] { return PaintSlotFrame(ButtonState::kHover); }},
        {"ui/slot_pressed.png", [] { return PaintSlotFrame(ButtonState::kPressed); }},
        {"ui/slot_disabled.png", [] { return PaintSlotFrame(ButtonState::kDisabled); }},
        {"ui/tab_normal.png", [] { return PaintTab(ButtonState::kNormal); }},
        {"ui/tab_hover.png", [] { return PaintTab(ButtonState::kHover); }},
        {"ui/tab_pressed.png", [] { return PaintTab(ButtonState::kPressed); }},
        {"ui/tab_disabled.png", [] { return PaintTab(ButtonState::kDisabled); }},
        {"ui/clear_message.png", [] { return PaintClear(860, 112); }},
        {"ui/clear_name.png", [] { return PaintClear(220, 42); }},
        {"ui/clear_hint.png", [] { return PaintClear(520, 20); }},
        {"ui/clear_button.png", [] { return PaintClear(300, 64); }},
        {"ui/clear_small.png", [] { return PaintClear(170, 44); }},
        {"ui/clear_choice.png", [] { return PaintClear(560, 60); }},
        {"ui/clear_slot.png", [] { return PaintClear(700, 100); }},
        {"ui/clear_caption.png", [] { return PaintClear(800, 60); }},
        {"ui/clear_title.png", [] { return PaintClear(800, 170); }},
        {"rule/wipe.png", PaintRuleWipe},
        {"rule/circle.png", PaintRuleCircle},
        {"rule/blinds.png", PaintRuleBlinds},
        {"icon/kavori.png", [] { return PaintIcon(256); }},
        {"icon/kavori_48.png", [] { return PaintIcon(48); }},
    };
    bool ok = true;
    // WritePicture stands left of && so that it runs even after an earlier failure; with ok first,
    // one failed file would skip all later ones.
    for (const Picture& picture : pictures) ok = WritePicture(folder, picture.mName, picture.mPaint()) && ok;
    for (Person person : {Person::kMina, Person::kSota}) {
        for (Expression expression : {Expression::kNormal, Expression::kSmile, Expression::kSurprise, Expression::kSad}) {
            // Anyone other than kMina gets the "sota_" prefix, so a further person in the loop
            // needs a prefix of their own to keep the file names distinct.
            std::string name = std::string("ch/") + (person == Person::kMina ? "mina_" : "sota_") +
                               ExpressionName(expression) + ".png";
            ok = WritePicture(folder, name, PaintCharacter(person, expression)) && ok;
        }
    }
    for (int frame = 0; frame < kMeteorFrames; ++frame) {
        // Two digits keep the names in frame order when sorted, from meteor_00.png to
        // meteor_11.png.
        char name[32];
        std::snprintf(name, sizeof name, "meteor_%02d.png", frame);
        ok = WritePicture(frames, name, PaintMeteor(frame)) && ok;
    }
    return ok ? 0 : 1;
}
