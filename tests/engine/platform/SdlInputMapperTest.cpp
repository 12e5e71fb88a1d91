/*
 * Feeds hand-made SDL events to SdlInputMapper and reads the result from Input. The mapper keeps
 * what must be remembered between events, such as which finger has which touch id and how each pad
 * stands, while Input holds the keys, pointer, touches and axes a game asks for. Key presses,
 * mouse deltas and axis values are read after Input::beginFrame, which turns the events since the
 * last frame into that frame's state; touches and the pointer position can be read right after
 * handle().
 */
#include "engine/input/Input.h"
#include "engine/platform/SdlInputMapper.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using engine::Input;
using engine::SdlInputMapper;

// Finger positions are scaled by this size, so the expected pixels below follow from it: 0.25 of
// 1280 is 320.
const glm::ivec2 kWindow{1280, 720};

SDL_Event keyEvent(SDL_Keycode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not in pixels.
SDL_Event fingerEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The pad id matters because the mapper keeps the state of each pad apart.
SDL_Event padAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

SDL_Event padButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// A whole second: every axis reaches its target.
void settle(Input& in) { in.beginFrame(1, 1.0f); }

TEST(SdlInputMapper, NamesKeysAsTheGameAsksForThem) {
    const std::pair<SDL_Keycode, const char*> cases[] = {
        {SDLK_PAGEUP, "page up"},     {SDLK_PAGEDOWN, "page down"}, {SDLK_LSHIFT, "left shift"},
        {SDLK_RSHIFT, "right shift"}, {SDLK_SPACE, "space"},        {SDLK_ESCAPE, "escape"},
        {SDLK_UP, "up"},              {SDLK_LEFT, "left"},          {SDLK_c, "c"},
        {SDLK_w, "w"},                {SDLK_z, "z"},                {SDLK_0, "0"},
        {SDLK_F11, "f11"},            {SDLK_KP_0, "[0]"},           {SDLK_KP_9, "[9]"},
        {SDLK_CAPSLOCK, ""},          {SDLK_UNKNOWN, ""},
    };
    // A key the game has no name for, such as caps lock, must give an empty string.
    for (const auto& [code, name] : cases) EXPECT_EQ(SdlInputMapper::keyName(code), name) << code;
}

TEST(SdlInputMapper, KeysGoDownAndUpAndRepeatsAreNotNewPresses) {
    Input in;
    SdlInputMapper m;
    m.handle(keyEvent(SDLK_LSHIFT, true), in, kWindow);
    in.beginFrame(1, 0.016f);
    EXPECT_TRUE(in.keyDown("left shift"));
    // SDL sends further key-down events with the repeat flag while a key is held. Taken as
    // presses, they would make keyDown true again in frame 2; the key must just stay held.
    m.handle(keyEvent(SDLK_LSHIFT, true, true), in, kWindow);
    in.beginFrame(2, 0.016f);
    EXPECT_FALSE(in.keyDown("left shift"));
    EXPECT_TRUE(in.key("left shift"));
    m.handle(keyEvent(SDLK_LSHIFT, false), in, kWindow);
    in.beginFrame(3, 0.016f);
    EXPECT_TRUE(in.keyUp("left shift"));
    EXPECT_FALSE(in.key("left shift"));
}

TEST(SdlInputMapper, TheMouseIsThePointerButFingersDoNotMoveIt) {
    Input in;
    SdlInputMapper m;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 200;
    m.handle(e, in, kWindow);
    in.beginFrame(1, 0.016f);
    EXPECT_TRUE(in.mouseButtonDown(0));
    EXPECT_EQ(in.mouse(), glm::vec2(100, 200));

    // SDL also makes mouse events out of touches and marks them with SDL_TOUCH_MOUSEID. If they
    // were let through, the pointer would jump to (5, 5) when a finger moves.
    SDL_Event fromTouch{};
    fromTouch.type = SDL_MOUSEMOTION;
    fromTouch.motion.which = SDL_TOUCH_MOUSEID;
    fromTouch.motion.x = 5;
    fromTouch.motion.y = 5;
    m.handle(fromTouch, in, kWindow);
    EXPECT_EQ(in.mouse(), glm::vec2(100, 200));
}

TEST(SdlInputMapper, EachFingerIsATouchOfItsOwnInPixels) {
    Input in;
    SdlInputMapper m;
    // SDL's finger ids are arbitrary, so touches get small ids in order of arrival: finger 9001
    // becomes 0 and finger 42 becomes 1. The position (0.25, 0.5) becomes (320, 360) in a 1280x720
    // window.
    m.handle(fingerEvent(SDL_FINGERDOWN, 9001, 0.25f, 0.5f), in, kWindow);
    m.handle(fingerEvent(SDL_FINGERDOWN, 42, 0.75f, 0.5f), in, kWindow);
    ASSERT_EQ(in.activeTouches().size(), 2u);
    EXPECT_EQ(in.activeTouches()[0].id, 0);
    EXPECT_EQ(in.activeTouches()[0].position, glm::vec2(320, 360));
    EXPECT_EQ(in.activeTouches()[1].id, 1);
    EXPECT_EQ(in.activeTouches()[1].position, glm::vec2(960, 360));

    m.handle(fingerEvent(SDL_FINGERMOTION, 42, 0.5f, 0.25f), in, kWindow);
    EXPECT_EQ(in.activeTouches()[1].position, glm::vec2(640, 180));
    EXPECT_EQ(in.activeTouches()[1].phase, engine::Touch::Phase::Moved);

    // A finger lifted and a new one put down in the same frame must not merge into one touch.
    m.handle(fingerEvent(SDL_FINGERUP, 9001, 0.25f, 0.5f), in, kWindow);
    // Touch 0 has ended but is still listed until the next frame, and 1 is held by finger 42, so
    // the new finger must get id 2.
    m.handle(fingerEvent(SDL_FINGERDOWN, 7, 0.1f, 0.1f), in, kWindow);
    ASSERT_EQ(in.activeTouches().size(), 3u);
    EXPECT_EQ(in.activeTouches()[0].phase, engine::Touch::Phase::Ended);
    EXPECT_EQ(in.activeTouches()[2].id, 2);
    EXPECT_EQ(in.activeTouches()[2].phase, engine::Touch::Phase::Began);

    // The new frame drops the ended touch and so frees id 0, while ids 1 and 2 stay in use. The
    // next finger therefore gets 0, although it is last in the list.
    in.beginFrame(1, 0.016f);
    m.handle(fingerEvent(SDL_FINGERDOWN, 8, 0.9f, 0.9f), in, kWindow);
    EXPECT_EQ(in.activeTouches().back().id, 0) << "a freed id is given out again once its touch has ended";
}

TEST(SdlInputMapper, MotionOfAnUnknownFingerIsIgnored) {
    Input in;
    SdlInputMapper m;
    // Neither event has a finger-down before it, so there is no touch to move or end, and none may
    // be made up.
    m.handle(fingerEvent(SDL_FINGERMOTION, 3, 0.5f, 0.5f), in, kWindow);
    m.handle(fingerEvent(SDL_FINGERUP, 3, 0.5f, 0.5f), in, kWindow);
    EXPECT_TRUE(in.activeTouches().empty());
}

TEST(SdlInputMapper, SticksTriggersAndDpadSetTheAxes) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        float horizontal, vertical;
    };
    // Value -19660 is about 0.6 of full travel but reads as 0.5, so the travel beyond the dead
    // zone is stretched over the whole range; a dead zone of 0.2 would give (0.6 - 0.2) / 0.8 =
    // 0.5. With two pads the larger deflection wins whatever its sign: 16000 against -32767 gives
    // -1, not a sum.
    const Case cases[] = {
        {"left stick right", {padAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 32767)}, 1.0f, 0.0f},
        {"left stick inside the dead zone", {padAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 3000)}, 0.0f, 0.0f},
        {"left stick half left", {padAxis(1, SDL_CONTROLLER_AXIS_LEFTX, -19660)}, -0.5f, 0.0f},
        {"d-pad wins over the stick",
         {padAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 32767), padButton(1, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true)}, -1.0f, 0.0f},
        {"right trigger is forward", {padAxis(1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767)}, 0.0f, 1.0f},
        {"left trigger is back", {padAxis(1, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767)}, 0.0f, -1.0f},
        {"right stick pushed up", {padAxis(1, SDL_CONTROLLER_AXIS_RIGHTY, -32768)}, 0.0f, 1.0f},
        {"the stronger of two pads",
         {padAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 16000), padAxis(2, SDL_CONTROLLER_AXIS_LEFTX, -32767)}, -1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // Each case gets a new Input and mapper, since a stick keeps its last value until another
        // event changes it.
        Input in;
        SdlInputMapper m;
        for (const SDL_Event& e : c.events) m.handle(e, in, kWindow);
        settle(in);
        EXPECT_NEAR(in.axis("Horizontal"), c.horizontal, 0.01f) << c.what;
        EXPECT_NEAR(in.axis("Vertical"), c.vertical, 0.01f) << c.what;
    }
}

