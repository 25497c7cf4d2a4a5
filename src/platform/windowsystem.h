#pragma once

// The program is made for X11, where windows have an opacity and a place on the screen.
// On a Wayland desktop it goes through the desktop's X server (XWayland) when there is one;
// a QT_QPA_PLATFORM the user set is left alone. Call before the application is made.
void preferX11();

// Whether the window system draws a window's opacity (Wayland has no such request).
bool windowOpacitySupported();
