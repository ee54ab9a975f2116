/*
 * Lays out the Templates tab from the launcher state and connects its controls to
 * TemplateSettings, which holds the typed name and the last outcome. build() makes the parts from
 * top to bottom and records the controls that later code needs. Creating or refreshing changes the
 * state first and then rebuilds the column, so the cards and pickers are made from the new list.
 * Typing and choosing a default work on the existing controls instead, which keeps the field and
 * the picker in place while they are in use. Anything that must survive a rebuild therefore lives
 * in settings_ or refocusName_, not in a widget.
 */
#include "settings/TemplatesSettingsSection.hpp"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "core/DisplayText.hpp"
#include "core/UIScale.hpp"
#include "settings/SettingsControls.hpp"
#include "state/AppState.hpp"
#include "theme/CatalogIconGlyph.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SectionLabel.hpp"
#include "theme/ThemeEnvironment.hpp"
#include "theme/TokenDropDown.hpp"
#include "theme/WindowLook.hpp"

namespace stackyard {

namespace {

// Gives template cards and location cards one look. The side insets are fixed at 11, while the
// caller sets the upper and lower ones: 8 for a template, 7 for a location.
QWidget* cardBox(QLayout* row, const Tokens& tokens, int insetY, const char* name) {
    row->setContentsMargins(11, insetY, 11, insetY);
    return framedBox(row, tokens.surface().withOpacity(0.6), tokens.border(), 9, name);
}

// The number is copied into the painting function because that runs long after this call has
// returned. The disc takes its colours from the tokens handed over at each painting, while the
// label keeps the colour it is built with.
QWidget* step(const char* number, const char* label, const Tokens& tokens) {
    auto* row = new QHBoxLayout;
    row->setSpacing(5);
    row->addWidget(
        new PaintedBox(QSize(17, 17), [n = QString::fromLatin1(number)](QPainter& p, const QRectF& r, const Tokens& t) {
            p.setBrush(toQColor(t.accentSoft()));
            p.setPen(Qt::NoPen);
            p.drawEllipse(r);
            // The scale is read while painting, so the digit follows the UI scale in force at that
            // moment.
            p.setFont(appQFont(true, FontWeight::semibold, 9 * currentUIScale(), 96));
            p.setPen(toQColor(t.accentSoftText()));
            p.drawText(r, Qt::AlignCenter, n);
        }));
    row->addWidget(settingsText(QString::fromUtf8(label), false, FontWeight::medium, 10.5, tokens.text()));
    return boxed(row);
}

// How templates work, in three steps.
QWidget* stepsStrip(const Tokens& tokens) {
    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(10, 8, 10, 8);
    strip->setSpacing(7);
    strip->addWidget(step("1", "Name a folder", tokens));
    strip->addWidget(symbolBox("chevron.right", 8, tokens.faint(), 10, FontWeight::semibold));
    strip->addWidget(step("2", "Add its files", tokens));
    strip->addWidget(symbolBox("chevron.right", 8, tokens.faint(), 10, FontWeight::semibold));
    strip->addWidget(step("3", "Choose defaults below", tokens));
    strip->addStretch();
    return framedBox(strip, tokens.accentSoft().withOpacity(0.45), tokens.border(), 9, "stepsStrip");
}

}  // namespace

TemplatesSettingsSection::TemplatesSettingsSection(SettingsContext& context, QWidget* parent)
    : SettingsSection(parent), context_(context), settings_(context.state) {
    setObjectName(QStringLiteral("templatesSection"));
    // Each time the tab is shown the folders are listed again.
    settings_.reloadTemplates();
    // The list has to be read before this, since the cards, their usage lines and the pickers are
    // all made from the state's templates.
    rebuild();
}

// Gives null for a location that had no card in the latest build. build() empties the map, so a
// pointer from here should not be kept across a rebuild.
QComboBox* TemplatesSettingsSection::templatePicker(const std::string& rootID) const {
    const auto found = pickers_.find(rootID);
    return found == pickers_.end() ? nullptr : found->second;
}

void TemplatesSettingsSection::create() {
    // Return in the name field comes here even while the button is disabled, so the check cannot
    // be left to the button. Without it an unusable name would still cause a rebuild.
    if (!settings_.canCreate()) return;
    settings_.create();
    // Set before the rebuild, because buildNewTemplateRow reads the flag while making the new
    // field. Focus then returns to the name after success and failure alike, ready for another
    // name or a correction.
    refocusName_ = true;
    rebuild();
}

void TemplatesSettingsSection::buildNewTemplateRow(QVBoxLayout* column, const Tokens& tokens, double scale) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    // The text comes from settings_, so a half-typed name survives a rebuild. After a successful
    // creation newName() is empty and the new field starts blank; after a failure it still holds
    // the rejected name.
    nameField_ = new QLineEdit(qText(settings_.newName()));
    nameField_->setObjectName(QStringLiteral("newTemplateName"));
    nameField_->setPlaceholderText(QString::fromUtf8("New template name\u2026"));
    nameField_->setFont(appQFont(false, FontWeight::regular, 12 * scale, screenDpiY()));
    nameField_->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3; border-radius: 8px; "
                       "padding: 7px 10px; }")
            .arg(styleSheetColor(tokens.searchBG()), styleSheetColor(tokens.text()), styleSheetColor(tokens.border())));
    row->addWidget(nameField_, 1);
    create_ = new SettingsButton(QStringLiteral("Create & open"),
                                 {.weight = FontWeight::semibold,
                                  .size = 11.5,
                                  .foreground = tokens.buttonText(),
                                  .fill = tokens.buttonBG(),
                                  .insetX = 13,
                                  .insetY = 7},
                                 [this] { create(); });
    create_->setObjectName(QStringLiteral("createTemplate"));
    create_->setEnabled(settings_.canCreate());
    row->addWidget(create_);
    // The handler below captures this pointer by value, which ties each field to the button made
    // in the same build.
    QAbstractButton* createButton = create_;
    // textEdited fires for the user's typing but not for text set by code, so filling the field
    // never counts as an edit. The handler changes the existing widgets without a rebuild, so the
    // cursor and focus stay where they are.
    connect(nameField_, &QLineEdit::textEdited, this, [this, createButton](const QString& text) {
        // Must be read before setNewName, which drops an error outcome; asked afterwards, the
        // answer would always be no and the old error line would stay on screen.
        const bool hadError =
            settings_.creationFeedback() && settings_.creationFeedback()->kind == Feedback::Kind::error;
        settings_.setNewName(text.toStdString());
        createButton->setEnabled(settings_.canCreate());
        if (hadError && feedback_) {
            // The label shares a box with its warning sign, so the box is hidden to take both
            // away. Clearing the pointer makes feedbackLine() report that no line is shown and
            // keeps later edits from touching the hidden label.
            feedback_->parentWidget()->hide();
            feedback_ = nullptr;
        }
    });
    connect(nameField_, &QLineEdit::returnPressed, this, [this] { create(); });
    column->addLayout(row);
    if (refocusName_) {
        // Cleared at once, so that only the rebuild after a creation moves the focus. A rebuild
        // from "Refresh" leaves it alone.
        refocusName_ = false;
        QLineEdit* field = nameField_;
        // The field is not yet in its finished column here, so the focus waits until control is
        // back in the event loop. Naming the field as the timer's context drops the call if
        // another rebuild destroys the field first.
        QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
    }
}

