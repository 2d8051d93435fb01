// Beep, the program's and the process's directories, button text colour,
// the screen's room, and ending the program.
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QPalette>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "toolkit/dir_listing.h"
#include "toolkit/qt_support.h"
#include "toolkit/qt_window.h"
#include "toolkit/toolkit.h"
#include "toolkit/twips.h"

namespace toolkit {

namespace {

std::function<void()>& BeepHandler() {
  static std::function<void()> handler;
  return handler;
}

}  // namespace

void Beep() {
  if (BeepHandler()) {
    const std::function<void()> handler = BeepHandler();
    handler();
  } else if (qApp != nullptr) {
    QApplication::beep();
  }
}

void SetBeepHandler(std::function<void()> handler) { BeepHandler() = std::move(handler); }

std::optional<std::string> ProgramDirectory() {
  // The kernel's bytes: a name that is not valid in any encoding stays whole.
  std::string path(PATH_MAX, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return std::nullopt;
  path.resize(static_cast<std::size_t>(n));
  const auto slash = path.find_last_of('/');
  if (path.front() != '/' || slash == std::string::npos) return std::nullopt;
  return WithoutTrailingSeparator(path.substr(0, slash + 1));
}

std::string CurrentDirectory() {
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  // The directory may have been removed under the process.
  return error ? std::string("/") : current.string();
}

Colour ButtonTextColour() {
  if (qApp == nullptr) return 0x00000000;
  return qt::FromQColor(QApplication::palette().color(QPalette::ButtonText));
}

BusyCursor::BusyCursor() {
  if (qApp != nullptr) QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
  if (qApp != nullptr) QApplication::restoreOverrideCursor();
}

void QuitNow() {
  std::fflush(nullptr);
  qt::EndAllWindows();
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) std::exit(0);  // no event loop to end
  if (QThread::currentThread()->loopLevel() > 0) {
    QCoreApplication::exit(0);
  } else {
    // Called before the event loop runs: it ends as soon as it starts.
    QTimer::singleShot(0, app, [] { QCoreApplication::exit(0); });
  }
}

std::optional<Rect> ScreenArea() {
  const QScreen* screen = qGuiApp == nullptr ? nullptr : QGuiApplication::primaryScreen();
  if (screen == nullptr) return std::nullopt;
  const QRect room = screen->availableGeometry();
  return Rect{PixelsToTwips(room.x()), PixelsToTwips(room.y()), PixelsToTwips(room.width()),
              PixelsToTwips(room.height())};
}

}  // namespace toolkit
