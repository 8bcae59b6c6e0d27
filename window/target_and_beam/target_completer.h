// Completion of the word being typed in a target text: the named materials
// (names and other names) and the element symbols. A target is often more
// than one word ("H 0.111894 O 0.888106", "Mylar 1.39 g/cm3"), so the word
// under completion is the last one, and choosing a completion replaces only it.
#pragma once

#include <QCompleter>
#include <QStringList>

class QLineEdit;

namespace veltrano {

// The words offered: every material's name and other names, then the
// element symbols H … Cf, D and T.
QStringList TargetWords();

class TargetCompleter : public QCompleter {
 public:
  // Completes within `edit`, which it is set on; a child of `edit`.
  explicit TargetCompleter(QLineEdit& edit);

  QStringList splitPath(const QString& path) const override;
  QString pathFromIndex(const QModelIndex& index) const override;

 private:
  QLineEdit& edit_;
};

}  // namespace veltrano
