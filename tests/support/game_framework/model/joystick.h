#pragma once

#include <string_view>

namespace sw::test {

/// A canvas with the joystick "Stick": its frame is 400 pixels square with its centre at (300, 300) from the bottom
/// left of the screen, and a finger 50 pixels from that centre pushes it fully. Needs an event system.
inline constexpr std::string_view joystickUi = R"(
    <Ui><Canvas/>
      <Ui name="Stick" anchor="bottom-left" size="400 400" at="200 200"><SimpleUIJoystick root="@Stick"
          area="@Area" handle="@Knob"/>
        <Ui name="Area" size="400 400"><Ui name="Knob" size="100 100"/></Ui>
      </Ui>
    </Ui>)";

}  // namespace sw::test
