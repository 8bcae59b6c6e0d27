// The window against its table: every control's place, size, text and
// typeface, the fixed frame, and the names that tell what each box holds.
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <span>

#include "form_fixture.h"
#include "window/form_boxes.h"

namespace veltrano {

class FormLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void WindowIsFixedWithButtonFaceBackground();
  void Controls_data();
  void Controls();
  void LabelsLieBeneathTheBoxes();
  void EachBoxAndTheLabelBesideItNameOneQuantity();
};

void FormLayoutTest::WindowIsFixedWithButtonFaceBackground() {
  ShownForm form;
  QCOMPARE(form->objectName(), QStringLiteral("Form1"));
  QCOMPARE(form->windowTitle(), QStringLiteral("Veltrano"));
  // Size, minimum and maximum all equal, so the window cannot be resized.
  QCOMPARE(form->size(), QSize(394, 354));
  QCOMPARE(form->minimumSize(), QSize(394, 354));
  QCOMPARE(form->maximumSize(), QSize(394, 354));

  const Qt::WindowFlags flags = form->windowFlags();
  // No maximize button, while minimize and close stay available.
  QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
  QVERIFY(flags & Qt::WindowMinimizeButtonHint);
  QVERIFY(flags & Qt::WindowCloseButtonHint);

  QVERIFY(form->autoFillBackground());
  // The form fills its background with the button colour.
  QCOMPARE(form->palette().color(QPalette::Window), form->palette().color(QPalette::Button));

  // These counts, 24 labels, 14 boxes and one button, match the 39 rows of Controls_data, so a
  // control added or removed without a row fails here.
  QCOMPARE(form->findChildren<QLabel*>().size(), 24);
  QCOMPARE(form->findChildren<QLineEdit*>().size(), 14);
  QCOMPARE(form->findChildren<QPushButton*>().size(), 1);
}

namespace {

// Values are streamed in the order of the addColumn calls in Controls_data; a changed order puts
// values under the wrong column and QFETCH then fails on type.
void Row(const char* name, int left, int top, int width, int height, const QString& text,
         const QString& family, const QString& standIn, int pixels, bool bold, bool readOnly) {
  QTest::newRow(name) << QString::fromLatin1(name) << QRect(left, top, width, height) << text
                      << family << standIn << pixels << bold << readOnly;
}

}  // namespace

