#include "platform/qt/QtWindowTranslucency.hpp"

#include <QAbstractNativeEventFilter>
#include <QDBusVariant>
#include <QGuiApplication>

#include "platform/XcbCompositorWatch.hpp"
#include "platform/qt/PortalAppearanceSetting.hpp"
#include "platform/qt/QtHotkeyBackends.hpp"

namespace stackyard {

namespace {

const QString kContrastKey = QStringLiteral("contrast");

// The desktop portal's contrast values.
constexpr std::uint32_t highContrast = 1;

}  // namespace

class QtWindowTranslucency::EventFilter : public QAbstractNativeEventFilter {
public:
    explicit EventFilter(QtWindowTranslucency& owner) : owner_(owner) {}
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType == "xcb_generic_event_t" &&
            owner_.watch_->handleEvent(static_cast<const xcb_generic_event_t*>(message)))
            owner_.compositorNotice();
        return false;  // Qt follows the same selection for its own purposes
    }

private:
    QtWindowTranslucency& owner_;
};

QtWindowTranslucency::QtWindowTranslucency(QDBusConnection bus, int timeoutMs, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {
    wayland_ = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (xcb_connection_t* connection = qtX11Connection()) {
        // Qt's windows live on the first screen of its connection (qtX11Root).
        watch_ = std::make_unique<XcbCompositorWatch>(connection, 0);
        filter_ = std::make_unique<EventFilter>(*this);
        QCoreApplication::instance()->installNativeEventFilter(filter_.get());
    }
    contrast_ = portalAppearance::readAndFollow(bus_, kContrastKey, timeoutMs, this,
                                                SLOT(settingChanged(QString, QString, QDBusVariant)));
}

QtWindowTranslucency::~QtWindowTranslucency() {
    if (filter_ && QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(filter_.get());
}

bool QtWindowTranslucency::compositorRunning() const { return wayland_ || (watch_ && watch_->running()); }

bool QtWindowTranslucency::reducesTransparency() const { return contrast_ == highContrast; }

void QtWindowTranslucency::compositorNotice() {
    if (observer_) observer_();
}

void QtWindowTranslucency::settingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value) {
    if (!portalAppearance::names(nameSpace, key, kContrastKey)) return;
    contrast_ = portalAppearance::numberFrom(value.variant());
    if (observer_) observer_();
}

}  // namespace stackyard
