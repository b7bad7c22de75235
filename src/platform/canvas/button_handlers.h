// Press handlers by name, so that content can bind a button to code: a button whose onClick is
// "GameManager.OnGoButtonPressed" runs what the game registered under that name.
//
//   handlers.Register("GameManager.OnGoButtonPressed", &GameManager::OnGoButtonPressed);
//   handlers.Register("GameManager.OnGoButtonPressed", &GameManager::play, &PlayPhase::OnGoButtonPressed);
//
// A method handler finds its component from the pressed button: on the button's object or its
// nearest ancestor first (skin buttons handle their own presses), else the scene's first active
// one (the game manager). The second form calls a method of one of the component's members.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/canvas/button.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace platform {

class ButtonHandlers {
public:
    using Handler = std::function<void(Button& pressed)>;

    // Replaces any handler of the same name.
    void Register(std::string name, Handler handler);
    template <class C>
    void Register(std::string name, void (C::*method)()) {
        Register(std::move(name), [method](Button& pressed) {
            if (C* target = TargetOf<C>(pressed)) (target->*method)();
        });
    }
    template <class C, class M>
    void Register(std::string name, M C::*member, void (M::*method)()) {
        Register(std::move(name), [member, method](Button& pressed) {
            if (C* target = TargetOf<C>(pressed)) ((target->*member).*method)();
        });
    }
    void Unregister(std::string_view name);
    bool Has(std::string_view name) const { return handlers_.find(name) != handlers_.end(); }

    // False (and one message on standard error per unknown name) when no handler has the name.
    bool Invoke(std::string_view name, Button& pressed);

private:
    template <class C>
    static C* TargetOf(Button& pressed) {
        C* target = pressed.gameObject().GetComponentInParent<C>();
        return target ? target : pressed.gameObject().scene().FindObjectOfType<C>();
    }

    std::map<std::string, Handler, std::less<>> handlers_;
    std::set<std::string, std::less<>> reportedUnknown_;
};

}  // namespace platform