TEST(SdlInputMapper, EachStickAlsoDrivesOnFootAxesOfItsOwnWithUpPositive) {
    struct Case {
        SDL_GameControllerAxis axis;
        Sint16 value;
        const char* name;
        float expected;
    };
    // SDL's stick y grows downwards, so the sign is turned: -32768 (fully up) reads as 1 and 32767
    // (fully down) as -1.
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, "Left Stick X", 1.0f},
        {SDL_CONTROLLER_AXIS_LEFTY, -32768, "Left Stick Y", 1.0f},
        {SDL_CONTROLLER_AXIS_RIGHTX, -32768, "Right Stick X", -1.0f},
        {SDL_CONTROLLER_AXIS_RIGHTY, 32767, "Right Stick Y", -1.0f},
        {SDL_CONTROLLER_AXIS_RIGHTY, 3000, "Right Stick Y", 0.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, "Right Trigger", 1.0f},
    };
    for (const Case& c : cases) {
        Input in;
        SdlInputMapper m;
        m.handle(padAxis(1, c.axis, c.value), in, kWindow);
        settle(in);
        EXPECT_NEAR(in.axis(c.name), c.expected, 0.01f) << c.name;
    }
}

TEST(SdlInputMapper, MouseMotionAddsUpToTheNextFramesDelta) {
    Input in;
    SdlInputMapper m;
    // Two motions fall between frames, and their steps are added: 3 + 4 = 7 across and -2 - 2 = -4
    // down.
    for (int dx : {3, 4}) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.xrel = dx;
        e.motion.yrel = -2;
        m.handle(e, in, kWindow);
    }
    in.beginFrame(1, 0.016f);
    EXPECT_EQ(in.mouseMoved(), glm::vec2(7, -4));
    in.beginFrame(2, 0.016f);
    EXPECT_EQ(in.mouseMoved(), glm::vec2(0, 0)) << "a still mouse moves nothing";
}

