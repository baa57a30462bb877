/*
 * Gives the process's windows the X screen's default colormap in builds with REINF_COM_XCB; in
 * others the public function is empty. One call installs an application-wide event filter for
 * native surfaces created later, then walks the windows that already exist. Both paths end in the
 * same helper, which asks the X server for the window's visual before it changes anything.
 */
#include "ui/framework/MapaCores.h"

#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>

#ifdef REINF_COM_XCB
#include <xcb/xcb.h>
#endif

namespace reinf::ui {

#ifdef REINF_COM_XCB
namespace {

// The screen's default colormap on one X window, when the window uses the screen's
// default visual (a colormap must match its window's visual).
void aplicar(QWindow *w) {
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // The handle is tested first because winId() would otherwise create the native window itself.
    if (!x11 || !w || !w->handle())
        return;
    xcb_connection_t *c = x11->connection();
    if (!c)
        return;
    const auto janela = xcb_window_t(w->winId());
    const xcb_get_window_attributes_cookie_t pedido = xcb_get_window_attributes(c, janela);
    xcb_get_window_attributes_reply_t *atributos =
        xcb_get_window_attributes_reply(c, pedido, nullptr);
    if (!atributos)
        return;
    const xcb_visualid_t visual = atributos->visual;
    const xcb_colormap_t atual = atributos->colormap;
    free(atributos);
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it)) {
        const xcb_screen_t *tela = it.data;
        // X11 answers a colormap of another visual with a BadMatch error, and a window already on
        // the default one needs no request.
        if (tela->root_visual != visual || tela->default_colormap == atual)
            continue;
        const uint32_t mapa = tela->default_colormap;
        xcb_change_window_attributes(c, janela, XCB_CW_COLORMAP, &mapa);
        xcb_flush(c);
        return;
    }
}

class TMapaCoresTela : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        // The same event type also announces a surface about to be destroyed, hence the test of
        // the subtype.
        if (e->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent *>(e)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceCreated)
            if (auto *w = qobject_cast<QWindow *>(o))
                aplicar(w);
        return false;
    }
};

} // namespace
#endif

void usarMapaCoresTela() {
#ifdef REINF_COM_XCB
    if (!qGuiApp || !qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return;
    // Kept across calls, so later calls neither filter twice nor walk the windows again.
    static TMapaCoresTela *filtro = nullptr;
    if (filtro)
        return;
    filtro = new TMapaCoresTela(qGuiApp);
    qGuiApp->installEventFilter(filtro);
    for (QWindow *w : QGuiApplication::allWindows())
        aplicar(w);
#endif
}

} // namespace reinf::ui
