#include "platform/qt/PortalFolderChooser.hpp"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include "core/Paths.hpp"
#include "platform/qt/PortalRequest.hpp"

namespace stackyard {

namespace {

const QString fileChooserInterface = QStringLiteral("org.freedesktop.portal.FileChooser");
// The first version whose OpenFile chooses folders (its `directory` option).
constexpr unsigned versionChoosingFolders = 3;
// A portal started on demand may take a moment; one that has not answered by then is taken as
// none, and the app's own dialog shows.
constexpr int offerTimeoutMs = 3000;
constexpr int callTimeoutMs = 5000;

// A path as the portal takes a folder: bytes ending in a zero byte.
QByteArray portalPathBytes(const std::string& path) {
    QByteArray bytes(path.c_str(), static_cast<qsizetype>(path.size()));
    bytes.append('\0');
    return bytes;
}

// The dialog's title: the line that says what the folder is for, the chooser having no other
// place for it.
QString titleFor(const FolderChooserOptions& options) {
    return QString::fromStdString(options.message.empty() ? std::string("Stackyard") : options.message);
}

QVariantMap callOptions(const FolderChooserOptions& options, const QString& handleToken) {
    QVariantMap map{{QStringLiteral("handle_token"), handleToken},
                    {QStringLiteral("accept_label"), QString::fromStdString(options.prompt)},
                    {QStringLiteral("modal"), true}};
    map[QStringLiteral("current_folder")] = portalPathBytes(options.directory.value_or(homeFolder()));
    if (options.mode == FolderChooserMode::save) {
        if (options.selectedName) map[QStringLiteral("current_name")] = QString::fromStdString(*options.selectedName);
    } else {
        map[QStringLiteral("directory")] = true;
        map[QStringLiteral("multiple")] = false;
    }
    return map;
}

// The first local folder among the answer's URIs.
std::optional<std::string> chosenPath(const QVariantMap& results) {
    const QStringList uris = results.value(QStringLiteral("uris")).toStringList();
    for (const QString& uri : uris) {
        const QUrl url(uri);
        if (url.isLocalFile()) return url.toLocalFile().toStdString();
    }
    return std::nullopt;
}

}  // namespace

// One open request of the portal: answers its completion once, when the portal's Response
// arrives, or as cancelled when it is closed first.
class PortalFileRequest : public QObject {
    Q_OBJECT
public:
    PortalFileRequest(QDBusConnection bus, FolderChooser::Completion done)
        : bus_(std::move(bus)), done_(std::move(done)) {}

    void listenOn(const QString& handle) {
        if (handle == handle_) return;
        if (!handle_.isEmpty()) stopListening();
        handle_ = handle;
        bus_.connect(portal::service, handle_, portal::requestInterface, QStringLiteral("Response"), this,
                     SLOT(response(uint, QVariantMap)));
    }
    // Ends the dialog as its Cancel would; the portal sends no Response then.
    void close() {
        withdraw();
        answer(std::nullopt);
    }
    // Takes the dialog off the screen without an answer: no one waits for it any more.
    void withdraw() {
        if (handle_.isEmpty()) return;
        bus_.asyncCall(QDBusMessage::createMethodCall(portal::service, handle_, portal::requestInterface,
                                                      QStringLiteral("Close")));
        stopListening();
        handle_.clear();
    }
    void answer(std::optional<std::string> chosen) {
        if (!done_) return;
        stopListening();
        auto done = std::move(done_);
        done_ = nullptr;
        deleteLater();
        done(std::move(chosen));
    }

private slots:
    // 0: chosen; 1: cancelled; 2: ended otherwise (the dialog's window closed, say).
    void response(uint code, const QVariantMap& results) { answer(code == 0 ? chosenPath(results) : std::nullopt); }

private:
    void stopListening() {
        if (handle_.isEmpty()) return;
        bus_.disconnect(portal::service, handle_, portal::requestInterface, QStringLiteral("Response"), this,
                        SLOT(response(uint, QVariantMap)));
    }

