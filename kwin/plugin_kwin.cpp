// The plugin KWin loads (from a kwin/plugins folder on Qt's plugin path):
// the bus service and the key combination, for as long as it is loaded.
#include <plugin.h>

#include <memory>

#include "kwin/release_key_kwin.h"
#include "kwin/service_kwin.h"

namespace {

class TethraPlugin : public KWin::Plugin {
public:
    TethraPlugin() : key_([this] { service_.ReleaseAll(QStringLiteral("key")); }) {}

private:
    TethraService service_;
    ReleaseKeyFilter key_;
};

}  // namespace

class TethraPluginFactory : public KWin::PluginFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginFactory_iid FILE "metadata.json")
    Q_INTERFACES(KWin::PluginFactory)

public:
    std::unique_ptr<KWin::Plugin> create() const override { return std::make_unique<TethraPlugin>(); }
};

#include "plugin_kwin.moc"
