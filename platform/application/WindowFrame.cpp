#include "platform/application/WindowFrame.h"

#include <QGuiApplication>
#include <QWindow>

#if defined(HOLVASTER_X11) && QT_CONFIG(xcb)
#define HOLVASTER_ASK_X11_FRAME
#include <QDeadlineTimer>
#include <QThread>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#endif

namespace WindowFrame {

#ifdef HOLVASTER_ASK_X11_FRAME

namespace {

struct FreeReply
{
    void operator()(void *AReply) const { std::free(AReply); }
};
template<typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t Atom(xcb_connection_t *AConnection, const char *AName)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        AConnection, xcb_intern_atom(AConnection, false, uint16_t(qstrlen(AName)), AName),
        nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Whether the window manager says it answers _NET_REQUEST_FRAME_EXTENTS.
bool Answers(xcb_connection_t *AConnection, xcb_window_t ARoot, xcb_atom_t ARequest)
{
    const xcb_atom_t supported = Atom(AConnection, "_NET_SUPPORTED");
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        AConnection,
        xcb_get_property(AConnection, false, ARoot, supported, XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_ATOM)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, ARequest) != atoms + count;
}

// _NET_FRAME_EXTENTS of the window (left, right, top, bottom), once the window manager has set
// it.
bool ReadExtents(xcb_connection_t *AConnection, xcb_window_t AWindow, xcb_atom_t AExtents,
                 QMargins &AMargins)
{
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        AConnection,
        xcb_get_property(AConnection, false, AWindow, AExtents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_CARDINAL
        || xcb_get_property_value_length(reply.get()) != 4 * 4)
        return false;
    const auto *value = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    AMargins = QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3]));
    return true;
}

// The window manager's answer, in the window's logical pixels; false when there is none.
bool AskWindowManager(QWindow *AWindow, QMargins &AFrame)
{
    // Only the X11 platform itself: others (offscreen) may offer the interface without a
    // connection of their own.
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    const auto window = xcb_window_t(AWindow->winId());
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!geometry)
        return false;
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE
        || !Answers(connection, geometry->root, request))
        return false;

    // Ask the window manager, as the window-manager hints specify: a client message to the
    // root window, which it answers by setting _NET_FRAME_EXTENTS on the unmapped window.
    xcb_client_message_event_t ask{};
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = window;
    ask.type = request;
    xcb_send_event(connection, false, geometry->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&ask));
    xcb_flush(connection);

    // The answer comes from another process; a manager that says it answers does so at once,
    // so wait a little for it and no longer (the frame is then corrected once it is shown).
    QMargins margins;
    const QDeadlineTimer deadline(250);
    while (!ReadExtents(connection, window, extents, margins)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(1);
    }
    // The window system counts device pixels.
    const qreal ratio = AWindow->devicePixelRatio();
    AFrame = QMargins(qRound(margins.left() / ratio), qRound(margins.top() / ratio),
                      qRound(margins.right() / ratio), qRound(margins.bottom() / ratio));
    return true;
}

} // namespace

#endif

QMargins Expected(QWindow *AWindow)
{
    if (!AWindow)
        return {};
#ifdef HOLVASTER_ASK_X11_FRAME
    QMargins frame;
    if (AskWindowManager(AWindow, frame))
        return frame;
#endif
    // Where the window system draws the frame itself (Windows), it knows it before showing.
    return AWindow->frameMargins();
}

} // namespace WindowFrame
