// The input slots over frames: the state machine, the mouse group with the far-outside rule,
// the wheel, inactive windows, cursor hiding, joysticks and the last key.

#include <gtest/gtest.h>

#include <vector>

#include "platform/video/video.h"
#include "window/input/input_slots.h"
#include "window/input/sample_input.h"
#include "window/input/state.h"
#include "window/input/update_input.h"
#include "window/main_window.h"
#include "window/state.h"
#include "window_fixture.h"

namespace {

using K = video::EventKind;

// Send delivers an event, Frame runs one iteration, and the tests then read the global slot
// counters. A positive counter is the number of frames a slot has been down, a negative one the
// number of frames it has been up.
class InputTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        CreateMain(800, 600);
        // Takes in what creating the window queued, so that it does not fall into a test's first
        // counted frame.
        Pump();
    }
    // One run-loop iteration: the desktop's events, the sample, the frame's update.
    void Frame() {
        Pump();
        SampleInputState();
        UpdateInput(mNow);
        // The time moves on after the update, so between frames mNow is the next frame's time and
        // mNow - 16 the last one's.
        mNow += 16;
    }
    // Returns the slot's counter after each of the frames. An event sent before the call shows in
    // the first entry.
    std::vector<int64_t> Frames(uint32_t slot, int count) {
        std::vector<int64_t> counters;
        for (int i = 0; i < count; ++i) {
            Frame();
            counters.push_back(g_KeyCounter[slot]);
        }
        return counters;
    }
    uint32_t mNow = 1000;
};

TEST_F(InputTest, AHeldKeyCountsItsFramesThenItsReleasedFrames) {
    Frame();
    EXPECT_EQ(g_KeyCounter['A'], -1) << "never pressed reads -1 after its first update";
    Send(K::KeyDown, 'A');
    // A press starts the counter at 1 whatever negative value it had, and a release starts it at
    // -1, so each phase can be read from one number.
    EXPECT_EQ(Frames('A', 3), (std::vector<int64_t>{1, 2, 3}));
    Send(K::KeyUp, 'A');
    EXPECT_EQ(Frames('A', 2), (std::vector<int64_t>{-1, -2}));
    EXPECT_EQ(g_KeyPressCount['A'], 1);
    EXPECT_EQ(g_KeyCounter[kSlotNoKey], 0) << "slot 1023 is never updated or pressed";
}

// A tap (a fast key, xdotool's click, a touchpad's tap-to-click) goes down and up between two
// samples; it still counts as pressed for exactly one frame.
TEST_F(InputTest, APressReleasedBeforeTheNextSampleCountsForOneFrame) {
    Send(K::MouseMove, 0, 100, 100);
    Frame();
    Send(K::KeyDown, 'A');
    Send(K::KeyUp, 'A');
    Send(K::KeyDown, 160);  // left Shift
    Send(K::KeyUp, 160);
    Send(K::MouseDown, 1, 100, 100);
    Send(K::MouseUp, 1, 100, 100);
    Frame();
    EXPECT_EQ(g_KeyCounter['A'], 1);
    EXPECT_EQ(g_KeyCounter[16], 1) << "the generic Shift of a tapped Shift key";
    EXPECT_EQ(g_KeyCounter[kSlotLeftButton], 1);
    EXPECT_EQ(g_KeyCounter[kSlotAnyKey], 1);
    Frame();
    EXPECT_EQ(g_KeyCounter['A'], -1);
    EXPECT_EQ(g_KeyCounter[kSlotLeftButton], -1);
    EXPECT_EQ(g_KeyPressCount['A'], 1);
    EXPECT_EQ(g_KeyPressCount[kSlotLeftButton], 1);
    // A tap while the window is inactive is not kept for its return.
    Send(K::Deactivated);
    Send(K::KeyDown, 'B');
    Send(K::KeyUp, 'B');
    Frame();
    Send(K::Activated);
    Frame();
    EXPECT_LT(g_KeyCounter['B'], 0);
}

TEST_F(InputTest, AnyKeyAndTheGenericModifiers) {
    Send(K::KeyDown, 161);  // right Shift
    Frame();
    EXPECT_EQ(g_KeyCounter[kSlotAnyKey], 1);
    EXPECT_EQ(g_KeyCounter[16], 1) << "Shift follows either Shift key";
    EXPECT_EQ(g_KeyCounter[161], 1);
    EXPECT_EQ(g_LastKeyDown, 16) << "a key press reports the generic Shift";
    // The last key changes when the event is handled and not in the frame's update, so no Frame
    // stands between the presses and the checks here.
    Send(K::KeyDown, 'X', 0, 0, video::kModAlt);
    EXPECT_EQ(g_LastKeyDown, 16) << "keys with Alt held are system keys";
    Send(K::KeyDown, 121);  // F10
    EXPECT_EQ(g_LastKeyDown, 16);
}

