// The context menus of the form's background and of its θ box, which hold
// the entries that open the windows beside the form.
//
// The form itself is left as it is: the menu watches the form's context-menu
// events from outside. The form gets those of its labels and button too, and
// of no edit box: the input boxes keep their own menus, and the θ box's keeps
// its edit entries (Copy, Select All) with the windows' entries after them.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QContextMenuEvent;

namespace veltrano {

class TForm1;

class FormContextMenu : public QObject {
 public:
  // The form's one menu, made the first time it is asked for; a child of
  // the form.
  static FormContextMenu& Of(TForm1& form);

  // Adds an entry after those added before it, with `key` shown beside it
  // as a reminder; choosing it calls `open`.
  void AddEntry(const QString& text, const QKeySequence& key, std::function<void()> open);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit FormContextMenu(TForm1& form);
  void Show(QContextMenuEvent& event, bool withEditEntries);

  struct Entry {
    QString text;
    QKeySequence key;
    std::function<void()> open;
  };

  TForm1& form_;
  QList<Entry> entries_;
};

}  // namespace veltrano
