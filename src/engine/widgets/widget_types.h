/// How the engine takes in input, text and widgets.
#pragma once

namespace ember {

class TypeRegistry;

/// Makes the labels, widgets and layouts known to data.
void RegisterWidgetTypes(TypeRegistry& types);

/// The input phase: reads the platform's events, and hands fingers and keys to the widgets.
void DispatchInput();
/// The layout phase: fits the canvases to the screen, and rebuilds the layouts that have changed.
void LayOutInterface();

}  // namespace ember