// The outcome of the last creation.
void TemplatesSettingsSection::buildCreationOutcome(QVBoxLayout* column, const Tokens& tokens, double scale) {
    // Without an outcome no row is added, and feedback_ stays null as build() left it. The outcome
    // is held by settings_, so a success line is drawn again by later rebuilds until another
    // creation replaces it.
    if (const auto& outcome = settings_.creationFeedback()) {
        const bool success = outcome->kind == Feedback::Kind::success;
        const Color color = success ? tokens.successColor() : tokens.dangerColor();
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        row->addWidget(symbolBox(success ? "checkmark.circle.fill" : "exclamationmark.triangle.fill", 10.5 * scale,
                                 color, 11 * scale, FontWeight::medium));
        feedback_ = settingsText(qText(outcome->message), false, FontWeight::medium, 10.5, color, true);
        feedback_->setObjectName(success ? QStringLiteral("feedbackSuccess") : QStringLiteral("feedbackError"));
        row->addWidget(feedback_, 1);
        column->addWidget(boxed(row));
    }
}

void TemplatesSettingsSection::build(QVBoxLayout* column) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    const double scale = currentUIScale();
    // These two are reset because a build may not set them again: a location can be gone and there
    // may be no outcome. Left alone, they would still point at controls of the previous build. The
    // name field and the two buttons are replaced in every build.
    pickers_.clear();
    feedback_ = nullptr;
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(12);
    buildHeader(column, tokens);
    column->addWidget(stepsStrip(tokens));
    buildNewTemplateRow(column, tokens, scale);
    buildCreationOutcome(column, tokens, scale);
    buildTemplateFolders(column, tokens);
    buildLocationDefaults(column, tokens);
    // Takes up the spare height, so that a short list keeps its parts together at the top.
    column->addStretch();
}