    QDBusConnection bus_;
    FolderChooser::Completion done_;
    QString handle_;
};

PortalFolderChooser::PortalFolderChooser(FolderChooser& fallback, QDBusConnection bus, std::function<bool()> canAsk)
    : fallback_(fallback), bus_(std::move(bus)), canAsk_(std::move(canAsk)) {}

PortalFolderChooser::~PortalFolderChooser() {
    for (auto* request : findChildren<PortalFileRequest*>(Qt::FindDirectChildrenOnly)) request->withdraw();
}

QString PortalFolderChooser::parentWindow(void* hostWindow) {
    auto* widget = static_cast<QWidget*>(hostWindow);
    if (!widget || QGuiApplication::platformName() != QLatin1String("xcb")) return {};
    // The window's own id: Qt makes the native window anew (after a change of its stay-on-top
    // flag) without telling the widget, whose id then names the window that was.
    QWindow* window = widget->window()->windowHandle();
    if (!window) return {};
    return QStringLiteral("x11:") + QString::number(window->winId(), 16);
}

bool PortalFolderChooser::offers(const FolderChooserOptions& options) const {
    if (offer_ != Offer::offered) return false;
    return options.mode == FolderChooserMode::save || version_ >= versionChoosingFolders;
}

void PortalFolderChooser::whenOfferKnown(const FolderChooserOptions& options, std::function<void(bool)> then) {
    if (offer_ != Offer::unknown) {
        then(offers(options));
        return;
    }
    waitingForOffer_.push_back([this, options, then = std::move(then)] { then(offers(options)); });
    if (waitingForOffer_.size() > 1) return;  // asked already
    QDBusMessage get = QDBusMessage::createMethodCall(
        portal::service, portal::path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << fileChooserInterface << QStringLiteral("version");
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(get, offerTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        offerRead(finished->reply());
    });
}

void PortalFolderChooser::offerRead(const QDBusMessage& reply) {
    offer_ = Offer::absent;
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
        QVariant value = reply.arguments().constFirst();
        while (value.userType() == qMetaTypeId<QDBusVariant>()) value = value.value<QDBusVariant>().variant();
        bool ok = false;
        version_ = value.toUInt(&ok);
        if (ok) offer_ = Offer::offered;
    }
    for (auto& waiting : std::exchange(waitingForOffer_, {})) waiting();
}

void PortalFolderChooser::chooseFolder(const FolderChooserOptions& options, Completion done) {
    if (!canAsk_() || !bus_.isConnected()) {
        fallback_.chooseFolder(options, std::move(done));
        return;
    }
    whenOfferKnown(options, [this, options, done = std::move(done)](bool offered) mutable {
        if (offered)
            askPortal(options, std::move(done));
        else
            fallback_.chooseFolder(options, std::move(done));
    });
}

PortalFileRequest* PortalFolderChooser::askPortal(const FolderChooserOptions& options, Completion done) {
    const QString token = portal::newHandleToken();
    auto* request = new PortalFileRequest(bus_, std::move(done));
    request->setParent(this);
    // Listening before the call: the answer may come before the call's own reply.
    request->listenOn(portal::requestPath(bus_, token));
    const bool saving = options.mode == FolderChooserMode::save;
    QDBusMessage call =
        QDBusMessage::createMethodCall(portal::service, portal::path, fileChooserInterface,
                                       saving ? QStringLiteral("SaveFile") : QStringLiteral("OpenFile"));
    call << parentWindow(options.hostWindow) << titleFor(options) << callOptions(options, token);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, callTimeoutMs), request);
    connect(watcher, &QDBusPendingCallWatcher::finished, request,
            [this, options, request = QPointer<PortalFileRequest>(request)](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                if (!request) return;
                const QDBusPendingReply<QDBusObjectPath> reply = *finished;
                if (!reply.isError()) {
                    // A portal older than handle tokens names its request object itself.
                    request->listenOn(reply.value().path());
                    return;
                }
                // The portal refused the call: the app's own dialog asks instead.
                fallback_.chooseFolder(options, [request](std::optional<std::string> chosen) {
                    if (request) request->answer(std::move(chosen));
                });
            });
    return request;
}

std::optional<std::string> PortalFolderChooser::chooseFolderAndWait(const FolderChooserOptions& options) {
    if (!canAsk_()) return std::nullopt;
    if (!bus_.isConnected()) return fallback_.chooseFolderAndWait(options);
    if (offer_ == Offer::unknown) {
        QEventLoop probing;
        whenOfferKnown(options, [&probing](bool) { probing.quit(); });
        if (offer_ == Offer::unknown) probing.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!offers(options)) return fallback_.chooseFolderAndWait(options);

    std::optional<std::optional<std::string>> answer;
    QEventLoop waiting;
    waitedFor_ = askPortal(options, [&](std::optional<std::string> chosen) {
        answer = std::move(chosen);
        waiting.quit();
    });
    if (!answer) waiting.exec();
    waitedFor_ = nullptr;
    return answer.value_or(std::nullopt);
}

void PortalFolderChooser::dismiss() {
    if (waitedFor_)
        waitedFor_->close();
    else
        fallback_.dismiss();
}

}  // namespace stackyard

#include "PortalFolderChooser.moc"
