// What the window tests do as a user would: find a window by its caption,
// pick an entry of a context menu, copy a box's text, and change the
// regional settings while the program runs.
#pragma once

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <clocale>

namespace veltrano {

// The shown top-level window captioned `caption`, or null.
inline QWidget* ShownWindowCaptioned(const QString& caption) {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window->windowTitle() == caption) return window;
  return nullptr;
}

// Right-clicks `widget` at `position`, then picks `pick` from the context
// menu that opens, as a user would, with the keyboard. Returns the menu's
// entries (none when no menu opened).
inline QStringList PickFromContextMenu(QWidget* widget, QPoint position, const QString& pick) {
  QStringList entries;
  QTimer inMenu;  // polls until the menu's own event loop runs
  QObject::connect(&inMenu, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    inMenu.stop();
    for (QAction* action : menu->actions()) {
      if (action->isSeparator()) continue;
      entries << action->text();
      if (action->text() == pick) menu->setActiveAction(action);
    }
    QTest::keyClick(menu, Qt::Key_Return);
  });
  inMenu.start(10);
  // What a right-click makes of itself; the form gets it from its labels and
  // button, which do not take it.
  QContextMenuEvent rightClick(QContextMenuEvent::Mouse, position, widget->mapToGlobal(position));
  QApplication::sendEvent(widget, &rightClick);
  return entries;
}

// What Ctrl+A, Ctrl+C in `box` put on the clipboard.
inline QString Copied(QLineEdit* box) {
  box->setFocus(Qt::OtherFocusReason);
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
  return QGuiApplication::clipboard()->text();
}

inline bool LocaleInstalled(const char* name) {
  locale_t locale = newlocale(LC_NUMERIC_MASK, name, locale_t{});
  if (locale == locale_t{}) return false;
  freelocale(locale);
  return true;
}

// The regional settings of the locale `name` (LC_ALL) for as long as it
// lives, with the locale change Qt gives every window; then those from
// before, likewise.
class RegionalSettings {
 public:
  explicit RegionalSettings(const char* name)
      : wasSet_(qEnvironmentVariableIsSet("LC_ALL")), before_(qgetenv("LC_ALL")) {
    qputenv("LC_ALL", name);
    Announce();
  }
  ~RegionalSettings() {
    if (wasSet_)
      qputenv("LC_ALL", before_);
    else
      qunsetenv("LC_ALL");
    Announce();
  }
  RegionalSettings(const RegionalSettings&) = delete;
  RegionalSettings& operator=(const RegionalSettings&) = delete;

 private:
  static void Announce() {
    QEvent localeChange(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &localeChange);
  }
  bool wasSet_;
  QByteArray before_;
};

}  // namespace veltrano
