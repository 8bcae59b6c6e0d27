#include "window/target_and_beam/target_completer.h"

#include <QLineEdit>
#include <QStringListModel>

#include <string_view>

#include "scattering/targets/elements.h"
#include "scattering/targets/materials.h"

namespace veltrano {

namespace {

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool StartsANumber(QChar character) {
  return character.isDigit() || character == u'.' || character == u',' || character == u'+' ||
         character == u'-';
}

// Where the words under completion start in `text`: the trailing words that
// are not numbers, so that a name of several words ("dry air") completes as
// one, and a formula or a symbol after a mass fraction completes alone.
qsizetype CompletedPartStart(const QString& text) {
  qsizetype start = text.size();
  while (start > 0) {
    qsizetype wordStart = start;
    while (wordStart > 0 && text[wordStart - 1].isSpace()) --wordStart;  // spaces before
    const qsizetype wordEnd = wordStart;
    while (wordStart > 0 && !text[wordStart - 1].isSpace()) --wordStart;
    if (wordStart == wordEnd || StartsANumber(text[wordStart])) break;
    start = wordStart;
  }
  return start;
}

}  // namespace

QStringList TargetWords() {
  QStringList words;
  for (const targets::Material& material : targets::Materials()) {
    words << FromView(material.name);
    if (!material.aliases.empty())
      words << FromView(material.aliases).split(u'|', Qt::SkipEmptyParts);
  }
  for (const targets::Element& element : targets::Elements()) words << FromView(element.symbol);
  words << FromView(targets::Deuterium().symbol) << FromView(targets::Tritium().symbol);
  return words;
}

TargetCompleter::TargetCompleter(QLineEdit& edit)
    : QCompleter(new QStringListModel(TargetWords()), &edit), edit_(edit) {
  model()->setParent(this);
  setCaseSensitivity(Qt::CaseInsensitive);
  setModelSorting(QCompleter::UnsortedModel);
  setFilterMode(Qt::MatchStartsWith);
  edit.setCompleter(this);
}

QStringList TargetCompleter::splitPath(const QString& path) const {
  const QString part = path.mid(CompletedPartStart(path));
  // Nothing to complete after a number or a space: a path no word begins
  // with keeps the list closed instead of offering every word.
  if (part.isEmpty()) return {QStringLiteral("\u0001")};
  return {part};
}

QString TargetCompleter::pathFromIndex(const QModelIndex& index) const {
  const QString text = edit_.text();
  return text.left(CompletedPartStart(text)) + QCompleter::pathFromIndex(index);
}

}  // namespace veltrano
