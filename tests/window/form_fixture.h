// Form1 as the program shows it: the window shown and active, the focus
// where start-up puts it.
#pragma once

#include <QTest>

#include "window/tform1.h"

namespace veltrano {

class ShownForm {
 public:
  ShownForm() {
    form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
  }
  TForm1* operator->() const { return form.get(); }
  TForm1& operator*() const { return *form; }

 private:
  std::unique_ptr<TForm1> form;
};

}  // namespace veltrano
