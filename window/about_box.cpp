#include "window/about_box.h"

#include <QKeySequence>
#include <QMessageBox>

#include "scattering/version.h"
#include "window/application_title.h"
#include "window/form_context_menu.h"
#include "window/tform1.h"

namespace veltrano {

QString AboutText() {
  return QStringLiteral(
             "Veltrano %1\n\n"
             "Multiple scattering of charged particles in a thin foil, after Nigam "
             "(Phys. Rev. 115 (1959) 491) and Marion and Zimmerman "
             "(Nuclear Inst. and Meth. 51 (1967) 93).")
      .arg(QString::fromUtf8(kVersion.data(), static_cast<qsizetype>(kVersion.size())));
}

void AddAboutEntry(TForm1& form) {
  FormContextMenu::Of(form).AddEntry(QString::fromUtf16(kAboutText), QKeySequence(), [&form] {
    QMessageBox::about(&form, QStringLiteral("About %1").arg(ApplicationTitle()), AboutText());
  });
}

}  // namespace veltrano