void TemplatesSettingsSection::buildHeader(QVBoxLayout* column, const Tokens& tokens) {
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(settingsText(QStringLiteral("Templates"), false, FontWeight::semibold, 15, tokens.text()));
    titles->addWidget(
        settingsText(QStringLiteral("Every folder in here is a template. New projects copy everything inside it."),
                     false, FontWeight::regular, 10.5, tokens.muted(), true));
    header->addLayout(titles, 1);
    // This button passes no template id to revealTemplates, while the "Open" button of a card
    // passes its own.
    auto* openFolder = new SettingsButton(QStringLiteral("Open folder"),
                                          {.symbol = "folder",
                                           .symbolSize = 10,
                                           .symbolWeight = FontWeight::semibold,
                                           .weight = FontWeight::semibold,
                                           .size = 11.5,
                                           .foreground = tokens.text(),
                                           .fill = tokens.surface().withOpacity(0.6),
                                           .border = tokens.border(),
                                           .radius = 20,
                                           .insetX = 11,
                                           .insetY = 6},
                                          [this] { context_.state.revealTemplates(std::nullopt); });
    header->addWidget(openFolder, 0, Qt::AlignTop);
    column->addLayout(header);
}

void TemplatesSettingsSection::buildTemplateFolders(QVBoxLayout* column, const Tokens& tokens) {
    auto* heading = new QHBoxLayout;
    heading->addWidget(new SectionLabel(QStringLiteral("Template folders")));
    heading->addStretch();
    refresh_ = new SettingsButton(QStringLiteral("Refresh"),
                                  {.symbol = "arrow.clockwise",
                                   .symbolSize = 9,
                                   .symbolWeight = FontWeight::semibold,
                                   .weight = FontWeight::medium,
                                   .size = 10.5,
                                   .foreground = tokens.muted(),
                                   .insetX = 0,
                                   .insetY = 0,
                                   .spacing = 4},
                                  [this] {
                                      // Reload first, then rebuild: the new column is made from
                                      // the list this call stores. The rebuild also renews the
                                      // usage lines and the choices of each picker, which depend
                                      // on the same list.
                                      settings_.reloadTemplates();
                                      rebuild();
                                  });
    heading->addWidget(refresh_);
    column->addLayout(heading);
    const auto& templates = context_.state.templates();
    // Tested only after the heading is in place, so "Refresh" can still be reached when there are
    // no templates, for instance after a folder has been added by hand.
    if (templates.empty()) {
        auto* empty = settingsText(QString::fromUtf8(TemplateSettings::emptyListText), false, FontWeight::regular, 11,
                                   tokens.muted());
        empty->setAlignment(Qt::AlignCenter);
        empty->setContentsMargins(0, 24, 0, 24);
        column->addWidget(empty);
        return;
    }
    auto* list = new QVBoxLayout;
    list->setSpacing(6);
    for (const auto& info : templates) list->addWidget(templateCard(info, tokens));
    column->addLayout(list);
}

QWidget* TemplatesSettingsSection::templateCard(const TemplateStore::TemplateInfo& info, const Tokens& tokens) {
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(symbolBox("doc.on.doc", 12, tokens.muted(), 20, FontWeight::medium));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* name = settingsText(qText(info.id), false, FontWeight::medium, 13, tokens.text());
    name->setObjectName(QStringLiteral("templateName"));
    texts->addWidget(name);
    auto* usage = settingsText(qText(settings_.usageText(info.id)), false, FontWeight::regular, 9.5, tokens.muted());
    usage->setObjectName(QStringLiteral("templateUsage"));
    texts->addWidget(usage);
    row->addLayout(texts, 1);
    row->addWidget(settingsText(qText(TemplateSettings::itemCountText(info.itemCount)), true, FontWeight::regular, 10,
                                tokens.faint()));
    // The id is copied into the click handler. A reference to info would point into the state's
    // list, which a later reload replaces while the button may still exist.
    row->addWidget(new SettingsButton(QStringLiteral("Open"),
                                      {.weight = FontWeight::semibold,
                                       .size = 11,
                                       .foreground = tokens.accentSoftText(),
                                       .fill = tokens.accentSoft(),
                                       .insetX = 9,
                                       .insetY = 4},
                                      [this, id = info.id] { context_.state.revealTemplates(id); }));
    return cardBox(row, tokens, 8, "templateCard");
}

