#include "window/target_and_beam/target_and_beam_window.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidgetItem>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "scattering/energy_loss/foil_energy_loss.h"
#include "scattering/targets/units.h"
#include "window/target_and_beam/model_widths.h"
#include "window/target_and_beam/target_completer.h"
#include "window/window_placement.h"

namespace veltrano {

namespace {

std::string TextOf(const QString& text) { return text.toStdString(); }

QString FromStd(const std::string& text) { return QString::fromStdString(text); }

// `value` to `digits` significant digits with the form's decimal separator.
QString Shown(double value, int digits, const NumberFormat& format) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*g", digits, value);
  std::string shown;
  for (const char* c = text; *c != '\0'; ++c)
    shown += *c == '.' ? format.decimalSeparator : std::string(1, *c);
  return FromStd(shown);
}

QTableWidgetItem* NumberItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

// The layer table's columns: what the user types, then what the stack gives.
enum LayerColumn { kGapColumn, kTargetColumn, kThicknessColumn, kFirstResultColumn };

// The target column is typed with the target entry's completion.
class LayerDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* edit = qobject_cast<QLineEdit*>(editor); edit && index.column() == kTargetColumn)
      new TargetCompleter(*edit);
    return editor;
  }
};

QString CellText(const QTableWidget& table, int row, int column) {
  const QTableWidgetItem* item = table.item(row, column);
  return item ? item->text() : QString();
}

}  // namespace

TargetAndBeamWindow::TargetAndBeamWindow(std::function<NumberFormat()> numberFormat, QWidget* owner)
    : QWidget(owner, Qt::Window), numberFormat_(std::move(numberFormat)) {
  ui_.setupUi(this);
  // Everything below the title scrolls, so the window fits a small desktop:
  // it opens as large as its content asks (ShowBeside then keeps it within
  // the desktop), and a desktop too small for it gets a scroll bar.
  KeepContentWidth();
  resize(ui_.ScrollContent->sizeHint() +
         QSize(ui_.Scroll->verticalScrollBar()->sizeHint().width(), 0));
  // The unit lists are the core's table, the first of each chosen.
  for (const targets::Unit& unit : targets::kEnergyUnits)
    ui_.EnergyUnit->addItem(QString::fromUtf8(unit.name.data(), qsizetype(unit.name.size())));
  for (const targets::Unit& unit : targets::kThicknessUnits)
    ui_.ThicknessUnit->addItem(QString::fromUtf8(unit.name.data(), qsizetype(unit.name.size())));
  new TargetCompleter(*ui_.Target);
  ui_.Composition->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  ui_.Composition->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // As tall as its rows: the window's height goes to what is written.
  ui_.Composition->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  // A fault is shown in the colour of a link that was followed: dark red in
  // the usual palettes, and readable on dark ones too.
  QPalette faultColour = ui_.Message->palette();
  faultColour.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x20));
  ui_.Message->setPalette(faultColour);
  ui_.ThinFoilNote->setPalette(faultColour);
  ui_.ModelNotes->setPalette(faultColour);

  connect(ui_.Projectile, &QComboBox::currentTextChanged, this, &TargetAndBeamWindow::Read);
  connect(ui_.EnergyUnit, &QComboBox::currentIndexChanged, this, &TargetAndBeamWindow::Read);
  connect(ui_.ThicknessUnit, &QComboBox::currentIndexChanged, this, &TargetAndBeamWindow::Read);
  for (QLineEdit* entry : {ui_.Energy, ui_.Target, ui_.Thickness})
    connect(entry, &QLineEdit::textChanged, this, &TargetAndBeamWindow::Read);
  connect(ui_.FillButton, &QPushButton::clicked, this, &TargetAndBeamWindow::RequestFill);

  ui_.Layers->setItemDelegate(new LayerDelegate(ui_.Layers));
  ui_.Layers->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  ui_.StackNotes->setPalette(faultColour);
  connect(ui_.Layers, &QTableWidget::itemChanged, this, [this](const QTableWidgetItem* item) {
    if (item->column() < kFirstResultColumn) ReadLayers();
  });
  connect(ui_.DetectorDistance, &QLineEdit::textChanged, this, &TargetAndBeamWindow::ReadLayers);
  connect(ui_.AddLayer, &QPushButton::clicked, this, &TargetAndBeamWindow::AddLayer);
  connect(ui_.RemoveLayer, &QPushButton::clicked, this, &TargetAndBeamWindow::RemoveLayer);
  connect(ui_.MoveLayerUp, &QPushButton::clicked, this, [this] { MoveLayer(-1); });
  connect(ui_.MoveLayerDown, &QPushButton::clicked, this, [this] { MoveLayer(1); });

  // Esc closes it, as it closes the window "Angular distribution"; it is
  // hidden, not deleted, and opens again as it was.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  Read();
}

