#pragma once
// The icon and colour picker card: preview, title, Done, "Clear icon & color", the palette
// swatches, the search and the grid of matching catalogue icons. What it shows and every pick
// go through `IconPickerModel`; the grid is a list view over the matches, built the first
// time the card is shown so that a sheet that never opens the picker pays nothing for it.
// Its colours come from the theme of the window it lies in, applied again whenever that
// theme changes while the card is open. While it is shown it is a handler on the key router,
// above the sheet or launcher it opened from: Return and Escape typed in the card end the
// picker, not a button or the sheet of the window around it.
#include <QAbstractListModel>
#include <QWidget>

#include <memory>
#include <optional>

#include "keys/KeyHandler.hpp"
#include "sheets/IconPickerModel.hpp"

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace stackyard {

// The matching icons as list rows: the icon id as the display text and tooltip.
class IconGridModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit IconGridModel(const IconPickerModel& picker, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The matches changed (a new query) or the selection did.
    void reload();
    const IconCatalog::Icon* iconAt(int row) const;

private:
    const IconPickerModel& picker_;
};

class IconPickerView : public QWidget, public KeyHandler {
    Q_OBJECT
public:
    IconPickerView(const QString& title, std::optional<std::string> initialIcon,
                   std::optional<std::string> initialColor, IconColorPickerContext context,
                   IconPickerModel::Callbacks callbacks, QWidget* parent = nullptr);
    ~IconPickerView() override;

    IconPickerModel& model() { return model_; }
    // As tall as its rows are at its fixed width (the title and Favorites' note wrap).
    QSize sizeHint() const override;
    // The grid, once the card has been shown.
    QListView* grid() const { return grid_; }
    QLineEdit* searchField() const { return search_; }
    // The preview beside the title: an IconChip, or a FolderChip for a project.
    QWidget* preview() const { return preview_; }
    // "About Favorites" and the note it discloses (none but for a project).
    QPushButton* favoritesToggle() const { return favoritesToggle_; }
    QLabel* favoritesNote() const { return favoritesNote_; }
    QString countText() const;
    // Builds the grid now rather than when first shown (for drawing the card off screen).
    void ensureGrid() {
        if (!grid_) buildGrid();
    }

    KeyAnswer handleKey(const RoutedKey& key) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildGrid();
    void showScrollBarWhenNeeded();
    void selectionChanged();
    QWidget* makePreview(const Tokens& tokens) const;
    void replacePreview(const Tokens& tokens);
    void paintFavoritesChevron(const Tokens& tokens);
    // Gives the styled parts the colours of the tokens the card now finds, when they changed.
    void applyTheme();
    void applyGridTheme(const Tokens& tokens);

    IconPickerModel model_;
    std::optional<Tokens> appliedTokens_;
    QWidget* preview_ = nullptr;  // an IconChip, or a FolderChip for a project
    QPushButton* done_ = nullptr;
    QPushButton* clear_ = nullptr;
    QWidget* searchRow_ = nullptr;
    QLabel* glass_ = nullptr;
    QLineEdit* search_ = nullptr;
    QLabel* count_ = nullptr;
    QPushButton* favoritesToggle_ = nullptr;  // "About Favorites", for a project
    QLabel* favoritesNote_ = nullptr;
    QListView* grid_ = nullptr;
    IconGridModel* gridModel_ = nullptr;
};

}  // namespace stackyard