TEST_F(InputTest, APressFarOutsideDoesNotStartButAHeldButtonStaysHeld) {
    // Pressed inside, dragged far outside: still held.
    Send(K::MouseMove, 0, 100, 100);
    // Button code 1 is the left button and code 3, used below, the right one.
    Send(K::MouseDown, 1, 100, 100);
    Frame();
    EXPECT_EQ(g_KeyCounter[kSlotLeftButton], 1);
    EXPECT_EQ(g_ClickFlags, 1);
    // Stands for the desktop reporting a pointer beyond the window during a drag. The press began
    // inside, so the counter goes on to 2 and does not fall to -1.
    Send(K::PointerOutside, 0, -500, 100);
    Frame();
    EXPECT_TRUE(g_WindowRecords[0].mMouseFar);
    EXPECT_EQ(g_KeyCounter[kSlotLeftButton], 2);
    Send(K::MouseUp, 1, -500, 100);
    Frame();
    EXPECT_EQ(g_KeyCounter[kSlotLeftButton], -1);
    // A press that reaches the window while the pointer is far outside does not count, and
    // the desktop gives a press outside the window to another window, so dragging in does not
    // press the slot either.
    Send(K::MouseDown, 3, -500, 100);
    Frame();
    EXPECT_LT(g_KeyCounter[kSlotRightButton], 0);
    Send(K::MouseUp, 3, -500, 100);
    Send(K::MouseMove, 0, 50, 50);
    Frame();
    // At most 0 and not an exact count: what matters is that no press was counted when the pointer
    // came back in.
    EXPECT_LE(g_KeyCounter[kSlotRightButton], 0);
    EXPECT_LE(g_KeyCounter[kSlotLeftButton], 0);
    EXPECT_FALSE(g_WindowRecords[0].mMouseFar);
}

TEST_F(InputTest, OneWheelNotchPressesItsSlotForOneFrame) {
    Send(K::MouseMove, 0, 10, 10);
    Frame();
    // The turn is passed in the y argument: 1 is a notch away from the user and -1 a notch
    // towards.
    Send(K::MouseWheel, 0, 0, 1);
    // A wheel has no release event. The slot is down in the one frame that received the notch and
    // counts as up from the next, hence 1, -1, -2.
    EXPECT_EQ(Frames(kSlotWheelAway, 3), (std::vector<int64_t>{1, -1, -2}));
    Send(K::MouseWheel, 0, 0, -1);
    Frame();
    EXPECT_EQ(g_KeyCounter[kSlotWheelTowards], 1);
    // Turning the wheel is not moving the mouse: the pointer rested in this frame, so the moved
    // slot is up. The step from x 10 to 11 below is enough to press it.
    EXPECT_LT(g_KeyCounter[kSlotMouseMoved], 0);
    Send(K::MouseMove, 0, 11, 10);
    Frame();
    EXPECT_EQ(g_KeyCounter[kSlotMouseMoved], 1);
}

TEST_F(InputTest, AnInactiveWindowReleasesEverySlotWithinOneFrame) {
    Send(K::MouseMove, 0, 10, 10);
    Send(K::KeyDown, 'Q');
    Send(K::MouseDown, 1, 10, 10);
    Frame();
    EXPECT_EQ(g_KeyCounter['Q'], 1);
    Send(K::Deactivated);
    // Activation changes with the event itself, before a frame runs. The slots follow in the next
    // update.
    EXPECT_FALSE(MainWindowCountsActive());
    Frame();
    EXPECT_EQ(g_InputWindow, -1);
    // No KeyUp or MouseUp was sent: losing the window alone ends the hold, and the release starts
    // at -1 like a normal one.
    EXPECT_EQ(g_KeyCounter['Q'], -1);
    EXPECT_EQ(g_KeyCounter[kSlotLeftButton], -1);
    EXPECT_EQ(g_KeyCounter[kSlotAnyKey], -1);
    // Keys held while the window was away count as up when it comes back.
    Send(K::Activated);
    Frame();
    // The counter goes on from -1 to -2. Had the old hold come back with the window, it would read
    // 1.
    EXPECT_EQ(g_KeyCounter['Q'], -2);
}