void FormLayoutTest::Controls_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("stored");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("family");
  QTest::addColumn<QString>("standIn");  // used where `family` is not installed
  QTest::addColumn<int>("pixels");
  QTest::addColumn<bool>("bold");
  QTest::addColumn<bool>("readOnly");

  Row("Label1", 8, 157, 85, 14, "energy (Mev) = ", "Arial", "Liberation Sans", 11, true, false);
  Row("Label2", 32, 136, 63, 14, "Z (target) = ", "Arial", "Liberation Sans", 11, true, false);
  Row("Label3", 24, 88, 73, 14, "z  (particle) = ", "Arial", "Liberation Sans", 11, true, false);
  Row("Label4", 32, 112, 64, 14, "A (target) = ", "Arial", "Liberation Sans", 11, true, false);
  Row("Label5", 24, 184, 71, 14, "t (mg/cm2) = ", "Arial", "Liberation Sans", 11, true, false);
  Row("Label6", 24, 64, 70, 14, "a (particle) = ", "Arial", "Liberation Sans", 11, true, false);
  Row("Label7", 368, 232, 18, 14, "deg", "Arial", "Liberation Sans", 11, false, false);
  Row("Label8", 216, 64, 20, 16, "β = ", "Times New Roman", "Liberation Serif", 13, false, false);
  Row("Label9", 200, 88, 43, 14, "(pv)^2 = ", "Arial", "Liberation Sans", 11, false, false);
  Row("Label10", 208, 112, 26, 16, "χ2 = ", "Times New Roman", "Liberation Serif", 13, false,
      false);
  Row("Label11", 216, 136, 20, 16, "χ = ", "Times New Roman", "Liberation Serif", 13, false, false);
  Row("Label12", 216, 160, 18, 14, "b = ", "Arial", "Liberation Sans", 11, false, false);
  Row("Label13", 216, 184, 19, 14, "B = ", "Arial", "Liberation Sans", 11, false, false);
  Row("Label14", 208, 208, 28, 14, "xw = ", "Arial", "Liberation Sans", 11, false, false);
  Row("Label15", 216, 232, 22, 13, "θ = ", "Times New Roman", "Liberation Serif", 11, true, false);
  Row("Label16", 8, 336, 101, 13, "Author: Tessarin", "Nina", "DejaVu Sans", 11, false, false);
  Row("Label17", 24, 8, 326, 18, "Multiple scattering of charged particles", "Arial Black",
      "DejaVu Sans", 13, true, false);
  Row("Label18", 8, 280, 235, 14, "from Nigam [1], Marion and Zimmerman [2] theory", "Arial",
      "Liberation Sans", 11, false, false);
  Row("Label19", 248, 40, 92, 14, "Theory parameters", "Arial", "Liberation Sans", 11, false,
      false);
  // Label20 has no text, which is why Controls skips its tooltip check.
  Row("Label20", 16, 288, 3, 12, "", "Arial", "Liberation Sans", 9, false, false);
  Row("Label21", 8, 296, 128, 12, "[1] Phys. Rev. 115 (1959) 491", "Arial", "Liberation Sans", 9,
      false, false);
  Row("Label22", 8, 312, 167, 12, "[2] Nuclear Inst. and Meth. 51 (1967) 93", "Arial",
      "Liberation Sans", 9, false, false);
  Row("Label23", 96, 40, 81, 14, "Input parameters", "Arial", "Liberation Sans", 11, false, false);
  Row("Label24", 200, 248, 52, 14, "(1/e angle)", "Arial", "Liberation Sans", 11, false, false);
  Row("Button1", 104, 208, 65, 25, "calculate", "Arial", "Liberation Sans", 11, false, false);
  Row("Edit1", 96, 152, 81, 21, "50", "MS Sans Serif", "Liberation Sans", 11, false, false);
  Row("Edit2", 96, 128, 81, 21, "28", "MS Sans Serif", "Liberation Sans", 11, false, false);
  Row("Edit3", 96, 80, 81, 21, "1", "MS Sans Serif", "Liberation Sans", 11, false, false);
  Row("Edit4", 96, 104, 81, 21, "58", "MS Sans Serif", "Liberation Sans", 11, false, false);
  Row("Edit5", 96, 176, 81, 21, "1", "MS Sans Serif", "Liberation Sans", 11, false, false);
  Row("Edit6", 96, 56, 81, 21, "1", "MS Sans Serif", "Liberation Sans", 11, false, false);
  // The result boxes Edit7 to Edit14 start empty and read-only, unlike the input boxes above,
  // which hold starting values.
  Row("Edit7", 240, 56, 121, 22, "", "Arial", "Liberation Sans", 11, false, true);
  Row("Edit8", 240, 80, 121, 22, "", "Arial", "Liberation Sans", 11, false, true);
  Row("Edit9", 240, 104, 121, 22, "", "Arial", "Liberation Sans", 11, false, true);
  Row("Edit10", 240, 128, 121, 22, "", "Arial", "Liberation Sans", 11, false, true);
  Row("Edit11", 240, 152, 121, 22, "", "Arial", "Liberation Sans", 11, false, true);
  Row("Edit12", 240, 176, 121, 22, "", "Arial", "Liberation Sans", 11, false, true);
  Row("Edit13", 240, 200, 121, 22, "", "Arial", "Liberation Sans", 11, false, true);
  Row("Edit14", 240, 224, 121, 22, "", "Arial", "Liberation Sans", 11, false, true);
}

