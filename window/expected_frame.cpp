#include "window/expected_frame.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace veltrano {

namespace {

constexpr int kLongestWaitMs = 500;

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const auto length = static_cast<uint16_t>(std::char_traits<char>::length(name));
  ReplyPtr<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, length, name), nullptr));
  return reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

ReplyPtr<xcb_get_property_reply_t> Property(xcb_connection_t* connection, xcb_window_t window,
                                            xcb_atom_t property, xcb_atom_t type,
                                            uint32_t longest) {
  return ReplyPtr<xcb_get_property_reply_t>(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, property, type, 0, longest), nullptr));
}

// Whether the running window manager lists `atom` in _NET_SUPPORTED.
bool ManagerSupports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t atom) {
  const auto supported =
      Property(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
  if (supported == nullptr || supported->format != 32) return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
  const int count = xcb_get_property_value_length(supported.get()) / 4;
  for (int i = 0; i < count; ++i) {
    if (atoms[i] == atom) return true;
  }
  return false;
}

}  // namespace

QMargins ExpectedFrameMargins(QWidget& window) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || !window.isWindow()) return {};
  // Qt's offscreen platform offers the X11 interface with no connection
  // behind it (or one to a display it only opened for OpenGL).
  xcb_connection_t* connection = x11->connection();
  if (connection == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) return {};
  // The native window, with the hints Qt gives it, exists from here on.
  const auto id = static_cast<xcb_window_t>(window.winId());
  ReplyPtr<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr));
  if (tree == nullptr) return {};
  const xcb_window_t root = tree->root;

  const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
  const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
  if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE ||
      !ManagerSupports(connection, root, request))
    return {};

  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = id;
  message.type = request;
  xcb_send_event(connection, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);

  // The answer is a property the window manager sets on the window; Qt's
  // own event reader takes the notification, so look for the property.
  QElapsedTimer waited;
  waited.start();
  do {
    const auto answer = Property(connection, id, extents, XCB_ATOM_CARDINAL, 4);
    if (answer != nullptr && answer->format == 32 &&
        xcb_get_property_value_length(answer.get()) == 16) {
      const auto* widths = static_cast<const uint32_t*>(xcb_get_property_value(answer.get()));
      // Left, right, top, bottom.
      return QMargins(int(widths[0]), int(widths[2]), int(widths[1]), int(widths[3]));
    }
    QThread::msleep(1);
  } while (waited.elapsed() < kLongestWaitMs);
  return {};
}

}  // namespace veltrano
