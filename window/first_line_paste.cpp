#include "window/first_line_paste.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

namespace veltrano {

namespace {

bool IsLineBreak(QChar character) {
  const char16_t code = character.unicode();
  return code == u'\n' || code == u'\r' || code == u'\u2028' || code == u'\u2029';
}

// Inserts the first line of the clipboard's (or the selection's) text where
// the edit's own paste would insert the whole text.
void PasteFirstLine(QLineEdit& edit, QClipboard::Mode mode) {
  const QString pasted = QGuiApplication::clipboard()->text(mode);
  if (pasted.isEmpty() && !edit.hasSelectedText()) return;
  edit.insert(FirstLine(pasted));
}

// The "Paste" of QLineEdit's standard context menu: named "edit-paste" by
// newer Qt, known by its text (before the shortcut after a TAB) in older.
bool IsPasteEntry(const QAction& action) {
  return action.objectName() == QLatin1String("edit-paste") ||
         action.text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste");
}

class FirstLinePasteFilter final : public QObject {
 public:
  explicit FirstLinePasteFilter(QLineEdit& edit) : QObject(&edit), edit_(edit) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &edit_ || edit_.isReadOnly()) return false;
    switch (event->type()) {
      case QEvent::KeyPress:
        return OnKey(*static_cast<QKeyEvent*>(event));
      case QEvent::MouseButtonRelease:
        return OnMouseRelease(*static_cast<QMouseEvent*>(event));
      case QEvent::ContextMenu:
        ShowContextMenu(*static_cast<QContextMenuEvent*>(event));
        return true;
      default:
        return false;
    }
  }

 private:
  bool OnKey(const QKeyEvent& key) {
    if (!key.matches(QKeySequence::Paste)) return false;
    // As QLineEdit does: Ctrl+Shift+Insert pastes the X11 selection.
    const bool selection = key.key() == Qt::Key_Insert &&
                           key.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                           QGuiApplication::clipboard()->supportsSelection();
    PasteFirstLine(edit_, selection ? QClipboard::Selection : QClipboard::Clipboard);
    return true;
  }

  // The press has already put the cursor under the pointer.
  bool OnMouseRelease(const QMouseEvent& mouse) {
    if (mouse.button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
      return false;
    edit_.deselect();
    PasteFirstLine(edit_, QClipboard::Selection);
    return true;
  }

  // The edit's own menu, with its "Paste" bound to the first-line paste.
  void ShowContextMenu(const QContextMenuEvent& event) {
    QMenu* menu = edit_.createStandardContextMenu();
    for (QAction* action : menu->actions()) {
      if (!IsPasteEntry(*action)) continue;
      QObject::disconnect(action, &QAction::triggered, &edit_, nullptr);
      QLineEdit* edit = &edit_;
      QObject::connect(action, &QAction::triggered, edit,
                       [edit] { PasteFirstLine(*edit, QClipboard::Clipboard); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event.globalPos());
  }

  QLineEdit& edit_;
};

}  // namespace

QString FirstLine(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (IsLineBreak(text[i])) return text.left(i);
  }
  return text;
}

void PasteFirstLineOnly(QLineEdit& edit) {
  edit.installEventFilter(new FirstLinePasteFilter(edit));
}

}  // namespace veltrano
