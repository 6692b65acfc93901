/* xdnd_drop.cpp: drops files onto a window over XDND as a file manager does, for tests that drop on the real game. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

enum { kNewestVersion = 5, kOldestVersion = 3 }; /* XDND versions this source speaks */
const int64_t kAnswerTimeoutMs = 8000;           /* per answer awaited from the window */

/* Exit statuses: the drop was taken; the window takes no drops (not XDND
 * aware, or it refused this one); anything else went wrong. */
enum { EXIT_TAKEN = 0, EXIT_REFUSED = 1, EXIT_TROUBLE = 2 };

Display* display;
Window target;
Window source;
Atom xdndAware, xdndSelection, xdndEnter, xdndPosition, xdndStatus, xdndLeave, xdndDrop, xdndFinished,
    xdndActionCopy, uriListType, targetsType;
bool xErrorSeen;

int NoteXError(Display*, XErrorEvent*) {
  xErrorSeen = true;
  return 0;
}

int64_t NowMs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

/* Unreserved bytes and the path's slashes stay; every other byte (spaces,
 * UTF-8, '%', '#', '?' ...) becomes %XX. */
std::string FileUri(const char* file) {
  std::string path;
  if (file[0] != '/') {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return std::string();
    path = std::string(cwd) + "/";
  }
  path += file;
  std::string uri = "file://";
  for (unsigned char c : path) {
    bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                std::strchr("-._~/", c);
    if (keep) {
      uri += char(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri;
}

/* The XDND version the window announces, or 0 when it takes no drops. */
long AwareVersion() {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  long version = 0;
  if (XGetWindowProperty(display, target, xdndAware, 0, 1, False, XA_ATOM, &type, &format, &count, &after,
                         &data) == Success &&
      type == XA_ATOM && format == 32 && count == 1)
    version = long(*reinterpret_cast<unsigned long*>(data));
  if (data) XFree(data);
  return version;
}

/* The next event, or false when none comes before the deadline. */
bool NextEvent(XEvent* event, int64_t deadline) {
  while (!XPending(display)) {
    int64_t left = deadline - NowMs();
    if (left <= 0) return false;
    pollfd wait = {ConnectionNumber(display), POLLIN, 0};
    poll(&wait, 1, int(left));
  }
  XNextEvent(display, event);
  return true;
}

/* A server timestamp, as a file manager has one from the pointer events of
 * the drag: the time of an empty change to a property of the source. */
bool ServerTime(Time* time) {
  XChangeProperty(display, source, XA_WM_NAME, XA_STRING, 8, PropModeAppend, nullptr, 0);
  int64_t deadline = NowMs() + kAnswerTimeoutMs;
  XEvent event;
  while (NextEvent(&event, deadline)) {
    if (event.type == PropertyNotify && event.xproperty.window == source) {
      *time = event.xproperty.time;
      return true;
    }
  }
  return false;
}

void SendToTarget(Atom type, long l1, long l2, long l3, long l4) {
  XEvent event;
  std::memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.display = display;
  event.xclient.window = target;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  event.xclient.data.l[0] = long(source);
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  event.xclient.data.l[3] = l3;
  event.xclient.data.l[4] = l4;
  XSendEvent(display, target, False, NoEventMask, &event);
  XFlush(display);
}

/* Hands the uri list to the window that asks for the drop selection (the
 * list of targets too, for a window that asks which there are). */
void ServeSelection(const XSelectionRequestEvent& request, const std::string& uris, bool* served) {
  XEvent reply;
  std::memset(&reply, 0, sizeof reply);
  reply.xselection.type = SelectionNotify;
  reply.xselection.display = display;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.time = request.time;
  reply.xselection.property = None;
  Atom property = request.property != None ? request.property : request.target; /* old clients */
  if (request.selection == xdndSelection && request.target == uriListType) {
    XChangeProperty(display, request.requestor, property, uriListType, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(uris.data()), int(uris.size()));
    reply.xselection.property = property;
    *served = true;
  } else if (request.selection == xdndSelection && request.target == targetsType) {
    Atom targets[2] = {targetsType, uriListType};
    XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(targets), 2);
    reply.xselection.property = property;
  }
  XSendEvent(display, request.requestor, False, NoEventMask, &reply);
  XFlush(display);
}

bool IsFromTarget(const XEvent& event, Atom type) {
  return event.type == ClientMessage && event.xclient.message_type == type &&
         Window(event.xclient.data.l[0]) == target;
}

int Fail(int status, const char* why) {
  std::fprintf(stderr, "xdnd_drop: %s\n", why);
  return status;
}

}  // namespace

/* Usage: xdnd_drop WINDOW FILE...: one drop of the files, in the order
 * given, as file:// URIs of their absolute paths. WINDOW is an X window id
 * (decimal, or hexadecimal with 0x). Exits 0 when the window took the drop
 * and said so, 1 when it takes no drops or refused this one, 2 on any other
 * trouble (no display, a window gone, no answer within 8 seconds). */
int main(int argc, char** argv) {
  if (argc < 3) return Fail(EXIT_TROUBLE, "usage: xdnd_drop WINDOW FILE...");
  char* end = nullptr;
  target = Window(std::strtoul(argv[1], &end, 0));
  if (!end || *end || target == 0) return Fail(EXIT_TROUBLE, "the window must be an X window id");
  std::string uris;
  for (int i = 2; i < argc; ++i) {
    std::string uri = FileUri(argv[i]);
    if (uri.empty()) return Fail(EXIT_TROUBLE, "cannot tell the current folder");
    uris += uri + "\r\n";
  }

  display = XOpenDisplay(nullptr);
  if (!display) return Fail(EXIT_TROUBLE, "cannot open the display");
  XSetErrorHandler(NoteXError);
  xdndAware = XInternAtom(display, "XdndAware", False);
  xdndSelection = XInternAtom(display, "XdndSelection", False);
  xdndEnter = XInternAtom(display, "XdndEnter", False);
  xdndPosition = XInternAtom(display, "XdndPosition", False);
  xdndStatus = XInternAtom(display, "XdndStatus", False);
  xdndLeave = XInternAtom(display, "XdndLeave", False);
  xdndDrop = XInternAtom(display, "XdndDrop", False);
  xdndFinished = XInternAtom(display, "XdndFinished", False);
  xdndActionCopy = XInternAtom(display, "XdndActionCopy", False);
  uriListType = XInternAtom(display, "text/uri-list", False);
  targetsType = XInternAtom(display, "TARGETS", False);

  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, target, &attributes)) return Fail(EXIT_TROUBLE, "no such window");
  long version = AwareVersion();
  if (version == 0) return Fail(EXIT_REFUSED, "the window takes no drops (it is not XdndAware)");
  if (version < kOldestVersion) return Fail(EXIT_TROUBLE, "the window speaks too old an XDND");
  if (version > kNewestVersion) version = kNewestVersion;

  /* The drag's source: an unmapped window that owns the drop selection. */
  Window root = DefaultRootWindow(display);
  source = XCreateSimpleWindow(display, root, -10, -10, 1, 1, 0, 0, 0);
  XSelectInput(display, source, PropertyChangeMask);
  Time time = CurrentTime;
  if (!ServerTime(&time)) return Fail(EXIT_TROUBLE, "no answer from the X server");
  XSetSelectionOwner(display, xdndSelection, source, time);
  if (XGetSelectionOwner(display, xdndSelection) != source)
    return Fail(EXIT_TROUBLE, "cannot own the drop selection");

  /* The pointer enters the window and rests on its middle. */
  int x = 0, y = 0;
  Window child;
  XTranslateCoordinates(display, target, root, attributes.width / 2, attributes.height / 2, &x, &y, &child);
  SendToTarget(xdndEnter, version << 24, long(uriListType), None, None); /* one type, in the message */
  SendToTarget(xdndPosition, 0, (long(x) << 16) | (y & 0xFFFF), long(time), long(xdndActionCopy));

  XEvent event;
  int64_t deadline = NowMs() + kAnswerTimeoutMs;
  for (;;) {
    if (xErrorSeen) return Fail(EXIT_TROUBLE, "the window went away");
    if (!NextEvent(&event, deadline)) {
      SendToTarget(xdndLeave, 0, 0, 0, 0);
      return Fail(EXIT_TROUBLE, "no XdndStatus from the window in time");
    }
    if (IsFromTarget(event, xdndStatus)) break;
  }
  if (!(event.xclient.data.l[1] & 1)) {
    SendToTarget(xdndLeave, 0, 0, 0, 0);
    return Fail(EXIT_REFUSED, "the window refused the drop");
  }

  SendToTarget(xdndDrop, 0, long(time), 0, 0);
  bool served = false;
  deadline = NowMs() + kAnswerTimeoutMs;
  for (;;) {
    if (xErrorSeen) return Fail(EXIT_TROUBLE, "the window went away");
    if (!NextEvent(&event, deadline)) return Fail(EXIT_TROUBLE, "no XdndFinished from the window in time");
    if (event.type == SelectionRequest) {
      ServeSelection(event.xselectionrequest, uris, &served);
    } else if (IsFromTarget(event, xdndFinished)) {
      break;
    }
  }
  bool accepted = version < 5 || (event.xclient.data.l[1] & 1);
  XCloseDisplay(display);
  if (!accepted || !served) return Fail(EXIT_REFUSED, "the window finished without taking the files");
  return EXIT_TAKEN;
}