void TargetAndBeamWindow::changeEvent(QEvent* event) {
  // The regional settings changed: the form reads its separators anew on
  // the same event, which Qt gives the windows in no set order, so the
  // entries are read again once every window has had it. The numbers shown
  // and the six texts for the form then use the form's new separators.
  if (event->type() == QEvent::LocaleChange)
    QMetaObject::invokeMethod(this, &TargetAndBeamWindow::Read, Qt::QueuedConnection);
  QWidget::changeEvent(event);
}

void TargetAndBeamWindow::Read() {
  const TargetAndBeamEntries entries{
      TextOf(ui_.Projectile->currentText()), TextOf(ui_.Energy->text()),
      TextOf(ui_.EnergyUnit->currentText()), TextOf(ui_.Target->text()),
      TextOf(ui_.Thickness->text()),         TextOf(ui_.ThicknessUnit->currentText())};
  reading_ = ReadTargetAndBeam(entries, numberFormat_());
  ShowComposition();
  ShowFormInputs();
  ShowFaults();
  ShowEnergyLoss();
  ShowWidths();
  ui_.MassNote->setText(reading_.beam ? FromStd(MassNoteSentence(*reading_.beam)) : QString());
  // Lines that say nothing take no room: the table below takes it.
  for (QLabel* line : {ui_.Message, ui_.MassNote, ui_.EnergyLoss, ui_.ThinFoilNote})
    line->setVisible(!line->text().isEmpty());
  ui_.FillButton->setEnabled(reading_.faults.empty());
  ReadLayers();
}

void TargetAndBeamWindow::RequestFill() {
  if (reading_.faults.empty() && reading_.formInputs) emit FillRequested();
}

void TargetAndBeamWindow::ShowComposition() {
  QTableWidget& table = *ui_.Composition;
  table.setRowCount(0);
  if (!reading_.target) {
    ui_.Density->clear();
    return;
  }
  const targets::Target& target = *reading_.target;
  const NumberFormat format = numberFormat_();
  // A mixture is given by mass: its atoms are counted per gram.
  table.horizontalHeaderItem(1)->setText(target.mixture ? QStringLiteral("Atoms (mol/g)")
                                                        : QStringLiteral("Atoms"));
  table.setRowCount(static_cast<int>(target.components.size()));
  int row = 0;
  for (const targets::TargetComponent& component : target.components) {
    table.setItem(row, 0,
                  new QTableWidgetItem(
                      QString::fromUtf8(component.element->symbol.data(),
                                        static_cast<qsizetype>(component.element->symbol.size()))));
    table.setItem(row, 1, NumberItem(Shown(component.atoms, 6, format)));
    table.setItem(row, 2, NumberItem(Shown(component.massFraction, 6, format)));
    table.setItem(row, 3, NumberItem(Shown(component.chiShare, 6, format)));
    ++row;
  }
  table.resizeRowsToContents();

  QString density = target.density
                        ? QStringLiteral("Density %1 g/cm³ (%2)")
                              .arg(Shown(*target.density, 6, format), FromStd(target.densityOrigin))
                        : QStringLiteral(
                              "No density known: give one after the target "
                              "(\"%1 1.2 g/cm3\") to give the thickness as a length")
                              .arg(FromStd(target.text));
  if (target.material != nullptr)
    density += QStringLiteral("; %1: %2")
                   .arg(QString::fromUtf8(target.material->name.data(),
                                          static_cast<qsizetype>(target.material->name.size())),
                        QString::fromUtf8(target.material->source.data(),
                                          static_cast<qsizetype>(target.material->source.size())));
  if (target.components.size() > 1)
    density +=
        QStringLiteral(".\nBethe's rule: S = Σ nZ(Z+1) / Σ nA = %1 mol/g, Z_eff = %2, A_eff = %3")
            .arg(Shown(target.S, 6, format), Shown(target.zEff, 6, format),
                 Shown(target.aEff, 6, format));
  ui_.Density->setText(density);
}