TEST_F(InputTest, CursorHidesAfterTypingAndReturnsWithThePointer) {
    Send(K::MouseMove, 0, 400, 300);
    Frame();
    Send(K::KeyDown, 'W');
    Frame();
    Send(K::KeyUp, 'W');
    // The time of the frame that saw W go down, since Frame has already added 16. The hiding delay
    // is measured from here.
    uint32_t armed = mNow - 16;
    while (mNow <= armed + 2500) Frame();
    EXPECT_TRUE(video::CursorShown()) << "not before 2.5 s";
    // Frames fall on multiples of 16 ms after the press. The loop's last one is at 2496, still
    // inside the 2500, and this one at 2512 is the first past it.
    Frame();
    EXPECT_FALSE(video::CursorShown());
    EXPECT_EQ(g_CursorVisible, 0);
    Frame();
    EXPECT_FALSE(video::CursorShown()) << "it stays hidden while the mouse rests";
    Send(K::MouseMove, 0, 401, 300);
    Frame();
    EXPECT_TRUE(video::CursorShown());
    EXPECT_FALSE(g_WindowRecords[0].mCursorHideArmed);
}

TEST_F(InputTest, JoystickCentreAndDirections) {
    g_JoystickInput = true;
    // Joysticks are read only as set up by these globals, so they come before the first frame. The
    // events below all use joystick 2, which also checks that the slots are offset by joystick.
    g_JoystickCount = video::kJoystickSlots;
    Send(K::JoystickAdded, 2);
    // Axes run from 0 to 65535 with the centre at 32767. Neither axis presses a direction at that
    // value.
    Send(K::JoystickAxis, 2, 0, 32767);
    Send(K::JoystickAxis, 2, 1, 32767);
    Frame();
    for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(g_KeyCounter[JoystickSlot(2, k)], -1) << "direction " << k;
    EXPECT_TRUE(g_JoystickConnected[2]);
    // One step past the centre already presses right: the slots have no dead zone around 32767.
    Send(K::JoystickAxis, 2, 0, 32768);
    Send(K::JoystickAxis, 2, 1, 0);
    Send(K::JoystickButtonDown, 2, 31);
    Frame();
    EXPECT_EQ(g_KeyCounter[JoystickSlot(2, 3)], 1) << "32768 is right";
    EXPECT_EQ(g_KeyCounter[JoystickSlot(2, 0)], 1) << "0 is up";
    // A joystick's slots begin with its 4 directions and its buttons follow, so button 31 is at
    // offset 35.
    EXPECT_EQ(g_KeyCounter[JoystickSlot(2, 4 + 31)], 1);
    Send(K::JoystickRemoved, 2);
    Frame();
    EXPECT_EQ(g_KeyCounter[JoystickSlot(2, 3)], -1) << "a joystick that went away holds nothing";
    // SDL gives axes as -32768 to 32767. Rest must land on 32767, the value that presses nothing,
    // and 1 on 32768, the first that reads as right. The ends reach 0 and 65535.
    EXPECT_EQ(video::JoystickAxisValue(0), 32767);
    EXPECT_EQ(video::JoystickAxisValue(-32768), 0);
    EXPECT_EQ(video::JoystickAxisValue(32767), 65535);
    EXPECT_EQ(video::JoystickAxisValue(1), 32768);
}

TEST_F(InputTest, ScriptWritesKeepThePhaseSign) {
    Send(K::KeyDown, 'E');
    Frame();
    WriteKeyCounter('E', 40);
    EXPECT_EQ(g_KeyCounter['E'], 40);
    // E is held, so a negative counter would contradict its phase and 0 is stored. For F, which is
    // up, it is the positive write that becomes 0, and -9 is taken as it is.
    WriteKeyCounter('E', -3);
    EXPECT_EQ(g_KeyCounter['E'], 0);
    WriteKeyCounter('F', 5);
    EXPECT_EQ(g_KeyCounter['F'], 0);
    WriteKeyCounter('F', -9);
    EXPECT_EQ(g_KeyCounter['F'], -9);
}

TEST(PointerMapping, LetterboxBorderIsOutsideButNotFar) {
    // A 4:3 game shown 1440 x 1080 in a 1920 x 1080 client: the picture starts at x 240.
    PointerPlace centre = MapPointerToGame(960, 540, 240, 0, 1440, 1080, 800, 600);
    // The picture's offset is taken off and the rest scaled to the game: (960 - 240) * 800 / 1440
    // = 400, and 540 * 600 / 1080 = 300.
    EXPECT_EQ(centre.mX, 400);
    EXPECT_EQ(centre.mY, 300);
    EXPECT_FALSE(centre.mOutside);
    PointerPlace border = MapPointerToGame(100, 540, 240, 0, 1440, 1080, 800, 600);
    // (100 - 240) * 800 / 1440 is -77.8, which is cut towards zero to -77. The point is left of
    // the picture but still in the client, so it is outside and not far.
    EXPECT_EQ(border.mX, -77);
    EXPECT_TRUE(border.mOutside);
    EXPECT_FALSE(border.mFar);
    PointerPlace far = MapPointerToGame(-10, 540, 240, 0, 1440, 1080, 800, 600);
    // Client x -10 is beyond the window's client itself and not only in the border, which is what
    // makes a pointer far.
    EXPECT_TRUE(far.mFar);
}

}  // namespace
