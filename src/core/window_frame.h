#pragma once
// Frames of the dialog windows that have no minimise and no maximise box.
//
// A window manager draws the frame from what a window tells it: its type, its
// size hints and its Motif hints. A dialog window whose minimum and maximum
// size are equal (a fixed size) gets neither a resize handle nor a maximise
// box; Motif hints ask for no minimise box, but some window managers (openbox
// among them) keep that box on every decorated window, so the window also
// refuses to stay minimised: it comes back as soon as it is minimised.
//
// Use in the window's constructor:
//   : QDialog(parent, fixed_dialog_flags(true)) { keep_on_screen(this); ... setFixedSize(...); }
// or, for a window that fills the screen (maximised, no minimise or maximise
// box), keep_maximised(this) after making it maximised.
#include <Qt>

class QWidget;

namespace tallamor {

// The flags of a dialog with a caption and no minimise or maximise box; with
// `close_box` false it also asks for no close box (where the window manager
// honours that).
Qt::WindowFlags fixed_dialog_flags(bool close_box);

// Brings `window` back whenever the window manager minimises it.
void keep_on_screen(QWidget* window);

// Brings `window` back maximised whenever the window manager minimises it or
// takes it out of the maximised state.
void keep_maximised(QWidget* window);

}  // namespace tallamor
