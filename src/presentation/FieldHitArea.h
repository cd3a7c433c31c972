#pragma once

class Button;
class Component;
class InputField;
class Toggle;

// The transparent button laid over a form's input field or check box: clicks, taps and the keyboard
// focus reach the widget through it. Every form screen wires its widgets with these.
namespace FieldHitArea {
Button* Of(const Component* widget);
// A press on the field's area starts typing in it.
void Wire(InputField* field);
// A press on the box's area ticks or unticks it.
void Wire(Toggle* toggle);
} // namespace FieldHitArea
