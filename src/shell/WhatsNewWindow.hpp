#pragma once
// The What's New window: the notes that came with the app, newest first, one card per
// release; releases announced since the last launch are marked NEW, the running one
// INSTALLED. Done, Return, keypad Enter and Escape close it through `onDone` (once per key
// press: repeats are swallowed; the keys are its handler's on the key router, without Ctrl);
// the title bar's close button only closes it. It is drawn in
// the app's theme and UI scale, and drawn again when either changes while it is open.
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/AppVersion.hpp"
#include "keys/KeyHandler.hpp"
#include "theme/Tokens.hpp"
#include "tour/ReleaseNote.hpp"

namespace stackyard {

// A bullet's text split for drawing: the part between an opening "**" and the first closing
// "**" (drawn semibold) and the rest after it; without that pair, no bold part and the whole
// text as the rest.
struct NoteLineParts {
    std::optional<std::string> bold;
    std::string rest;
    bool operator==(const NoteLineParts&) const = default;
};
NoteLineParts noteLineParts(std::string_view text);

// A card's badge: "NEW" for a highlighted version, else "INSTALLED" for the running one.
std::string_view whatsNewBadge(bool isNew, bool isCurrent);
// "Version 1.2", then ", new" or ", installed" as the badge says.
std::string whatsNewCardLabel(const AppVersion& version, bool isNew, bool isCurrent);

// The picture of a release's card: "WhatsNew-" and the version's full description (1.2.0, not
// 1.2) as a PNG in `folder`; empty when there is none.
QString whatsNewPicturePath(const QString& folder, const AppVersion& version);

class WhatsNewWindow : public QWidget, private KeyHandler {
    Q_OBJECT
public:
    // Pictures come with the notes, under ":/releases" in the app.
    static inline const QString bundledPictures = QStringLiteral(":/releases");

    WhatsNewWindow(std::vector<ReleaseNote> notes, std::set<AppVersion> highlighted, std::optional<AppVersion> current,
                   std::function<void()> onDone, QWidget* parent = nullptr, QString pictureFolder = bundledPictures);
    ~WhatsNewWindow() override;

protected:
    bool event(QEvent* event) override;

private:
    KeyAnswer handleKey(const RoutedKey& key) override;
    void build();
    QWidget* makeCard(const Tokens& tokens, const ReleaseNote& note, bool isNew, bool isCurrent, bool showsPicture);

    std::vector<ReleaseNote> notes_;
    std::set<AppVersion> highlighted_;
    std::optional<AppVersion> current_;
    std::function<void()> onDone_;
    QString pictureFolder_;
    QWidget* content_ = nullptr;
};

}  // namespace stackyard