void TargetAndBeamWindow::ShowFormInputs() {
  QLineEdit* const boxes[] = {ui_.Input1, ui_.Input2, ui_.Input3,
                              ui_.Input4, ui_.Input5, ui_.Input6};
  for (int i = 0; i < 6; ++i) {
    boxes[i]->setText(reading_.formInputs ? FromStd((*reading_.formInputs)[i]) : QString());
    boxes[i]->setCursorPosition(0);
  }
}

void TargetAndBeamWindow::ShowEnergyLoss() {
  ui_.ThinFoilNote->setText(FromStd(reading_.thinFoilNote));
  if (!reading_.energyLoss) {
    ui_.EnergyLoss->setText(reading_.energyLossProblem.empty()
                                ? QString()
                                : QStringLiteral("Energy loss: not computed: %1")
                                      .arg(FromStd(reading_.energyLossProblem)));
    return;
  }
  const energy_loss::FoilPassage& p = *reading_.energyLoss;
  const NumberFormat format = numberFormat_();
  const std::optional<double> density = reading_.target ? reading_.target->density : std::nullopt;
  const QString range =
      QStringLiteral("%1 g/cm²").arg(Shown(p.range, 4, format)) +
      (density ? QStringLiteral(" (%1)").arg(FromStd(energy_loss::DepthText(p.range, density)))
               : QString());
  QString text =
      p.stops ? QStringLiteral("Energy loss: the beam stops inside the foil, at its CSDA range %1")
                    .arg(range)
              : QStringLiteral(
                    "Energy loss: exit energy %1 MeV, %2 MeV lost (straggling σ %3 "
                    "MeV); CSDA range %4")
                    .arg(Shown(p.exitEnergy, 4, format), Shown(p.energyLost, 4, format),
                         Shown(p.energySpread, 3, format), range);
  // Where few collisions make the loss skewed, σ is not its width: say so.
  if (!p.stops && p.kappa > 0 && p.regime != energy_loss::FoilPassage::Regime::kGaussian)
    text +=
        QStringLiteral("; κ = %1: %2, most probable loss %3 MeV")
            .arg(Shown(p.kappa, 2, format),
                 p.regime == energy_loss::FoilPassage::Regime::kLandau ? QStringLiteral("Landau")
                                                                       : QStringLiteral("Vavilov"),
                 Shown(p.mostProbableLoss, 4, format));
  text +=
      QStringLiteral("; stopping power %1 MeV cm²/g at the entrance; I = %2 eV: %3.")
          .arg(Shown(p.entranceStopping.total(), 4, format),
               Shown(reading_.meanExcitationEnergy, 4, format), FromStd(reading_.excitationOrigin));
  ui_.EnergyLoss->setText(text);
}

void TargetAndBeamWindow::ShowWidths() {
  QStringList widths;
  QStringList notes;
  if (reading_.scattering) {
    const ModelWidthLines lines = ModelWidthText(*reading_.scattering, numberFormat_());
    for (const std::string& line : lines.widths) widths << FromStd(line);
    for (const std::string& line : lines.notes) notes << FromStd(line);
  } else if (!reading_.scatteringProblem.empty()) {
    notes << QStringLiteral("Scattering widths: not computed: %1")
                 .arg(FromStd(reading_.scatteringProblem));
  }
  ui_.ModelWidths->setText(widths.join(u'\n'));
  ui_.ModelNotes->setText(notes.join(u'\n'));
  ui_.ModelWidths->setVisible(!widths.isEmpty());
  ui_.ModelNotes->setVisible(!notes.isEmpty());
  ui_.WidthsBox->setVisible(!widths.isEmpty() || !notes.isEmpty());
  GrowToContent();
}

