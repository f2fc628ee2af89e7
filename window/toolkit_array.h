#pragma once

#include <QObject>
#include <array>

#include "engine/layer_table.h"

namespace quorvane {

// Twelve like controls under one name, one per slot. The controls belong to their parent
// widget; the array only names them.
template <class Control>
class ControlArray {
public:
    Control* operator[](int slot) const { return controls_.at(static_cast<std::size_t>(slot)); }
    Control*& operator[](int slot) { return controls_.at(static_cast<std::size_t>(slot)); }

    auto begin() const { return controls_.begin(); }
    auto end() const { return controls_.end(); }

private:
    std::array<Control*, SlotCount> controls_{};
};

// Connects the same signal of every element to one handler that is told the element's slot.
// Whatever the signal carries is dropped.
template <class Control, class Signal, class Receiver>
void connectSlots(const ControlArray<Control>& controls, Signal signal, Receiver* receiver,
                  void (Receiver::*handler)(int))
{
    for (int slot = 0; slot < SlotCount; ++slot)
        QObject::connect(controls[slot], signal, receiver,
                         [receiver, handler, slot] { (receiver->*handler)(slot); });
}

// The same, for a handler that also takes the signal's arguments after the slot.
template <class Control, class Sender, class Receiver, class... Args>
void connectSlotsWithArgs(const ControlArray<Control>& controls, void (Sender::*signal)(Args...),
                          Receiver* receiver, void (Receiver::*handler)(int, Args...))
{
    for (int slot = 0; slot < SlotCount; ++slot)
        QObject::connect(controls[slot], signal, receiver, [receiver, handler, slot](Args... args) {
            (receiver->*handler)(slot, args...);
        });
}

}  // namespace quorvane