// The default template of each location.
void TemplatesSettingsSection::buildLocationDefaults(QVBoxLayout* column, const Tokens& tokens) {
    const auto& roots = context_.state.config().roots;
    // With no locations the rule and the headings are left out too, so no empty group is shown.
    if (roots.empty()) return;
    auto* separator = new QVBoxLayout;
    separator->setContentsMargins(0, 2, 0, 2);
    separator->addWidget(ruleLine(tokens.border()));
    column->addLayout(separator);
    auto* defaultsTitles = new QVBoxLayout;
    defaultsTitles->setSpacing(2);
    defaultsTitles->addWidget(settingsText(QStringLiteral("Default template for each location"), false,
                                           FontWeight::semibold, 13, tokens.text()));
    defaultsTitles->addWidget(
        settingsText(QString::fromUtf8("A new project starts from its location's template. Choose one for "
                                       "each location; New project shows which one it will use."),
                     false, FontWeight::regular, 10.5, tokens.muted(), true));
    column->addLayout(defaultsTitles);
    auto* list = new QVBoxLayout;
    list->setSpacing(6);
    for (const RootConfig& location : roots) list->addWidget(locationTemplateCard(location, tokens));
    column->addLayout(list);
}

QWidget* TemplatesSettingsSection::locationTemplateCard(const RootConfig& location, const Tokens& tokens) {
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    const Color tint = tokens.colorForColorID(location.colorID);
    row->addWidget(
        new PaintedBox(QSize(20, 20), [icon = location.icon, tint](QPainter& p, const QRectF& r, const Tokens&) {
            CatalogIconGlyph::paint(p, r, icon, "folder", 12, toQColor(tint), FontWeight::medium);
        }));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(settingsText(qText(displayText(TemplateSettings::locationShortName(location))), false,
                                  FontWeight::semibold, 12.5, tokens.text()));
    auto* path = settingsText(qText(displayText(location.rootDir)), true, FontWeight::regular, 9.5, tokens.muted());
    // Measured with the label's own font, so the cut fits what is drawn. A path wider than 300
    // pixels loses its middle, which keeps both its beginning and the last folder's end readable.
    path->setText(QFontMetrics(path->font()).elidedText(path->text(), Qt::ElideMiddle, 300));
    texts->addWidget(path);
    row->addLayout(texts, 1);
    row->addSpacing(8);
    QComboBox* picker = locationTemplatePicker(location.id, tokens);
    // Recorded under the location's id, not its name, so that templatePicker() finds it even when
    // two locations share a name.
    pickers_[location.id] = picker;
    row->addWidget(picker, 0, Qt::AlignRight | Qt::AlignVCenter);
    return cardBox(row, tokens, 7, "locationTemplateCard");
}

QComboBox* TemplatesSettingsSection::locationTemplatePicker(const std::string& rootID, const Tokens& tokens) {
    auto* picker = new TokenDropDown;
    picker->setAccessibleName(QStringLiteral("Default template"));
    // The window's palette, given outright: the style sheets of the rows around it would
    // otherwise fix the desktop's on its open list (the kit's menu card).
    picker->setPalette(windowPalette(tokens));
    // Runs once now and again after each choice. It keeps the id instead of a reference to the
    // location and looks the location up each time, because setting a default changes the
    // configuration it came from.
    const auto refill = [this, picker, id = rootID] {
        // Refilled with its signals blocked: refilling never sets a template.
        const QSignalBlocker blocker(picker);
        picker->clear();
        RootConfig current;
        for (const auto& root : context_.state.config().roots)
            if (root.id == id) current = root;
        // Only the title is prepared for display; the value stays the plain template id. Finding
        // the selection and storing a choice both use the value, so a title such as "web (folder
        // missing)" never reaches the configuration.
        for (const TemplateChoice& choice : settings_.pickerChoices(current))
            picker->addItem(qText(displayText(choice.title)), qText(choice.value));
        const std::string chosen = settings_.selection(id);
        // findData gives -1 for a value not in the list, and max turns that into 0, the "No
        // template" row. With "cli" listed and a stored "web", the rows are "No template", "cli"
        // and "web (folder missing)"; index 2 is chosen and the warning is on.
        picker->setCurrentIndex(std::max(0, picker->findData(qText(chosen))));
        // A default whose folder is gone shows as chosen, with the warning sign.
        const auto& templates = context_.state.templates();
        picker->setWarning(!chosen.empty() && std::none_of(templates.begin(), templates.end(),
                                                           [&](const auto& entry) { return entry.id == chosen; }));
    };
    refill();
    // activated comes only from the user's choice, not from setCurrentIndex, so refill() cannot
    // set off another choice. The value choose() returns is not needed here, as refill() reads the
    // stored one itself.
    connect(picker, &QComboBox::activated, this, [this, picker, refill, id = rootID](int index) {
        settings_.choose(id, picker->itemData(index).toString().toStdString());
        // What is stored shows, so a refused choice never stays shown.
        refill();
    });
    return picker;
}

}  // namespace stackyard
