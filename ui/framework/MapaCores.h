#pragma once
// Windows on an X server: every window of the process drawn with the screen's own
// colormap.
//
// Qt's xcb platform gives each window a colormap of its own, even when the window
// uses the screen's default visual, and nothing installs it when no window manager
// runs (Xvfb). The pixels on the screen are right, but a whole-screen dump taken the
// way `xwd -root` takes it sees several colormaps, composes the picture window by
// window, and a window that lies over another one (a message box over its screen, an
// edit screen over the detail screen) comes out black. With the screen's default
// colormap on every window there is one colormap, and the dump is the screen as a
// person sees it.

namespace reinf::ui {

// Installs, once per process, the hook that gives every window created from now on
// the screen's default colormap, and gives it to the windows already there. Does
// nothing off X11 or when the window's visual is not the screen's default one.
void usarMapaCoresTela();

} // namespace reinf::ui