void TargetAndBeamWindow::ShowFaults() {
  QStringList lines;
  for (const EntryFault& fault : reading_.faults) lines << FromStd(fault.Message());
  ui_.Message->setText(lines.join(u'\n'));
}

void TargetAndBeamWindow::AddLayer() {
  QTableWidget& table = *ui_.Layers;
  const int row = table.currentRow() >= 0 ? table.currentRow() + 1 : table.rowCount();
  {
    const QSignalBlocker quiet(table);
    table.insertRow(row);
    table.setItem(row, kGapColumn, new QTableWidgetItem());
    table.setItem(row, kTargetColumn, new QTableWidgetItem(ui_.Target->text()));
    table.setItem(row, kThicknessColumn,
                  new QTableWidgetItem(FromStd(WithUnit(
                      TextOf(ui_.Thickness->text()), TextOf(ui_.ThicknessUnit->currentText())))));
  }
  table.setCurrentCell(row, kTargetColumn);
  ReadLayers();
}

void TargetAndBeamWindow::RemoveLayer() {
  QTableWidget& table = *ui_.Layers;
  const int row = table.currentRow();
  if (row < 0) return;
  {
    const QSignalBlocker quiet(table);
    table.removeRow(row);
  }
  if (table.rowCount() > 0)
    table.setCurrentCell(std::min(row, table.rowCount() - 1), kTargetColumn);
  ReadLayers();
}

void TargetAndBeamWindow::MoveLayer(int offset) {
  QTableWidget& table = *ui_.Layers;
  const int row = table.currentRow();
  const int to = row + offset;
  if (row < 0 || to < 0 || to >= table.rowCount()) return;
  {
    const QSignalBlocker quiet(table);
    for (int column = kGapColumn; column < kFirstResultColumn; ++column) {
      const QString text = CellText(table, row, column);
      table.setItem(row, column, new QTableWidgetItem(CellText(table, to, column)));
      table.setItem(to, column, new QTableWidgetItem(text));
    }
  }
  table.setCurrentCell(to, table.currentColumn());
  ReadLayers();
}

void TargetAndBeamWindow::ReadLayers() {
  const QTableWidget& table = *ui_.Layers;
  StackEntries entries{TextOf(ui_.Projectile->currentText()),
                       WithUnit(TextOf(ui_.Energy->text()), TextOf(ui_.EnergyUnit->currentText())),
                       {},
                       TextOf(ui_.DetectorDistance->text())};
  for (int row = 0; row < table.rowCount(); ++row)
    entries.layers.push_back({TextOf(CellText(table, row, kGapColumn)),
                              TextOf(CellText(table, row, kTargetColumn)),
                              TextOf(CellText(table, row, kThicknessColumn))});
  stack_ = entries.layers.empty() ? StackReading{} : ReadStack(entries);
  ShowStack();
  emit StackChanged();
}

