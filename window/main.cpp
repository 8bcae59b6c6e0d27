// veltrano: the window program. Creates the application and Form1 and runs
// the event loop until the window is closed.
#include <QApplication>

#include <exception>

#include "window/distribution_link.h"
#include "window/startup_failure.h"
#include "window/target_and_beam/target_and_beam_link.h"
#include "window/tform1.h"
#include "window/window_placement.h"

int main(int argc, char** argv) {
  veltrano::InstallStartupFailureHandler();
  try {
    // The program takes no command line: Qt sees only the program's name.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication application(qtArgc, argv);

    veltrano::TForm1 Form1;
    // Ctrl+D and the context menus open the angular distribution; Form1 owns
    // the link.
    auto* distribution = new veltrano::DistributionLink(Form1);
    // Ctrl+T and the context menus open "Target and beam", which fills the
    // form; Form1 owns this link too. The foil's thickness it knows goes to
    // the distribution (the displacement inside the foil).
    auto* targetAndBeam = new veltrano::TargetAndBeamLink(Form1);
    QObject::connect(targetAndBeam, &veltrano::TargetAndBeamLink::Filled, distribution,
                     &veltrano::DistributionLink::TakeFilledFoil);
    veltrano::CentreOnDesktop(Form1);
    Form1.show();
    return application.exec();
  } catch (const std::exception& error) {
    veltrano::ReportStartupFailure(error.what());
  }
}
