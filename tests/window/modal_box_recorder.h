// Records every modal box that opens while it lives and dismisses it, from
// inside the box's own event loop.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QWidget;

namespace veltrano {

struct SeenBox {
  QString kind;  // object name: "MessageBox" or "ErrorBox"
  QString title;
  QString text;
  bool hasIcon = false;  // any picture beside the text
  bool isCritical = false;
  QStringList buttons;         // their texts, mnemonics removed
  bool buttonHasIcon = false;  // any picture on a button
  QString defaultButton;
  QString focusedButton;
  bool withinScreenCentre = false;  // its centre within 2 px of the screen's
  bool fitsOnScreen = false;        // its frame within the available desktop
  bool textFits = false;            // the text's label shows all of its text
};

class ModalBoxRecorder : public QObject {
 public:
  // `dismiss` closes the box it is given; by default it presses Return.
  explicit ModalBoxRecorder(std::function<void(QWidget*)> dismiss = {});
  const QList<SeenBox>& Seen() const { return seen_; }

 private:
  void Poll();
  QTimer timer_;
  std::function<void(QWidget*)> dismiss_;
  QList<SeenBox> seen_;
};

}  // namespace veltrano
