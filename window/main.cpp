// veltrano: the window program. Creates the application and Form1 and runs
// the event loop until the window is closed.
#include <QApplication>

#include <exception>

#include "window/about_box.h"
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
    new veltrano::DistributionLink(Form1);
    // Ctrl+T and the context menus open "Target and beam", which fills the
    // form (and tells the form the foil it was filled from); Form1 owns this
    // link too.
    new veltrano::TargetAndBeamLink(Form1);
    // Last in the context menus: the version and what the program computes.
    veltrano::AddAboutEntry(Form1);
    veltrano::CentreOnDesktop(Form1);
    Form1.show();
    return application.exec();
  } catch (const std::exception& error) {
    veltrano::ReportStartupFailure(error.what());
  }
}