TEST(SdlInputMapper, ALeftAloneStickGivesTheAxisBackToTheKeys) {
    Input in;
    SdlInputMapper m;
    m.handle(padAxis(1, SDL_CONTROLLER_AXIS_LEFTX, -32767), in, kWindow);
    // Back in the centre, the stick must withdraw its value instead of holding the axis at 0, or
    // the right arrow below could not bring it to 1.
    m.handle(padAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 0), in, kWindow);
    m.handle(keyEvent(SDLK_RIGHT, true), in, kWindow);
    settle(in);
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), 1.0f);
}

TEST(SdlInputMapper, PadButtonsPressTheGameKeys) {
    const std::pair<SDL_GameControllerButton, const char*> cases[] = {
        {SDL_CONTROLLER_BUTTON_A, "space"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "left shift"},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "right shift"},
        {SDL_CONTROLLER_BUTTON_START, "escape"},
        {SDL_CONTROLLER_BUTTON_BACK, "f"},
        {SDL_CONTROLLER_BUTTON_X, "e"},
        {SDL_CONTROLLER_BUTTON_B, "g"},
        {SDL_CONTROLLER_BUTTON_Y, "q"},
    };
    for (const auto& [button, key] : cases) {
        Input in;
        SdlInputMapper m;
        // The button goes through the same key state as a keyboard key, so its press shows in
        // frame 1 and its release in frame 2.
        m.handle(padButton(1, button, true), in, kWindow);
        in.beginFrame(1, 0.016f);
        EXPECT_TRUE(in.keyDown(key)) << key;
        m.handle(padButton(1, button, false), in, kWindow);
        in.beginFrame(2, 0.016f);
        EXPECT_TRUE(in.keyUp(key)) << key;
    }
}

TEST(SdlInputMapper, AnUnpluggedPadLetsGoOfEverything) {
    Input in;
    SdlInputMapper m;
    m.handle(padAxis(4, SDL_CONTROLLER_AXIS_LEFTX, 32767), in, kWindow);
    m.handle(padButton(4, SDL_CONTROLLER_BUTTON_A, true), in, kWindow);
    settle(in);
    // Without this check the test would also pass if the button had never pressed the key.
    ASSERT_TRUE(in.key("space"));
    // No button-up or centring event is sent for pad 4, so this call alone has to release the key
    // and clear the axis.
    m.controllerRemoved(4, in);
    settle(in);
    EXPECT_FALSE(in.key("space"));
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0.0f);
}

}  // namespace
