// The plugin's root object: makes the window "Angular distribution" for the
// main window that loads it.
#include <QObject>
#include <QtPlugin>

#include <exception>

#include "window/distribution/distribution_window.h"
#include "window/distribution_view.h"

namespace veltrano {

class DistributionWindowPlugin : public QObject, public DistributionWindowFactory {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID VELTRANO_DISTRIBUTION_WINDOW_FACTORY_IID)
  Q_INTERFACES(veltrano::DistributionWindowFactory)

 public:
  DistributionView* CreateView(QWidget* owner, QString& error) noexcept override {
    try {
      return new DistributionWindow(owner);
    } catch (const std::exception& failure) {
      error = QString::fromLocal8Bit(failure.what());
    } catch (...) {
      error = QStringLiteral("an unknown failure while making the window");
    }
    return nullptr;
  }
};

}  // namespace veltrano

#include "distribution_plugin.moc"