void FormLayoutTest::Controls() {
  QFETCH(QString, name);
  QFETCH(QRect, stored);
  QFETCH(QString, text);
  QFETCH(QString, family);
  QFETCH(QString, standIn);
  QFETCH(int, pixels);
  QFETCH(bool, bold);
  QFETCH(bool, readOnly);

  ShownForm form;
  QWidget* control = form->findChild<QWidget*>(name);
  QVERIFY(control != nullptr);
  // Every control must match its stored top-left corner and height; width is checked separately
  // for each kind of control below.
  const QRect placed = control->geometry();
  QCOMPARE(placed.topLeft(), stored.topLeft());
  QCOMPARE(placed.height(), stored.height());

  if (auto* label = qobject_cast<QLabel*>(control)) {
    QCOMPARE(label->text(), text);
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    // A label is as wide as stored, or wider where its text needs it.
    QVERIFY(placed.width() >= stored.width());
    // The label's text must fit in its placed width when measured with the label's own font.
    QVERIFY(QFontMetrics(label->font()).horizontalAdvance(text) <= placed.width());
  } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    QCOMPARE(placed.width(), stored.width());
    QCOMPARE(edit->text(), text);
    QCOMPARE(edit->isReadOnly(), readOnly);
  } else {
    auto* button = qobject_cast<QPushButton*>(control);
    QVERIFY(button != nullptr);
    QCOMPARE(placed.width(), stored.width());
    QCOMPARE(button->text(), text);
  }

  // The table's typeface where this system has it, else its stand-in; the
  // control asks for that installed family by name and is drawn in it.
  const QString installed =
      QFontDatabase::families().contains(family, Qt::CaseInsensitive) ? family : standIn;
  // When Arial is missing, for example, both the requested family and the matched family must be
  // "Liberation Sans".
  const QFont font = control->font();
  QCOMPARE(font.family(), installed);
  QCOMPARE(font.pixelSize(), pixels);
  QCOMPARE(font.bold(), bold);
  // QFontInfo reports the family actually matched, so a request that Qt quietly resolves to
  // another face fails here even though font.family() passed.
  QCOMPARE(QFontInfo(font).family(), installed);

  if (name != QStringLiteral("Label20")) {  // the empty label names nothing
    QVERIFY(!control->toolTip().isEmpty());
    // Screen readers get the same words as the tooltip.
    QCOMPARE(control->accessibleName(), control->toolTip());
  }
}

void FormLayoutTest::LabelsLieBeneathTheBoxes() {
  // "(pv)^2 = " reaches 3 px into the box beside it; the box stays whole.
  ShownForm form;
  // Label9 spans x 200 to 242 at its stored width and Edit8 starts at x 240, so the point (241,
  // 95) lies in both; childAt returns the topmost widget, so the box must sit above the label.
  QCOMPARE(form->childAt(241, 95), static_cast<QWidget*>(form->Edit8));
}

// The label beside a box says what the box holds, in its tooltip (which is
// also the accessible name a screen reader reads), and no two boxes say the
// same: a tooltip set on the wrong control, or copied without its change,
// shows here.
void FormLayoutTest::EachBoxAndTheLabelBesideItNameOneQuantity() {
  ShownForm form;
  // Only direct children are searched, so a label inside another widget is never paired with a
  // box.
  const QList<QLabel*> labels = form->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  QSet<QString> quantities;
  // Input boxes and result boxes share one set of quantities, so an input box and a result box may
  // not name the same quantity either.
  for (const auto& boxes :
       {std::span<const Box>(kInputBoxes), std::span<const Box>(kResultBoxes)}) {
    for (const Box box : boxes) {
      const QLineEdit* edit = BoxEdit(*form, box);
      const QRect placed = edit->geometry();
      // On the box's row, ending just before it ("(pv)^2 =" reaches into it).
      QList<const QLabel*> beside;
      for (const QLabel* label : labels) {
        const QRect l = label->geometry();
        // A label is beside a box when it starts left of the box, ends before the box's centre,
        // leaves at most 10 px before it, and has its vertical centre within the box's rows.
        // Label6 (x 24 to 93, centre y 70) is beside Edit6 (x 96, y 56 to 76): the gap is 3. For
        // Edit7, which starts at x 240, the gap is 147, so Label6 is not beside it.
        if (l.left() < placed.left() && l.right() < placed.center().x() &&
            placed.left() - l.right() <= 10 && l.center().y() >= placed.top() &&
            l.center().y() <= placed.bottom())
          beside << label;
      }
      // Exactly one label must qualify; if none or two qualify, the test fails and reports the
      // box's name.
      QVERIFY2(beside.size() == 1, qPrintable(edit->objectName()));
      QVERIFY2(!edit->toolTip().isEmpty(), qPrintable(edit->objectName()));
      QCOMPARE(beside.front()->toolTip(), edit->toolTip());
      // A tooltip already seen on an earlier box means two boxes claim the same quantity.
      QVERIFY2(!quantities.contains(edit->toolTip()), qPrintable(edit->toolTip()));
      quantities << edit->toolTip();
    }
  }
}

}  // namespace veltrano

// QTEST_MAIN creates the application and runs the private slots in the order they are declared.
QTEST_MAIN(veltrano::FormLayoutTest)
#include "form_layout_test.moc"
