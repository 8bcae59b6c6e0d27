// A plugin of the window "Angular distribution" as another version of the
// program built it: its interface id names that version. The loader must
// refuse it by its metadata alone; should its code ever be loaded, the
// process ends at once, so the test sees it.
#include <QObject>
#include <QtPlugin>

#include <cstdlib>

namespace {

struct EndsTheProcessWhenLoaded {
  EndsTheProcessWhenLoaded() { std::abort(); }
} endsTheProcessWhenLoaded;

}  // namespace

class StaleDistributionPlugin : public QObject {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.veltrano.DistributionWindowFactory/0.9.0")
};

#include "stale_distribution_plugin.moc"
