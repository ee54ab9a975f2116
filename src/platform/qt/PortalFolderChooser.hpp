#pragma once
// The desktop's own file chooser, reached through the XDG desktop portal
// (org.freedesktop.portal.FileChooser): OpenFile choosing a directory to pick a folder, SaveFile
// to name a new one. The dialog is another program's window, made the child of the window that
// asked (on X11 the portal's parent is "x11:" and that window's id in hex), so it stays above
// it; the prompt is its confirming button and the message its title. The person gets their own
// chooser, with their bookmarks and recent places.
//
// Where no portal offers a file chooser (bare X, CI, a desktop without a portal back end) the
// dialog given as the fallback answers instead, and it answers when the portal's own dialog
// cannot be shown. Either way the answer arrives through the same completion.
#include <QDBusConnection>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

#include "platform/FolderChooser.hpp"
#include "platform/qt/PersonPresence.hpp"

namespace stackyard {

class PortalFileRequest;

class PortalFolderChooser : public QObject, public FolderChooser {
    Q_OBJECT
public:
    PortalFolderChooser(FolderChooser& fallback, QDBusConnection bus = QDBusConnection::sessionBus(),
                        std::function<bool()> canAsk = canAskThePerson);
    ~PortalFolderChooser() override;

    void chooseFolder(const FolderChooserOptions& options, Completion done) override;
    std::optional<std::string> chooseFolderAndWait(const FolderChooserOptions& options) override;
    void dismiss() override;

    // The portal's name for the window a dialog belongs to (a QWidget*): "x11:" and the X window
    // id of its top-level window in hex; empty for none, or where the window is no X window.
    static QString parentWindow(void* hostWindow);

private:
    enum class Offer { unknown, offered, absent };
    // Runs `then` with whether the portal offers what `options` needs, once that is known; asks
    // the portal for its file chooser's version the first time.
    void whenOfferKnown(const FolderChooserOptions& options, std::function<void(bool offered)> then);
    void offerRead(const QDBusMessage& reply);
    bool offers(const FolderChooserOptions& options) const;
    // Asks the portal; the fallback answers when the call fails.
    PortalFileRequest* askPortal(const FolderChooserOptions& options, Completion done);

    FolderChooser& fallback_;
    QDBusConnection bus_;
    std::function<bool()> canAsk_;
    Offer offer_ = Offer::unknown;
    unsigned version_ = 0;
    std::vector<std::function<void()>> waitingForOffer_;
    QPointer<PortalFileRequest> waitedFor_;  // the request `chooseFolderAndWait` waits for
};

}  // namespace stackyard
