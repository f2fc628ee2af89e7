#pragma once

#include <QObject>
#include <array>
#include <cstddef>

namespace quorvane {

// Like controls under one name, one per element (the main window's slots). The controls
// belong to their parent widget; the array only names them.
template <class Control, std::size_t Count>
class ControlArray {
public:
    Control* operator[](int slot) const { return controls_.at(static_cast<std::size_t>(slot)); }
    Control*& operator[](int slot) { return controls_.at(static_cast<std::size_t>(slot)); }

    static constexpr int size() { return static_cast<int>(Count); }
    auto begin() const { return controls_.begin(); }
    auto end() const { return controls_.end(); }

private:
    std::array<Control*, Count> controls_{};
};

// Connects the same signal of every element to one handler that is told the element's slot.
// Whatever the signal carries is dropped.
template <class Control, std::size_t Count, class Signal, class Receiver>
void connectSlots(const ControlArray<Control, Count>& controls, Signal signal, Receiver* receiver,
                  void (Receiver::*handler)(int)) {
    for (int slot = 0; slot < controls.size(); ++slot)
        QObject::connect(controls[slot], signal, receiver, [receiver, handler, slot] { (receiver->*handler)(slot); });
}

// The same, for a handler that also takes the signal's arguments after the slot.
template <class Control, std::size_t Count, class Sender, class Receiver, class... Args>
void connectSlotsWithArgs(const ControlArray<Control, Count>& controls, void (Sender::*signal)(Args...),
                          Receiver* receiver, void (Receiver::*handler)(int, Args...)) {
    for (int slot = 0; slot < controls.size(); ++slot)
        QObject::connect(controls[slot], signal, receiver,
                         [receiver, handler, slot](Args... args) { (receiver->*handler)(slot, args...); });
}

}  // namespace quorvane