void TargetAndBeamWindow::ShowStack() {
  QTableWidget& table = *ui_.Layers;
  const NumberFormat format = numberFormat_();
  const auto shown = [&](const std::optional<double>& value) {
    return value ? Shown(*value, 6, format) : QStringLiteral("–");
  };
  {
    const QSignalBlocker quiet(table);
    for (int row = 0; row < table.rowCount(); ++row) {
      const ShownLayer* layer =
          row < static_cast<int>(stack_.layers.size()) ? &stack_.layers[row] : nullptr;
      QString texts[5];
      if (layer != nullptr) {
        texts[0] = Shown(layer->entranceEnergy, 6, format);
        texts[1] =
            layer->stopDepth
                ? QStringLiteral("stops %1 g/cm² in").arg(Shown(*layer->stopDepth, 6, format))
                : shown(layer->exitEnergy);
        texts[2] = Shown(layer->energyLost, 6, format);
        texts[3] = layer->energySpread ? shown(layer->energySpread) : QString();
        texts[4] = Shown(layer->xOverX0, 6, format);
      }
      for (int k = 0; k < 5; ++k) {
        QTableWidgetItem* item = NumberItem(texts[k]);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        table.setItem(row, kFirstResultColumn + k, item);
      }
    }
  }
  ui_.RemoveLayer->setEnabled(table.rowCount() > 0);
  ui_.MoveLayerUp->setEnabled(table.currentRow() > 0);
  ui_.MoveLayerDown->setEnabled(table.currentRow() >= 0 &&
                                table.currentRow() + 1 < table.rowCount());

  QStringList result;
  if (stack_.summary) {
    const ShownStack& s = *stack_.summary;
    result << QStringLiteral(
                  "Through the stack: %1 → %2 MeV, %3 MeV lost (straggling σ %4 MeV); "
                  "x/X₀ %5")
                  .arg(Shown(s.entranceEnergy, 6, format), Shown(s.exitEnergy, 6, format),
                       Shown(s.energyLost, 6, format), Shown(s.energySpread, 6, format),
                       Shown(s.xOverX0, 6, format));
    result << QStringLiteral(
                  "Molière–Bethe on the stack: χc %1 rad, B %2, θ₁/ₑ %3°, θ₀ %4 mrad; "
                  "Highland θ₀ %5 mrad")
                  .arg(Shown(s.chiC, 6, format), shown(s.B), shown(s.theta1eDegrees),
                       shown(s.theta0Milliradians), shown(s.highlandTheta0Milliradians));
    if (s.sigmaXMetres)
      result << QStringLiteral("σx %1 m %2")
                    .arg(Shown(*s.sigmaXMetres, 6, format),
                         stack_.request && stack_.request->detectorDistanceMetres
                             ? QStringLiteral("at the detector")
                             : QStringLiteral("at the back of the last layer"));
  } else if (table.rowCount() == 0) {
    result << QStringLiteral("Add layers to follow the beam above through them in turn.");
  }
  QStringList notes;
  for (const std::string& fault : stack_.faults) notes << FromStd(fault);
  if (!stack_.problem.empty())
    notes << QStringLiteral("The stack is not computed: %1").arg(FromStd(stack_.problem));
  for (const std::string& message : stack_.messages) notes << FromStd(message);
  ui_.StackResult->setText(result.join(u'\n'));
  ui_.StackNotes->setText(notes.join(u'\n'));
  ui_.StackResult->setVisible(!result.isEmpty());
  ui_.StackNotes->setVisible(!notes.isEmpty());
  GrowToContent();
}

void TargetAndBeamWindow::GrowToContent() {
  // Wrapped lines make the content taller for the same width: the window
  // grows until they are whole, but never beyond the desktop, where the
  // content scrolls instead.
  KeepContentWidth();
  layout()->activate();
  const QWidget& content = *ui_.ScrollContent;
  const int width = ui_.Scroll->viewport()->width();
  const int needed =
      content.hasHeightForWidth() ? content.heightForWidth(width) : content.sizeHint().height();
  const int missing = needed - ui_.Scroll->viewport()->height();
  if (missing <= 0) return;
  resize(this->width(), height() + missing);
  if (isVisible()) KeepOnDesktop(*this);
}

void TargetAndBeamWindow::KeepContentWidth() {
  // Only the height scrolls: the window is never narrower than its content
  // (a line that does not wrap widens it, as without the scroll area).
  ui_.ScrollContent->layout()->activate();
  ui_.Scroll->setMinimumWidth(ui_.ScrollContent->minimumSizeHint().width() +
                              ui_.Scroll->verticalScrollBar()->sizeHint().width());
}

}  // namespace veltrano
