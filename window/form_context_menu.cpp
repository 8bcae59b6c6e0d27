#include "window/form_context_menu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

#include <memory>
#include <utility>

#include "window/tform1.h"

namespace veltrano {

namespace {

const char kObjectName[] = "FormContextMenu";

}  // namespace

FormContextMenu& FormContextMenu::Of(TForm1& form) {
  auto* menu =
      form.findChild<FormContextMenu*>(QLatin1String(kObjectName), Qt::FindDirectChildrenOnly);
  return menu != nullptr ? *menu : *new FormContextMenu(form);
}

FormContextMenu::FormContextMenu(TForm1& form) : QObject(&form), form_(form) {
  setObjectName(QLatin1String(kObjectName));
  form.installEventFilter(this);
  form.Edit14->installEventFilter(this);
}

void FormContextMenu::AddEntry(const QString& text, const QKeySequence& key,
                               std::function<void()> open) {
  entries_.append(Entry{text, key, std::move(open)});
}

bool FormContextMenu::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ContextMenu && !entries_.isEmpty() &&
      (watched == &form_ || watched == form_.Edit14)) {
    Show(static_cast<QContextMenuEvent&>(*event), watched == form_.Edit14);
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void FormContextMenu::Show(QContextMenuEvent& event, bool withEditEntries) {
  std::unique_ptr<QMenu> menu(withEditEntries ? form_.Edit14->createStandardContextMenu()
                                              : new QMenu(&form_));
  if (withEditEntries) menu->addSeparator();
  for (const Entry& entry : entries_) {
    QAction* action = menu->addAction(entry.text);
    action->setShortcut(entry.key);  // shown beside the entry as a reminder
    connect(action, &QAction::triggered, this, entry.open);
  }
  menu->exec(event.globalPos());
  event.accept();
}

}  // namespace veltrano
