#pragma once
// While a device action runs, the page control is disabled and every control on it with it.
// What shows the action's progress (a step's tick, the countdown, a result panel, a field
// coloured by its write, the rows a read brings in) must stay readable meanwhile: such a
// widget gets a palette whose Disabled group is its Active group, so it looks the same
// disabled or not. It still takes no input, and accessibility tools see it disabled.

class QPalette;
class QWidget;

// APalette with every colour of its Disabled group taken from its Active group.
QPalette ReadableWhenDisabled(const QPalette& APalette);
// Gives AWidget such a palette; call it again after replacing the widget's palette.
void KeepReadableWhenDisabled(QWidget* AWidget);
