/*
 * The constructor builds the whole layout once and calls applyTokens last; event calls it again
 * whenever the theme changes. The credits and component labels are built without text: their HTML
 * is kept as uncoloured source strings, and applyTokens makes the shown text from those on each
 * call. The sources must therefore be set before the first call, and a new theme's colours replace
 * the old ones instead of piling up.
 */
#include "shell/AboutDialog.hpp"

#include <QLabel>
#include <QVBoxLayout>

#include "theme/AppFonts.hpp"
#include "theme/BrandMark.hpp"
#include "theme/LabelInk.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

AboutDialog::AboutDialog(const std::optional<AppVersion>& running, const std::vector<SupportLink>& links,
                         QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("About Stackyard"));
    // Closing deletes the dialog, so it has to be created with new, and a plain pointer to it is
    // dead after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 28, 32, 24);
    layout->setSpacing(8);
    auto* mark = new BrandMark(64, this);
    layout->addWidget(mark, 0, Qt::AlignHCenter);
    layout->addSpacing(6);

    auto* name = new QLabel(QStringLiteral("Stackyard"), this);
    name->setFont(appQFont(false, FontWeight::bold, 16));
    name->setAlignment(Qt::AlignHCenter);
    layout->addWidget(name);

    const QString versionText =
        running ? QStringLiteral("Version ") + toQString(running->displayVersion()) : QStringLiteral("Version unknown");
    version_ = new QLabel(versionText, this);
    version_->setFont(appQFont(false, FontWeight::regular, 11));
    version_->setAlignment(Qt::AlignHCenter);
    version_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(version_);

    // Without links credits_ stays null, which applyTokens checks before using it.
    if (!links.empty()) {
        layout->addSpacing(8);
        credits_ = new QLabel(this);
        credits_->setTextFormat(Qt::RichText);
        creditsHtml_ = creditsHtml(links);
        credits_->setFont(appQFont(false, FontWeight::regular, 11));
        credits_->setAlignment(Qt::AlignHCenter);
        credits_->setOpenExternalLinks(true);
        // Lets links be followed by mouse and by keyboard, and the text be selected.
        credits_->setTextInteractionFlags(Qt::TextBrowserInteraction);
        layout->addWidget(credits_);
    }
    // What ships inside, each under its own licence.
    layout->addSpacing(10);
    auto* inside = new QLabel(QStringLiteral("Made with"), this);
    inside->setFont(appQFont(false, FontWeight::semibold, 10));
    inside->setAlignment(Qt::AlignHCenter);
    layout->addWidget(inside);
    components_ = new QLabel(this);
    components_->setObjectName(QStringLiteral("bundledComponents"));
    components_->setTextFormat(Qt::RichText);
    // qVersion() reports the Qt library loaded at run time, which can differ from the one compiled
    // against.
    componentsHtml_ = bundledComponentsHtml(bundledComponents(qVersion()));
    components_->setFont(appQFont(false, FontWeight::regular, 10));
    components_->setAlignment(Qt::AlignHCenter);
    components_->setOpenExternalLinks(true);
    components_->setTextInteractionFlags(Qt::TextBrowserInteraction);
    layout->addWidget(components_);
    // Holds the dialog at the layout's size hint: the user can't resize it, and it still fits the
    // text set just below.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    applyTokens(ThemeEnvironment::tokensFor(this));
}

bool AboutDialog::event(QEvent* event) {
    if (event->type() == ThemeEnvironment::changeEventType()) applyTokens(ThemeEnvironment::tokensFor(this));
    return QDialog::event(event);
}

// The window's palette (ground, text, links) comes with the theme; these are the colours of
// its own.
void AboutDialog::applyTokens(const Tokens& tokens) {
    setLabelColor(version_, tokens.muted());
    // Rich text takes a link's colour from the anchor itself, not from the palette.
    const auto linked = [&](const std::string& source) {
        QString html = toQString(source);
        // Relies on both HTML builders opening an anchor with exactly "<a ": <a href="x"> becomes
        // <a style="color: #rrggbb; text-decoration: none;" href="x">.
        html.replace(
            QStringLiteral("<a "),
            QStringLiteral("<a style=\"color: %1; text-decoration: none;\" ").arg(toQColor(tokens.accent()).name()));
        return html;
    };
    if (credits_) credits_->setText(linked(creditsHtml_));
    // The span colours the names and dots, while the anchors keep their own accent. Both values go
    // through one arg call, so a "%1" inside the HTML is not taken for a placeholder.
    components_->setText(QStringLiteral("<span style=\"color: %1;\">%2</span>")
                             .arg(toQColor(tokens.muted()).name(), linked(componentsHtml_)));
}

}  // namespace stackyard
