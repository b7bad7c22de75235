/*
 * Finds the first device that can rumble and wraps it as a RumbleDevice. A successful OpenFirst
 * hands the open handle and one subsystem initialization to the object, whose destructor releases
 * both.
 */
#include "platform/haptics/sdl_rumble_device.h"

#include <SDL.h>

#include <algorithm>

namespace platform {

namespace {
// Clamping keeps the cast within 16 bits; 0.5 becomes 32767.
Uint16 Strength(float s) { return static_cast<Uint16>(std::clamp(s, 0.0f, 1.0f) * 0xFFFF); }
}  // namespace

std::unique_ptr<SdlRumbleDevice> SdlRumbleDevice::OpenFirst() {
    // SDL counts initializations, so this one must be matched by exactly one quit, here or in the
    // destructor.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i)) {
            if (SDL_GameController* controller = SDL_GameControllerOpen(i)) {
                if (SDL_GameControllerHasRumble(controller)) {
                    const char* name = SDL_GameControllerName(controller);
                    return std::unique_ptr<SdlRumbleDevice>(
                        new SdlRumbleDevice(controller, nullptr, name ? name : "game controller"));
                }
                // Not kept, so it is closed before the search moves on.
                SDL_GameControllerClose(controller);
            }
        } else if (SDL_Joystick* joystick = SDL_JoystickOpen(i)) {
            if (SDL_JoystickHasRumble(joystick)) {
                const char* name = SDL_JoystickName(joystick);
                return std::unique_ptr<SdlRumbleDevice>(new SdlRumbleDevice(nullptr, joystick, name ? name : "joystick"));
            }
            SDL_JoystickClose(joystick);
        }
    }
    // No object was created to do this later.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    return nullptr;
}

SdlRumbleDevice::SdlRumbleDevice(_SDL_GameController* controller, _SDL_Joystick* joystick, std::string name)
    : controller_(controller), joystick_(joystick), name_(std::move(name)) {}

SdlRumbleDevice::~SdlRumbleDevice() {
    // Handles are closed before the subsystem they belong to is quit.
    if (controller_) SDL_GameControllerClose(controller_);
    if (joystick_) SDL_JoystickClose(joystick_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlRumbleDevice::Rumble(float low, float high, int milliseconds) {
    // Without the floor at 0, -1 would turn into 4294967295 ms.
    const Uint32 ms = static_cast<Uint32>(std::max(milliseconds, 0));
    // OpenFirst sets exactly one of the two handles, so without a controller the joystick is
    // valid. SDL returns 0 on success.
    if (controller_) return SDL_GameControllerRumble(controller_, Strength(low), Strength(high), ms) == 0;
    return SDL_JoystickRumble(joystick_, Strength(low), Strength(high), ms) == 0;
}

}  // namespace platform
