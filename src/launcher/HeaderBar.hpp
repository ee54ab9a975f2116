#pragma once
// The top of the launcher panel: the brand and the "New project" button, then the search row
// whose field holds the query.
#include <QWidget>

namespace stackyard {

class AppState;
class SearchField;

class HeaderBar : public QWidget {
    Q_OBJECT
public:
    HeaderBar(AppState& state, QWidget* parent);

    SearchField* searchField() const { return search_; }

private:
    AppState& state_;
    SearchField* search_ = nullptr;
};

}  // namespace stackyard
