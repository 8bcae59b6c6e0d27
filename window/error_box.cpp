#include "window/error_box.h"

#include <QMessageBox>

#include "scattering/error_box_text.h"
#include "window/application_title.h"
#include "window/focus_keeper.h"

namespace veltrano {

void ShowErrorBox(const QString& message, QWidget* owner) {
  FocusKeeper focus(owner);
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(),
                  QString::fromStdString(ErrorBoxText(message.toStdString())),
                  QMessageBox::Ok, owner);
  box.setObjectName(QStringLiteral("ErrorBox"));
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace veltrano
