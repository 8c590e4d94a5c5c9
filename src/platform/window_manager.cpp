#include "platform/window_manager.h"

#include "platform/thread_handover.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QScreen>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace platform {
namespace {

struct Free {
  void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, Free>;

xcb_connection_t* Connection() {
  if (!qGuiApp) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t* c) {
  const xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
  return it.rem > 0 ? it.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  const Reply<xcb_intern_atom_reply_t> r(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
  return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// A property of 32-bit values (atoms, windows); empty when it is missing or of another form.
std::vector<uint32_t> Values(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
  if (property == XCB_ATOM_NONE) return {};
  // No hint list of a window manager comes near this many entries.
  constexpr uint32_t Most_Values = 4096;
  const Reply<xcb_get_property_reply_t> r(
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, Most_Values), nullptr));
  if (!r || r->format != 32 || r->type != type) return {};
  const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
  const int count = xcb_get_property_value_length(r.get()) / 4;
  return std::vector<uint32_t>(data, data + std::max(0, count));
}

bool Contains(const std::vector<uint32_t>& values, uint32_t value) {
  return value != XCB_ATOM_NONE && std::find(values.begin(), values.end(), value) != values.end();
}

// Qt's event-queue thread takes an event from the connection under the
// connection's lock and lets the lock go before it hands the event over
// through a queue the thread sanitizer cannot see; taking that lock (a flush
// does) before the event is read marks the hand-over. Nothing in other builds.
void Take_Over_X_Event() {
#ifdef LUMORA_THREAD_SANITIZER
  if (xcb_connection_t* c = Connection()) xcb_flush(c);
#endif
}

// A request to the window manager about one of the program's windows; the
// caller fills in its data.
xcb_client_message_event_t Request_About(WId window, xcb_atom_t type) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = static_cast<xcb_window_t>(window);
  message.type = type;
  return message;
}

void Send_To_Window_Manager(xcb_connection_t* c, const xcb_client_message_event_t& message) {
  xcb_send_event(c, 0, Root(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(c);
}

bool Full_Screen_Offered() {
  xcb_connection_t* c = Connection();
  if (!c) return true;
  const xcb_window_t root = Root(c);
  if (Values(c, root, Atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).empty()) return true;
  return Contains(Values(c, root, Atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM), Atom(c, "_NET_WM_STATE_FULLSCREEN"));
}

}  // namespace

QRect Full_Screen_Area() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return QRect(0, 0, 1024, 768);
  return Full_Screen_Offered() ? screen->geometry() : screen->availableGeometry();
}

bool Is_Rolled_Up(WId window) {
  xcb_connection_t* c = Connection();
  if (!c || !window) return false;
  return Contains(Values(c, static_cast<xcb_window_t>(window), Atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM),
                  Atom(c, "_NET_WM_STATE_SHADED"));
}

void Unroll(WId window) {
  xcb_connection_t* c = Connection();
  if (!c || !window) return;
  xcb_client_message_event_t message = Request_About(window, Atom(c, "_NET_WM_STATE"));
  message.data.data32[0] = 0;  // remove
  message.data.data32[1] = Atom(c, "_NET_WM_STATE_SHADED");
  message.data.data32[3] = 1;  // asked by the program itself
  Send_To_Window_Manager(c, message);
}

void Minimise(QWidget& window) {
  xcb_connection_t* c = Connection();
  if (!c || !window.isVisible() || !window.testAttribute(Qt::WA_WState_Created)) {
    window.setWindowState(window.windowState() | Qt::WindowMinimized);
    return;
  }
  // Qt learns of the minimise from the window manager's answer, as of one by the frame's button.
  xcb_client_message_event_t message = Request_About(window.winId(), Atom(c, "WM_CHANGE_STATE"));
  message.data.data32[0] = 3;  // IconicState
  Send_To_Window_Manager(c, message);
}

void Activate_By_Learner(WId window) {
  xcb_connection_t* c = Connection();
  if (!c || !window) return;
  xcb_client_message_event_t message = Request_About(window, Atom(c, "_NET_ACTIVE_WINDOW"));
  message.data.data32[0] = 2;  // a direct action of the user
  message.data.data32[1] = XCB_CURRENT_TIME;
  Send_To_Window_Manager(c, message);
}

WId Window_State_Changed(const QByteArray& eventType, void* message) {
  if (eventType != "xcb_generic_event_t" || !message) return 0;
  Take_Over_X_Event();
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return 0;
  const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
  static xcb_atom_t state = XCB_ATOM_NONE;
  if (state == XCB_ATOM_NONE)
    if (xcb_connection_t* c = Connection()) state = Atom(c, "_NET_WM_STATE");
  return notify->atom == state && state != XCB_ATOM_NONE ? notify->window : 0;
}

}  // namespace platform
