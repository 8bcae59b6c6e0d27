// A plugin of the window "Angular distribution" as another build of the
// program made it: its interface id (STALE_INTERFACE_ID) names that build's
// version and interface. The loader must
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
  Q_PLUGIN_METADATA(IID STALE_INTERFACE_ID)
};

#include "stale_distribution_plugin.moc"
